#pragma once
// TweenPosition tweens the local position of its own object (the world position when worldSpace
// is set) from `from` to `to`; UITweener gives timing, styles and finished callbacks. Begin
// starts one from the present position.
// Use: TweenPosition::Begin(object, 0.25f, Vec3{0, 100, 0});

#include "engine/tween/UITweener.h"
#include "engine/util/Vec.h"

namespace engine {

class TweenPosition : public UITweener {
  public:
    Vec3 from{};
    Vec3 to{};
    bool worldSpace = false;
    // Tweens `object` from its present value to `target` over `seconds`.
    static TweenPosition* Begin(GameObject* object, float seconds, Vec3 target);
    [[nodiscard]] Vec3 Value() const;
    void SetValue(Vec3 value);
    void SetStartToCurrentValue() { from = Value(); }
    void SetEndToCurrentValue() { to = Value(); }

    void ApplyFields(const TemplateFields& fields) override;

  protected:
    void OnUpdate(float value, bool isFinished) override;
};

}  // namespace engine
