// The turn state machine: one tick per frame takes a swipe, runs the step and its post moves
// while the slides play, closes the turn (resolution, combos, disturbs, goals, the next unit),
// keeps the clock of time stages and the turn counter, and ends the game once with its reason.
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "board/model/PlayerSeat.h"
#include "board/rules/GameBoard.h"
#include "engine/log/Log.h"
#include "engine/objects/Component.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/time/Clock.h"

namespace game {

namespace {

using S = endBoardState;
using R = endGameOverReason;

// Code unwraps the enum to an integer, so a result carrying several outcomes can be tested flag by
// flag with &.
constexpr int Bits(endReturnType value) {
    return Code(value);
}

}  // namespace

float GameBoard::Now() {
    return static_cast<float>(engine::Clock::Main().Time());
}

// A board without a seat counts as the player's own, so the null test must come before SeatIndex
// is consulted.
bool GameBoard::IsSeatMine() const {
    return Seat == nullptr || IsPlayerSeat(SeatIndex);
}

// Runs when a new game becomes READY. Clearing gameOverRequested_ is what lets the next game end,
// since RequestGameOver refuses every request while it is set. Slides and the held swipe go too,
// so nothing from the previous game blocks or starts a turn.
void GameBoard::ResetTurnMachine() {
    PlayHistory.clear();
    headlessSlides_.clear();
    ProcessInformation.MovingElement.clear();
    gameOverRequested_ = false;
    pendingItem_.reset();
    pendingCardSlot_.reset();
    heldSwipe_.reset();
}

// ---- Tick ----

void GameBoard::OnUpdate() {
    // Due slides are taken off before the switch, because the turn states below do nothing while
    // MovingElement still has entries. A slide that falls due in this tick therefore lets the turn
    // go on in this same tick.
    EndHeadlessSlides();
    const S state = GetState();
    switch (state) {
        case S::INITIALIZE:
            PastTime = 0.0f;
            LastTime = Now();
            RefreshBoard();
            break;
        case S::READY:
            // LastTime follows the clock while the board waits, so the first OnUpdateTime after
            // the start charges only the time since the last waiting tick, not the whole wait.
            PastTime = 0.0f;
            LastTime = Now();
            if (IsReadyToPlay()) SetState(S::PREPARE_TURN, true);
            break;
        case S::HOLDING:
            OnHoldingBoard();
            break;
        case S::PREPARE_TURN:
            ProcessTurnPreparation();
            break;
        case S::IDLE:
            OnUpdateTime();
            // The state is read again because OnUpdateTime may just have ended the game. The held
            // swipe is copied and cleared before it is played, so it is tried once and cannot be
            // replayed by a later tick.
            if (heldSwipe_ && GetState() == S::IDLE) {
                const endDirectionType held = *heldSwipe_;
                heldSwipe_.reset();
                RequestElementMove(held);
            }
            break;
        case S::PROCESS_TURN:
        case S::NEXT_TURN:
        case S::CONTINUE_TURN:
            OnUpdateTime();
            // A time-out ends the game here: the turn must not go on to place or request again.
            if (GetState() != state) break;
            // These tests use the state read at the top of the tick. When ProcessTurnEnd moves on
            // to NEXT_TURN, ProcessNextTurn does not run from here; it waits for another call of
            // OnUpdate.
            if (state == S::PROCESS_TURN) ProcessTurnEnd(false);
            if (state == S::NEXT_TURN) ProcessNextTurn();
            if (state == S::CONTINUE_TURN) ProcessContinueTurn();
            break;
        case S::PREPARE_FINISH:
        // An ended game keeps ticking in finish mode, so that units still able to move can come to
        // rest.
        case S::FINISH:
            ProcessTurnEnd(true);
            break;
    }
    RefreshInformation(false);
    // Read afresh, since the switch may have changed the state during this tick.
    const S now = GetState();
    if ((now == S::READY || now == S::NEXT_TURN) && services_->IsRoomScenePresent()) {
        events_.TutorialUpdateDue();
    }
}

void GameBoard::OnHoldingBoard() {
    // Moving LastTime along without adding to PastTime keeps the time spent holding off the stage
    // clock. Without it the first idle tick would charge the whole hold at once.
    if (IsClockStage()) LastTime = Now();
}

// Ends slides that have no visual counterpart once their due time is reached. After an erase the
// index stays put, because the next entry has moved into its place. Unlike ProcessElementMoveEnd
// it does not tick the board, as it already runs at the head of OnUpdate.
void GameBoard::EndHeadlessSlides() {
    if (headlessSlides_.empty()) return;
    const double now = engine::Clock::Main().Time();
    auto& moving = ProcessInformation.MovingElement;
    for (std::size_t i = 0; i < headlessSlides_.size();) {
        if (headlessSlides_[i].Due > now) {
            ++i;
            continue;
        }
        const auto found = std::find(moving.begin(), moving.end(), headlessSlides_[i].Element);
        if (found != moving.end()) moving.erase(found);
        headlessSlides_.erase(headlessSlides_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// ---- Turn preparation ----

void GameBoard::ProcessTurnPreparation() {
    const int stage = goals_->StageIndex();
    if (goals_->IsStageClear(false) && services_->TutorialPhaseIndex() == 0) {
        // RequestGameOver itself sets FINISH and this replaces it with PREPARE_FINISH. If the
        // request is refused, the state stays PREPARE_TURN and the check is repeated on the next
        // tick.
        if (RequestGameOver(R::GAME_OVER_SUCCESS)) {
            SetState(S::PREPARE_FINISH, true);
            engine::Log::Info("[안내] 게임 클리어. 종료 대기 중");
        }
    } else if (IsNoGameOverStage(stage) || IsNoTurnLimitStage(stage) || TotalTurn <= 0 || Turn < TotalTurn) {
        SetState(S::IDLE, true);
    } else {
        RequestGameOver(R::GAME_OVER_TURN);
        SetState(S::PREPARE_FINISH, true);
        engine::Log::Info("[안내] 게임 턴 오버. 종료 대기 중");
    }
    // Both lists are emptied together: an element left in MovingElement with no slide to end it
    // would keep the step from ever closing.
    ProcessInformation.MovingElement.clear();
    headlessSlides_.clear();
}

// ---- Swipe ----

void GameBoard::RequestElementMove(endDirectionType enDirection) {
    const S state = GetState();
    // The player sees an item's use end with its effect; the server's half may still hold the
    // board then, and the swipe is kept for the moment it lets go instead of being lost.
    if (state == S::HOLDING && IsSetFlag(endBoardFlag::ITEM_CLIENT_PROCESS_FINISHED) &&
        !IsSetFlag(endBoardFlag::ITEM_SERVER_PROCESS_FINISHED) &&
        IsMemberValue<endDirectionType>(Code(enDirection)) && enDirection != endDirectionType::NONE &&
        enDirection != endDirectionType::MAX_DIRECTION) {
        // A later swipe during the same hold overwrites the earlier one. OnUpdate plays it on the
        // first IDLE tick.
        heldSwipe_ = enDirection;
        return;
    }
    if (state == S::INITIALIZE || state == S::HOLDING || state == S::PREPARE_FINISH || !IsReadyToPlay())
        return;
    if (enDirection == endDirectionType::NONE || enDirection == endDirectionType::MAX_DIRECTION ||
        !IsMemberValue<endDirectionType>(Code(enDirection))) {
        engine::Log::Warning("GameBoard::RequestElementMove: direction " + std::to_string(Code(enDirection)) +
                             " is no swipe direction; swipe ignored");
        return;
    }
    // PREPARE_TURN is accepted beside IDLE because ProcessNextTurn plays the buffered swipe
    // straight after entering that state. In the states still left here the swipe is only
    // buffered, and only once MOVING_RESERVATION_TIME has passed since StateUpdateTime; an earlier
    // one is dropped. The newest buffered swipe wins.
    if (state != S::IDLE && state != S::PREPARE_TURN) {
        if (Now() - StateUpdateTime >= DEFINE_BOARD::MOVING_RESERVATION_TIME) {
            ProcessInformation.ReservedDirection = enDirection;
        }
        return;
    }
    if (!IsNoTurnLimitStage(goals_->StageIndex()) && Turn >= TotalTurn) return;

    SetState(S::PROCESS_TURN, true);
    heldSwipe_.reset();
    // The history entry is pushed before the step changes its counters and the map, and is popped
    // again below when nothing can slide, so a failed swipe leaves no turn in the history.
    AddLastGameHistory();
    ClearReservedDirection();
    auto& info = ProcessInformation;
    // From here to FirstCombinedX the records of one turn are reset. ComboConsecution is left
    // alone on purpose of its meaning: it runs across turns. The -1 pair is off the board and so
    // cannot be mistaken for a cell.
    ++info.MoveProcIndex;
    info.CombinedUnits.clear();
    info.ReservedNextUnit = endBoardUnitType::BOARD_UNIT_TYPE_NONE;
    info.ReservedNextUnitParam = 0;
    info.ComboSimultaneity = 0;
    info.CombinedTurn = false;
    info.FirstCombinedX = info.FirstCombinedY = -1;
    events_.SoundHistoryCleared();
    MakeElementMap(ElementMap, true);
    // This call works on the live map and fills turnMoves_, whereas CanMoveAnyDirection asks the
    // same question with a copy and its last argument set to true.
    CalculateMovableElementList(enDirection, ElementMap, turnMoves_, false);
    if (turnMoves_.empty()) {
        OnElementCanNotMove(enDirection);
        (void)PopLastGameHistory();
        SetState(S::IDLE, true);
        return;
    }
    events_.SoundPlayed("Effect/Move_Fast", 0.15f, BoardSoundFlag::NONE);
    info.MovingDirection = enDirection;
    // The loop walks a copy because a slide may end while it is being started.
    // ProcessElementMoveEnd then ticks the board, and a nested ProcessTurnEnd can refill
    // turnMoves_ under the loop.
    const MoveList moves = turnMoves_;
    for (const srdBoardElementMoveResult& move : moves) ProcessElementMove(move);
    events_.UnitHighlightEnded();
}

void GameBoard::OnElementCanNotMove(endDirectionType /*enDirection*/) {
    events_.SoundPlayed("Effect/Move_Fail", 0.8f, BoardSoundFlag::NONE);
    if (services_->IsRoomScenePresent()) events_.ElementCannotMove();
}

// Starts one slide, either through slideStarter_ or, when there is none or it returns false, as a
// timed entry in headlessSlides_. The unit is looked up at its old position, since the elements
// themselves are only updated from the map once the slides are over.
void GameBoard::ProcessElementMove(const srdBoardElementMoveResult& srMoveResult) {
    BoardElement* element =
        GetElement(endBoardType::BOARD_TYPE_UNIT, srMoveResult.OldPosition.X, srMoveResult.OldPosition.Y);
    if (!element) {
        engine::Log::Warning("GameBoard::ProcessElementMove: no unit element at (" +
                             std::to_string(srMoveResult.OldPosition.X) + ", " +
                             std::to_string(srMoveResult.OldPosition.Y) + "); slide skipped");
        return;
    }
    // Registered before the slide starts, so that a slide ending at once is found by
    // ProcessElementMoveEnd and the step cannot close while it is running.
    ProcessInformation.MovingElement.push_back(element);
    if (slideStarter_ && slideStarter_(*element, srMoveResult)) return;
    // Headless: the slide stamps its destination as the visual slide does and ends on the clock.
    ++ProcessInformation.ProcIndex;
    // The destination indexes ElementMap directly, so it must be checked to lie on the board
    // first.
    if (IsOnBoard(srMoveResult.NewPosition.X, srMoveResult.NewPosition.Y)) {
        ElementMap[srMoveResult.NewPosition.X][srMoveResult.NewPosition.Y].LastProcIndex =
            ProcessInformation.ProcIndex;
    }
    headlessSlides_.push_back({element, engine::Clock::Main().Time() + headlessSlideSeconds_});
}

// Called when a visual slide finishes. It ticks the board at once rather than waiting for the next
// frame, so the turn goes on as soon as the last slide ends. While others are still moving, the
// turn states simply return.
void GameBoard::ProcessElementMoveEnd(ElementMapGrid& /*map*/, BoardElement* element,
                                      const srdBoardElementMoveResult& /*move*/) {
    auto& moving = ProcessInformation.MovingElement;
    const auto found = std::find(moving.begin(), moving.end(), element);
    if (found == moving.end()) return;  // a slide of an earlier game or one already ended
    moving.erase(found);
    OnUpdate();
}

// ---- Step end ----

void GameBoard::StartPostMoves(MoveList& moves) {
    if (ProcessInformation.MovingDepth > DEFINE_BOARD::UNIT_LOOP_DEPTH &&
        Now() - ProcessInformation.MovingSoundTime > 0.5f) {
        ProcessInformation.MovingSoundTime = Now();
        events_.SoundPlayed("Effect/Move_Fail", 0.8f, BoardSoundFlag::NONE);
    }
    const MoveList started = moves;
    // Taken by value because PostMove is set on it; the caller's list stays unmarked.
    for (srdBoardElementMoveResult move : started) {
        move.PostMove = true;
        ProcessElementMove(move);
    }
}

// Closes one round of slides. It waits until none is left, writes the map to the elements, then
// either starts another round of post moves or hands over to NEXT_TURN. MovingDepth counts the
// rounds of a turn, and that count is what stops units that would push each other round endlessly.
void GameBoard::ProcessTurnEnd(bool blFinishMode) {
    if (!ProcessInformation.MovingElement.empty()) return;
    ApplyElementMap(ElementMap);
    if (blFinishMode) {
        // A won game stops here: its units are not moved any further.
        if (ProcessInformation.GameOverReason == R::GAME_OVER_SUCCESS) return;
        if (CalculatePostMovableElementList(ElementMap) == 0) return;
        ++ProcessInformation.MovingDepth;
        // A lost game lets its units come to rest, but never loops for ever.
        if (ProcessInformation.MovingDepth > DEFINE_BOARD::UNIT_GAME_OVER_LOOP_DEPTH * 2) return;
        // NONE stands for no swipe: these moves come from the board itself.
        CalculateMovableElementList(endDirectionType::NONE, ElementMap, turnMoves_, false);
        if (turnMoves_.empty()) return;
        MoveList moves = turnMoves_;
        CalculateObstacleUnit(ElementMap);
        StartPostMoves(moves);
        return;
    }
    if (CalculatePostMovableElementList(ElementMap) == 0) {
        SetState(S::NEXT_TURN, true);
        return;
    }
    ++ProcessInformation.MovingDepth;
    CalculateMovableElementList(endDirectionType::NONE, ElementMap, turnMoves_, false);
    // Units were reported as movable but no move came of it, so the step is closed as above
    // instead of waiting for slides that will not come.
    if (turnMoves_.empty()) {
        SetState(S::NEXT_TURN, true);
        return;
    }
    MoveList moves = turnMoves_;
    // Past the limit the slides of this round still start, but the state is not put back to
    // PROCESS_TURN. That would overwrite the FINISH set by RequestGameOver and let the turn
    // continue.
    const bool loopLimit = ProcessInformation.MovingDepth > DEFINE_BOARD::UNIT_GAME_OVER_LOOP_DEPTH;
    if (loopLimit) RequestGameOver(R::GAME_OVER_LOOP);
    if (loopLimit) CalculateObstacleUnit(ElementMap);
    StartPostMoves(moves);
    if (!loopLimit) {
        SetState(S::PROCESS_TURN, true);
        // Normally the nested tick finds the new slides moving and returns. If they have all ended
        // already it goes straight on to the next round, and MovingDepth bounds that recursion.
        OnUpdate();
    }
}

// ---- Next turn ----

void GameBoard::ProcessNextTurn() {
    if (!ProcessInformation.MovingElement.empty()) return;
    if (StageClear) {
        Turn = Turn + 1;
        if (ProcessInformation.CombinedTurn) {
            ProcessInformation.ComboConsecution = ProcessInformation.ComboConsecution + 1;
            OnComboConsecution(ProcessInformation.ComboConsecution);
        }
        // Taken after Turn has been raised, so the clearing turn counts as spent: with TotalTurn
        // 30 and Turn going from 21 to 22, ClearTurn is 8.
        ClearTurn = TotalTurn - Turn;
        // The clearing turn is scored like any other: its merges made the goal.
        ReportGameTurn();
        ProcessInformation.TurnScore = 0;
        SetState(S::PREPARE_TURN, true);
        return;
    }
    RequestNextTurn();
    // A swipe buffered during the turn waits while the resolution loops back into the step.
    if (GetState() != S::PREPARE_TURN) return;
    // The buffered swipe starts straight from PREPARE_TURN without passing ProcessTurnPreparation,
    // so IsAvailablePreInput has to repeat its checks on the limit and the goals. Otherwise a
    // swipe could start another turn after the stage was already decided.
    if (ProcessInformation.ReservedDirection != endDirectionType::NONE && IsAvailablePreInput()) {
        // Copied first because ClearReservedDirection overwrites the field.
        const endDirectionType reserved = ProcessInformation.ReservedDirection;
        ClearReservedDirection();
        RequestElementMove(reserved);
    }
}

bool GameBoard::IsAvailablePreInput() const {
    return (Turn < TotalTurn || IsNoTurnLimitStage(goals_->StageIndex())) && !goals_->IsStageClear(false) &&
           !services_->IsTutorialOpen();
}

// Goals are counted from ElementMap, so callers rebuild the map first. Item use passes false,
// which leaves the turn goals out of the count.
void GameBoard::RecountGoals(bool blWithTurn) {
    CalculateObstacleHurdle(ElementMap);
    CalculateUnitHurdle(ElementMap);
    if (blWithTurn) CalculateTurnHurdle(ElementMap);
}

// Must follow ReportGameTurn, which reads TurnScore before it is zeroed here. UseTurn counts
// closed turns separately from Turn, which holds seconds on clock stages. Resetting MovingDepth
// gives the next turn its full allowance of rounds.
void GameBoard::EndTurnBookkeeping() {
    auto& info = ProcessInformation;
    info.CookieBreakCount = 0;
    info.CookieBreakCountProc = false;
    info.TurnScore = 0;
    info.UseTurn = info.UseTurn + 1;
    info.TurnBonusAnimation_Combo.clear();
    info.TurnBonusAnimation_Cloud.clear();
    info.MovingDepth = 0;
}

// Resolves the board and moves the game to its next turn. The order matters: obstacles, combos,
// turn count, disturbs, new unit, goals, report. Each stage works on what the previous ones left
// on the board.
void GameBoard::RequestNextTurn() {
    const int resolved = Bits(CalculateObstacleUnit(ElementMap));
    // The resolution has sent the board back into the step. Nothing below may run yet: combos, the
    // turn count and the new unit wait until a later pass comes through without this flag, so the
    // turn is counted once.
    if (resolved & Bits(endReturnType::BACK_TO_PROGRESS_TURN_STATE)) {
        ApplyElementMap(ElementMap);
        SetState(S::PROCESS_TURN, true);
        return;
    }
    CalculateComboAndNextUnit(ElementMap);
    ApplyElementMap(ElementMap);
    UnsetFlag(endBoardFlag::HOLD_TURN_PRINT);

    // On a clock stage OnUpdateTime derives Turn from the elapsed seconds, so it must not be
    // raised here as well.
    if (ClearType == endRoomStageClearType::ROOM_STAGE_CLEAR_TYPE_TURN) {
        Turn = Turn + 1;
        if (services_->IsRoomScenePresent() && services_->IsTutorialOpen()) {
            if (services_->TutorialNext(goals_->StageIndex(), Turn)) {
                ClearReservedDirection();
            } else {
                events_.TutorialHidden();
            }
        }
    }

    // Called in a statement of its own so that the disturbs run every turn; inside the condition
    // below, short-circuiting could skip them.
    const bool disturbed = goals_->OnDisturbUpdate(*this);
    if (disturbed || (resolved & Bits(endReturnType::ELEMENT_PARAM_CHANGED))) RefreshElementValue();
    if (resolved & Bits(endReturnType::ELEMENT_FLAG_CHANGED)) RefreshElementFlag();

    // Evaluated anew at each use, because ProcessNewBlock may end the game between the two tests.
    const auto finishing = [this] { return GetState() == S::FINISH || GetState() == S::PREPARE_FINISH; };
    if (!finishing() && ProcessNewBlock()) SetState(S::PREPARE_TURN, true);

    // The map is rebuilt after the new unit is placed, so the goal count below includes it.
    MakeElementMap(ElementMap, false);
    RecountGoals(true);

    // Skipped when the game has already ended, so a lack of space or moves keeps its own reason
    // and no quest failure is shown on top. Otherwise a failed main goal replaces the PREPARE_TURN
    // set just above with FINISH.
    if (!finishing()) {
        const int failed = goals_->GetFailedHurdleIndexOf(kHurdlePriorityMain);
        if (failed >= 0) {
            events_.EffectWithParamsPlayed(endEffectType::UI_QUEST_HALF_FAILURE, {0, 0}, failed, 0);
            events_.SoundPlayed("Effect/Quest_Failure", 0.5f, BoardSoundFlag::NONE);
            events_.SoundReserved("Effect/ClearStamp", 1.5f, 0.5f, BoardSoundFlag::NONE);
            RequestGameOver(R::GAME_OVER_HURDLE);
            engine::Log::Info("[안내] 메인 허들 실패");
        }
    }

    // Reached by losing turns too, so the turn that ends the game is also reported.
    ReportGameTurn();
    EndTurnBookkeeping();

    if (services_->IsRoomScenePresent()) events_.TutorialUpdateDue();
    if (IsSeatMine()) {
        events_.ItemUseCountCleared();
        events_.NextTurnStarted();
    }
}

// ---- Continue turn ----

void GameBoard::ProcessContinueTurn() {
    if (!ProcessInformation.MovingElement.empty()) return;
    if (StageClear) {
        SetState(S::PREPARE_TURN, true);
        return;
    }
    ApplyElementMap(ElementMap);
    UnsetFlag(endBoardFlag::HOLD_TURN_PRINT);
    if (GetState() != S::FINISH && GetState() != S::PREPARE_FINISH && ProcessNewBlock()) {
        SetState(S::PREPARE_TURN, true);
        engine::Log::Info("[안내] 다음 넘김 요청");
    }
    MakeElementMap(ElementMap, false);
    RecountGoals(true);
    ReportGameTurn();
    EndTurnBookkeeping();
    if (IsSeatMine()) events_.ItemUseCountCleared();
}

// ---- Next unit ----

bool GameBoard::ProcessNewBlock() {
    const srdAppearPosition placement = CalculateNewBlock();
    const endBoardUnitType unit = placement.Unit;
    // No unit means a full board only when the placement is not Fixed. A Fixed placement without a
    // unit is valid: nothing is placed, and the test for possible moves still follows.
    if (unit == endBoardUnitType::BOARD_UNIT_TYPE_NONE && !placement.Fixed) {
        engine::Log::Info("[안내] 더 이상 유닛을 생성할 수 있는 공간이 없음. 게임 오버 요청.");
        RequestGameOver(R::GAME_OVER_BLOCK);
        return false;
    }
    LastNewBlockX = placement.X;
    LastNewBlockY = placement.Y;
    if (unit != endBoardUnitType::BOARD_UNIT_TYPE_NONE) {
        GameBoardElement<endBoardUnitType> element = GetElement<endBoardUnitType>(placement.X, placement.Y);
        if (element) {
            // The parameter is set before the value, so it is already in place when the unit
            // appears.
            element->SetParam(placement.UnitParam);
            element.SetValue(unit, endBoardElementMoveType::APPEAR, false);
        } else {
            engine::Log::Warning("GameBoard::ProcessNewBlock: placement cell (" +
                                 std::to_string(placement.X) + ", " + std::to_string(placement.Y) +
                                 ") is off the board; no unit placed");
        }
        goals_->OnHurdleUpdate(endRoomStageHurdle::ROOM_STAGE_HURDLE_MAKE_UNIT, Code(unit), 0);
        events_.AchievementEarned(BoardAchievement::MAKE_DROP, std::to_string(Code(unit)));
    }
    // The new unit must be in the map before CanMoveAnyDirection probes it; it may have filled the
    // last gap that allowed a move.
    MakeElementMap(ElementMap, true);
    goals_->ResetDecidedHurdlesBasedOnRegeneratedUnit(unit);

    if (CanMoveAnyDirection()) return true;
    engine::Log::Info("[안내] 더 이상 유닛을 움직일 수 없음. 게임 오버 요청.");
    RequestGameOver(R::GAME_OVER_MOVE);
    return false;
}

bool GameBoard::CanMoveAnyDirection() {
    MoveList moves;
    for (endDirectionType direction :
         {endDirectionType::UP, endDirectionType::DOWN, endDirectionType::LEFT, endDirectionType::RIGHT}) {
        // Each direction is tried on a fresh copy, so the probe leaves the live map unchanged and
        // one direction cannot influence the next. The first that yields a move settles the
        // answer.
        ElementMapGrid copy = ElementMap;
        if (CalculateMovableElementList(direction, copy, moves, true) > 0) return true;
    }
    return false;
}

// ---- Clock of time stages ----

void GameBoard::OnUpdateTime() {
    if (!IsClockStage()) return;
    const float now = Now();
    // Time spent in a menu and a clock that steps back both count as zero. LastTime still advances
    // below, so the skipped time is not charged later.
    const float elapsed = services_->IsClockHeldByMenu() ? 0.0f : std::max(0.0f, now - LastTime);
    PastTime = PastTime + elapsed;
    LastTime = now;
    // Turn holds whole elapsed seconds here: a PastTime of 12.9 gives 12.
    Turn = static_cast<int>(std::trunc(static_cast<float>(PastTime)));
    // The comparison is strict, so with TotalTurn 60 the game ends when PastTime reaches 61, not
    // 60. Turn is then set back to 60, so the turns left read 0 and not -1.
    if (Turn > TotalTurn) {
        Turn = static_cast<int>(TotalTurn);
        RequestGameOver(R::GAME_OVER_TIME);
        engine::Log::Info("[안내] 게임 타임 오버");
    }
}

// ---- Turn counter ----

void GameBoard::RefreshInformation(bool blImmediate) {
    auto& asset = AssetInformation;
    const float now = Now();
    const float d = now - asset.LastUpdateTime;
    if (!blImmediate && d < DEFINE_BOARD::GAME_INFORMATION_SCROLL_TIME) return;
    asset.LastUpdateTime = now;
    // Placed before the hold test, so the score keeps updating while the turn counter is frozen.
    RefreshScore();
    if (IsSetFlag(endBoardFlag::HOLD_TURN_PRINT)) return;
    const int t = TotalTurn - Turn + DisplayDiffTurn;
    if (t == asset.PrintTurn) return;
    if (blImmediate) {
        asset.PrintTurn = t;
    } else {
        // A larger divisor means smaller steps. With a divisor of 4, going from 10 to 30 moves by
        // 5 to 15; a gap of 3 truncates to 0 and is raised to one step in the right direction, or
        // the counter would stall short of its target.
        const float g = std::max(
            d * DEFINE_BOARD::GAME_INFORMATION_SCROLL_GAMMA / DEFINE_BOARD::GAME_INFORMATION_SCROLL_TIME,
            0.1f);
        int step = static_cast<int>(std::trunc(static_cast<float>(t - asset.PrintTurn) / g));
        if (step == 0) step = t > asset.PrintTurn ? 1 : -1;
        asset.PrintTurn += step;
    }
    if (asset.PrintTurn < 0) asset.PrintTurn = 0;
    const bool noLimit = IsNoTurnLimitStage(goals_->StageIndex());
    if (!noLimit || IsSetFlag(endBoardFlag::PRINT_TURN_NO_LIMIT)) {
        // The warning and the goals receive the real target t, not the scrolling number, so they
        // do not lag behind the display.
        if (services_->ShowTurnCounter(std::to_string(asset.PrintTurn), 0))
            PlayTurnGuideMessage(ClearType, t);
    } else {
        services_->ShowTurnCounter("00", -8);
    }
    OnPrintedTurnUpdated(t);
}

// The display's score follows the scorer's total; it is told only when the total changed.
void GameBoard::RefreshScore() {
    auto& asset = AssetInformation;
    const int score = Score;
    if (score == asset.PrintScore) return;
    asset.PrintScore = score;
    OnPrintedScoreChanged(score, score);
}

void GameBoard::OnPrintedTurnUpdated(int itPrintedTurn) {
    goals_->OnTurnUpdate(itPrintedTurn);
}

// Announces 5 and 10 left, once each. It may be called repeatedly with the same count while the
// printed number scrolls, and the guide flags suppress the repeats. Any other count arms both
// again, so a count raised by extra turns can be announced anew when it falls.
void GameBoard::PlayTurnGuideMessage(endRoomStageClearType enClearType, int itTurnsLeft) {
    auto& guide = AssetInformation.TurnGuideMessage;
    if (itTurnsLeft != 5 && itTurnsLeft != 10) {
        guide.Print_5_Turn = guide.Print_10_Turn = false;
        return;
    }
    if (services_->IsPlayingTurnGuideMessageEffect(itTurnsLeft) || goals_->IsStageClear(false)) return;
    if (itTurnsLeft == 10) {
        if (guide.Print_10_Turn) return;
        events_.EffectWithParamsPlayed(endEffectType::TURN_GUIDE_MESSAGE, {-300, -300}, Code(enClearType),
                                       10);
        guide.Print_5_Turn = false;
        guide.Print_10_Turn = true;
    } else {
        if (guide.Print_5_Turn) return;
        events_.EffectWithParamsPlayed(endEffectType::TURN_GUIDE_MESSAGE, {0, 0}, Code(enClearType), 5);
        guide.Print_5_Turn = true;
    }
    events_.SoundPlayed("Effect/Alert3", 0.5f, BoardSoundFlag::NONE);
    events_.SoundPlayed("Effect/Timeout", 0.2f, BoardSoundFlag::NONE);
    const bool time = enClearType == endRoomStageClearType::ROOM_STAGE_CLEAR_TYPE_TIME;
    const char* voice = time ? (itTurnsLeft == 10 ? "Voice/Time_Warning_10" : "Voice/Time_Warning_5")
                             : (itTurnsLeft == 10 ? "Voice/Turn_Warning_10" : "Voice/Turn_Warning_5");
    events_.SoundPlayed(voice, 0.5f, BoardSoundFlag::NONE);
}

// ---- Game over ----

bool GameBoard::RequestGameOver(endGameOverReason enReason) {
    if (services_->IsResultScreenOpen()) return false;
    if (gameOverRequested_) {
        engine::Log::Info("GameBoard::RequestGameOver: the game is already over (reason " +
                          std::string(MemberName(ProcessInformation.GameOverReason)) + "); " +
                          std::string(MemberName(enReason)) + " not sent again");
        return false;
    }
    // Set before any event is sent, so a handler that asks for a game over in turn is refused.
    gameOverRequested_ = true;
    events_.MenusClosedForGameOver();
    // The goals are brought up to date and the reason stored before GameOver is sent, so listeners
    // see final values.
    CalculateUnitHurdle(ElementMap);
    CalculateTurnHurdle(ElementMap);
    ProcessInformation.GameOverReason = enReason;
    events_.GameOver(enReason);
    events_.RewardedTurnAdWanted();
    SetState(S::FINISH, true);
    engine::Log::Info("[안내] 게임 오버 (Reason " + std::string(MemberName(enReason)) + ")");
    return true;
}

srdGameResult GameBoard::MakeGameResult(endGameOverReason enReason) const {
    srdGameResult result;
    result.Reason = enReason;
    result.AlreadyClear = ProcessInformation.AlreadyClear;
    result.StageTry = TryCount;
    result.StageGivenTurn = GivenTurn;
    result.StageTurnUse = ProcessInformation.UseTurn;
    result.StageTurnLeft = TotalTurn - Turn;
    result.Score = Score;
    return result;
}

// A snapshot of the running turn's fields. It has to be taken before EndTurnBookkeeping and before
// the next swipe, both of which reset some of them.
srdGameTurnReport GameBoard::MakeGameTurnReport() const {
    srdGameTurnReport record;
    const auto& info = ProcessInformation;
    record.Direction = info.MovingDirection;
    record.Turn = Turn;
    record.BonusTurn = BonusTurn;
    record.ComboConsecution = info.ComboConsecution;
    record.ComboSimultaneity = info.ComboSimultaneity;
    record.CombinedTurn = info.CombinedTurn;
    record.TurnScore = info.TurnScore;
    record.ReservedNextUnit = info.ReservedNextUnit;
    record.HighDropUnit = info.HighDropUnit;
    record.DropUnitCount = info.DropUnitCount;
    return record;
}

void GameBoard::ReportGameTurn() {
    events_.TurnReported(MakeGameTurnReport());
}

void GameBoard::RequestGameSync() {
    ReportGameTurn();
}

// ---- Local game states and server game actions ----

void GameBoard::OnServerGameState(end_COMMAND_STOC_GAME_STATE enState, int /*itParam*/) {
    switch (enState) {
        case end_COMMAND_STOC_GAME_STATE::ACTION_STOC_GAME_STATE_READY:
            ResetTurnMachine();
            SetState(S::READY, true);
            break;
        case end_COMMAND_STOC_GAME_STATE::ACTION_STOC_GAME_STATE_START:
            SetFlag(endBoardFlag::GAME_STATE_RECEIVED);
            break;
        default:
            engine::Log::Warning("GameBoard::OnServerGameState: state " + std::to_string(Code(enState)) +
                                 " is no local game state; ignored");
            break;
    }
}

// Accepts "Action" either as a member name or as an integer. A missing field, another type or an
// unknown value leaves kind empty, and the message is logged and ignored.
void GameBoard::OnServerGameAction(const nlohmann::json& action) {
    std::optional<end_COMMAND_STOC_GAME_ACTION> kind;
    if (action.is_object()) {
        const auto found = action.find("Action");
        if (found != action.end() && found->is_string()) {
            kind = ParseMember<end_COMMAND_STOC_GAME_ACTION>(found->get<std::string>());
        } else if (found != action.end() && found->is_number_integer()) {
            // Read as 64 bits and checked for membership before the cast, so an out-of-range
            // number is not narrowed into a valid action.
            const auto value = found->get<std::int64_t>();
            if (IsMemberValue<end_COMMAND_STOC_GAME_ACTION>(value)) {
                kind = static_cast<end_COMMAND_STOC_GAME_ACTION>(value);
            }
        }
    }
    if (!kind) {
        engine::Log::Warning("GameBoard::OnServerGameAction: \"Action\" names no game action in " +
                             action.dump() + "; ignored");
        return;
    }
    switch (*kind) {
        case end_COMMAND_STOC_GAME_ACTION::ACTION_STOC_GAME_ACTION_EXTEND_TURN:
            ProcessTurnExtend(action);
            return;
        case end_COMMAND_STOC_GAME_ACTION::ACTION_STOC_GAME_ACTION_REVERT_TURN:
        case end_COMMAND_STOC_GAME_ACTION::ACTION_STOC_GAME_ACTION_CONTINUE: {
            // Revert and continue run as routines, which need a component to carry them; extending
            // turns is handled directly and needs none.
            engine::Component* host = services_->RoutineHost();
            if (!host) {
                engine::Log::Warning("GameBoard::OnServerGameAction: no host for the " +
                                     std::string(MemberName(*kind)) + " routine; action dropped");
                return;
            }
            const bool revert = *kind == end_COMMAND_STOC_GAME_ACTION::ACTION_STOC_GAME_ACTION_REVERT_TURN;
            host->StartRoutine(revert ? ProcessTurnRevert(action) : ProcessTurnContinue(action),
                               revert ? "ProcessTurnRevert" : "ProcessTurnContinue");
            return;
        }
    }
}

// ---- Small operations ----

void GameBoard::ClearReservedDirection() {
    auto& info = ProcessInformation;
    // A second reserved direction, marked by a code of zero or more, moves up to first place, so
    // clearing can leave a swipe waiting.
    if (Code(info.SecondReservedDirection) >= 0) {
        info.ReservedDirection = info.SecondReservedDirection;
        info.SecondReservedDirection = endDirectionType::NONE;
    } else {
        info.ReservedDirection = endDirectionType::NONE;
    }
}

bool GameBoard::IsPreparedGameTutorialStart() const {
    constexpr auto kMask = static_cast<endBoardFlag>(0x86);
    // Comparing with the whole mask requires every bit of it: a Flag of 0x84 lacks 0x02 and fails,
    // where a plain non-zero test would pass.
    return (Flag & kMask) == kMask && IsSetFlag(endBoardFlag::SHOWED_READY_GO);
}

bool GameBoard::IsPreparedGameStart() const {
    // The same test with bit 0x100 required as well.
    constexpr auto kMask = static_cast<endBoardFlag>(0x186);
    return (Flag & kMask) == kMask && IsSetFlag(endBoardFlag::SHOWED_TUTORIAL);
}

// Setting a flag to true silences that warning until PlayTurnGuideMessage arms it again.
void GameBoard::SetTurnGuideMessage(bool blTurn5, bool blTurn10) {
    AssetInformation.TurnGuideMessage.Print_5_Turn = blTurn5;
    AssetInformation.TurnGuideMessage.Print_10_Turn = blTurn10;
}

void GameBoard::DisableComboEffect() {
    events_.ComboEffectsEnded();
}

void GameBoard::OnAfterItemUse() {
    // An item may have changed the board, so the map is rebuilt before the goals are counted from
    // it.
    MakeElementMap(ElementMap, true);
    RecountGoals(false);
}

void GameBoard::OnPrintedScoreChanged(int itPrintedScore, int itScore) {
    goals_->OnScoreUpdate(itPrintedScore, itScore);
}

}  // namespace game
