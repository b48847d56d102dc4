/*
 * Passes each touch event with the owning object to the matching callback, and does nothing when
 * that callback is unset.
 */
#include "engine/ui/UIEventListener.h"

#include "engine/objects/GameObject.h"

namespace engine {

UIEventListener* UIEventListener::Get(GameObject* object) {
    if (!object) return nullptr;
    // Callers asking for the same object share one listener, so assigning a callback replaces the
    // one an earlier caller set.
    if (auto* l = object->GetComponent<UIEventListener>()) return l;
    return object->AddComponent<UIEventListener>();
}

// Each callback is copied first: it may replace itself or destroy the object.
void UIEventListener::OnTouchPress(bool pressed) {
    if (auto f = onPress) f(Owner(), pressed);
}
void UIEventListener::OnTouchClick() {
    if (auto f = onClick) f(Owner());
}
void UIEventListener::OnTouchDragStart() {
    if (auto f = onDragStart) f(Owner());
}
void UIEventListener::OnTouchDrag(Vec2 delta) {
    if (auto f = onDrag) f(Owner(), delta);
}
void UIEventListener::OnTouchDragEnd() {
    if (auto f = onDragEnd) f(Owner());
}

}  // namespace engine
