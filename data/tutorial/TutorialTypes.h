/*
 * Declares each enumeration from one list of names and numbers, which GAME_DECLARE_ENUM expands,
 * so the values and the names that ParseMember looks up come from the same place. The rows are
 * read through these names, and the code then works with the numbers. The skip options are the
 * exception to plain counting: they are powers of two, joined and tested with the two operators
 * defined here.
 */
#pragma once
// The vocabulary of the tutorial table: what a step does, what triggers it, its skip options
// and the kinds of interface object a step may highlight. The table names members by text.
// Use: ParseMember<endTutorialType>("DRAG") == endTutorialType::DRAG

#include <cstdint>

#include "core/values/EnumMembers.h"

namespace game {

// NONE lies below the counted members, so 0 is a real kind: a step zeroed by
// srdTutorialElement::Zero is a DESC, not a NONE. MAX_COUNT stands one past the last kind, 9 after
// 0 to 8, and has to move when a kind is added. Renaming a member also changes the text the table
// must use for it.
#define GAME_TUTORIAL_TYPE_LIST(X) \
    X(NONE, -1)                    \
    X(DESC, 0)                     \
    X(DRAG, 1)                     \
    X(STAGE, 2)                    \
    X(CHANGE_PHASE, 3)             \
    X(CHANGE_BOARD, 4) X(CHANGE_TURN, 5) X(NEXT_TURN, 6) X(CHECK_TUTORIAL, 7) X(CLICK, 8) X(MAX_COUNT, 9)
GAME_DECLARE_ENUM(endTutorialType, GAME_TUTORIAL_TYPE_LIST)

#define GAME_TUTORIAL_CONDITION_TYPE_LIST(X) \
    X(NONE, -1)                              \
    X(HURDLE_INCOMPLETE, 0)                  \
    X(MAKE_UNIT, 1)                          \
    X(RED_STAR_BONUS, 2)                     \
    X(CLEAR, 3)                              \
    X(STAR_1, 4) X(STAR_2, 5) X(STAR_3, 6) X(SCORE_INCREASE, 7) X(GEM, 8) X(TAB_CHARACTER_STATUS, 9)
GAME_DECLARE_ENUM(endTutorialConditionType, GAME_TUTORIAL_CONDITION_TYPE_LIST)

// Bits: a step may combine several.
#define GAME_TUTORIAL_SKIP_TYPE_LIST(X) \
    X(NONE, 0) X(SKIP_FIRST_SCREEN, 1) X(SKIP_AFTER_NOT_DELETE, 2) X(NOT_USED_SKIP, 4)
GAME_DECLARE_ENUM(endTutorialSkipType, GAME_TUTORIAL_SKIP_TYPE_LIST)

[[nodiscard]] constexpr endTutorialSkipType operator|(endTutorialSkipType a, endTutorialSkipType b) {
    // The result may be a number no member carries: SKIP_FIRST_SCREEN with NOT_USED_SKIP is 1 | 4
    // = 5. Compare such a value through operator&, not with a single member.
    return static_cast<endTutorialSkipType>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
[[nodiscard]] constexpr endTutorialSkipType operator&(endTutorialSkipType a, endTutorialSkipType b) {
    // Gives NONE when the two share no bit, which IsSetFlag relies on: 5 & 2 is 0, while 5 & 4 is
    // 4.
    return static_cast<endTutorialSkipType>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}

// The numbers run without gaps from 0 to 37 and MAX_COUNT follows as 38, so a new kind goes just
// before it and raises it by one. BOARD_UNIT_TYPE is treated apart by ReadHighlights: its
// specification is stored as a pair of numbers instead of a highlight element, and it changes how
// the whole step is laid out.
#define GAME_TUTORIAL_HIGHLIGHT_TYPE_LIST(X)              \
    X(NONE, -1)                                           \
    X(HURDLE, 0)                                          \
    X(BOARD_UNIT, 1)                                      \
    X(BOARD_UNIT_TYPE, 2)                                 \
    X(TURN, 3)                                            \
    X(TURN_CAPTION, 4)                                    \
    X(ITEM, 5)                                            \
    X(OBSTACLE_ICON, 6)                                   \
    X(OBSTACLE_GAUGE, 7)                                  \
    X(LOBBY_CHEST, 8)                                     \
    X(SUB_HURDLE, 9)                                      \
    X(BOSS_CAPTION, 10)                                   \
    X(SCORE_INCREASE, 11)                                 \
    X(CONFIRM, 12)                                        \
    X(GEM_SLOT, 13)                                       \
    X(GEM_IMAGE, 14)                                      \
    X(GEM_GAUGE, 15)                                      \
    X(GEM_BUTTON_TAB, 16)                                 \
    X(GEM_BUTTON_UPGRADE, 17)                             \
    X(GEM_BUTTON_DIRECT_FINISH, 18)                       \
    X(GEM_BUTTON_COMPLETE, 19)                            \
    X(GEM_DESC, 20)                                       \
    X(GEM_MAKE, 21)                                       \
    X(GEM_RESET, 22)                                      \
    X(GEM_INCREASE_POCKET, 23)                            \
    X(CARD_BUTTON_TAB, 24)                                \
    X(CARD_BUTTON_MAKE_NORMAL, 25)                        \
    X(CARD_BUTTON_MAKE_PREMIUM, 26)                       \
    X(CARD_BUTTON_MAKE_CARD_UNIT, 27)                     \
    X(CARD_REWARD, 28)                                    \
    X(CARD_INFO_BONUS, 29)                                \
    X(CARD_INFO_SKILL, 30)                                \
    X(CARD_INFO_ACTIVATED_ODDS, 31)                       \
    X(CARD_INFO_EQUIP, 32)                                \
    X(CARD_SELETION_EQUIP_SLOT, 33)                       \
    X(CARD_SELETION_EQUIP_SLOT_BUTTON_EQUIP, 34)          \
    X(CARD_SELETION_EQUIP_SLOT_BUTTON_EXPAND_DISABLE, 35) \
    X(CARD_LOBBY_EQUIP_SLOT, 36)                          \
    X(CARD_LOBBY_EQUIP_SLOT_BUTTON_EQUIP, 37)             \
    X(MAX_COUNT, 38)
GAME_DECLARE_ENUM(endTutorialHighlightType, GAME_TUTORIAL_HIGHLIGHT_TYPE_LIST)

}  // namespace game
