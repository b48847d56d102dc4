#pragma once
// SplitText cuts a table text at every separator and keeps the empty pieces, so positions in a
// "|"- or ":"-separated field keep their meaning ("a||b" is three pieces, "" is one).
// Use: SplitText("MAKE_UNIT|108", '|') == {"MAKE_UNIT", "108"}

#include <string>
#include <string_view>
#include <vector>

namespace game {

[[nodiscard]] inline std::vector<std::string> SplitText(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t stop = text.find(separator, start);
        if (stop == std::string_view::npos) {
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, stop - start));
        start = stop + 1;
    }
}

}  // namespace game
