/*
 * Turns presses, drags and wheel steps into moves of the panel's object, and plays out leftover
 * momentum frame by frame. Press opens a drag, Drag moves the content and builds momentum, and the
 * closing Press leaves the rest to LateUpdate or a spring. Moves made here go through
 * MoveRelative, which shifts the clip offset, updates the bars and tells the position listeners.
 * Limits come from comparing Bounds with ViewBox, both in the panel's local space. Bars feed back
 * through SetDragAmount, with updatingBars_ breaking the loop. Bounds stay cached, so call
 * InvalidateBounds after the content changes.
 */
#include "engine/ui/UIScrollView.h"

#include <cmath>

#include "engine/objects/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/ui/SpringPanel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollBar.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/UiFieldReader.h"
#include "engine/ui/UiObjectPath.h"

namespace engine {

UIPanel* UIScrollView::Panel() const {
    return Owner() ? Owner()->GetComponent<UIPanel>() : nullptr;
}

UiBox UIScrollView::Bounds() {
    // The box is in the panel's local space, so moving the panel with its content does not make
    // the cache stale; adding, resizing or moving widgets inside it does.
    if (boundsValid_) return bounds_;
    boundsValid_ = true;
    GameObject* self = Owner();
    bool any = false;
    UiBox box{};
    for (UIWidget* w : self->GetComponentsInChildren<UIWidget>(false)) {
        // Widgets on the panel's own object are not content and would distort the bounds.
        if (!w->Enabled() || w->Owner() == self) continue;
        const UiBox world = w->WorldBox();
        const Vec3 a = self->WorldToLocal({world.minX, world.minY, 0});
        const Vec3 b = self->WorldToLocal({world.maxX, world.maxY, 0});
        // The corners are sorted again because a flipped object can swap minimum and maximum on
        // the way to local space.
        const UiBox local{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
        box = any ? box.Union(local) : local;
        any = true;
    }
    bounds_ = box;
    return bounds_;
}

UiBox UIScrollView::ViewBox() const {
    const UIPanel* panel = Panel();
    if (!panel) return {};
    UiBox v = panel->LocalClipBox();
    // The soft edge is taken off each side, so content at rest sits clear of the faded border.
    const Vec2 soft = panel->ClipSoftness();
    v.minX += soft.x;
    v.maxX -= soft.x;
    v.minY += soft.y;
    v.maxY -= soft.y;
    return v;
}

bool UIScrollView::ShouldMove() {
    if (!disableDragIfFits) return true;
    const UiBox b = Bounds(), v = ViewBox();
    // Half a unit of slack keeps rounding from making content that just fits draggable.
    const bool h = movement != Movement::Vertical && b.Width() > v.Width() + 0.5f;
    const bool vert = movement != Movement::Horizontal && b.Height() > v.Height() + 0.5f;
    return h || vert;
}

Vec3 UIScrollView::ConstrainOffset() {
    const UiBox b = Bounds(), v = ViewBox();
    auto axis = [](float bMin, float bMax, float vMin, float vMax, bool alignMax) {
        if (bMax - bMin <= vMax - vMin) {
            // Content smaller than the view: pin it to the top (or the left).
            return alignMax ? vMax - bMax : vMin - bMin;
        }
        // Here the content is larger than the view, so a gap can be closed from one side: content
        // 10..500 in view 0..400 gives -10, and content -300..350 gives 50.
        if (bMin > vMin) return vMin - bMin;
        if (bMax < vMax) return vMax - bMax;
        return 0.0f;
    };
    Vec3 off{axis(b.minX, b.maxX, v.minX, v.maxX, false), axis(b.minY, b.maxY, v.minY, v.maxY, true), 0};
    // An axis the view may not scroll gets no correction, even if its content lies outside.
    if (movement == Movement::Vertical) off.x = 0;
    if (movement == Movement::Horizontal) off.y = 0;
    return off;
}

bool UIScrollView::RestrictWithinBounds(bool instant) {
    const Vec3 off = ConstrainOffset();
    if (off.Length() < 0.001f) return false;
    if (instant) {
        // A running spring would pull the content away from the place set here, so it is stopped
        // first.
        StopSpring();
        MoveRelative(off);
        momentum_ = {};
    } else {
        SpringPanel::Begin(Owner(), Owner()->LocalPosition() + off, springStrength);
    }
    return true;
}

void UIScrollView::StopSpring() {
    if (auto* sp = Owner()->GetComponent<SpringPanel>()) sp->SetEnabled(false);
}

void UIScrollView::MoveRelative(Vec3 delta) {
    GameObject* self = Owner();
    self->SetLocalPosition(self->LocalPosition() + delta);
    // The opposite shift holds the visible window still on screen: a panel moved up by 50 gets a
    // clip offset lower by 50.
    if (UIPanel* panel = Panel()) panel->SetClipOffset(panel->ClipOffset() - delta.XY());
    UpdateScrollbars();
    const Vec2 at = self->LocalPosition().XY();
    // A listener may change the list while it runs, so the loop works on a copy.
    const auto listeners = onPositionChanged;
    for (const auto& f : listeners)
        if (f) f(at);
}

void UIScrollView::MoveAbsolute(Vec3 delta) {
    GameObject* self = Owner();
    // Converting two points and subtracting them cancels the object's position, leaving only its
    // rotation and scale to act on the delta.
    const Vec3 a = self->WorldToLocal({0, 0, 0});
    const Vec3 b = self->WorldToLocal(delta);
    MoveRelative(b - a);
}

void UIScrollView::SetDragAmount(float x, float y) {
    const UiBox b = Bounds(), v = ViewBox();
    // Where the view's edge should be inside the content.
    const float targetMinX = b.minX + (b.Width() - v.Width()) * std::clamp(x, 0.0f, 1.0f);
    // With content 1000 high, a view 400 high and y = 0.5, the range is 600, so the view's top
    // belongs 300 below the content's top. If both tops were level, the content moves up by 300.
    const float targetMaxY = b.maxY - (b.Height() - v.Height()) * std::clamp(y, 0.0f, 1.0f);
    Vec3 delta{v.minX - targetMinX, v.maxY - targetMaxY, 0};
    // An axis that is locked or whose content fits stays where it is, whatever share was asked
    // for.
    if (movement == Movement::Vertical || b.Width() <= v.Width()) delta.x = 0;
    if (movement == Movement::Horizontal || b.Height() <= v.Height()) delta.y = 0;
    StopSpring();
    MoveRelative(delta);
}

void UIScrollView::ResetPosition() {
    // The cache must go first, or the scroll to the top left would be worked out from the old
    // content.
    InvalidateBounds();
    SetDragAmount(0, 0);
}

void UIScrollView::SetScrollBars(UIScrollBar* horizontal, UIScrollBar* vertical) {
    horizontalBar_ = Handle<UIScrollBar>(horizontal);
    verticalBar_ = Handle<UIScrollBar>(vertical);
    for (UIScrollBar* bar : {horizontal, vertical})
        if (bar) {
            // The callback holds a handle, not a bare pointer, since the bar may outlive this
            // view.
            const Handle<UIScrollView> self(this);
            const bool vert = bar == vertical;
            bar->onChange.push_back([self, vert](float value) {
                UIScrollView* sv = self.Get();
                // Changes made by UpdateScrollbars come back through this callback; without the
                // check they would scroll the view again.
                if (!sv || sv->updatingBars_) return;
                const UiBox b = sv->Bounds(), v = sv->ViewBox();
                // SetDragAmount sets both axes, so the axis this bar does not control is given its
                // present share and stays put.
                const float amountX =
                    vert ? (b.Width() > v.Width() ? (v.minX - b.minX) / (b.Width() - v.Width()) : 0) : value;
                const float amountY =
                    vert ? value
                         : (b.Height() > v.Height() ? (b.maxY - v.maxY) / (b.Height() - v.Height()) : 0);
                sv->SetDragAmount(amountX, amountY);
            });
        }
    UpdateScrollbars();
}

void UIScrollView::UpdateScrollbars() {
    const UiBox b = Bounds(), v = ViewBox();
    updatingBars_ = true;
    if (UIScrollBar* bar = horizontalBar_.Get()) {
        const float range = b.Width() - v.Width();
        // The bar's size is the visible share: a view of 400 over content of 1000 gives 0.4. Empty
        // content gives a full bar.
        bar->SetBarSize(b.Width() > 0 ? std::clamp(v.Width() / b.Width(), 0.0f, 1.0f) : 1);
        bar->SetValue(range > 0 ? std::clamp((v.minX - b.minX) / range, 0.0f, 1.0f) : 0);
    }
    if (UIScrollBar* bar = verticalBar_.Get()) {
        const float range = b.Height() - v.Height();
        bar->SetBarSize(b.Height() > 0 ? std::clamp(v.Height() / b.Height(), 0.0f, 1.0f) : 1);
        bar->SetValue(range > 0 ? std::clamp((b.maxY - v.maxY) / range, 0.0f, 1.0f) : 0);
    }
    updatingBars_ = false;
}

void UIScrollView::Press(bool isPressed) {
    // A refused press leaves pressed_ false, so the drags and the release that follow are ignored
    // too.
    if (isPressed && !ShouldMove()) return;
    if (isPressed) {
        pressed_ = true;
        dragStarted_ = false;
        momentum_ = {};
        StopSpring();
        // Calling a copy keeps the function alive if it replaces or clears onPress while running.
        if (auto f = onPress) f(true);
        return;
    }
    if (!pressed_) return;
    pressed_ = false;
    if (auto f = onPress) f(false);
    // Once a spring starts, momentum is dropped so that the two do not both move the content.
    if (restrictWithinPanel && dragEffect == DragEffect::MomentumAndSpring && RestrictWithinBounds(false))
        momentum_ = {};
    if (dragEffect == DragEffect::None) momentum_ = {};
    if (dragStarted_) {
        dragStarted_ = false;
        if (auto f = onDragFinished) f();
    }
}

void UIScrollView::Drag(Vec2 d) {
    if (!pressed_) return;
    Vec3 delta{d.x, d.y, 0};
    if (movement == Movement::Vertical) delta.x = 0;
    if (movement == Movement::Horizontal) delta.y = 0;
    if (!dragStarted_) {
        dragStarted_ = true;
        if (auto f = onDragStarted) f();
    }
    // Past the bounds the content follows the finger at half speed.
    if (restrictWithinPanel && dragEffect == DragEffect::MomentumAndSpring &&
        ConstrainOffset().Length() > 0.001f)
        delta = delta * 0.5f;
    // The weights add up to one for the old momentum, so each drag simply adds delta * 0.0067 *
    // momentumAmount. With the default 35, a drag of 10 adds about 2.35.
    momentum_ = momentum_ * 0.33f + (momentum_ + delta * (0.01f * momentumAmount)) * 0.67f;
    MoveRelative(delta);
    if (auto f = onDrag) f(delta);
}

void UIScrollView::Scroll(Vec2 steps) {
    if (pressed_ || (steps.x == 0 && steps.y == 0)) return;
    // The sign is turned because seeing what lies above means moving the content down: one step of
    // y = 1 moves it by -80.
    Vec2 delta{-steps.x * kWheelStep, -steps.y * kWheelStep};
    if (movement == Movement::Horizontal && steps.x == 0) delta.x = steps.y * kWheelStep;
    // As a short drag: the listeners of press and drag follow the wheel as they follow a finger;
    // a wheel turn carries no momentum, and past the bounds the content springs back.
    Press(true);
    if (!pressed_) return;  // the content fits and does not move
    Drag(delta);
    // Cleared before the release, or LateUpdate would let the content glide on after the wheel
    // turn.
    momentum_ = {};
    Press(false);
}

void UIScrollView::LateUpdate() {
    if (pressed_) return;
    const float dt = static_cast<float>(Clock::Main().UnscaledDeltaTime());
    if (momentum_.Length() > 0.01f && dragEffect != DragEffect::None) {
        // Momentum dies away exponentially; the distance it still carries is about its size.
        const float k = 1.0f - std::exp(-9.0f * dt);
        // At 60 frames a second k is about 0.14, so a momentum of 10 moves 1.4 in the first frame
        // and keeps 8.6. The exponential makes the glide nearly independent of frame rate.
        const Vec3 step = momentum_ * k;
        momentum_ = momentum_ - step;
        moving_ = true;
        MoveRelative(step);
        if (auto f = onMomentumMove) f();
        if (restrictWithinPanel && dragEffect == DragEffect::MomentumAndSpring &&
            ConstrainOffset().Length() > 0.001f) {
            // Past the bounds the spring takes over at once, so the remaining momentum must not
            // work against it.
            momentum_ = {};
            RestrictWithinBounds(false);
        }
        return;
    }
    momentum_ = {};
    auto* sp = Owner()->GetComponent<SpringPanel>();
    // The stop is reported once, and only after an enabled spring has finished too. Only momentum
    // steps set moving_, so a plain drag without a glide does not lead here.
    if (moving_ && !(sp && sp->Enabled())) {
        moving_ = false;
        if (auto f = onStoppedMoving) f();
    }
}

void UIScrollView::ApplyFields(const TemplateFields& fields) {
    UiFieldReader r(fields, "UIScrollView", Owner());
    movement = static_cast<Movement>(
        r.Choice("movement", {"Horizontal", "Vertical", "Unrestricted"}, static_cast<int>(movement)));
    dragEffect = static_cast<DragEffect>(
        r.Choice("dragEffect", {"None", "Momentum", "MomentumAndSpring"}, static_cast<int>(dragEffect)));
    momentumAmount = r.Float("momentumAmount", momentumAmount);
    restrictWithinPanel = r.Bool("restrictWithinPanel", restrictWithinPanel);
    disableDragIfFits = r.Bool("disableDragIfFits", disableDragIfFits);
    horizontalBarPath_ = r.String("horizontalScrollBar", horizontalBarPath_);
    verticalBarPath_ = r.String("verticalScrollBar", verticalBarPath_);
}

void UIScrollView::Awake() {
    auto find = [this](const std::string& path) -> UIScrollBar* {
        if (path.empty()) return nullptr;
        GameObject* o = UiObjectPath::Resolve(Owner(), path);
        return o ? o->GetComponent<UIScrollBar>() : nullptr;
    };
    UIScrollBar* h = find(horizontalBarPath_);
    UIScrollBar* v = find(verticalBarPath_);
    // One bar is enough; SetScrollBars skips a null one.
    if (h || v) SetScrollBars(h, v);
}

}  // namespace engine
