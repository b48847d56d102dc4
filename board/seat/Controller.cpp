/*
 * Turns raw touches on its area into messages for configured receivers and into at most one swipe
 * per press. OnPress forwards the press and arms DragInfo; OnDrag forwards each movement, adds up
 * the ones along one axis and hands a finished direction to OnTurn, which applies the last checks
 * before sending. The three active flags switch these stages separately. The Last* members hold
 * the payload of the latest message, and the hooks are shared by all controllers.
 */
#include "board/seat/Controller.h"

#include <cmath>

#include "engine/time/Clock.h"

namespace game {

namespace {

Controller::Hooks& InstalledHooks() {
    static Controller::Hooks hooks;
    return hooks;
}

}  // namespace

void Controller::SetHooks(Hooks hooks) {
    InstalledHooks() = std::move(hooks);
}

void Controller::OnPress(bool blIsPress) {
    // With presses switched off the drag state below stays untouched as well, so a new press arms
    // no swipe.
    if (!IsActivePress) return;
    const Hooks& hooks = InstalledHooks();
    if (engine::GameObject* target = OnPressTarget.Get(); target && !OnPressFunction.empty()) {
        LastPress.Sender = Owner();
        LastPress.IsPress = blIsPress;
        target->SendMessage(OnPressFunction, LastPress);
    }
    // A missing hook counts as not holding. The second message goes out on the press only, not on
    // the release, and it alone refreshes LastPress.Position.
    const bool holding = hooks.IsBoardHolding && hooks.IsBoardHolding();
    if (engine::GameObject* target = OnPressTargetForHoldingState.Get();
        holding && blIsPress && target && !OnPressFunctionForHoldingState.empty()) {
        LastPress.Sender = Owner();
        LastPress.IsPress = blIsPress;
        if (hooks.LastHitPoint) LastPress.Position = hooks.LastHitPoint();
        target->SendMessage(OnPressFunctionForHoldingState, LastPress);
    }
    DragInfo.Active = blIsPress;
    DragInfo.Delta = {};
    DragInfo.StartTime = static_cast<float>(engine::Clock::Main().Time());
}

void Controller::OnDrag(engine::Vec2 delta) {
    if (!IsActiveDrag) return;
    if (engine::GameObject* target = OnDragTarget.Get(); target && !OnDragFunction.empty()) {
        LastDrag = {Owner(), delta};
        target->SendMessage(OnDragFunction, LastDrag);
    }
    if (!DragInfo.Active) return;
    // Only a movement clearly along one axis counts; a diagonal wobble does not add up.
    const float a = std::fabs(delta.x);
    const float b = std::fabs(delta.y);
    // The larger axis must be at least twice the smaller: (10, 5) counts, (10, 6) is dropped
    // because 2 * 6 > 10.
    if ((a <= b && 2 * a > b) || (b <= a && 2 * b > a)) return;
    DragInfo.Delta = DragInfo.Delta + delta;
    engine::Vec2& sum = DragInfo.Delta;
    bool horizontalOnly = false;
    bool verticalOnly = false;
    // When both sums pass the threshold the larger axis wins and the other is zeroed: (60, 55)
    // becomes (60, 0) and turns RIGHT. A tie goes to the vertical axis.
    if (std::fabs(sum.x) > kTurnDistance && std::fabs(sum.y) > kTurnDistance) {
        if (std::fabs(sum.x) > std::fabs(sum.y)) {
            sum.y = 0;
            horizontalOnly = true;
        } else {
            sum.x = 0;
            verticalOnly = true;
        }
    }
    endDirectionType direction = endDirectionType::NONE;
    if (!horizontalOnly) {
        if (sum.y > kTurnDistance) direction = endDirectionType::UP;
        if (sum.y < -kTurnDistance) direction = endDirectionType::DOWN;
    }
    if (direction == endDirectionType::NONE && !verticalOnly) {
        if (sum.x > kTurnDistance) direction = endDirectionType::RIGHT;
        if (sum.x < -kTurnDistance) direction = endDirectionType::LEFT;
    }
    if (direction == endDirectionType::NONE) return;
    OnTurn(direction);
    // The press is used up even if OnTurn refused the direction; the next swipe needs a new press.
    DragInfo.Active = false;
}

void Controller::OnTurn(endDirectionType enDirection) {
    if (!IsActiveTurn) return;
    const Hooks& hooks = InstalledHooks();
    if (hooks.IsTutorialInputAllowed && !hooks.IsTutorialInputAllowed()) return;
    // NONE as the allowed direction lets every direction through.
    if (mAbleDragDirection != endDirectionType::NONE && mAbleDragDirection != enDirection) return;
    engine::GameObject* target = OnTurnTarget.Get();
    if (!target || OnTurnFunction.empty()) return;
    LastTurn = {Owner(), enDirection};
    target->SendMessage(OnTurnFunction, LastTurn);
}

}  // namespace game
