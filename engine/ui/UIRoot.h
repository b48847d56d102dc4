#pragma once
// UIRoot marks the top of a UI tree laid out in the fixed design space (768 x 1366 units, origin
// at the screen centre, y up) and knows how that space is scaled into the window: the height
// always fits, the window's pixels per design unit is the scale, and the width is centred.
// Window backends turn window pixels into design units with WindowToDesign.
// Use: Vec2 design = UIRoot::WindowToDesign({px, py}, {windowW, windowH});

#include "engine/objects/Component.h"
#include "engine/util/Vec.h"

namespace engine {

class UIRoot : public Component {
  public:
    [[nodiscard]] int ManualWidth() const { return manualWidth_; }
    [[nodiscard]] int ManualHeight() const { return manualHeight_; }

    // Window pixels per design unit for a window of that size.
    [[nodiscard]] static float Scale(Vec2 windowSize);
    [[nodiscard]] static Vec2 WindowToDesign(Vec2 windowPixel, Vec2 windowSize);
    [[nodiscard]] static Vec2 DesignToWindow(Vec2 design, Vec2 windowSize);
    // Design units (y down, top-left origin) to UI world space (y up, centre origin), and back.
    [[nodiscard]] static Vec2 DesignToWorld(Vec2 design);
    [[nodiscard]] static Vec2 WorldToDesign(Vec2 world);

    void ApplyFields(const TemplateFields& fields) override;

  private:
    int manualWidth_ = 768;
    int manualHeight_ = 1366;
};

}  // namespace engine
