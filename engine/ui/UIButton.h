#pragma once
// UIButton is a clickable widget: it tints its target widget with the normal, hover, pressed or
// disabled colour (fading over `duration`, or at once), runs its click callbacks when clicked
// while enabled, and makes sure its object has a touch area (its click box). Disabling the
// button disables that touch area too. Callbacks may destroy the button: it is freed at the end
// of the frame and every later event finds nothing.
// Use: button->onClick.push_back([] { ... }); button->SetEnabledState(false);

#include <functional>
#include <string>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Handle.h"
#include "engine/ui/UITouchHandler.h"
#include "engine/util/Vec.h"

namespace engine {

class GameObject;
class UIWidget;

class UIButton : public Component, public UITouchHandler {
  public:
    enum class State { Normal, Hover, Pressed, Disabled };

    std::vector<std::function<void()>> onClick;
    Color hover{0.88f, 0.88f, 0.88f, 1};
    Color pressed{0.72f, 0.72f, 0.72f, 1};
    Color disabledColor{0.5f, 0.5f, 0.5f, 1};
    float duration = 0.2f;

    [[nodiscard]] bool IsEnabled() const;
    // Enables or disables the button and its touch area, moving to Normal or Disabled.
    void SetEnabledState(bool enabled, bool immediate = false);
    [[nodiscard]] State GetState() const { return state_; }
    void SetState(State state, bool immediate);
    // The widget that is tinted (the own object's widget unless set).
    [[nodiscard]] UIWidget* TweenTarget() const;
    void SetTweenTarget(GameObject* target);
    [[nodiscard]] Color DefaultColor() const { return defaultColor_; }
    void SetDefaultColor(Color c) { defaultColor_ = c; }

    void OnTouchPress(bool pressed) override;
    void OnTouchClick() override;
    void ApplyFields(const TemplateFields& fields) override;
    void Awake() override;
    void Update() override;

  private:
    [[nodiscard]] Color ColorFor(State s) const;

    Handle<GameObject> tweenTarget_;
    std::string tweenTargetPath_;
    Color defaultColor_{1, 1, 1, 1};
    bool defaultTaken_ = false;
    State state_ = State::Normal;
    Color fadeFrom_{}, fadeTo_{};
    float fadeTime_ = -1;
    bool enabledState_ = true;
};

}  // namespace engine
