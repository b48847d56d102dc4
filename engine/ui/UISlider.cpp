/*
 * Maps a touch position over the slider's widget to a value, snaps it if steps are set, and shows
 * it on the foreground. Touches end in SetValueAt and then SetValue, which updates the foreground
 * before running the callbacks. SetForeground must get the widget at its full size, because that
 * size is the measure for later values.
 */
#include "engine/ui/UISlider.h"

#include <algorithm>
#include <cmath>

#include "engine/objects/GameObject.h"
#include "engine/ui/UIInputRouter.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UiFieldReader.h"
#include "engine/ui/UiObjectPath.h"

namespace engine {

void UISlider::SetValue(float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    if (numberOfSteps >= 2) {
        // Five steps make four intervals: 0.3 * 4 = 1.2 rounds to 1, giving 0.25. Both 0 and 1
        // stay reachable.
        const float steps = static_cast<float>(numberOfSteps - 1);
        value = std::round(value * steps) / steps;
    }
    // Dragging within one step ends here and runs no callbacks.
    if (std::fabs(value - value_) < 1e-6f) return;
    value_ = value;
    Show();
    const auto callbacks = onChange;
    for (const auto& f : callbacks)
        if (f) f(value_);
}

void UISlider::SetForeground(UIWidget* foreground) {
    foreground_ = Handle<UIWidget>(foreground);
    // Remembered now because Show shrinks the widget itself: a full width of 200 at value 0.25
    // becomes 50.
    fullWidth_ =
        foreground ? (direction == Direction::Horizontal ? foreground->Width() : foreground->Height()) : -1;
    Show();
}

void UISlider::Show() {
    UIWidget* fg = foreground_.Get();
    if (!fg) return;
    if (auto* sprite = dynamic_cast<UISprite*>(fg); sprite && sprite->GetType() == UISprite::Type::Filled) {
        sprite->SetFillAmount(value_);
        return;
    }
    const int size = static_cast<int>(std::lround(static_cast<float>(fullWidth_) * value_));
    if (direction == Direction::Horizontal)
        fg->SetWidth(size);
    else
        fg->SetHeight(size);
}

void UISlider::SetValueAt(Vec2 p) {
    auto* w = Owner()->GetComponent<UIWidget>();
    if (!w) return;
    const UiBox box = w->WorldBox();
    // A point beyond the widget gives a share outside 0..1, which SetValue clamps.
    if (direction == Direction::Horizontal && box.Width() > 0) SetValue((p.x - box.minX) / box.Width());
    if (direction == Direction::Vertical && box.Height() > 0) SetValue((p.y - box.minY) / box.Height());
}

void UISlider::OnTouchPress(bool pressed) {
    if (pressed) SetValueAt(UIInputRouter::Main().LastTouchPosition());
}

void UISlider::OnTouchDrag(Vec2 /*delta*/) {
    // The touch's position is used, not the delta, so the value stays under the finger and does
    // not drift.
    SetValueAt(UIInputRouter::Main().LastTouchPosition());
}

void UISlider::ApplyFields(const TemplateFields& fields) {
    UiFieldReader r(fields, "UISlider", Owner());
    direction = static_cast<Direction>(
        r.Choice("direction", {"Horizontal", "Vertical"}, static_cast<int>(direction)));
    numberOfSteps = r.Int("numberOfSteps", numberOfSteps);
    value_ = std::clamp(r.Float("value", value_), 0.0f, 1.0f);
    foregroundPath_ = r.String("foreground", foregroundPath_);
}

void UISlider::Awake() {
    if (!foregroundPath_.empty())
        if (GameObject* o = UiObjectPath::Resolve(Owner(), foregroundPath_))
            SetForeground(o->GetComponent<UIWidget>());
}

}  // namespace engine
