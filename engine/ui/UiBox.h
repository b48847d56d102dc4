#pragma once
// UiBox is an axis-aligned box in UI world space (origin at the screen centre, y up), the unit
// of clipping, bounds and hit tests.

#include <algorithm>

#include "engine/render/DesignSpace.h"
#include "engine/render/Renderer.h"
#include "engine/util/Vec.h"

namespace engine {

struct UiBox {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;

    [[nodiscard]] static UiBox FromCenter(Vec2 c, Vec2 size) {
        return {c.x - size.x / 2, c.y - size.y / 2, c.x + size.x / 2, c.y + size.y / 2};
    }
    [[nodiscard]] float Width() const { return maxX - minX; }
    [[nodiscard]] float Height() const { return maxY - minY; }
    [[nodiscard]] Vec2 Center() const { return {(minX + maxX) / 2, (minY + maxY) / 2}; }
    [[nodiscard]] bool Contains(Vec2 p) const {
        return p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY;
    }
    [[nodiscard]] bool Overlaps(const UiBox& o) const {
        return minX < o.maxX && o.minX < maxX && minY < o.maxY && o.minY < maxY;
    }
    [[nodiscard]] UiBox Intersect(const UiBox& o) const {
        UiBox r{std::max(minX, o.minX), std::max(minY, o.minY), std::min(maxX, o.maxX),
                std::min(maxY, o.maxY)};
        if (r.maxX < r.minX) r.maxX = r.minX;
        if (r.maxY < r.minY) r.maxY = r.minY;
        return r;
    }
    [[nodiscard]] UiBox Union(const UiBox& o) const {
        return {std::min(minX, o.minX), std::min(minY, o.minY), std::max(maxX, o.maxX),
                std::max(maxY, o.maxY)};
    }
    // The renderer's rectangle (design units, y down from the top-left).
    [[nodiscard]] Rect ToScreen() const {
        const Vec2 topLeft = DesignSpace::WorldToDesign({minX, maxY, 0});
        return {topLeft.x, topLeft.y, Width(), Height()};
    }
    friend bool operator==(const UiBox&, const UiBox&) = default;
};

}  // namespace engine
