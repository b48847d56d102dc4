#pragma once
// The vocabulary of the player state: the login platform, the room tier a game was played at,
// the kinds of mailbox posts and of achievements. Replies and commands carry the post kinds by
// number and the achievement kinds by member name ("CLEAR_STAGE"), so the names never change.
// Use: ParseMember<endAchievementType>("USE_ITEM") -> endAchievementType::USE_ITEM;

#include <cstdint>

#include "core/values/EnumMembers.h"

namespace game {

// clang-format off
#define GAME_PLATFORM_TYPE_LIST(X) \
    X(PLATFORM_TYPE_UNKNOWN, -1)   \
    X(PLATFORM_TYPE_GUEST, 0) X(PLATFORM_TYPE_KAKAO, 1) X(PLATFORM_TYPE_FACE_BOOK, 2)
// clang-format on
GAME_DECLARE_ENUM(endPlatformType, GAME_PLATFORM_TYPE_LIST)

#define GAME_ROOM_TIER_TYPE_LIST(X) X(NONE, -1) X(NORMAL, 0) X(MORE_DIFF, 1) X(MOST_DIFF, 2)
GAME_DECLARE_ENUM(endRoomTierType, GAME_ROOM_TIER_TYPE_LIST)

// clang-format off
#define GAME_MESSAGE_TYPE_LIST(X)                                                                            \
    X(MESSAGE_TYPE_FRIEND, 10)                                                                               \
    X(MESSAGE_TYPE_EVENT, 20)                                                                                \
    X(MESSAGE_TYPE_EVENT_INVITE, 21)                                                                         \
    X(MESSAGE_TYPE_CS, 30)                                                                                   \
    X(MESSAGE_TYPE_MESSAGE, 40)                                                                              \
    X(MESSAGE_TYPE_REQUEST_FRIEND, 50) X(MESSAGE_TYPE_SUBSCRIPTION, 60) X(MESSAGE_TYPE_CARD_PICK_NORMAL, 70) \
        X(MESSAGE_TYPE_CARD_PICK_PREMIUM, 71) X(MESSAGE_TYPE_CARD_PICK_GRADE, 72)
// clang-format on
GAME_DECLARE_ENUM(endMessageType, GAME_MESSAGE_TYPE_LIST)

// clang-format off
#define GAME_ACHIEVEMENT_TYPE_LIST(X)                                                                       \
    X(ACHIEVEMENT_TYPE_NONE, -1)                                                                            \
    X(ACHIEVEMENT_TYPE_DISABLE, 0)                                                                          \
    X(MAKE_DROP, 1)                                                                                         \
    X(MAKE_STAR, 2)                                                                                         \
    X(COMBINE_DROP, 3)                                                                                      \
    X(COMBO_CONSECUTION, 4) X(COMBO_SIMULTANEITY, 5) X(REMOVE_DISTURB, 6) X(REMOVE_DISTURB_SIMULTANEITY, 7) \
        X(REMOVE_COOKIE_SIMULTANEITY, 8) X(USE_ITEM, 9) X(USE_CLOUD, 10) X(GET_COIN, 11) X(GET_DIAMOND, 12) \
            X(EXTEND_CLOUD, 13) X(UPGRADE_BALL, 14) X(PICK_NORMAL_CARD, 15) X(PICK_PREMIUM_CARD, 16)        \
                X(GET_CARD, 17) X(GET_MANA, 18) X(UPGRADE_CARD, 19) X(EVOLVE_CARD, 20)                      \
                    X(MAKE_GAME_FRIEND, 21) X(INVITE_FRIEND, 22) X(SEND_CLOUD, 23) X(CLEAR_STAGE, 24)       \
                        X(CLEAR_STAGE_WITH_ITEM, 25) X(CLEAR_STAGE_WITH_CARD, 26) X(FAIL_STAGE, 27)         \
                            X(PLAY_TIME, 28) X(PLAY_LOGIN, 29) X(PLAY_ATTENDANCE, 30) X(KILL_MONSTER, 31)   \
                                X(MAX_ACHIEVEMENT_TYPE, 32)
// clang-format on
GAME_DECLARE_ENUM(endAchievementType, GAME_ACHIEVEMENT_TYPE_LIST)

// Bits of the player's flag word (Property.Flag) that the server sets.
#define GAME_PLAYER_FLAG_LIST(X) X(PLAYER_FLAG_ASKED_A_REVIEW, 2)
GAME_DECLARE_ENUM(endPlayerFlag, GAME_PLAYER_FLAG_LIST)

}  // namespace game
