#pragma once
// TweenScale tweens the local scale of its own object from `from` to `to`; UITweener gives
// timing, styles and finished callbacks. Begin starts one from the present scale.
// Use: TweenScale::Begin(object, 0.25f, Vec3{1, 1, 1});

#include "engine/tween/ValueTween.h"
#include "engine/util/Vec.h"

namespace engine {

class TweenScale : public ValueTween<TweenScale, Vec3> {
  public:
    TweenScale() : ValueTween(Vec3{1, 1, 1}) {}

    [[nodiscard]] Vec3 Value() const;
    void SetValue(Vec3 value);

    void ApplyFields(const TemplateFields& fields) override;
};

}  // namespace engine
