#pragma once
// Letterbox fits the design space into a window of any size with its aspect kept: the largest
// centred viewport of the design's shape, with bars on the two other sides. It maps window
// pixels to design units for input, and tells the renderer its pixel size.
// Use: auto box = Letterbox::Fit(1080, 1080); Vec2 design = box.ToDesign(mouseX, mouseY);

#include "engine/util/Vec.h"

namespace engine {

struct Letterbox {
    int x = 0, y = 0, width = 0, height = 0;  // the viewport in window pixels
    float scale = 1;                          // window pixels per design unit

    [[nodiscard]] static Letterbox Fit(int windowWidth, int windowHeight);
    // Window pixels to design units (points on the bars map outside 0..768 x 0..1366).
    [[nodiscard]] Vec2 ToDesign(float windowX, float windowY) const;
    [[nodiscard]] bool Contains(float windowX, float windowY) const;
};

}  // namespace engine
