#pragma once
// UITouchArea makes its object touchable: a box (centre and size in the object's local space),
// or the widget rectangle of the object when no size is given. Touches are hit-tested front to
// back by camera, panel depth and widget depth and cut by the panel's clip region; the winner's
// UITouchHandler components get the events. Disabling the component makes the object untouchable.
// Use: obj->AddComponent<UITouchArea>()->SetBox({0, 0}, {400, 400});

#include "engine/objects/Component.h"
#include "engine/objects/Handle.h"
#include "engine/ui/UiBox.h"

namespace engine {

class UIWidget;

class UITouchArea : public Component {
  public:
    ~UITouchArea() override;

    void SetBox(Vec2 center, Vec2 size) {
        center_ = center;
        size_ = size;
    }
    [[nodiscard]] Vec2 Size() const { return size_; }
    // The area in world space.
    [[nodiscard]] UiBox WorldBox() const;
    // Depth for hit tests: the object's widget depth, else the set depth.
    [[nodiscard]] int HitDepth() const;
    void SetDepth(int depth) { depth_ = depth; }

    void ApplyFields(const TemplateFields& fields) override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    [[nodiscard]] UIWidget* Widget() const;

    mutable Handle<UIWidget> widget_;  // the object's widget, looked up once
    Vec2 center_{};
    Vec2 size_{};
    int depth_ = 0;
};

}  // namespace engine
