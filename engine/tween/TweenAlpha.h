#pragma once
// TweenAlpha tweens the alpha of its own object (its AnimatedAlpha, else its panel or widget)
// from `from` to `to`; UITweener gives timing, styles and finished callbacks. Begin starts one
// from the present alpha.
// Use: TweenAlpha::Begin(object, 0.25f, 0.0f);

#include "engine/tween/ValueTween.h"
#include "engine/util/Vec.h"

namespace engine {

class TweenAlpha : public ValueTween<TweenAlpha, float> {
  public:
    [[nodiscard]] float Value() const;
    void SetValue(float value);

    void ApplyFields(const TemplateFields& fields) override;
};

}  // namespace engine
