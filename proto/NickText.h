#pragma once
// NickText is the one nickname rule of the game and its server: other players see a nickname
// as plain text in friend lists, leaderboards and mail rows, so a stored one is trimmed of
// blanks, 1 to 14 display cells (a character above U+2FFF counts two), with no control
// characters, no colour-markup brackets, no list separator and no broken UTF-8. Nor may it
// show blank, reversed or garbled to others: something visible is required, and format
// characters (zero-width, bidirectional controls, byte-order mark, tags), non-characters and
// more than two combining marks on one letter are refused. The stored form is NFC: Hangul
// jamo are composed into syllables and marks put in canonical order; text NFC would rewrite
// otherwise (a mark that fuses with its letter, such as "e" + U+0301, or a singleton such as
// U+212B) is refused, since a keyboard types the precomposed letter. The client checks a typed
// name with it before sending; the server before storing.
// Use: if (auto nick = proto::NickText::Accept(typed)) store(*nick); else refuse;

#include <optional>
#include <string>
#include <string_view>

namespace proto {

struct NickText {
    static constexpr int MAX_CELLS = 14;
    static constexpr int MAX_MARKS_PER_LETTER = 2;
    // The nickname in its stored form, or nothing when it breaks the rule.
    [[nodiscard]] static std::optional<std::string> Accept(std::string_view raw);
};

}  // namespace proto
