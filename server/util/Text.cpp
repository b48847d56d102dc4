/*
 * Cuts a text into one part more than it has separators, so an empty text gives one empty part.
 */
#include "server/util/Text.h"

namespace server {

std::vector<std::string_view> Text::Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        // May equal the text's size, where substr still gives the empty last part.
        start = at + 1;
    }
}

}  // namespace server
