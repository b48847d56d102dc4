#pragma once
// Input events of the platform layer, in design units, as one closed variant. The SDL backend
// produces them; tests build them directly and push them into the Application.

#include <string>
#include <variant>

#include "engine/util/Vec.h"

namespace engine {

struct TouchBegan {
    int finger = 0;
    Vec2 position;
};
struct TouchMoved {
    int finger = 0;
    Vec2 position;
};
struct TouchEnded {
    int finger = 0;
    Vec2 position;
};
enum class KeyCode { Back, Enter, Backspace, Other };
struct KeyPressed {
    KeyCode key = KeyCode::Other;
};
struct QuitRequested {};
struct TextTyped {
    std::string text;
};

using InputEvent = std::variant<TouchBegan, TouchMoved, TouchEnded, KeyPressed, TextTyped, QuitRequested>;

}  // namespace engine
