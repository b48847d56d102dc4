/*
 * Tweens the opacity of its owner, preferring an AnimatedAlpha component over a UIRect for both
 * reading and writing.
 */
#include "engine/tween/TweenAlpha.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/AnimatedAlpha.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UiFieldReader.h"

namespace engine {

float TweenAlpha::Value() const {
    if (auto* a = Owner()->GetComponent<AnimatedAlpha>()) return a->Alpha();
    auto* r = Owner()->GetComponent<UIRect>();
    // With neither component the value reads as opaque, and SetValue does nothing.
    return r ? r->Alpha() : 1.0f;
}

void TweenAlpha::SetValue(float value) {
    if (auto* a = Owner()->GetComponent<AnimatedAlpha>()) return a->SetAlpha(value);
    if (auto* r = Owner()->GetComponent<UIRect>()) r->SetAlpha(value);
}

void TweenAlpha::ApplyFields(const TemplateFields& fields) {
    ApplyTweenerFields(fields, "TweenAlpha");
    UiFieldReader r(fields, "TweenAlpha", Owner());
    // The current value is the default, so an absent key keeps it.
    from = r.Float("from", from);
    to = r.Float("to", to);
}

}  // namespace engine
