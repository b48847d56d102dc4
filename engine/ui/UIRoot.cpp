/*
 * Converts points between window pixels, design units and world space, using one uniform scale
 * with equal margins on opposite sides.
 */
#include "engine/ui/UIRoot.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/render/DesignSpace.h"
#include "engine/ui/UiFieldReader.h"

namespace engine {

float UIRoot::Scale(Vec2 windowSize) {
    // A window without area gets scale 1, which keeps WindowToDesign from dividing by zero.
    if (windowSize.x <= 0 || windowSize.y <= 0) return 1;
    // The smaller ratio lets both dimensions fit; the other axis gets the spare room as margin.
    return std::min(windowSize.x / DesignSpace::kWidth, windowSize.y / DesignSpace::kHeight);
}

Vec2 UIRoot::WindowToDesign(Vec2 px, Vec2 windowSize) {
    const float s = Scale(windowSize);
    // A 1000 x 1366 window has scale 1 and a side margin of (1000 - 768) / 2 = 116, so pixel x 116
    // is design x 0.
    const Vec2 margin{(windowSize.x - DesignSpace::kWidth * s) / 2,
                      (windowSize.y - DesignSpace::kHeight * s) / 2};
    return {(px.x - margin.x) / s, (px.y - margin.y) / s};
}

Vec2 UIRoot::DesignToWindow(Vec2 d, Vec2 windowSize) {
    const float s = Scale(windowSize);
    const Vec2 margin{(windowSize.x - DesignSpace::kWidth * s) / 2,
                      (windowSize.y - DesignSpace::kHeight * s) / 2};
    return {d.x * s + margin.x, d.y * s + margin.y};
}

Vec2 UIRoot::DesignToWorld(Vec2 design) {
    return DesignSpace::DesignToWorld(design).XY();
}
Vec2 UIRoot::WorldToDesign(Vec2 world) {
    return DesignSpace::WorldToDesign({world.x, world.y, 0});
}

void UIRoot::ApplyFields(const TemplateFields& fields) {
    UiFieldReader r(fields, "UIRoot", Owner());
    const int w = r.Int("manualWidth", manualWidth_);
    const int h = r.Int("manualHeight", manualHeight_);
    if (w != manualWidth_ || h != manualHeight_)
        Log::Warning("UIRoot " + Owner()->Path() + ": the design space is fixed at 768 x 1366; ignored " +
                     std::to_string(w) + " x " + std::to_string(h));
}

}  // namespace engine
