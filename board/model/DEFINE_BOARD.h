/*
 * Fixes the board's numbers at compile time, so there is no state to set up and no order of calls.
 * The two small vector structs come first because constants further down are built from them, and
 * the rectangle records in GameBoardTypes.h use the first one too. The per-game bookkeeping there
 * takes several constants as its starting values, so a change here also changes how a new game
 * begins.
 */
#pragma once
// The board's constants: board size, timings, loop limits, placement band and the room's
// geometry. Read-only; every value is shared by the rules, the elements and the room scene.

#include <array>

namespace game {

// Stays a plain aggregate so that a brace list such as {205.0f, 207.0f} is a constant expression.
struct BoardVector2 {
    float x = 0.0f;
    float y = 0.0f;
};

struct BoardVector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

struct DEFINE_BOARD {
    static constexpr int MAX_GAME_BOARD_X = 5;
    static constexpr int MAX_GAME_BOARD_Y = 5;
    static constexpr int MAX_GAME_PRIVATE_BOARD_X = 5;
    static constexpr int MAX_GAME_PRIVATE_BOARD_Y = 5;
    static constexpr const char* BLANK_ANIMATION = "None";
    static constexpr float UNIT_MOVE_DURATION = 0.27f;
    static constexpr float UNIT_MOVE_DURATION_FOR_UP = 0.25f;
    static constexpr float UNIT_COMBINE_DURATION = 0.17f;
    static constexpr float UNIT_COMBINE_DURATION_FOR_UP = 0.14f;
    static constexpr float UNIT_POST_MOVE_DURATION = 0.05f;
    static constexpr int UNIT_LOOP_DEPTH = 10;
    static constexpr int UNIT_GAME_OVER_LOOP_DEPTH = 30;
    // A starting value only: srdProcessInformation copies it, like the two difficulty bounds, into
    // a member that can change during a game.
    static constexpr int UNIT_APPEAR_RANGE = 2;
    static constexpr float DIFFICULTY_MIN_RANGE = 0.5f;
    static constexpr float DIFFICULTY_MAX_RANGE = 0.8f;
    static constexpr float MOVING_RESERVATION_TIME = 0.01f;
    static constexpr float MOVING_SECOND_RESERVATION_TIME = 0.05f;
    static constexpr float GAME_INFORMATION_SCROLL_TIME = 0.03f;
    static constexpr float GAME_INFORMATION_SCROLL_GAMMA = 5.0f;
    static constexpr float DEFAULT_EFFECT_DELAY = 0.2f;
    static constexpr int MAX_DYNAMIC_EFFECT = 25;
    static constexpr int MAX_COMBO_SOUND = 30;
    static constexpr int MAX_SIMULTANEITY_SOUND = 10;
    static constexpr int MAX_CLOUD_SOUND = 8;
    // The undo snapshot sizes its goal and disturb arrays with the literals 4 and 3, so this value
    // and MAX_DISTURB_COUNT must change together with them.
    static constexpr int MAX_HURDLE_COUNT = 4;
    static constexpr int MAX_DISTURB_COUNT = 3;
    static constexpr int UNIT_MUD_DURATION = 5;
    static constexpr BoardVector2 GAME_PRIVATE_BOARD_POSITION{-407.0f, 422.0f};
    static constexpr BoardVector2 GAME_PRIVATE_BOARD_UNIT_OFFSET_VALUE{0.0f, 0.0f};
    static constexpr BoardVector2 GAME_PRIVATE_BOARD_UNIT_OFFSET_SCALE{0.0f, 0.0f};
    static constexpr BoardVector2 GAME_PRIVATE_BOARD_UNIT_SIZE_VALUE{200.0f, 200.0f};
    static constexpr BoardVector2 GAME_PRIVATE_BOARD_UNIT_SIZE_SCALE{0.65f, 0.65f};
    static constexpr BoardVector2 GAME_PRIVATE_BOARD_UNIT_INTERVAL{205.0f, 207.0f};
    static constexpr BoardVector2 GAME_PRIVATE_BOARD_CLICK_OFFSET{-0.495f, 0.505f};
    // Five steps of 0.2 span exactly 1: x runs from -0.495 to 0.505, and y from 0.505 down to
    // -0.495 because its step is negative. The step therefore depends on five cells per side.
    static constexpr BoardVector2 GAME_PRIVATE_BOARD_CLICK_INTERVAL{0.2f, -0.2f};
    static constexpr BoardVector2 GAME_PRIVATE_BOARD_EFFECT_OFFSET{2.0f, 0.0f};
    static constexpr BoardVector2 GAME_PRIVATE_BOARD_EFFECT_SIZE{165.0f, 165.0f};
    static constexpr BoardVector2 GAME_PRIVATE_BOARD_EFFECT_INTERVAL{205.0f, 207.0f};
    static constexpr BoardVector3 GAME_STAR_SCORE_DEFAULT_RATIO{0.0f, 0.2f, 0.45f};
};

struct DEFINE_GAME_SEAT {
    static constexpr int MAX_GAME_PRIVATE_SEAT = 1;
};

}  // namespace game
