#pragma once
// TweenPosition tweens the local position of its own object (the world position when worldSpace
// is set) from `from` to `to`; UITweener gives timing, styles and finished callbacks. Begin
// starts one from the present position.
// Use: TweenPosition::Begin(object, 0.25f, Vec3{0, 100, 0});

#include "engine/tween/ValueTween.h"
#include "engine/util/Vec.h"

namespace engine {

class TweenPosition : public ValueTween<TweenPosition, Vec3> {
  public:
    bool worldSpace = false;

    [[nodiscard]] Vec3 Value() const;
    void SetValue(Vec3 value);

    void ApplyFields(const TemplateFields& fields) override;
};

}  // namespace engine
