#include "engine/tween/TweenScale.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/UiFieldReader.h"

namespace engine {

TweenScale* TweenScale::Begin(GameObject* object, float seconds, Vec3 target) {
    auto* t = BeginOn<TweenScale>(object, seconds);
    if (!t) return nullptr;
    t->from = t->Value();
    t->to = target;
    if (seconds <= 0) {
        t->Sample(1, true);
        t->SetEnabled(false);
    }
    return t;
}

Vec3 TweenScale::Value() const {
    return Owner()->LocalScale();
}
void TweenScale::SetValue(Vec3 v) {
    Owner()->SetLocalScale(v);
}
void TweenScale::OnUpdate(float v, bool) {
    SetValue(from + (to - from) * v);
}

void TweenScale::ApplyFields(const TemplateFields& fields) {
    ApplyTweenerFields(fields, "TweenScale");
    UiFieldReader r(fields, "TweenScale", Owner());
    from = r.Vector3("from", from);
    to = r.Vector3("to", to);
}

}  // namespace engine
