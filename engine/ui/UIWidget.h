#pragma once
// UIWidget is the base of everything the UI draws (sprites, labels, textures): a rectangle of
// width x height around its object's position, placed by its pivot, ordered by depth inside its
// panel, tinted by a colour whose alpha is the widget's alpha. Its four edges can be anchored to
// another object's rectangle with pixel offsets; anchors follow the target every frame (or once),
// and a chain of anchored widgets updates target first.
// Use: w->SetDimensions(200, 80); w->SetAnchor(container, 10, 10, -10, -10);

#include <cstdint>

#include "engine/objects/GameObject.h"
#include "engine/objects/Handle.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UiBox.h"

namespace engine {

class GameObject;
class Renderer;
class UIPanel;

class UIWidget : public UIRect {
  public:
    enum class Pivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
    enum class AnchorUpdate { OnUpdate, OnEnable, OnStart };

    // One anchored edge: at `relative` across the target (0 its left/bottom, 1 its right/top)
    // plus `absolute` pixels.
    struct AnchorPoint {
        Handle<GameObject> target;
        float relative = 0;
        float absolute = 0;
        [[nodiscard]] bool IsSet() const { return target.IsAlive(); }
    };

    ~UIWidget() override;

    [[nodiscard]] int Width() const { return width_; }
    [[nodiscard]] int Height() const { return height_; }
    void SetWidth(int w);
    void SetHeight(int h);
    void SetDimensions(int w, int h);
    [[nodiscard]] Pivot GetPivot() const { return pivot_; }
    void SetPivot(Pivot p);
    // Pivot as fractions: (0, 0) bottom-left, (1, 1) top-right.
    [[nodiscard]] Vec2 PivotOffset() const;
    [[nodiscard]] int Depth() const { return depth_; }
    void SetDepth(int depth);
    [[nodiscard]] Color GetColor() const { return color_; }
    void SetColor(Color c);
    [[nodiscard]] float Alpha() const override { return color_.a; }
    void SetAlpha(float alpha) override;

    // The widget's own rectangle in its object's local space, and in world space.
    [[nodiscard]] UiBox LocalBox() const;
    [[nodiscard]] UiBox WorldBox() const;
    // The panel that draws this widget (may be none).
    [[nodiscard]] UIPanel* Panel() const;

    // Marks the widget for redrawing; bumps the change counter.
    void Invalidate() { ++changeCount_; }
    [[nodiscard]] uint32_t ChangeCount() const { return changeCount_; }
    // Sets the size to the content's own size (sprite, texture, printed text).
    virtual void MakePixelPerfect() {}

    // Anchors.
    AnchorPoint leftAnchor, rightAnchor, bottomAnchor, topAnchor;
    AnchorUpdate updateAnchors = AnchorUpdate::OnUpdate;
    [[nodiscard]] bool IsAnchored() const;
    // All four edges to `target` with pixel offsets from its left, bottom, right and top edges.
    void SetAnchor(GameObject* target, float left, float bottom, float right, float top);
    void ClearAnchors();
    // Re-reads the anchor targets now (targets first along a chain).
    void UpdateAnchors();
    // Resets the per-frame stamp so the next update runs even within the same frame.
    void ResetAnchors() { anchorFrame_ = -1; }

    // Draws the widget into `screen` (design units) at the given final alpha.
    virtual void Draw(Renderer& renderer, const Rect& screen, float alpha) = 0;

    // A target's rectangle in world space: a widget's box, a clipping panel's region, or its point.
    [[nodiscard]] static UiBox TargetBox(const GameObject& target);

    void ApplyFields(const TemplateFields& fields) override;
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnParentChanged() override;

  protected:
    virtual void OnResized() {}
    void ApplyWidgetFields(const TemplateFields& fields, const char* component);

  private:
    int width_ = 100;
    int height_ = 100;
    Pivot pivot_ = Pivot::Center;
    int depth_ = 0;
    Color color_{1, 1, 1, 1};
    uint32_t changeCount_ = 0;
    mutable KeptLookup<UIPanel> panel_;
    int64_t anchorFrame_ = -1;
    bool anchoring_ = false;  // guards a cycle of anchors
    std::string anchorPath_[4];
    float anchorFields_[8] = {0, 0, 1, 0, 0, 0, 1, 0};
};

}  // namespace engine
