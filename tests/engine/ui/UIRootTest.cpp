// The design space scaled into windows of other shapes.

#include <gtest/gtest.h>

#include "engine/ui/UIRoot.h"

namespace engine {
namespace {

struct WindowCase {
    Vec2 window;
    Vec2 pixel;
    Vec2 design;
};

TEST(UIRootTest, WindowPixelsMapToDesignUnitsWithTheHeightFitted) {
    const WindowCase cases[] = {
        {{768, 1366}, {0, 0}, {0, 0}},
        {{384, 683}, {192, 341.5f}, {384, 683}},  // half size: centre stays the centre
        {{1366, 1366}, {299, 0}, {0, 0}},         // wide window: bars left and right
        {{768, 2732}, {0, 683}, {0, 0}},          // tall window: bars top and bottom
    };
    for (const auto& c : cases) {
        const Vec2 d = UIRoot::WindowToDesign(c.pixel, c.window);
        EXPECT_NEAR(d.x, c.design.x, 1e-3) << c.window.x << "x" << c.window.y;
        EXPECT_NEAR(d.y, c.design.y, 1e-3) << c.window.x << "x" << c.window.y;
        const Vec2 back = UIRoot::DesignToWindow(d, c.window);
        EXPECT_NEAR(back.x, c.pixel.x, 1e-3);
        EXPECT_NEAR(back.y, c.pixel.y, 1e-3);
    }
    EXPECT_EQ(UIRoot::DesignToWorld({384, 683}), (Vec2{0, 0}));
    EXPECT_EQ(UIRoot::DesignToWorld({0, 0}), (Vec2{-384, 683}));
    EXPECT_FLOAT_EQ(UIRoot::Scale({0, 0}), 1);  // a window not yet sized
}

}  // namespace
}  // namespace engine
