/*
 * Keeps a compile-time table with one row of aura and hand settings per highlight kind and hands
 * out pointers into it. The numeric value of the kind is the index, so the order of the rows is
 * what ties a kind to its look. Of checks the range before it indexes. The rows are static
 * constants, so a returned pointer stays valid for the whole run and the caller owns nothing.
 */
#include "screens/play/tutorial/TutorialHighlightState.h"

#include <array>

namespace game {
namespace {

// (width, height, aura image, from, duration, hand x, hand y): width before height.
constexpr srdTutorialState Row(int width, int height, int image, float from, float duration, float handX,
                               float handY) {
    // The struct declares Height before Width, so the two are swapped here: Row(160, 90, ...)
    // gives Height 90 and Width 160. Both are ints, so a wrong order would still compile.
    return srdTutorialState{height, width, image, from, duration, handX, handY};
}

constexpr srdTutorialState Sized2(int width, int height) {
    return Row(width, height, 2, 1.0f, 1.0f, 0, 0);
}
// Equal to the struct's own defaults, with -1 for both sizes.
constexpr srdTutorialState FREE = Row(-1, -1, 2, 1.0f, 1.0f, 0, 0);

// Rows must stay in the order of the enum's values. One row too many fails to compile, but a
// missing one does not: the rows after the gap would move to the wrong kinds and the last element
// would be filled from the struct's defaults.
constexpr std::array<srdTutorialState, TutorialHighlightState::COUNT> kRows = {
    Row(140, 140, 1, 1.0f, 1.0f, 0, -20),  // HURDLE
    Row(160, 160, 1, 0.7f, 0.5f, 0, 0),    // BOARD_UNIT
    Row(160, 160, 1, 0.7f, 0.5f, 0, 0),    // BOARD_UNIT_TYPE
    Row(160, 90, 1, 1.0f, 1.0f, 0, 0),     // TURN
    Row(170, 100, 1, 1.0f, 1.0f, 0, 0),    // TURN_CAPTION
    Row(-1, -1, 2, 1.0f, 1.0f, 0, -20),    // ITEM
    Row(100, 100, 1, 1.0f, 1.0f, 0, 0),    // OBSTACLE_ICON
    Row(280, 100, 1, 1.0f, 1.0f, 0, 0),    // OBSTACLE_GAUGE
    Row(180, 180, 1, 1.0f, 1.0f, 0, 0),    // LOBBY_CHEST
    FREE,                                  // SUB_HURDLE
    Sized2(185, 77),                       // BOSS_CAPTION
    FREE,                                  // SCORE_INCREASE
    FREE,                                  // CONFIRM
    FREE,                                  // GEM_SLOT
    Sized2(105, 105),                      // GEM_IMAGE
    Sized2(340, 50),                       // GEM_GAUGE
    Sized2(160, 80),                       // GEM_BUTTON_TAB
    Sized2(135, 105),                      // GEM_BUTTON_UPGRADE
    Sized2(135, 105),                      // GEM_BUTTON_DIRECT_FINISH
    Sized2(135, 105),                      // GEM_BUTTON_COMPLETE
    FREE,                                  // GEM_DESC
    FREE,                                  // GEM_MAKE
    FREE,                                  // GEM_RESET
    FREE,                                  // GEM_INCREASE_POCKET
    FREE,                                  // CARD_BUTTON_TAB
    FREE,                                  // CARD_BUTTON_MAKE_NORMAL
    FREE,                                  // CARD_BUTTON_MAKE_PREMIUM
    FREE,                                  // CARD_BUTTON_MAKE_CARD_UNIT
    Sized2(308, 380),                      // CARD_REWARD
    FREE,                                  // CARD_INFO_BONUS
    FREE,                                  // CARD_INFO_SKILL
    FREE,                                  // CARD_INFO_ACTIVATED_ODDS
    FREE,                                  // CARD_INFO_EQUIP
    FREE,                                  // CARD_SELETION_EQUIP_SLOT
    FREE,                                  // CARD_SELETION_EQUIP_SLOT_BUTTON_EQUIP
    FREE,                                  // CARD_SELETION_EQUIP_SLOT_BUTTON_EXPAND_DISABLE
    FREE,                                  // CARD_LOBBY_EQUIP_SLOT
    FREE,                                  // CARD_LOBBY_EQUIP_SLOT_BUTTON_EQUIP
};

}  // namespace

const srdTutorialState* TutorialHighlightState::Of(endTutorialHighlightType enKind) {
    const int kind = static_cast<int>(enKind);
    // Tested while the value is still signed; after the cast to size_t a -1 would be a huge index.
    if (kind < 0 || kind >= COUNT) return nullptr;
    return &kRows[static_cast<std::size_t>(kind)];
}

}  // namespace game
