#pragma once
// UIScrollBar shows a scroll position (value 0..1) and the visible share (bar size 0..1) by
// sizing and placing its foreground widget inside its background widget, and lets the player
// drag the foreground. Change callbacks run on every change of value.
// Use: bar->SetValue(0.5f); bar->onChange.push_back([](float v) { ... });

#include <functional>
#include <string>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Handle.h"
#include "engine/ui/UITouchHandler.h"

namespace engine {

class GameObject;
class UIWidget;

class UIScrollBar : public Component, public UITouchHandler {
  public:
    enum class Direction { Horizontal, Vertical };

    Direction direction = Direction::Vertical;
    std::vector<std::function<void(float)>> onChange;

    [[nodiscard]] float Value() const { return value_; }
    void SetValue(float value);
    [[nodiscard]] float BarSize() const { return barSize_; }
    void SetBarSize(float size);
    void SetWidgets(UIWidget* background, UIWidget* foreground);

    void OnTouchDrag(Vec2 delta) override;
    void ApplyFields(const TemplateFields& fields) override;
    void Awake() override;

  private:
    void Layout();
    [[nodiscard]] UIWidget* Background() const;
    [[nodiscard]] UIWidget* Foreground() const;

    float value_ = 0;
    float barSize_ = 1;
    Handle<UIWidget> background_, foreground_;
    std::string backgroundPath_, foregroundPath_;
};

}  // namespace engine
