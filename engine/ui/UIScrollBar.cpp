/*
 * Keeps a value and a bar size, both clamped to 0..1, and turns them into the size and place of
 * the foreground inside the background's world box. Drags are converted to a change of value and
 * go through SetValue, which lays out first and then runs the callbacks. Layout does nothing until
 * both widgets exist and differ, so values may be set earlier.
 */
#include "engine/ui/UIScrollBar.h"

#include <algorithm>
#include <cmath>

#include "engine/objects/GameObject.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/UiFieldReader.h"
#include "engine/ui/UiObjectPath.h"

namespace engine {

UIWidget* UIScrollBar::Background() const {
    // Without a background of its own, the bar uses the widget on its own object.
    if (UIWidget* w = background_.Get()) return w;
    return Owner() ? Owner()->GetComponent<UIWidget>() : nullptr;
}
UIWidget* UIScrollBar::Foreground() const {
    return foreground_.Get();
}

void UIScrollBar::SetValue(float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    if (std::fabs(value - value_) < 1e-6f) return;
    value_ = value;
    Layout();
    // Iterating over a copy lets a callback add to or clear onChange without breaking this loop.
    const auto callbacks = onChange;
    for (const auto& f : callbacks)
        if (f) f(value_);
}

void UIScrollBar::SetBarSize(float size) {
    barSize_ = std::clamp(size, 0.0f, 1.0f);
    Layout();
}

void UIScrollBar::SetWidgets(UIWidget* background, UIWidget* foreground) {
    background_ = Handle<UIWidget>(background);
    foreground_ = Handle<UIWidget>(foreground);
    Layout();
}

void UIScrollBar::Layout() {
    UIWidget* bg = Background();
    UIWidget* fg = Foreground();
    if (!bg || !fg || fg == bg) return;
    const UiBox box = bg->WorldBox();
    GameObject* fo = fg->Owner();
    const Vec2 pivot = fg->PivotOffset();
    if (direction == Direction::Vertical) {
        const float h = box.Height() * barSize_;
        fg->SetDimensions(static_cast<int>(box.Width()), static_cast<int>(std::lround(h)));
        // Value 0 puts the bar at the top. With height 200 and size 0.25, h is 50, and value 1
        // lowers the top by 150, so the bar's bottom meets the box's bottom.
        const float top = box.maxY - (box.Height() - h) * value_;
        fo->SetPosition({box.minX + box.Width() * pivot.x, top - h + h * pivot.y, fo->Position().z});
    } else {
        const float w = box.Width() * barSize_;
        fg->SetDimensions(static_cast<int>(std::lround(w)), static_cast<int>(box.Height()));
        const float left = box.minX + (box.Width() - w) * value_;
        fo->SetPosition({left + w * pivot.x, box.minY + box.Height() * pivot.y, fo->Position().z});
    }
}

void UIScrollBar::OnTouchDrag(Vec2 delta) {
    UIWidget* bg = Background();
    if (!bg) return;
    const UiBox box = bg->WorldBox();
    // Only the track not covered by the bar counts as travel: with 150 units free, a drag of 15
    // changes the value by 0.1. A bar that fills its track cannot be dragged.
    const float free = (direction == Direction::Vertical ? box.Height() : box.Width()) * (1 - barSize_);
    if (free <= 0) return;
    SetValue(value_ + (direction == Direction::Vertical ? -delta.y : delta.x) / free);
}

void UIScrollBar::ApplyFields(const TemplateFields& fields) {
    UiFieldReader r(fields, "UIScrollBar", Owner());
    direction = static_cast<Direction>(
        r.Choice("direction", {"Horizontal", "Vertical"}, static_cast<int>(direction)));
    // Written directly, so loading runs no callbacks; Awake does the layout once the widgets are
    // found.
    value_ = std::clamp(r.Float("value", value_), 0.0f, 1.0f);
    barSize_ = std::clamp(r.Float("barSize", barSize_), 0.0f, 1.0f);
    backgroundPath_ = r.String("background", backgroundPath_);
    foregroundPath_ = r.String("foreground", foregroundPath_);
}

void UIScrollBar::Awake() {
    auto find = [this](const std::string& path) -> UIWidget* {
        GameObject* o = path.empty() ? nullptr : UiObjectPath::Resolve(Owner(), path);
        return o ? o->GetComponent<UIWidget>() : nullptr;
    };
    if (UIWidget* w = find(backgroundPath_)) background_ = Handle<UIWidget>(w);
    if (UIWidget* w = find(foregroundPath_)) foreground_ = Handle<UIWidget>(w);
    Layout();
}

}  // namespace engine
