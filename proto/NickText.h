#pragma once
// NickText is the one nickname rule of the game and its server: other players see a nickname
// as plain text in friend lists, leaderboards and mail rows, so a stored one is trimmed of
// blanks, 1 to 14 display cells (a character above U+2FFF counts two), with no control
// characters, no colour-markup brackets, no list separator and no broken UTF-8. The client
// checks a typed name with it before sending; the server before storing.
// Use: if (auto nick = proto::NickText::Accept(typed)) store(*nick); else refuse;

#include <optional>
#include <string>
#include <string_view>

namespace proto {

struct NickText {
    static constexpr int MAX_CELLS = 14;
    // The nickname in its stored form, or nothing when it breaks the rule.
    [[nodiscard]] static std::optional<std::string> Accept(std::string_view raw);
};

}  // namespace proto
