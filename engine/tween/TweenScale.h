#pragma once
// TweenScale tweens the local scale of its own object from `from` to `to`; UITweener gives
// timing, styles and finished callbacks. Begin starts one from the present scale.
// Use: TweenScale::Begin(object, 0.25f, Vec3{1, 1, 1});

#include "engine/tween/UITweener.h"
#include "engine/util/Vec.h"

namespace engine {

class TweenScale : public UITweener {
  public:
    Vec3 from{1, 1, 1};
    Vec3 to{1, 1, 1};

    // Tweens `object` from its present value to `target` over `seconds`.
    static TweenScale* Begin(GameObject* object, float seconds, Vec3 target);
    [[nodiscard]] Vec3 Value() const;
    void SetValue(Vec3 value);
    void SetStartToCurrentValue() { from = Value(); }
    void SetEndToCurrentValue() { to = Value(); }

    void ApplyFields(const TemplateFields& fields) override;

  protected:
    void OnUpdate(float value, bool isFinished) override;
};

}  // namespace engine
