// Undo history and the three server game actions that take a finished game up again: the
// snapshot stack and its undo, turn extension, revert (an undo with the restore animation) and
// continue (repairs what ended the game). Actions are taken only from an ended game and with
// sane parameters; anything else is logged and changes nothing.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "board/rules/GameBoard.h"
#include "engine/json/JsonNumbers.h"
#include "engine/log/Log.h"
#include "engine/time/Clock.h"

namespace game {

namespace {

using S = endBoardState;
using R = endGameOverReason;
using M = endBoardElementMoveType;

// No purchase grants more turns or seconds than this; a larger parameter is a damaged reply.
constexpr int kMaxActionTurns = 1000;

// "Param1"/"Param2" as every reader of server data reads a number; 0 when missing or malformed.
int ActionParam(const nlohmann::json& action, const char* key) {
    const nlohmann::json* value = engine::JsonNumbers::Member(action, key);
    return value ? engine::JsonNumbers::Int(*value).value_or(0) : 0;
}

// Codes 400 to 411 and 431 count, both ends included: 411 gives true, 412 gives false.
// ProcessTurnBackTime negates the result, so these units are put back with force off and other
// units with force on.
bool IsStoneKeptWithoutForce(endBoardUnitType unit) {
    const int code = Code(unit);
    return (code >= 400 && code <= 411) || code == 431;
}

// PREPARE_FINISH counts as ended too, so an action can arrive while the finish is still being
// prepared.
bool IsEnded(S state) {
    return state == S::FINISH || state == S::PREPARE_FINISH;
}

}  // namespace

// ---- Snapshots ----

void GameBoard::AddLastGameHistory() {
    // The cells are taken from the ElementMap member, not from the live elements, so the snapshot
    // is as current as the last MakeElementMap. Call this before the turn changes anything that
    // the undo has to bring back.
    cldPlayHistoryElement snapshot;
    for (int x = 0; x < CountX; ++x) {
        for (int y = 0; y < CountY; ++y) snapshot.ElementMap[x][y] = ElementMap[x][y].Clone();
    }
    snapshot.TotalTurn = TotalTurn;
    snapshot.BonusTurn = BonusTurn;
    snapshot.Turn = Turn;
    snapshot.PastTime = PastTime;
    snapshot.LastTime = LastTime;
    snapshot.ComboConsecution = ProcessInformation.ComboConsecution;
    snapshot.ComboSimultaneity = ProcessInformation.ComboSimultaneity;
    snapshot.ReservedNextUnit = ProcessInformation.ReservedNextUnit;
    snapshot.ReservedNextUnitParam = ProcessInformation.ReservedNextUnitParam;
    for (int slot = 0; slot < DEFINE_BOARD::MAX_HURDLE_COUNT; ++slot) {
        cldPlayHistoryHurdleElement& hurdle = snapshot.Hurdles[slot];
        // Present keeps whether goals_ had progress to give for this slot. The undo skips slots
        // where it is false, so empty ones are not overwritten with default values.
        hurdle.Present = goals_->GetHurdleProgress(slot, hurdle);
    }
    for (int slot = 0; slot < DEFINE_BOARD::MAX_DISTURB_COUNT; ++slot) {
        cldPlayHistoryDisturbElement& disturb = snapshot.Disturbs[slot];
        disturb.Present = goals_->GetDisturbProgress(slot, disturb);
    }
    PlayHistory.push_back(std::move(snapshot));
}

// Hands over the newest snapshot and removes it from the stack; an empty history gives nullopt.
// The element is moved out first because pop_back destroys it.
std::optional<cldPlayHistoryElement> GameBoard::PopLastGameHistory() {
    if (PlayHistory.empty()) return std::nullopt;
    cldPlayHistoryElement last = std::move(PlayHistory.back());
    PlayHistory.pop_back();
    return last;
}

// Uses up one snapshot per call, so a second call goes back one snapshot further. With no history
// it returns before touching the board. Elements come back first, then counters and goal progress,
// and last the state derived from them.
void GameBoard::ProcessTurnBackTime() {
    std::optional<cldPlayHistoryElement> popped = PopLastGameHistory();
    if (!popped) return;
    const cldPlayHistoryElement& snapshot = *popped;

    // Land, obstacles and covers of the whole board are written in this pass. Units wait for the
    // next one, so each is placed on a board whose other layers are already restored.
    for (int x = 0; x < CountX; ++x) {
        for (int y = 0; y < CountY; ++y) {
            const cldElementMap& cell = snapshot.ElementMap[x][y];
            GetElement(endBoardType::BOARD_TYPE_LAND, x, y)->SetValueCode(Code(cell.Land), M::NONE, false);
            BoardElement* obstacle = GetElement(endBoardType::BOARD_TYPE_OBSTACLE, x, y);
            const bool hasObstacle = cell.Obstacle != endBoardObstacleType::BOARD_OBSTACLE_TYPE_NONE;
            obstacle->SetParam(cell.ObstacleParam);
            // Three cases follow. A working obstacle is written with NONE and force, a disabled
            // one with DISABLE and force, and a cell without an obstacle with DISABLE and no
            // force.
            const bool working = hasObstacle && cell.ObstacleState != endBoardElementState::DISABLE;
            obstacle->SetValueCode(Code(cell.Obstacle), working ? M::NONE : M::DISABLE, hasObstacle);
            GetElement(endBoardType::BOARD_TYPE_COVER, x, y)->SetValueCode(Code(cell.Cover), M::NONE, false);
        }
    }
    for (int x = 0; x < CountX; ++x) {
        for (int y = 0; y < CountY; ++y) {
            const cldElementMap& cell = snapshot.ElementMap[x][y];
            BoardElement* unit = GetElement(endBoardType::BOARD_TYPE_UNIT, x, y);
            // The param is set before the value, so it is already in place when the unit is
            // written. Flags and their param follow the value, so the saved ones are the last to
            // be written.
            unit->SetParam(cell.UnitParam);
            const M move = cell.UnitState == endBoardElementState::DISABLE ? M::DISABLE : M::APPEAR;
            // For example, unit code 405 is written with force false and unit code 412 with force
            // true.
            unit->SetValueCode(Code(cell.Unit), move, !IsStoneKeptWithoutForce(cell.Unit));
            unit->CopyFlag(cell.UnitFlag);
            unit->SetFlagParam(cell.UnitFlagParam);
        }
    }

    TotalTurn = snapshot.TotalTurn;
    BonusTurn = snapshot.BonusTurn;
    Turn = snapshot.Turn;
    PastTime = snapshot.PastTime;
    LastTime = snapshot.LastTime;
    ProcessInformation.ComboConsecution = snapshot.ComboConsecution;
    ProcessInformation.ComboSimultaneity = snapshot.ComboSimultaneity;
    ProcessInformation.ReservedNextUnit = snapshot.ReservedNextUnit;
    ProcessInformation.ReservedNextUnitParam = snapshot.ReservedNextUnitParam;

    bool decisionChanged = false;
    for (int slot = 0; slot < DEFINE_BOARD::MAX_HURDLE_COUNT; ++slot) {
        const cldPlayHistoryHurdleElement& saved = snapshot.Hurdles[slot];
        if (!saved.Present) continue;
        cldPlayHistoryHurdleElement now;
        // The comparison has to run before SetHurdleProgress overwrites the live values. A goal
        // that failed after the snapshot has now.Failed true and saved.Failed false, which sets
        // decisionChanged.
        if (goals_->GetHurdleProgress(slot, now) &&
            (now.Complete != saved.Complete || now.Failed != saved.Failed)) {
            decisionChanged = true;
        }
        goals_->SetHurdleProgress(slot, saved);
    }
    for (int slot = 0; slot < DEFINE_BOARD::MAX_DISTURB_COUNT; ++slot) {
        if (snapshot.Disturbs[slot].Present) goals_->SetDisturbProgress(slot, snapshot.Disturbs[slot]);
    }

    // The map is rebuilt after all layers are back, because it still holds the cells from before
    // the undo. Refreshing and recounting come after that, so they work on the restored board.
    MakeElementMap(ElementMap, false);
    events_.ObstacleChanged();
    RefreshElementValue();
    RefreshElementFlag();
    RecountGoals(true);
    goals_->UpdateMainHurdle();

    // Stamps are touched when at least one goal changed its complete or failed mark and a room
    // scene is there to show them. Both stamps are then sent as false for every slot.
    if (decisionChanged && services_->IsRoomScenePresent()) {
        for (int slot = 0; slot < goals_->GetTotalHurdleCount(); ++slot) {
            events_.ClearStampChanged(slot, false);
            events_.FailedStampChanged(slot, false);
        }
    }
    ReportGameTurn();
}

// ---- Extend ----

void GameBoard::ProcessTurnExtend(const nlohmann::json& action) {
    const int n = ActionParam(action, "Param1");
    const R reason = ProcessInformation.GameOverReason;
    // Both conditions must hold: the game has ended, and turns or time ran out. Other endings are
    // left to revert and continue.
    if (!IsEnded(GetState()) || (reason != R::GAME_OVER_TURN && reason != R::GAME_OVER_TIME)) {
        engine::Log::Warning("GameBoard::ProcessTurnExtend: the board is in " +
                             std::string(MemberName(GetState())) + " after " +
                             std::string(MemberName(reason)) +
                             "; only a game that ran out of turns or time is extended; ignored");
        return;
    }
    // A missing or malformed "Param1" reads as 0 and is refused here, before anything has changed.
    if (n <= 0 || n > kMaxActionTurns) {
        engine::Log::Warning("GameBoard::ProcessTurnExtend: \"Param1\" " + std::to_string(n) +
                             " is no turn count (1 to " + std::to_string(kMaxActionTurns) + "); ignored");
        return;
    }
    // With 30 total turns and n = 5 the new total is 35, or 36 on a clock stage.
    TotalTurn = TotalTurn + n + (IsClockStage() ? 1 : 0);
    goals_->ResetDecidedHurdles(endRoomStageHurdle::ROOM_STAGE_HURDLE_NONE);
    auto& info = ProcessInformation;
    // Counters and pending animations of the finished turn are emptied before PREPARE_TURN, so the
    // next turn does not start with leftovers.
    info.CookieBreakCount = 0;
    info.CookieBreakCountProc = false;
    info.TurnBonusAnimation_Combo.clear();
    info.TurnBonusAnimation_Cloud.clear();
    info.MovingDepth = 0;
    // Time is measured afresh from here, so the wait since the game ended is not counted from the
    // old LastTime.
    LastTime = Now();
    gameOverRequested_ = false;
    SetState(S::PREPARE_TURN, true);
    events_.MusicVolumeChanged(0.15f);
    engine::Log::Info("[안내] 턴 연장 (Turn " + std::to_string(n) + ")");
}

// ---- Revert ----

engine::Routine GameBoard::ProcessTurnRevert(const nlohmann::json& /*action*/) {
    // The routine runs on the player state's object, which outlives the board: it holds only a
    // token that dies with the board, and stops when the board left its hold meanwhile.
    const std::weak_ptr<const bool> alive = aliveToken_;
    const R reason = ProcessInformation.GameOverReason;
    // Every ending except success and pass may be reverted, unlike the extension, which accepts
    // two reasons.
    if (!IsEnded(GetState()) || reason == R::GAME_OVER_SUCCESS || reason == R::GAME_OVER_PASS) {
        engine::Log::Warning("GameBoard::ProcessTurnRevert: the board is in " +
                             std::string(MemberName(GetState())) + " after " +
                             std::string(MemberName(reason)) + "; only a lost game is reverted; ignored");
        co_return;
    }
    // Without a room scene the routine stops silently, before the state or any flag is changed.
    if (!services_->IsRoomScenePresent()) co_return;
    // HOLDING marks the board as taken by this routine. Both waits below check for it, so a state
    // change made meanwhile cancels the rest of the revert.
    SetState(S::HOLDING, true);
    UnsetFlag(endBoardFlag::ITEM_CLIENT_PROCESS_FINISHED | endBoardFlag::ITEM_SERVER_PROCESS_FINISHED);
    pendingItem_ = BoardItem::ITEM_INDEX_RESTORE;
    goals_->ResetDecidedHurdles(endRoomStageHurdle::ROOM_STAGE_HURDLE_NONE);
    co_await engine::WaitForSeconds{0.5};
    // The token must be tested first: once it has expired the board is gone, and GetState would
    // read a destroyed object. The short-circuit of || prevents that.
    if (alive.expired() || GetState() != S::HOLDING) co_return;

    // The start call returns the length of the animation in seconds, and the restore itself waits
    // that long.
    const float seconds = ProcessItemUseStart(BoardItem::ITEM_INDEX_RESTORE, 0, 0);
    events_.EffectPlayed(endEffectType::ITEM_RESTORE, {0, 0});
    events_.EffectReserved(endEffectType::EXPLOSION_DUST, {0, 0}, 0.1f, kEffectNaturalScale);
    events_.Shaken(3.0f, 0.2f);
    co_await engine::WaitForSeconds{seconds};
    if (alive.expired() || GetState() != S::HOLDING) co_return;

    ProcessItemUse(BoardItem::ITEM_INDEX_RESTORE, 0, 0);
    // The undo writes TotalTurn and LastTime from the snapshot, so both adjustments must stay
    // after the restore or they would be lost.
    if (IsClockStage()) TotalTurn = TotalTurn + 1;
    LastTime = Now();
    events_.MusicVolumeChanged(0.15f);
    gameOverRequested_ = false;
    SetState(S::IDLE, true);
    engine::Log::Info("[안내] 턴 되돌리기");
}

// ---- Continue ----

engine::Routine GameBoard::ProcessTurnContinue(const nlohmann::json& action) {
    const std::weak_ptr<const bool> alive = aliveToken_;
    // Both parameters are copied into locals before the first wait. The action is a reference and
    // may no longer exist when the routine resumes.
    const int n = ActionParam(action, "Param1");
    const int reasonCode = ActionParam(action, "Param2");
    const R ended = ProcessInformation.GameOverReason;
    // This only logs. A lambda cannot end the routine around it, so each caller follows it with
    // its own co_return.
    const auto refuse = [&](const std::string& why) {
        engine::Log::Warning("GameBoard::ProcessTurnContinue: " + why + "; continue ignored");
    };
    if (!IsEnded(GetState())) {
        refuse("the game is not over (state " + std::string(MemberName(GetState())) + ")");
        co_return;
    }
    // The number is checked to be a member before it is cast, then it must equal the recorded
    // reason. A reply meant for a different ending is therefore refused.
    if (!IsMemberValue<R>(reasonCode) || static_cast<R>(reasonCode) != ended) {
        refuse("\"Param2\" " + std::to_string(reasonCode) + " is not the reason the game ended (" +
               std::string(MemberName(ended)) + ")");
        co_return;
    }
    if (ended == R::GAME_OVER_SUCCESS || ended == R::GAME_OVER_PASS) {
        refuse("the stage was cleared");
        co_return;
    }
    // Zero is accepted here, unlike in the extension: the cause of the ending is repaired without
    // a promise of extra turns.
    if (n < 0 || n > kMaxActionTurns) {
        refuse("\"Param1\" " + std::to_string(n) + " is no turn count (0 to " +
               std::to_string(kMaxActionTurns) + ")");
        co_return;
    }
    const int mainGoals = goals_->GetHurdleCountOf(kHurdlePriorityMain);
    // With two main goals, one failed goal may continue and two may not. The test for mainGoals >
    // 0 keeps a stage without main goals from being refused, since 0 >= 0 would hold.
    if (ended == R::GAME_OVER_HURDLE && mainGoals > 0 &&
        goals_->GetFailedHurdleCountOf(kHurdlePriorityMain) >= mainGoals) {
        // Emptying every failed main goal would leave no goal open, and the next turn would
        // count the stage as cleared without a single goal met.
        refuse("every main goal has failed");
        co_return;
    }

    const int remaining = TotalTurn - Turn;
    // Tops up to n remaining turns instead of adding n. With Turn 30, TotalTurn 32 and n = 5, two
    // remain and the total becomes 35, or 36 on a clock stage. If five or more remain, nothing is
    // added.
    if (remaining < n) TotalTurn = TotalTurn + n - remaining + (IsClockStage() ? 1 : 0);

    switch (ended) {
        case R::GAME_OVER_HURDLE:
            for (int slot = 0; slot < goals_->GetTotalHurdleCount(); ++slot) {
                // Failed goals of other priorities stay as they are; just the main ones are
                // emptied.
                if (goals_->GetHurdlePriorityType(slot) == kHurdlePriorityMain &&
                    goals_->IsFailedHurdle(slot)) {
                    goals_->ChangeMainHurdle(slot, endRoomStageHurdle::ROOM_STAGE_HURDLE_NONE, 0, 0, 0);
                }
            }
            gameOverRequested_ = false;
            SetState(S::PREPARE_TURN, true);
            break;
        case R::GAME_OVER_BLOCK:
        case R::GAME_OVER_MOVE:
            events_.EffectPlayed(endEffectType::ITEM_REMIX, {0, 0});
            co_await engine::WaitForSeconds{2.0};
            // The board keeps its ended state during this wait, so the check is the reverse of the
            // one in revert: leaving that state cancels the remix.
            if (alive.expired() || !IsEnded(GetState())) co_return;
            CalculateRemixBoard(ElementMap, true);
            // The old request is cleared before the check for moves below, so that a new
            // RequestGameOver is not wiped out afterwards.
            gameOverRequested_ = false;
            SetState(S::PREPARE_TURN, true);
            MakeElementMap(ElementMap, true);
            // A remix that leaves nothing movable would leave the player with a board that
            // takes no swipe: the game ends again instead.
            if (!CanMoveAnyDirection()) {
                engine::Log::Info(
                    "GameBoard::ProcessTurnContinue: nothing can move after the remix; game over again");
                RequestGameOver(R::GAME_OVER_MOVE);
            }
            break;
        case R::GAME_OVER_LOOP: {
            BoardDisturbSlot slot;
            bool found = goals_->GetDisturbInformation(kDisturbArrowDisable, slot);
            // An existing but inactive entry is treated like a missing one and registered anew. If
            // no valid index results, the frequency is left alone and the arrows are still
            // switched below.
            if (!found || !slot.Active) found = goals_->RegisterOnceDisturb(kDisturbArrowDisable, slot);
            if (found && slot.Index >= 0) {
                const bool combined = ProcessInformation.CombinedTurn;
                goals_->SetDisturbFrequencyAndGauge(slot.Index, 3, combined ? 0 : -1);
            }
            for (int x = 0; x < CountX; ++x) {
                for (int y = 0; y < CountY; ++y) {
                    BoardElement* obstacle = GetElement(endBoardType::BOARD_TYPE_OBSTACLE, x, y);
                    if (!IsArrowBoardObstacle(ObstacleOf(obstacle->GetValueCode()))) continue;
                    const bool disabled = obstacle->GetState() == endBoardElementState::DISABLE;
                    // The obstacle keeps its value code and just its working state flips: a
                    // disabled arrow is written with NONE, a working one with DISABLE. Doing this
                    // for every arrow changes the paths that formed the loop.
                    obstacle->SetValueCode(obstacle->GetValueCode(), disabled ? M::NONE : M::DISABLE, true);
                    events_.EffectPlayed(endEffectType::OBSTACLE_ARROW_CHANGE, {x, y});
                }
            }
            events_.ObstacleChanged();
            gameOverRequested_ = false;
            SetState(S::CONTINUE_TURN, true);
            break;
        }
        case R::GAME_OVER_BOMB:
            gameOverRequested_ = false;
            SetState(S::CONTINUE_TURN, true);
            break;
        default:
            break;
    }
    // Reached by each case that did not leave early, so time spent waiting for the remix is left
    // out as well.
    LastTime = Now();
    events_.MusicVolumeChanged(0.15f);
    engine::Log::Info("[안내] 게임 계속하기 (Reason " + std::string(MemberName(ended)) + ")");
}

}  // namespace game
