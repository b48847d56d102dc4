#include "engine/tween/TweenAlpha.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/AnimatedAlpha.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UiFieldReader.h"

namespace engine {

TweenAlpha* TweenAlpha::Begin(GameObject* object, float seconds, float target) {
    auto* t = BeginOn<TweenAlpha>(object, seconds);
    if (!t) return nullptr;
    t->from = t->Value();
    t->to = target;
    if (seconds <= 0) {
        t->Sample(1, true);
        t->SetEnabled(false);
    }
    return t;
}

float TweenAlpha::Value() const {
    if (auto* a = Owner()->GetComponent<AnimatedAlpha>()) return a->Alpha();
    auto* r = Owner()->GetComponent<UIRect>();
    return r ? r->Alpha() : 1.0f;
}

void TweenAlpha::SetValue(float value) {
    if (auto* a = Owner()->GetComponent<AnimatedAlpha>()) return a->SetAlpha(value);
    if (auto* r = Owner()->GetComponent<UIRect>()) r->SetAlpha(value);
}

void TweenAlpha::OnUpdate(float v, bool) {
    SetValue(from + (to - from) * v);
}

void TweenAlpha::ApplyFields(const TemplateFields& fields) {
    ApplyTweenerFields(fields, "TweenAlpha");
    UiFieldReader r(fields, "TweenAlpha", Owner());
    from = r.Float("from", from);
    to = r.Float("to", to);
}

}  // namespace engine
