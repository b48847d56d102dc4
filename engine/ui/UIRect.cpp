/*
 * Finds the nearest rectangle above an element and multiplies alphas recursively up that chain, so
 * 0.5 under 0.5 draws at 0.25.
 */
#include "engine/ui/UIRect.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/UIPanel.h"

namespace engine {

UIRect::UIRect() {
    ++addedCount_;
}

UIRect* UIRect::ParentRect() const {
    return parentRect_.Get([this]() -> UIRect* {
        const GameObject* owner = Owner();
        if (!owner) return nullptr;
        // A panel skips its own object and starts at the parent, or it could find itself.
        if (!dynamic_cast<const UIPanel*>(this))
            if (auto* panel = owner->GetComponent<UIPanel>(); panel && panel != this) return panel;
        for (const GameObject* o = owner->Parent(); o; o = o->Parent())
            if (auto* r = o->GetComponent<UIRect>()) return r;
        return nullptr;
    });
}

void UIRect::OnParentChanged() {
    parentRect_.Forget();
}

float UIRect::FinalAlpha() const {
    const UIRect* parent = ParentRect();
    return parent ? Alpha() * parent->FinalAlpha() : Alpha();
}

}  // namespace engine
