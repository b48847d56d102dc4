/*
 * Matches bookkeeping keys by exact name and cuts packed texts into views without copying
 * characters.
 */
#include "data/json/TableText.h"

namespace game {

bool IsTableKey(std::string_view key) {
    return key == "UseLocalCache" || key == "UseDatabaseCache" || key == "Version";
}

std::vector<std::string_view> SplitText(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            // The rest is always added, even when empty: "3/5/" split at '/' gives "3", "5" and
            // "".
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace game
