#pragma once
// The goal icon scales of the game room's display and of the menus outside it, by the kind of
// picture a goal shows (a unit, an obstacle, a goal mark, a star, or nothing). The goal slot
// widget chooses among them; the in-game display reads the same values.
// Use: sprite scale = ClearConditionIconScale::CLEAR_CONDITION_ICON_DEFAULT_SCALE_MENU_UNIT;

namespace game {

struct ClearConditionIconScale {
    static constexpr float CLEAR_CONDITION_ICON_DEFAULT_SCALE_GAMEROOM_UNIT = 0.8f;
    static constexpr float CLEAR_CONDITION_ICON_DEFAULT_SCALE_GAMEROOM_OBSTACLE = 0.75f;
    static constexpr float CLEAR_CONDITION_ICON_DEFAULT_SCALE_GAMEROOM_TARGET = 0.75f;
    static constexpr float CLEAR_CONDITION_ICON_DEFAULT_SCALE_GAMEROOM_STAR = 0.85f;
    static constexpr float CLEAR_CONDITION_ICON_DEFAULT_SCALE_GAMEROOM_NONE = 0.59f;
    static constexpr float CLEAR_CONDITION_ICON_DEFAULT_SCALE_MENU_UNIT = 1.0f;
    static constexpr float CLEAR_CONDITION_ICON_DEFAULT_SCALE_MENU_OBSTACLE = 0.9f;
    static constexpr float CLEAR_CONDITION_ICON_DEFAULT_SCALE_MENU_TARGET = 0.9f;
};

}  // namespace game
