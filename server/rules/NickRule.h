#pragma once
// NickRule decides whether a nickname may be shown to other players, in friend lists,
// leaderboards and mail rows that print it as plain text: trimmed of blanks, 1 to 14 display
// cells (a character above U+2FFF counts two), no control characters, no colour-markup brackets,
// no list separator, no broken UTF-8, nothing that shows blank, reversed or garbled, stored in
// NFC. The rule itself is proto's NickText, which the client checks a typed name with before
// sending it.
// Use: if (auto nick = NickRule::Sanitize(text)) store(*nick); else refuse;

#include <optional>
#include <string>
#include <string_view>

namespace server {

class NickRule {
  public:
    [[nodiscard]] static std::optional<std::string> Sanitize(std::string_view raw);
};

}  // namespace server
