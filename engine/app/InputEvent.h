#pragma once
// Input events of the platform layer, in design units (top-left origin, y down), as one closed
// variant. The SDL backend produces them; tests build them directly and push them into the
// Application.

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
// Committed text (UTF-8), one or more characters; control characters never come this way.
struct TextInput {
    std::string text;
};
// Text an input method is still composing (a Hangul syllable being built), shown after the
// committed text until a TextInput replaces it; empty when the composition is dropped.
struct TextComposition {
    std::string text;
};
// A mouse wheel turn at the pointer's position (x, y) in wheel steps: dy > 0 away from the user
// (scrolls up), dx > 0 to the right.
struct Wheel {
    float x = 0;
    float y = 0;
    float dx = 0;
    float dy = 0;
};

using InputEvent = std::variant<TouchBegan, TouchMoved, TouchEnded, KeyPressed, TextInput, TextComposition,
                                Wheel, QuitRequested>;

}  // namespace engine
