/*
 * Gives ValueTween access to the owner's local scale and loads both ends from a template, passing
 * their present values as defaults.
 */
#include "engine/tween/TweenScale.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/UiFieldReader.h"

namespace engine {

Vec3 TweenScale::Value() const {
    return Owner()->LocalScale();
}
void TweenScale::SetValue(Vec3 v) {
    Owner()->SetLocalScale(v);
}

void TweenScale::ApplyFields(const TemplateFields& fields) {
    ApplyTweenerFields(fields, "TweenScale");
    UiFieldReader r(fields, "TweenScale", Owner());
    from = r.Vector3("from", from);
    to = r.Vector3("to", to);
}

}  // namespace engine
