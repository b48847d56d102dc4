/*
 * Gives ValueTween access to the owner's local rotation and replaces its straight blend with one
 * that can take the short way round.
 */
#include "engine/tween/TweenRotation.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/UiFieldReader.h"

namespace engine {

float TweenRotation::Value() const {
    return Owner()->LocalRotation();
}
void TweenRotation::SetValue(float v) {
    Owner()->SetLocalRotation(v);
}

// Without shortWay, 350 to 10 at v = 0.5 gives 180, back through the whole circle.
void TweenRotation::OnUpdate(float v, bool) {
    SetValue(shortWay ? Easing::Clerp(from, to, v) : from + (to - from) * v);
}

void TweenRotation::ApplyFields(const TemplateFields& fields) {
    ApplyTweenerFields(fields, "TweenRotation");
    UiFieldReader r(fields, "TweenRotation", Owner());
    from = r.Float("from", from);
    to = r.Float("to", to);
    shortWay = r.Bool("shortWay", shortWay);
}

}  // namespace engine
