/*
 * Turns touch events into tint changes and click callbacks. Awake resolves the tween target,
 * ensures a touch area and samples the widget's colour as the default; SetState then derives the
 * state's colour from that default and either sets it or starts a fade that Update carries on
 * frame by frame. fadeTime_ is the fade's clock, and a negative value means none is running.
 * Presses and clicks pass through IsEnabled first.
 */
#include "engine/ui/UIButton.h"

#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/ui/UITouchArea.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/UiFieldReader.h"
#include "engine/ui/UiObjectPath.h"

namespace engine {

UIWidget* UIButton::TweenTarget() const {
    GameObject* t = tweenTarget_.Get();
    if (!t) t = Owner();
    return t ? t->GetComponent<UIWidget>() : nullptr;
}

void UIButton::SetTweenTarget(GameObject* target) {
    tweenTarget_ = Handle<GameObject>(target);
    // Cleared first: if the new target has no widget yet, SetState samples the default once one is
    // found.
    defaultTaken_ = false;
    if (UIWidget* w = TweenTarget()) {
        defaultColor_ = w->GetColor();
        defaultTaken_ = true;
    }
}

bool UIButton::IsEnabled() const {
    if (!Enabled() || !enabledState_) return false;
    auto* area = Owner() ? Owner()->GetComponent<UITouchArea>() : nullptr;
    return !area || area->Enabled();
}

void UIButton::SetEnabledState(bool enabled, bool immediate) {
    enabledState_ = enabled;
    if (auto* area = Owner()->GetComponent<UITouchArea>()) area->SetEnabled(enabled);
    SetState(enabled ? State::Normal : State::Disabled, immediate);
}

// State colours multiply the default: a red of 0.5 pressed at 0.72 becomes 0.36.
Color UIButton::ColorFor(State s) const {
    switch (s) {
        case State::Hover:
            return {hover.r * defaultColor_.r, hover.g * defaultColor_.g, hover.b * defaultColor_.b,
                    defaultColor_.a};
        case State::Pressed:
            return {pressed.r * defaultColor_.r, pressed.g * defaultColor_.g, pressed.b * defaultColor_.b,
                    defaultColor_.a};
        case State::Disabled:
            return {disabledColor.r * defaultColor_.r, disabledColor.g * defaultColor_.g,
                    disabledColor.b * defaultColor_.b, defaultColor_.a};
        case State::Normal:
            break;
    }
    return defaultColor_;
}

void UIButton::SetState(State state, bool immediate) {
    state_ = state;
    UIWidget* w = TweenTarget();
    if (!w) return;
    if (!defaultTaken_) {
        defaultColor_ = w->GetColor();
        defaultTaken_ = true;
    }
    const Color to = ColorFor(state);
    if (immediate || duration <= 0) {
        // Only r, g and b change here, so an alpha set on the widget by other code survives the
        // tint.
        w->SetColor({to.r, to.g, to.b, w->GetColor().a});
        fadeTime_ = -1;
        return;
    }
    // Starts from the colour shown now, so a change in mid-fade does not jump.
    fadeFrom_ = w->GetColor();
    fadeTo_ = to;
    fadeTime_ = 0;
}

void UIButton::Update() {
    if (fadeTime_ < 0) return;
    UIWidget* w = TweenTarget();
    if (!w) return;
    fadeTime_ += static_cast<float>(Clock::Main().UnscaledDeltaTime());
    const float t = std::min(1.0f, fadeTime_ / duration);
    auto lerp = [t](float a, float b) { return a + (b - a) * t; };
    w->SetColor({lerp(fadeFrom_.r, fadeTo_.r), lerp(fadeFrom_.g, fadeTo_.g), lerp(fadeFrom_.b, fadeTo_.b),
                 w->GetColor().a});
    if (t >= 1) fadeTime_ = -1;
}

void UIButton::OnTouchPress(bool isPressed) {
    // Also drops a release that comes after disabling, which would otherwise replace the Disabled
    // tint with Normal.
    if (!IsEnabled()) return;
    SetState(isPressed ? State::Pressed : State::Normal, false);
}

void UIButton::OnTouchClick() {
    if (!IsEnabled()) return;
    // A callback may clear or refill the list, or destroy us.
    const auto callbacks = onClick;
    // Liveness is checked before each callback, but IsEnabled is not: one that disables the button
    // does not stop the rest.
    const Handle<UIButton> self(this);
    for (const auto& f : callbacks) {
        if (!self.IsAlive()) return;
        if (f) f();
    }
}

void UIButton::ApplyFields(const TemplateFields& fields) {
    UiFieldReader r(fields, "UIButton", Owner());
    tweenTargetPath_ = r.String("tweenTarget", tweenTargetPath_);
    hover = r.Colour("hover", hover);
    pressed = r.Colour("pressed", pressed);
    disabledColor = r.Colour("disabledColor", disabledColor);
    duration = r.Float("duration", duration);
    // Only stored here; Awake applies it to the touch area and the tint.
    enabledState_ = r.Bool("isEnabled", enabledState_);
}

void UIButton::Awake() {
    if (!tweenTargetPath_.empty()) {
        if (GameObject* t = UiObjectPath::Resolve(Owner(), tweenTargetPath_))
            tweenTarget_ = Handle<GameObject>(t);
        else
            Log::Warning("UIButton " + Owner()->Path() + ": tween target \"" + tweenTargetPath_ +
                         "\" not found; tinting the button itself");
    }
    if (!Owner()->GetComponent<UITouchArea>()) Owner()->AddComponent<UITouchArea>();
    if (UIWidget* w = TweenTarget()) {
        defaultColor_ = w->GetColor();
        defaultTaken_ = true;
    }
    // Last, so that there is a touch area to disable and the default colour is sampled before the
    // tint changes it.
    if (!enabledState_) SetEnabledState(false, true);
}

}  // namespace engine
