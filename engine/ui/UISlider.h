#pragma once
// UISlider is a value from 0 to 1 set by pressing or dragging along its widget; the foreground
// sprite shows it as its fill amount (or its width, for a sprite that is not filled). With
// numberOfSteps >= 2 the value snaps to that many steps. Change callbacks run on each change.
// Use: slider->SetValue(0.25f); slider->onChange.push_back([](float v) { volume = v; });

#include <functional>
#include <string>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Handle.h"
#include "engine/ui/UITouchHandler.h"

namespace engine {

class UIWidget;

class UISlider : public Component, public UITouchHandler {
  public:
    enum class Direction { Horizontal, Vertical };

    Direction direction = Direction::Horizontal;
    int numberOfSteps = 0;
    std::vector<std::function<void(float)>> onChange;

    [[nodiscard]] float Value() const { return value_; }
    void SetValue(float value);
    void SetForeground(UIWidget* foreground);
    // Sets the value from a point in UI world space over the slider's widget.
    void SetValueAt(Vec2 worldPoint);

    void OnTouchPress(bool pressed) override;
    void OnTouchDrag(Vec2 delta) override;
    void ApplyFields(const TemplateFields& fields) override;
    void Awake() override;

  private:
    void Show();

    float value_ = 1;
    int fullWidth_ = -1;
    Handle<UIWidget> foreground_;
    std::string foregroundPath_;
};

}  // namespace engine
