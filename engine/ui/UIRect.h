#pragma once
// UIRect is the common base of panels and widgets: the part of a UI element that has an alpha
// which fades its whole subtree (the final alpha multiplies the nearest UI rectangle above).
// Tweens and fades drive it through SetAlpha. Owned by its GameObject like any component.
// Use: if (auto* r = object->GetComponent<UIRect>()) r->SetAlpha(0.5f);

#include "engine/objects/Component.h"

namespace engine {

class UIRect : public Component {
  public:
    [[nodiscard]] virtual float Alpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
    // Alpha times the alpha of every UI rectangle above, as drawn.
    [[nodiscard]] virtual float FinalAlpha() const;

    // The nearest UI rectangle above this one (a panel on the same object counts for a widget).
    [[nodiscard]] UIRect* ParentRect() const;
};

}  // namespace engine
