#pragma once
// WorldCloudList reads a world's cloud decorations from the world list's text: entries
// separated by "|", each five fields separated by single blanks: the cloud's name (which child
// of the panel's cloud group it is), x, y, width and alpha; numbers that do not parse read as
// 0. An entry with fewer than five fields names nothing to draw: it is skipped and logged, and
// still counts for the place of the entries after it. A value type; no state.
// Use: for (const auto& cloud : WorldCloudList::Parse(world.ImageCloud, world.Index)) ...

#include <string>
#include <string_view>
#include <vector>

namespace game {

struct WorldCloudList {
    struct srdCloud {
        int Order = 0;  // the entry's place in the text, counting every entry from 0
        std::string Name;
        int X = 0;
        int Y = 0;
        int Width = 0;
        int Alpha = 0;
    };

    static constexpr int FIELD_COUNT = 5;

    // The well-formed entries in text order; an empty text has none.
    [[nodiscard]] static std::vector<srdCloud> Parse(std::string_view stCloudList, int itWorldIndex);
};

}  // namespace game
