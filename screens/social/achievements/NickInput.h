#pragma once
// NickInput checks a typed nickname the way the game server does before it stores one: trimmed
// of blanks, 1 to 14 display cells (a character above U+2FFF counts two), no control
// characters, no colour-markup brackets, no list separator and no broken UTF-8. Other players
// see the nickname as plain text in their lists, so nothing the server would refuse is sent.
// Use: if (auto nick = NickInput::Accept(typed)) send(*nick);

#include <optional>
#include <string>
#include <string_view>

namespace game {

struct NickInput {
    static constexpr int MAX_CELLS = 14;
    // The nickname as it would be stored, or nothing when the server would refuse it.
    [[nodiscard]] static std::optional<std::string> Accept(std::string_view stTyped);
};

}  // namespace game
