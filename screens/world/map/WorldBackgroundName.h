#pragma once
// WorldBackgroundName gives the sprite and atlas names of a world's map picture from the world
// record's picture number: sprite "Background_World_{n}" in atlas "Atlas_Background_{k}" with
// k = (n - 1) / 3 + 1, so pictures 1 to 3 share atlas 1, 4 to 6 atlas 2, and so on. The world
// panels and the minimap draw worlds with these names.
// Use: sprite->SetAtlas(WorldBackgroundName::AtlasName(world.ImageIndex));

#include <string>

#include "core/text/TextFormat.h"

namespace game {

struct WorldBackgroundName {
    static constexpr int PICTURES_PER_ATLAS = 3;

    [[nodiscard]] static std::string SpriteName(int itImageIndex) {
        return TextFormat::Format("Background_World_{0}", {itImageIndex});
    }
    // Division truncating toward zero, as the numbering was laid out.
    [[nodiscard]] static std::string AtlasName(int itImageIndex) {
        return TextFormat::Format("Atlas_Background_{0}", {(itImageIndex - 1) / PICTURES_PER_ATLAS + 1});
    }
};

}  // namespace game
