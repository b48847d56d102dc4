/*
 * Turns a window size into a centred viewport, which the two query methods then use to convert and
 * test window points.
 */
#include "engine/platform/Letterbox.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DesignSpace.h"

namespace engine {

Letterbox Letterbox::Fit(int windowWidth, int windowHeight) {
    Letterbox box;
    if (windowWidth <= 0 || windowHeight <= 0) return box;
    box.scale = std::min(static_cast<float>(windowWidth) / DesignSpace::kWidth,
                         static_cast<float>(windowHeight) / DesignSpace::kHeight);
    // Clamping to at least 1 keeps ToDesign's divisor nonzero in a very thin window, and the upper
    // bound stops rounding from overshooting. A 1080 x 1080 window gives scale 0.7906, width 607,
    // height 1080 and x 236.
    box.width = std::clamp(static_cast<int>(std::lround(DesignSpace::kWidth * box.scale)), 1, windowWidth);
    box.height = std::clamp(static_cast<int>(std::lround(DesignSpace::kHeight * box.scale)), 1, windowHeight);
    box.x = (windowWidth - box.width) / 2;
    box.y = (windowHeight - box.height) / 2;
    return box;
}

Vec2 Letterbox::ToDesign(float windowX, float windowY) const {
    if (width <= 0 || height <= 0) return {};
    return {(windowX - static_cast<float>(x)) * DesignSpace::kWidth / static_cast<float>(width),
            (windowY - static_cast<float>(y)) * DesignSpace::kHeight / static_cast<float>(height)};
}

// Right and bottom edges are exclusive, so an empty box contains no point.
bool Letterbox::Contains(float windowX, float windowY) const {
    return windowX >= static_cast<float>(x) && windowY >= static_cast<float>(y) &&
           windowX < static_cast<float>(x + width) && windowY < static_cast<float>(y + height);
}

}  // namespace engine
