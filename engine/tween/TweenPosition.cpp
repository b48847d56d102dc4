/*
 * Reads and writes the owner's position as ValueTween's accessors, choosing world or local space
 * anew at each call.
 */
#include "engine/tween/TweenPosition.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/UiFieldReader.h"

namespace engine {

// Begin reads this before its caller can set worldSpace on a newly added tween, so such a tween
// takes a local `from`.
Vec3 TweenPosition::Value() const {
    return worldSpace ? Owner()->Position() : Owner()->LocalPosition();
}

void TweenPosition::SetValue(Vec3 v) {
    if (worldSpace)
        Owner()->SetPosition(v);
    else
        Owner()->SetLocalPosition(v);
}

void TweenPosition::ApplyFields(const TemplateFields& fields) {
    ApplyTweenerFields(fields, "TweenPosition");
    UiFieldReader r(fields, "TweenPosition", Owner());
    from = r.Vector3("from", from);
    to = r.Vector3("to", to);
    worldSpace = r.Bool("worldSpace", worldSpace);
}

}  // namespace engine
