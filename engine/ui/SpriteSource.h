#pragma once
// SpriteSource resolves an atlas sprite (atlas name, sprite name) to its drawn form. There is no
// art: an atlas is a data file that gives each sprite a shape, colours, an optional glyph and a
// native size; the atlas loader implements this interface and installs itself with SetCurrent.
// Tests install a fake. The source outlives every sprite that draws through it.
// Use: if (const SpriteInfo* s = SpriteSource::Lookup("Atlas_Common", "Image_Icon_Coin_1")) ...

#include <string>
#include <string_view>

#include "engine/render/Renderer.h"

namespace engine {

struct SpriteInfo {
    Shape shape;
    // Drawn centred over the shape when not empty (a letter or symbol standing in for art).
    std::string glyph;
    Color glyphColor{1, 1, 1, 1};
    // The glyph's height as a share of the drawn sprite's shorter side.
    float glyphScale = 0.6f;
    // An image file drawn instead of the shape when not empty.
    std::string imageFile;
    Vec2 nativeSize{64, 64};
    // Sliced sprites keep these borders (left, bottom, right, top) unscaled.
    float border[4] = {0, 0, 0, 0};
};

class SpriteSource {
  public:
    virtual ~SpriteSource() = default;
    // The sprite, or nullptr when the atlas or the sprite does not exist.
    [[nodiscard]] virtual const SpriteInfo* Find(std::string_view atlas, std::string_view sprite) = 0;

    // The installed source (may be none: sprites then draw nothing).
    [[nodiscard]] static SpriteSource* Current();
    static void SetCurrent(SpriteSource* source);
    [[nodiscard]] static const SpriteInfo* Lookup(std::string_view atlas, std::string_view sprite);
};

}  // namespace engine
