#include "server/rules/NickRule.h"

#include "proto/Utf8.h"

namespace server {

std::optional<std::string> NickRule::Sanitize(std::string_view raw) {
    const std::string text = proto::Utf8::Sanitize(raw);
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::nullopt;
    const std::string trimmed = text.substr(first, text.find_last_not_of(' ') - first + 1);
    int cells = 0;
    for (std::size_t pos = 0; pos < trimmed.size();) {
        const char32_t c = proto::Utf8::Next(trimmed, pos);
        if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c == '[' || c == ']' || c == '|' || c == 0xFFFD)
            return std::nullopt;
        cells += c > 0x2FFF ? 2 : 1;
    }
    if (cells < 1 || cells > 14) return std::nullopt;
    return trimmed;
}

}  // namespace server
