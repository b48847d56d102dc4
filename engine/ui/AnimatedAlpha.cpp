/*
 * Holds one clamped alpha and copies it to the UIRects on the same object.
 */
#include "engine/ui/AnimatedAlpha.h"

#include <algorithm>

#include "engine/objects/GameObject.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UiFieldReader.h"

namespace engine {

void AnimatedAlpha::SetAlpha(float alpha) {
    alpha_ = std::clamp(alpha, 0.0f, 1.0f);
    Apply();
}

void AnimatedAlpha::Apply() {
    if (!Owner()) return;
    for (UIRect* r : Owner()->GetComponents<UIRect>()) r->SetAlpha(alpha_);
}

void AnimatedAlpha::ApplyFields(const TemplateFields& fields) {
    UiFieldReader r(fields, "AnimatedAlpha", Owner());
    // Only stores the value; the rectangles receive it at the next OnEnable or LateUpdate.
    alpha_ = std::clamp(r.Float("alpha", alpha_), 0.0f, 1.0f);
}

}  // namespace engine
