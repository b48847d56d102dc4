#pragma once
// The kinds the board reports to its neighbours: effect kinds (played by the effect manager),
// goal kinds (counted by the monster) and the few achievement kinds and pre-game items the
// board rules name. The achievement and item numbers are the player data's own values, so an
// adapter passes them on by value.

#include "core/values/EnumMembers.h"

namespace game {

// clang-format off
#define GAME_EFFECT_TYPE_LIST(X)                                                                             \
    X(NONE, -1)                                                                                              \
    X(UNIT_COMBINE, 0)                                                                                       \
    X(UNIT_COMBINE_SPRITE, 1)                                                                                \
    X(UNIT_COMBINE_MISSILE, 2)                                                                               \
    X(UNIT_COMBINE_EXPLOSION, 3) X(UNIT_COMBINE_EXPLOSION_SMALL, 4) X(UNIT_COMBINE_EXPLOSION_BIG, 5)         \
        X(UNIT_BOMB, 6) X(UNIT_MUD_SMEAR, 7) X(UNIT_MUD_WASH, 8) X(UNIT_ADDTURN_MISSILE, 9)                  \
            X(UNIT_ADDTURN_EXPLOSION, 10) X(UNIT_ADDTURN_NUMBER, 11) X(UNIT_ADDTURN_NUMBER_HIGH, 12)         \
                X(OBSTACLE_STONE_APPEAR, 13) X(OBSTACLE_STONE_BREAK, 14) X(OBSTACLE_COOKIE_BREAK, 15) X(     \
                    OBSTACLE_COOKIE_CHOCO_BREAK, 16) X(OBSTACLE_FOG_APPEAR, 17) X(OBSTACLE_ICE_APPEAR, 18)   \
                    X(OBSTACLE_BOMB_EXPLOSION, 19) X(OBSTACLE_BOMB_BROKEN, 20) X(OBSTACLE_TSUNAMI_ALARM, 21) \
                        X(OBSTACLE_TSUNAMI_ACTION, 22) X(OBSTACLE_ARROW_CHANGE, 23) X(STAR_ADD, 24) X(       \
                            STAR_GAUGE, 25) X(STAR_APPEAR, 26) X(UI_QUEST, 27) X(UI_QUEST_COMPLETE, 28)      \
                            X(UI_QUEST_HALF_COMPLETE, 29) X(UI_QUEST_PART_COMPLETE, 30) X(                   \
                                UI_QUEST_HALF_FAILURE, 31) X(UI_QUEST_BROKEN_STAR, 32) X(UNIT_REWARD, 33)    \
                                X(TURN_GUIDE_MESSAGE, 34) X(X2_SCORE, 35) X(UNLOCK, 36)                      \
                                    X(MARK_CONVERSION, 37) X(NUMBER_MULTIPLICATION, 38) X(EXPLOSION_00, 39)  \
                                        X(EXPLOSION_01, 40) X(EXPLOSION_02, 41) X(EXPLOSION_03, 42)          \
                                            X(EXPLOSION_04, 43) X(EXPLOSION_05, 44) X(EXPLOSION_06, 45)      \
                                                X(EXPLOSION_07, 46) X(EXPLOSION_DUST, 47) X(ITEM_REMIX, 48)  \
                                                    X(ITEM_SPRAY, 49) X(ITEM_STAFF, 50)                      \
                                                        X(ITEM_STAR_BOOSTER, 51) X(ITEM_BOMB, 52)            \
                                                            X(ITEM_STAR_RECOVERY, 53) X(ITEM_RESTORE, 54)    \
                                                                X(ITEM_STOP_OBSTACLE, 55)                    \
                                                                    X(MAX_TYPE_COUNT, 56)
// clang-format on
GAME_DECLARE_ENUM(endEffectType, GAME_EFFECT_TYPE_LIST)

// clang-format off
#define GAME_ROOM_STAGE_HURDLE_LIST(X)                                                                       \
    X(ROOM_STAGE_HURDLE_NONE, 0)                                                                             \
    X(ROOM_STAGE_HURDLE_TUTORIAL, 1)                                                                         \
    X(ROOM_STAGE_HURDLE_SCORE, 10)                                                                           \
    X(ROOM_STAGE_HURDLE_ALIVE, 11)                                                                           \
    X(ROOM_STAGE_HURDLE_REMOVE_ALL_DISTURB, 12) X(ROOM_STAGE_HURDLE_REMOVE_ALL_MUD, 37) X(                   \
        ROOM_STAGE_HURDLE_REMOVE_ALL_SOCKET, 38) X(ROOM_STAGE_HURDLE_REMOVE_ALL_MULTIPLE_LAND, 39)           \
        X(ROOM_STAGE_HURDLE_REMOVE_ALL_DIVIDE_LAND, 40) X(ROOM_STAGE_HURDLE_REMOVE_TARGET_UNIT, 45) X(       \
            ROOM_STAGE_HURDLE_REMOVE_TARGET_STONE, 46) X(ROOM_STAGE_HURDLE_REMOVE_ALL_DARKCLOUD, 47)         \
            X(ROOM_STAGE_HURDLE_REMOVE_ALL_HOLE, 50) X(ROOM_STAGE_HURDLE_KEEP_UNIT_UNDER, 51) X(             \
                ROOM_STAGE_HURDLE_MAKE_UNIT_UPPER, 52) X(ROOM_STAGE_HURDLE_KEEP_TARGET_UNIT_UNDER, 53)       \
                X(ROOM_STAGE_HURDLE_TARGET_UNIT_TURN, 54) X(ROOM_STAGE_HURDLE_QUEST_TURN, 55) X(             \
                    ROOM_STAGE_HURDLE_QUEST_TIME, 56) X(ROOM_STAGE_HURDLE_COMBINE_STAR,                      \
                                                        57) X(ROOM_STAGE_HURDLE_KEEP_TARGET_UNIT_UPPER, 58)  \
                    X(ROOM_STAGE_HURDLE_MAKE_TARGET_UNIT_UNDER, 60) X(ROOM_STAGE_HURDLE_SUM, 61) X(          \
                        ROOM_STAGE_HURDLE_SUM_UNDER, 62) X(ROOM_STAGE_HURDLE_MAKE_TARGET_UNIT_UPPER,         \
                                                           63) X(ROOM_STAGE_HURDLE_BREAK_COOKIES, 64)        \
                        X(ROOM_STAGE_HURDLE_KEEP_TARGET_OBSTACLE_UNDER, 67) X(                               \
                            ROOM_STAGE_HURDLE_KEEP_FOG_OBSTACLE_UNDER,                                       \
                            68) X(ROOM_STAGE_HURDLE_KEEP_WEB_OBSTACLE_UNDER,                                 \
                                  69) X(ROOM_STAGE_HURDLE_KEEP_ICE_OBSTACLE_UNDER,                           \
                                        70) X(ROOM_STAGE_HURDLE_COMBINE_STAR_HIGH,                           \
                                              71) X(ROOM_STAGE_HURDLE_REMOVE_TARGET_HOLE, 72)                \
                            X(ROOM_STAGE_HURDLE_COMBINE_UPPER, 101) X(ROOM_STAGE_HURDLE_MAKE_UNIT, 111) X(   \
                                ROOM_STAGE_HURDLE_MAKE_HIGH_UNIT, 112) X(ROOM_STAGE_HURDLE_MAKE_STAR, 121)   \
                                X(ROOM_STAGE_HURDLE_MAKE_HIGH_STAR, 122) X(                                  \
                                    ROOM_STAGE_HURDLE_MAKE_RED_STAR,                                         \
                                    131) X(ROOM_STAGE_HURDLE_COMBO_CONSECUTION,                              \
                                           201) X(ROOM_STAGE_HURDLE_COMBO_SIMULTANEITY, 211)                 \
                                    X(ROOM_STAGE_HURDLE_REMOVE_ALL_FOG, 301) X(                              \
                                        ROOM_STAGE_HURDLE_REMOVE_ALL_WEB,                                    \
                                        310) X(ROOM_STAGE_HURDLE_REMOVE_ALL_WEB_NORMAL,                      \
                                               311) X(ROOM_STAGE_HURDLE_REMOVE_ALL_WEB_POISON, 312)          \
                                        X(ROOM_STAGE_HURDLE_REMOVE_ALL_ICE, 321) X(                          \
                                            ROOM_STAGE_HURDLE_REMOVE_ALL_STONE, 331)                         \
                                            X(ROOM_STAGE_HURDLE_REMOVE_ALL_BLACK_UNIT, 341) X(               \
                                                ROOM_STAGE_HURDLE_REMOVE_ALL_COOKIE, 351)                    \
                                                X(ROOM_STAGE_HURDLE_REMOVE_ALL_BOMB,                         \
                                                  360) /* Goal census: the colour bombs and the kept sums */ \
        X(ROOM_STAGE_HURDLE_REMOVE_ALL_BOMB_CYAN, 361) X(ROOM_STAGE_HURDLE_REMOVE_ALL_BOMB_GRAY, 362)        \
            X(ROOM_STAGE_HURDLE_REMOVE_ALL_BOMB_RED, 363) X(ROOM_STAGE_HURDLE_REMOVE_ALL_BOMB_BLUE, 364)     \
                X(ROOM_STAGE_HURDLE_REMOVE_ALL_BOMB_BLACK, 365) X(ROOM_STAGE_HURDLE_KEEP_SUM_UPPER, 701)     \
                    X(ROOM_STAGE_HURDLE_KEEP_SUM_UNDER, 702)
// clang-format on
GAME_DECLARE_ENUM(endRoomStageHurdle, GAME_ROOM_STAGE_HURDLE_LIST)

// The achievement kinds the board rules report, numbered as the player data numbers them.
// clang-format off
#define GAME_BOARD_ACHIEVEMENT_LIST(X) \
    X(MAKE_DROP, 1)                    \
    X(MAKE_STAR, 2) X(COMBINE_DROP, 3) X(COMBO_CONSECUTION, 4) X(COMBO_SIMULTANEITY, 5) X(REMOVE_DISTURB, 6)
// clang-format on
GAME_DECLARE_ENUM(BoardAchievement, GAME_BOARD_ACHIEVEMENT_LIST)

// Pre-game items the board asks the player state about.
// clang-format off
#define GAME_BOARD_PRE_ITEM_LIST(X) \
    X(ITEM_INDEX_WITH_STAR, 210) X(ITEM_INDEX_VARIOUS_DROP, 220) X(ITEM_INDEX_EASIER_STAR, 230)
// clang-format on
GAME_DECLARE_ENUM(BoardPreItem, GAME_BOARD_PRE_ITEM_LIST)

// Bits of a sound request, as the sound player reads them.
// clang-format off
#define GAME_BOARD_SOUND_FLAG_LIST(X) \
    X(NONE, 0) X(CHECK_ALL_OPTION, 1) X(PLAY_ONE_SOURCE, 2) X(PLAY_ONE_SOURCE_UNTIL_RESET, 4)
// clang-format on
GAME_DECLARE_ENUM(BoardSoundFlag, GAME_BOARD_SOUND_FLAG_LIST)

}  // namespace game
