#pragma once
// DesignSpace fixes the 768 x 1366 design space every screen is laid out in, and the mapping
// from world positions (origin at the screen centre, y up, one unit per design pixel) to the
// renderer's design units (origin top-left, y down).
// Use: Vec2 p = DesignSpace::WorldToDesign(object->Position());

#include "engine/util/Vec.h"

namespace engine {

struct DesignSpace {
    static constexpr float kWidth = 768;
    static constexpr float kHeight = 1366;

    [[nodiscard]] static Vec2 WorldToDesign(Vec3 world) {
        return {kWidth / 2 + world.x, kHeight / 2 - world.y};
    }
    [[nodiscard]] static Vec3 DesignToWorld(Vec2 design) {
        return {design.x - kWidth / 2, kHeight / 2 - design.y, 0};
    }
};

}  // namespace engine
