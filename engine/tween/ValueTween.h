#pragma once
// ValueTween is the shared part of the widget tweens that move one value of their own object
// (alpha, position, rotation, scale) from `from` to `to`: the Begin helper that starts one from
// the present value, and the straight blend between the two ends. Derived is the tween class
// itself and supplies Value() and SetValue(); UITweener gives timing, styles and callbacks.
// Use: class TweenAlpha : public ValueTween<TweenAlpha, float> { ... };

#include "engine/tween/UITweener.h"

namespace engine {

class GameObject;

template <class Derived, class T>
class ValueTween : public UITweener {
  public:
    T from{};
    T to{};

    // Tweens `object` from its present value to `target` over `seconds`; a zero or negative
    // duration lands on the target at once and leaves the tween disabled.
    static Derived* Begin(GameObject* object, float seconds, T target) {
        auto* t = BeginOn<Derived>(object, seconds);
        if (!t) return nullptr;
        t->from = t->Value();
        t->to = target;
        if (seconds <= 0) {
            t->Sample(1, true);
            t->SetEnabled(false);
        }
        return t;
    }
    void SetStartToCurrentValue() { from = Self().Value(); }
    void SetEndToCurrentValue() { to = Self().Value(); }

  protected:
    ValueTween() = default;
    explicit ValueTween(T ends) : from(ends), to(ends) {}

    void OnUpdate(float value, bool /*isFinished*/) override { Self().SetValue(from + (to - from) * value); }

  private:
    Derived& Self() { return static_cast<Derived&>(*this); }
};

}  // namespace engine
