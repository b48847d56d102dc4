/*
 * Keeps recycled rows in place and reports scrolling. `ScrollFeed` turns a view's absolute
 * positions into differences through `lastY_`, which `Attach` sets first, `Rebase` resets and each
 * movement renews.
 */
#include "screens/social/list/RowPlacement.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIWidget.h"

namespace game {

void RowPlacement::Hang(engine::GameObject* goRow, const engine::GameObject* goTarget, int itStep) {
    if (!goRow || !goTarget) return;
    const engine::Vec3 at = goTarget->Position();
    // Only x and y follow the target: at y 100, a step of -165 puts the row at -65.
    goRow->SetPosition({at.x, at.y + static_cast<float>(itStep), goRow->Position().z});
}

bool RowPlacement::IsInClip(const engine::UIWidget* widget) {
    if (!widget || !widget->Owner()->ActiveInHierarchy()) return false;
    // Without a panel nothing clips the widget, so it counts as visible.
    const engine::UIPanel* panel = engine::UIPanel::Find(widget->Owner());
    return !panel || panel->IsVisible(*widget);
}

void RowPlacement::ScrollFeed::Attach(engine::UIScrollView* view, std::function<void(float)> onMove) {
    if (!view) return;
    lastY_ = view->Owner()->LocalPosition().y;
    // The callback keeps `this`, so the feed must stay alive and unmoved while the view can call
    // it.
    view->onPositionChanged.push_back([this, onMove = std::move(onMove)](engine::Vec2 at) {
        const float offset = at.y - lastY_;
        lastY_ = at.y;
        if (offset != 0 && onMove) onMove(offset);
    });
}

void RowPlacement::ScrollFeed::Rebase(engine::UIScrollView* view) {
    if (view) lastY_ = view->Owner()->LocalPosition().y;
}

}  // namespace game
