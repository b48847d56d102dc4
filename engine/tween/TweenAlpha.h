#pragma once
// TweenAlpha tweens the alpha of its own object (its AnimatedAlpha, else its panel or widget)
// from `from` to `to`; UITweener gives timing, styles and finished callbacks. Begin starts one
// from the present alpha.
// Use: TweenAlpha::Begin(object, 0.25f, 0.0f);

#include "engine/tween/UITweener.h"
#include "engine/util/Vec.h"

namespace engine {

class TweenAlpha : public UITweener {
  public:
    float from{};
    float to{};

    // Tweens `object` from its present value to `target` over `seconds`.
    static TweenAlpha* Begin(GameObject* object, float seconds, float target);
    [[nodiscard]] float Value() const;
    void SetValue(float value);
    void SetStartToCurrentValue() { from = Value(); }
    void SetEndToCurrentValue() { to = Value(); }

    void ApplyFields(const TemplateFields& fields) override;

  protected:
    void OnUpdate(float value, bool isFinished) override;
};

}  // namespace engine
