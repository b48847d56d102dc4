#pragma once
// TextLayout breaks text into lines: at newlines, then greedily at spaces to fit a width, and
// inside a word (between letters, as Korean wraps) when one word alone is too wide. The
// measure function gives a line's width in the caller's units.
// Use: auto lines = TextLayout::Wrap("안녕하세요 world", 200, measure);

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextLayout {
    using Measure = std::function<float(std::string_view)>;
    // maxWidth <= 0 breaks only at newlines.
    [[nodiscard]] static std::vector<std::string> Wrap(std::string_view text, float maxWidth,
                                                       const Measure& measure);
    // Byte length of the UTF-8 letter starting at text[i] (1 for a stray byte).
    [[nodiscard]] static size_t LetterLength(std::string_view text, size_t i);
};

}  // namespace engine
