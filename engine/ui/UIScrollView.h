#pragma once
// UIScrollView lets the player drag the content of a clipping panel (on the same object):
// dragging moves the panel and shifts its clip offset back, so the content slides under a fixed
// window. Releasing keeps the momentum, which dies away; content dragged past its bounds springs
// back. Bounds are the union of the widgets below, cached until InvalidateBounds. Callbacks tell
// of drag start and end, momentum, stopping and every change of the scroll position; scroll bars
// follow the position. A mouse wheel turn moves the content as a short drag does, without
// momentum.
// Use: view->MoveRelative({0, -50, 0}); view->RestrictWithinBounds(true); view->InvalidateBounds();

#include <functional>
#include <string>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Handle.h"
#include "engine/ui/UiBox.h"

namespace engine {

class GameObject;
class UIPanel;
class UIScrollBar;

class UIScrollView : public Component {
  public:
    enum class Movement { Horizontal, Vertical, Unrestricted };
    enum class DragEffect { None, Momentum, MomentumAndSpring };

    Movement movement = Movement::Vertical;
    DragEffect dragEffect = DragEffect::MomentumAndSpring;
    float momentumAmount = 35;
    bool restrictWithinPanel = true;
    bool disableDragIfFits = false;
    float springStrength = 13;

    std::function<void()> onDragStarted;
    std::function<void()> onDragFinished;
    std::function<void()> onMomentumMove;
    std::function<void()> onStoppedMoving;
    std::function<void(bool)> onPress;
    std::function<void(Vec3)> onDrag;
    // Every change of the scroll position, with the panel's new local position.
    std::vector<std::function<void(Vec2)>> onPositionChanged;

    [[nodiscard]] UIPanel* Panel() const;
    // The content's bounds in the panel's local space.
    [[nodiscard]] UiBox Bounds();
    void InvalidateBounds() { boundsValid_ = false; }
    // The visible region in the panel's local space.
    [[nodiscard]] UiBox ViewBox() const;
    [[nodiscard]] bool ShouldMove();
    // How far the content has to move to sit inside the view (zero when it does).
    [[nodiscard]] Vec3 ConstrainOffset();
    // Moves the content back inside the view, at once or with a spring; true when it had to.
    bool RestrictWithinBounds(bool instant);
    void MoveRelative(Vec3 delta);
    void MoveAbsolute(Vec3 delta);
    // Scrolls to a share of the scrollable range (0 = left/top, 1 = right/bottom).
    void SetDragAmount(float x, float y);
    void ResetPosition();
    [[nodiscard]] Vec3 CurrentMomentum() const { return momentum_; }
    void StopMomentum() { momentum_ = {}; }
    [[nodiscard]] bool IsDragging() const { return pressed_ && dragStarted_; }
    void SetScrollBars(UIScrollBar* horizontal, UIScrollBar* vertical);
    void UpdateScrollbars();

    // Input, from a drag area inside the view.
    void Press(bool pressed);
    void Drag(Vec2 delta);
    // The content moved by wheel steps (y > 0 away from the user shows what lies above; a
    // horizontal view takes the vertical wheel too, down showing what lies to the right).
    // Ignored while a finger holds the view.
    void Scroll(Vec2 steps);
    // UI units one wheel step moves the content.
    static constexpr float kWheelStep = 80;

    void ApplyFields(const TemplateFields& fields) override;
    void Awake() override;
    void LateUpdate() override;

  private:
    void StopSpring();

    bool boundsValid_ = false;
    UiBox bounds_{};
    Vec3 momentum_{};
    bool pressed_ = false;
    bool dragStarted_ = false;
    bool moving_ = false;
    bool updatingBars_ = false;
    Handle<UIScrollBar> horizontalBar_, verticalBar_;
    std::string horizontalBarPath_, verticalBarPath_;
};

}  // namespace engine
