#pragma once
// ColorMarkup reads the colour tags of label texts: "[RRGGBB]" or "[RRGGBBAA]" starts a colour,
// "[-]" goes back to the colour before it. Anything else in brackets is plain text.
// Use: size_t n = ColorMarkup::TagLength(text, i, &colour);  // 0 when no tag starts at i

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/util/Vec.h"

namespace engine {

struct ColorMarkup {
    enum class Tag { None, Push, Pop };
    // The tag starting at `pos` and its length; a Push fills `colour`.
    [[nodiscard]] static Tag Read(std::string_view text, size_t pos, Color* colour, size_t* length);
    // The text without any colour tag.
    [[nodiscard]] static std::string Strip(std::string_view text);
};

}  // namespace engine
