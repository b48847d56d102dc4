/*
 * Forwards press, drag and wheel events to a scroll view that is looked up for each event: the one
 * set explicitly while it lives, else one found among the parents.
 */
#include "engine/ui/UIDragScrollView.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/UIScrollView.h"

namespace engine {

void UIDragScrollView::SetScrollView(UIScrollView* view) {
    view_ = Handle<UIScrollView>(view);
}

UIScrollView* UIDragScrollView::ScrollView() const {
    if (UIScrollView* v = view_.Get()) return v;
    // Rows are often moved between lists: look the view up again.
    return Owner() ? Owner()->GetComponentInParent<UIScrollView>() : nullptr;
}

void UIDragScrollView::OnTouchPress(bool pressed) {
    if (UIScrollView* v = ScrollView()) v->Press(pressed);
}

void UIDragScrollView::OnTouchDrag(Vec2 delta) {
    if (UIScrollView* v = ScrollView()) v->Drag(delta);
}

bool UIDragScrollView::OnTouchWheel(Vec2 steps) {
    UIScrollView* v = ScrollView();
    if (!v) return false;
    v->Scroll(steps);
    // Tells UIInputRouter the wheel was taken; otherwise it would scroll the parent view itself.
    return true;
}

}  // namespace engine
