#pragma once
// Controller sits on the board's touch area and turns the touches into the board's input: every
// press and drag is forwarded as a message, and a drag whose own movement is clearly along one
// axis adds up until it passes 50 units, which makes one swipe direction per press. The
// receivers (object and method name) are scene configuration. The component lives on its
// object; the receivers are held by handle, so a destroyed receiver just gets nothing.
// Use: auto* c = area->AddComponent<Controller>(); c->OnTurnTarget =
// engine::Handle<engine::GameObject>(room);
//      c->OnTurnFunction = "OnTurnGameBoard";

#include <functional>
#include <string>

#include "board/model/BoardEnums.h"
#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Handle.h"
#include "engine/ui/UITouchHandler.h"
#include "engine/util/Vec.h"

namespace game {

class Controller : public engine::Component, public engine::UITouchHandler {
  public:
    struct srdDragInfo {
        bool Active = false;
        engine::Vec2 Delta;
        float StartTime = 0.0f;
    };
    struct srdLastPress {
        engine::GameObject* Sender = nullptr;
        bool IsPress = false;
        engine::Vec2 Position;
    };
    struct srdLastDrag {
        engine::GameObject* Sender = nullptr;
        engine::Vec2 Delta;
    };
    struct srdLastTurn {
        engine::GameObject* Sender = nullptr;
        endDirectionType Direction = endDirectionType::NONE;
    };

    // What the controller asks of the game above it: whether the player's board is aiming an
    // item or card, whether the tutorial lets input through, and where the last touch hit.
    struct Hooks {
        std::function<bool()> IsBoardHolding;
        std::function<bool()> IsTutorialInputAllowed;
        std::function<engine::Vec2()> LastHitPoint;
    };
    static void SetHooks(Hooks hooks);

    void OnPress(bool blIsPress);
    void OnDrag(engine::Vec2 delta);
    void OnTurn(endDirectionType enDirection);

    void OnTouchPress(bool pressed) override { OnPress(pressed); }
    void OnTouchDrag(engine::Vec2 delta) override { OnDrag(delta); }

    [[nodiscard]] bool ActivePress() const { return IsActivePress; }
    void SetActivePress(bool active) { IsActivePress = active; }
    [[nodiscard]] bool ActiveDrag() const { return IsActiveDrag; }
    void SetActiveDrag(bool active) { IsActiveDrag = active; }
    [[nodiscard]] bool ActiveTurn() const { return IsActiveTurn; }
    void SetActiveTurn(bool active) { IsActiveTurn = active; }
    [[nodiscard]] endDirectionType AbleDragDirection() const { return mAbleDragDirection; }
    void SetAbleDragDirection(endDirectionType direction) { mAbleDragDirection = direction; }

    srdDragInfo DragInfo;
    srdLastPress LastPress;
    srdLastDrag LastDrag;
    srdLastTurn LastTurn;
    engine::Handle<engine::GameObject> OnPressTarget;
    std::string OnPressFunction;
    engine::Handle<engine::GameObject> OnPressTargetForHoldingState;
    std::string OnPressFunctionForHoldingState;
    engine::Handle<engine::GameObject> OnDragTarget;
    std::string OnDragFunction;
    engine::Handle<engine::GameObject> OnTurnTarget;
    std::string OnTurnFunction;

    // The swipe threshold in screen units.
    static constexpr float kTurnDistance = 50.0f;

  private:
    endDirectionType mAbleDragDirection = endDirectionType::NONE;
    bool IsActivePress = true;
    bool IsActiveDrag = true;
    bool IsActiveTurn = true;
};

}  // namespace game
