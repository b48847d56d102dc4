#include "proto/NickText.h"

#include "proto/Utf8.h"

namespace proto {

std::optional<std::string> NickText::Accept(std::string_view raw) {
    const std::size_t first = raw.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::nullopt;
    const std::string_view trimmed = raw.substr(first, raw.find_last_not_of(' ') - first + 1);
    int cells = 0;
    for (std::size_t pos = 0; pos < trimmed.size();) {
        // A broken sequence decodes as U+FFFD, which the rule refuses.
        const char32_t c = Utf8::Next(trimmed, pos);
        if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c == '[' || c == ']' || c == '|' || c == 0xFFFD)
            return std::nullopt;
        cells += c > 0x2FFF ? 2 : 1;
    }
    if (cells < 1 || cells > MAX_CELLS) return std::nullopt;
    return std::string(trimmed);
}

}  // namespace proto
