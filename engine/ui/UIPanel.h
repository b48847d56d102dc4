#pragma once
// UIPanel groups the widgets below it: it orders them among other panels by depth, fades them
// with its alpha and, when clipping, cuts them to its clip region (base region plus clip offset,
// in the panel's local space). Scroll views move the panel and shift the clip offset back, so
// the region stays put on screen while the content moves.
// Use: panel->SetClipping(UIPanel::Clipping::Clip); panel->SetBaseClipRegion({0, 0}, {600, 800});

#include "engine/ui/UIRect.h"
#include "engine/ui/UiBox.h"

namespace engine {

class UIWidget;

class UIPanel : public UIRect {
  public:
    enum class Clipping { None, Clip };

    [[nodiscard]] int Depth() const { return depth_; }
    void SetDepth(int depth) { depth_ = depth; }
    [[nodiscard]] float Alpha() const override { return alpha_; }
    void SetAlpha(float alpha) override { alpha_ = alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha); }

    [[nodiscard]] Clipping GetClipping() const { return clipping_; }
    void SetClipping(Clipping c) { clipping_ = c; }
    [[nodiscard]] bool Clips() const { return clipping_ != Clipping::None; }
    [[nodiscard]] Vec2 BaseClipCenter() const { return clipCenter_; }
    [[nodiscard]] Vec2 BaseClipSize() const { return clipSize_; }
    void SetBaseClipRegion(Vec2 center, Vec2 size) {
        clipCenter_ = center;
        clipSize_ = size;
    }
    [[nodiscard]] Vec2 ClipOffset() const { return clipOffset_; }
    void SetClipOffset(Vec2 offset) { clipOffset_ = offset; }
    [[nodiscard]] Vec2 ClipSoftness() const { return clipSoftness_; }
    void SetClipSoftness(Vec2 s) { clipSoftness_ = s; }

    // The clip region in the panel's local space (the whole view when not clipping).
    [[nodiscard]] UiBox LocalClipBox() const;
    // The region in world space, cut by every clipping panel above; the screen when none clips.
    [[nodiscard]] UiBox FinalClipBox() const;
    [[nodiscard]] bool HasClippingInChain() const;
    // Whether the widget shows at least partly inside the clip region.
    [[nodiscard]] bool IsVisible(const UIWidget& widget) const;
    [[nodiscard]] bool IsVisible(Vec2 worldPoint) const;

    // Draw lists are rebuilt every frame; this only counts requests (tests, tools).
    void RebuildAllDrawCalls() { ++rebuildCount_; }
    [[nodiscard]] int RebuildCount() const { return rebuildCount_; }

    // The panel that draws `object`: the nearest one on it or above it.
    [[nodiscard]] static UIPanel* Find(const GameObject* object);

    void ApplyFields(const TemplateFields& fields) override;

  private:
    int depth_ = 0;
    float alpha_ = 1;
    Clipping clipping_ = Clipping::None;
    Vec2 clipCenter_{};
    Vec2 clipSize_{DesignSpace::kWidth, DesignSpace::kHeight};
    Vec2 clipOffset_{};
    Vec2 clipSoftness_{};
    int rebuildCount_ = 0;
};

}  // namespace engine
