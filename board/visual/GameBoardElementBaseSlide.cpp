// Unit slides: the tween to the next cell, its cut-off on a merge, and the hand-over to the
// destination's element and to the board.

#include <string>

#include "board/visual/GameBoardElementBase.h"
#include "engine/log/Log.h"
#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/tween/iTween.h"

namespace game {

namespace {
using S = endBoardElementState;
using M = endBoardElementMoveType;
using D = endDirectionType;

// Move() stamps StartTime with this and OnMoveUpdate() subtracts it, so both must keep using the
// same clock.
float Now() {
    return static_cast<float>(engine::Clock::Main().Time());
}
}  // namespace

// Chooses the state the destination element takes when the slide ends. The listed types give
// COMBINE, which is also MoveEnding()'s cue for the merge effect; a plain move falls to IDLE. The
// obstacle only decides between the ordinary and the _ALPHA form.
endBoardElementState GameBoardElementBase::GetSuitableAnimation(endBoardElementMoveType enMoveType,
                                                                endBoardObstacleType enObstacleType) {
    const bool alpha = GameBoard::IsNeedAlphaObstacle(enObstacleType);
    switch (enMoveType) {
        case M::COMBINE:
        case M::MULTIPLE:
        case M::DIVIDE:
        case M::COMBINE_MULTIPLE:
        case M::COMBINE_MULTIPLE_PARAM:
        case M::COMBINE_DIVIDE:
        case M::COMBINE_DIVIDE_PARAM:
        case M::COMBINE_BLACK:
        case M::COMBINE_BLACK_HELMET:
        case M::COMBINE_BLACK_HELMET_1:
        case M::APPEAR:
            return alpha ? S::COMBINE_ALPHA : S::COMBINE;
        case M::COMBINE_STONE:
            return S::APPEAR_STONE_BREAK;
        default:
            return alpha ? S::IDLE_ALPHA : S::IDLE;
    }
}

// Starts the slide and sends a record of it through iTween; the ending comes later from
// OnMoveUpdate() or OnMoveEnd(). The stored moveInformation_ is what MoveEnd() reports to the
// board. With a direction other than these four, nothing starts and MoveEnd() is not called.
void GameBoardElementBase::Move(const srdBoardElementMoveResult& srMoveResult) {
    moveInformation_ = srMoveResult;
    const D direction = srMoveResult.Direction;
    if (direction != D::UP && direction != D::DOWN && direction != D::LEFT && direction != D::RIGHT) return;

    SetState(S::MOVE);
    std::string ease = direction == D::UP     ? "easeOutQuint"
                       : direction == D::DOWN ? "easeInOutCubic"
                                              : "easeInOutQuart";
    float slideTime =
        direction == D::UP ? DEFINE_BOARD::UNIT_MOVE_DURATION_FOR_UP : DEFINE_BOARD::UNIT_MOVE_DURATION;
    float cutOff =
        direction == D::UP ? DEFINE_BOARD::UNIT_COMBINE_DURATION_FOR_UP : DEFINE_BOARD::UNIT_COMBINE_DURATION;
    // Types other than MOVE end at cutOff, before the unit has arrived, so they need a check on
    // each update. A post move overrides this below and ends by completion.
    bool followEveryUpdate = srMoveResult.Type != M::MOVE;
    if (srMoveResult.PostMove) {
        SetState(S::POST_MOVE);
        ease = "linear";
        slideTime = cutOff = DEFINE_BOARD::UNIT_POST_MOVE_DURATION;
        followEveryUpdate = false;
    }
    AssignAnimation();

    const Point to = srMoveResult.NewPosition;
    const bool onBoard = board_.IsOnBoard(to.X, to.Y);
    // Numbers this slide and marks the destination with it. When slides 7 and 8 both enter one
    // cell, the cell keeps 8, and MoveEnding() of slide 7 sees 7 < 8 and leaves the cell to the
    // later one.
    ++board_.ProcessInformation.ProcIndex;
    if (onBoard) board_.ElementMap[to.X][to.Y].LastProcIndex = board_.ProcessInformation.ProcIndex;

    srdBoardElementMoveEventParam record;
    record.ProcIndex = board_.ProcessInformation.ProcIndex;
    record.Element = this;
    record.Object = objectHandle_;
    record.Type = srMoveResult.Type;
    record.Direction = direction;
    record.StartTime = Now();
    record.CombineDuration = cutOff;
    record.OldPosition = srMoveResult.OldPosition;
    record.NewPosition = to;
    record.OldElementState = S::DESTROY;
    if (onBoard) {
        // The unit, its parameters and flags are copied now, so the hand-over shows the cell as it
        // stood when this slide began, even if the map changes before the tween ends.
        const cldElementMap& cell = board_.ElementMap[to.X][to.Y];
        record.NewElementState = GetSuitableAnimation(srMoveResult.Type, cell.Obstacle);
        record.NewElementUnit = cell.Unit;
        record.NewElementParam = cell.UnitParam;
        record.NewElementFlag = cell.UnitFlag;
        record.NewElementFlagParam = cell.UnitFlagParam;
    }
    record.RandomKey = board_.ProcessInformation.RandomKey;
    record.GameGeneration = board_.GameGeneration;

    engine::GameObject* object = objectHandle_.Get();
    if (!object) {
        // Nothing to animate: the slide ends at once so that the turn is not left waiting.
        engine::Log::Warning("[경고] slide of " + std::to_string(X()) + "," + std::to_string(Y()) +
                             " has no scene object; ended at once");
        MoveEnding(record);
        MoveEnd();
        return;
    }
    object->SetActive(true);
    engine::GameObject* scene = asset_.Scene;
    const engine::Vec3 target = GetStandardPosition(to.X, to.Y, 0.0f, 0.0f, -0.5f);
    // No completion message is set here: the slide ends in the first update past CombineDuration.
    // The cut-off therefore has to fall within slideTime, or the board would not be told of the
    // end.
    if (followEveryUpdate) {
        engine::iTween::MoveTo(
            object, engine::iTween::Hash("position", target, "islocal", true, "time", slideTime, "easetype",
                                         ease, "delay", 0.0f, "skipfirstframe", srMoveResult.PostMove,
                                         "onupdate", kMoveUpdateMessage, "onupdatetarget", scene,
                                         "onupdateparams", engine::Message(record)));
    } else {
        engine::iTween::MoveTo(
            object, engine::iTween::Hash("position", target, "islocal", true, "time", slideTime, "easetype",
                                         ease, "delay", 0.0f, "skipfirstframe", srMoveResult.PostMove,
                                         "oncomplete", kMoveEndMessage, "oncompletetarget", scene,
                                         "oncompleteparams", engine::Message(record)));
    }
}

// A tween may outlive the game that started it; the generation in the record keeps its late
// message from changing the new game's cells.
bool GameBoardElementBase::IsCurrentGame(const srdBoardElementMoveEventParam& record) const {
    return record.GameGeneration == board_.GameGeneration;
}

// Ends the slide early once the cut-off has passed. With StartTime 10 and CombineDuration 0.25, an
// update at 10.25 still returns and one at 10.26 ends it. The tween is stopped because further
// updates would repeat MoveEnding() and MoveEnd().
void GameBoardElementBase::OnMoveUpdate(const srdBoardElementMoveEventParam& srEventParam) {
    if (Now() - srEventParam.StartTime <= srEventParam.CombineDuration) return;
    if (!IsCurrentGame(srEventParam)) return;
    if (engine::GameObject* object = srEventParam.Object.Get()) engine::iTween::Stop(object);
    MoveEnding(srEventParam);
    MoveEnd();
}

// The record is taken by value because the routine goes on a frame later, when the message that
// carried it may be gone. A record from an earlier game only puts the element back in place and
// reports nothing to the board.
engine::Routine GameBoardElementBase::OnMoveEnd(srdBoardElementMoveEventParam srEventParam) {
    if (!IsCurrentGame(srEventParam)) {
        ArrangePosition();
        co_return;
    }
    MoveEnding(srEventParam);
    co_await engine::NextFrame{};
    // The board may have moved on to another game during the frame.
    if (!srEventParam.Object.Get() || !IsCurrentGame(srEventParam)) co_return;
    MoveEnd();
}

// Passes the picture from this element to the one at the destination cell. It changes nothing if
// the cell is off the board, claimed by a later slide or without an element; the callers go on to
// MoveEnd() regardless. The result is 0 on every path.
float GameBoardElementBase::MoveEnding(const srdBoardElementMoveEventParam& srEventParam) {
    const Point to = srEventParam.NewPosition;
    if (!board_.IsOnBoard(to.X, to.Y)) return 0.0f;
    if (srEventParam.ProcIndex < board_.ElementMap[to.X][to.Y].LastProcIndex) return 0.0f;

    auto* destination =
        dynamic_cast<GameBoardElementBase*>(board_.GetElement(endBoardType::BOARD_TYPE_UNIT, to.X, to.Y));
    if (!destination) return 0.0f;
    destination->ArrangePosition();

    const S newState = srEventParam.NewElementState;
    if (newState == S::COMBINE || newState == S::COMBINE_ALPHA) {
        board_.Events().EffectPlayed(endEffectType::UNIT_COMBINE, to);
        destination->ArrangePosition(GetValueCode(), 0.0f, 0.0f, -1.0f, 1.0f);
        // A merged unit is hidden, unless it is in a post move and its own cell holds a unit
        // again. GetState() has to be read before SetState() below replaces POST_MOVE.
        const bool ownCellHasUnit = board_.IsOnBoard(X(), Y()) && board_.ElementMap[X()][Y()].Unit !=
                                                                      endBoardUnitType::BOARD_UNIT_TYPE_NONE;
        if (!(GetState() == S::POST_MOVE && ownCellHasUnit)) SetActive(false);
    } else if (newState == S::APPEAR_STONE_BREAK) {
        board_.Events().EffectPlayed(endEffectType::OBSTACLE_STONE_APPEAR, to);
        board_.Events().EffectPlayed(endEffectType::OBSTACLE_STONE_BREAK, to);
        board_.Events().EffectPlayed(endEffectType::UNIT_COMBINE, to);
    }

    // If slide 4 has entered the cell that slide 3 left, LastProcIndex there is 4, and slide 3
    // must not put DESTROY over the state that slide 4 gives this element.
    if (srEventParam.ProcIndex >= board_.ElementMap[X()][Y()].LastProcIndex) {
        SetState(srEventParam.OldElementState);
        AssignAnimation();
    }
    destination->SetState(newState);
    destination->AssignAnimation(true, Code(srEventParam.NewElementUnit), srEventParam.NewElementParam,
                                 srEventParam.NewElementFlag, srEventParam.NewElementFlagParam);
    return 0.0f;
}

// Reports the stored result and not the record, so a new Move() before this call would change what
// the board is told.
void GameBoardElementBase::MoveEnd() {
    board_.ProcessElementMoveEnd(board_.ElementMap, this, moveInformation_);
}

// Registers receivers for the two message names that Move() gives to iTween. Each checks Object
// before it follows the raw Element pointer.
void GameBoardElementBase::InstallRoomMoveHandlers(engine::Component& roomScene) {
    const auto unbox = [](const engine::Message& message) -> const srdBoardElementMoveEventParam* {
        const auto* record = std::any_cast<srdBoardElementMoveEventParam>(&message);
        if (!record) engine::Log::Error("[에러] slide message without a move record; ignored");
        return record;
    };
    roomScene.SetHandler(kMoveUpdateMessage, [unbox](const engine::Message& message) {
        const srdBoardElementMoveEventParam* record = unbox(message);
        // An element whose clone is gone belongs to a board that no longer exists.
        if (record && record->Object.Get()) record->Element->OnMoveUpdate(*record);
    });
    engine::Component* owner = &roomScene;
    roomScene.SetHandler(kMoveEndMessage, [unbox, owner](const engine::Message& message) {
        const srdBoardElementMoveEventParam* record = unbox(message);
        // OnMoveEnd() suspends for a frame, so it runs as a routine of the room scene.
        if (record && record->Object.Get()) owner->StartRoutine(record->Element->OnMoveEnd(*record));
    });
}

}  // namespace game
