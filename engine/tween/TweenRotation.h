#pragma once
// TweenRotation tweens the rotation about z of its own object, in degrees (the short way round
// when shortWay is set), from `from` to `to`; UITweener gives timing, styles and finished
// callbacks. Begin starts one from the present rotation.
// Use: TweenRotation::Begin(object, 0.25f, 90.0f);

#include "engine/tween/ValueTween.h"
#include "engine/util/Vec.h"

namespace engine {

class TweenRotation : public ValueTween<TweenRotation, float> {
  public:
    bool shortWay = false;

    [[nodiscard]] float Value() const;
    void SetValue(float value);

    void ApplyFields(const TemplateFields& fields) override;

  protected:
    void OnUpdate(float value, bool isFinished) override;
};

}  // namespace engine
