/*
 * Tracks the enabled cameras in a shared registry and answers layer queries from it. A camera
 * joins in OnEnable and leaves in OnDisable, and the destructor removes it too so that no dangling
 * pointer stays behind.
 */
#include "engine/ui/UICamera.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/UiFieldReader.h"
#include "engine/ui/UiRegistry.h"

namespace engine {

UICamera::~UICamera() {
    UiRegistry<UICamera>::Remove(this);
}
void UICamera::OnEnable() {
    UiRegistry<UICamera>::Add(this);
}
void UICamera::OnDisable() {
    UiRegistry<UICamera>::Remove(this);
}
int UICamera::Layer() const {
    return Owner() ? Owner()->Layer() : 0;
}

UICamera* UICamera::FindCameraForLayer(int layer) {
    for (UICamera* c : UiRegistry<UICamera>::Items())
        if (c->Layer() == layer && c->Enabled()) return c;
    return nullptr;
}

bool UICamera::AnyCamera() {
    return !UiRegistry<UICamera>::Items().empty();
}

bool UICamera::LayerVisible(int layer, float* cameraDepth) {
    if (!AnyCamera()) {
        *cameraDepth = 0;
        return true;
    }
    UICamera* c = FindCameraForLayer(layer);
    // Once any camera is registered, a layer without an enabled one is hidden, and cameraDepth
    // keeps the caller's value.
    if (!c) return false;
    *cameraDepth = c->depth_;
    return true;
}

void UICamera::ApplyFields(const TemplateFields& fields) {
    UiFieldReader r(fields, "UICamera", Owner());
    depth_ = r.Float("depth", depth_);
}

}  // namespace engine
