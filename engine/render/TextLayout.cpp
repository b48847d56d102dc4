/*
 * Wraps text one paragraph at a time, taking a paragraph whole when it fits and otherwise filling
 * lines word by word. A word that fails on a started line is tried again on an empty one, and only
 * when it fails there too is it split, using LetterLength to cut between letters.
 */
#include "engine/render/TextLayout.h"

namespace engine {

size_t TextLayout::LetterLength(std::string_view text, size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The high bits of the lead byte give the length: 0xEC, which starts many Korean syllables,
    // has 0xE on top and means 3 bytes. A continuation byte (0x80 to 0xBF) matches no case and
    // counts as 1.
    size_t len = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xE  ? 3
                 : (lead >> 3) == 0x1E ? 4
                                       : 1;
    // A letter cut short by the end of the text counts as one byte, so a caller stepping by this
    // length stays within the text.
    if (i + len > text.size()) len = 1;
    return len;
}

std::vector<std::string> TextLayout::Wrap(std::string_view text, float maxWidth, const Measure& measure) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t nl = text.find('\n', start);
        std::string_view paragraph =
            text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (maxWidth <= 0 || measure(paragraph) <= maxWidth) {
            lines.emplace_back(paragraph);
        } else {
            std::string line;
            size_t i = 0;
            while (i < paragraph.size()) {
                // Next word: up to and including the following run of spaces.
                size_t end = paragraph.find(' ', i);
                end =
                    end == std::string_view::npos ? paragraph.size() : paragraph.find_first_not_of(' ', end);
                if (end == std::string_view::npos) end = paragraph.size();
                const std::string_view word = paragraph.substr(i, end - i);
                std::string candidate = line + std::string(word);
                // A trailing space does not count against the width.
                std::string_view trimmed(candidate);
                while (!trimmed.empty() && trimmed.back() == ' ') trimmed.remove_suffix(1);
                if (measure(trimmed) <= maxWidth) {
                    line = std::move(candidate);
                    i = end;
                    continue;
                }
                // Close the line and retry the same word, as i has not moved: at width 5 with one
                // unit a letter, "aa bbbb" gives "aa", then "bbbb".
                if (!line.empty()) {
                    while (!line.empty() && line.back() == ' ') line.pop_back();
                    lines.push_back(std::move(line));
                    line.clear();
                    continue;
                }
                // One word wider than the line: break it between letters.
                size_t j = i;
                while (j < end) {
                    const size_t len = LetterLength(paragraph, j);
                    std::string next = line + std::string(paragraph.substr(j, len));
                    // An empty line takes its first letter unmeasured; otherwise a letter wider
                    // than maxWidth would never be placed and the loop would not end.
                    if (!line.empty() && measure(next) > maxWidth) break;
                    line = std::move(next);
                    j += len;
                }
                i = j;
                if (i < paragraph.size()) {
                    lines.push_back(std::move(line));
                    line.clear();
                }
            }
            while (!line.empty() && line.back() == ' ') line.pop_back();
            if (!line.empty() || lines.empty()) lines.push_back(std::move(line));
        }
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

}  // namespace engine
