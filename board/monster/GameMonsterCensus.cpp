// GameMonster: the goal evaluation that the board's census and rules report to.
#include <string>

#include "board/monster/GameMonster.h"
#include "board/rules/GameBoard.h"
#include "engine/log/Log.h"

namespace game {

namespace {
using H = endRoomStageHurdle;
using P = endRoomStageHurdlePriority;
}  // namespace

// Shared tail of a goal's progress. Callers decide completion before coming here, so the main-goal
// test runs on the updated records. That test covers the main goals as a whole, whichever slot
// progressed, and a stage clear is raised before listeners hear that the clear condition changed.
void GameMonster::RefreshAfterProgress(GameBoard& clGameBoard, int itIndex) {
    events_.QuestChanged();
    if (IsCompleteHurdle(P::ROOM_STAGE_HURDLE_PRIORITY_MAIN)) OnStageClear(clGameBoard, -1, itIndex);
    events_.ClearConditionChanged();
}

// For goals whose report carries a current level rather than a step: the old Count is overwritten.
// Callers run their complete or fail decision first, so during it Count still holds the previous
// report's value.
void GameMonster::StoreCount(GameBoard& clGameBoard, int itIndex, int itValue) {
    Hurdle[itIndex].Count = itValue;
    RefreshAfterProgress(clGameBoard, itIndex);
}

// Adds one occurrence. With TotalCount 3 and Count 2, the next call stores 3, completes the goal
// and refreshes. Further calls return without events, so completion is reached once; a TotalCount
// of 0 also returns at once, unlike in ThresholdCount.
void GameMonster::CountOne(GameBoard& clGameBoard, int itIndex) {
    srdHurdle& goal = Hurdle[itIndex];
    if (goal.Count >= goal.TotalCount) return;
    goal.Count = goal.Count + 1;
    if (goal.Count >= goal.TotalCount) OnHurdleComplete(clGameBoard, itIndex);
    RefreshAfterProgress(clGameBoard, itIndex);
}

// Counts a report that reaches Value1. A TotalCount of 0 means a single hit is enough: with Value1
// 500, a report of 500 makes Count 1, which is already at least 0, and completes the goal. With
// TotalCount 2, two such reports are needed.
void GameMonster::ThresholdCount(GameBoard& clGameBoard, int itIndex, int itValue) {
    srdHurdle& goal = Hurdle[itIndex];
    if (itValue >= goal.Value1 && !goal.Complete && (goal.Count < goal.TotalCount || goal.TotalCount == 0)) {
        goal.Count = goal.Count + 1;
        if (goal.Count >= goal.TotalCount) OnHurdleComplete(clGameBoard, itIndex);
        RefreshAfterProgress(clGameBoard, itIndex);
        return;
    }
    // A score report that adds no count still has to refresh the clear condition, because Count
    // does not show how far the score has moved.
    if (goal.Type == H::ROOM_STAGE_HURDLE_SCORE) events_.ClearConditionChanged();
}

// Valid codes run from 0 to size - 1, so the default empty span rejects every code. On failure out
// keeps its value, and callers leave the case before storing or refreshing anything.
bool GameMonster::ReadTarget(std::span<const int> obParam, int code, int itIndex, int& out) const {
    if (code >= 0 && static_cast<std::size_t>(code) < obParam.size()) {
        out = obParam[static_cast<std::size_t>(code)];
        return true;
    }
    engine::Log::Warning("GameMonster::OnHurdleUpdate: goal slot " + std::to_string(itIndex) +
                         " names the code " + std::to_string(code) + ", outside the census array of " +
                         std::to_string(obParam.size()) + " codes; the goal is left unchanged");
    return false;
}

// One report is applied to every slot of its kind, so two goals of the same kind can both advance
// from it. What the two values mean depends on the kind: the keep goals treat itValue2 as a
// countdown settled at 0 or below, while the make goals match it against Value2.
void GameMonster::OnHurdleUpdate(GameBoard& clGameBoard, endRoomStageHurdle enType, int itValue, int itValue2,
                                 std::span<const int> obParam) {
    const int n = itValue;
    const int t = itValue2;
    for (int i = 0; i < TotalHurdleCount; ++i) {
        srdHurdle& goal = Hurdle[i];
        if (goal.Type != enType) continue;
        // While the board carries this flag star goals stand still; goals of other priorities
        // still take the report.
        if (goal.Priority == P::ROOM_STAGE_HURDLE_PRIORITY_STAR &&
            clGameBoard.IsSetFlag(endBoardFlag::NO_PROC_STAR)) {
            continue;
        }
        const int value1 = goal.Value1;
        const int value2 = goal.Value2;
        int x = 0;
        switch (enType) {
            case H::ROOM_STAGE_HURDLE_SCORE:
            case H::ROOM_STAGE_HURDLE_COMBO_SIMULTANEITY:
                ThresholdCount(clGameBoard, i, n);
                break;
            case H::ROOM_STAGE_HURDLE_BREAK_COOKIES: {
                // At most one advance is counted until the board's flag is cleared. ThresholdCount
                // returns nothing, so the change in Count tells whether it counted; a report below
                // the threshold leaves the flag down and a later one can still count.
                if (clGameBoard.ProcessInformation.CookieBreakCountProc) break;
                const int before = goal.Count;
                ThresholdCount(clGameBoard, i, n);
                if (goal.Count != before) clGameBoard.ProcessInformation.CookieBreakCountProc = true;
                break;
            }
            case H::ROOM_STAGE_HURDLE_ALIVE:
                if (goal.Complete) break;
                if (n >= value1) OnHurdleComplete(clGameBoard, i);
                goal.Count = n;
                events_.ClearConditionChanged();
                break;
            case H::ROOM_STAGE_HURDLE_REMOVE_TARGET_UNIT:
            case H::ROOM_STAGE_HURDLE_REMOVE_TARGET_STONE:
            case H::ROOM_STAGE_HURDLE_REMOVE_TARGET_HOLE:
                // Value1 is the code to look up and x the number left of it, so the goal completes
                // at 0. The report's own two values play no part.
                if (!ReadTarget(obParam, value1, i, x)) break;
                if (x == 0) OnHurdleComplete(clGameBoard, i);
                StoreCount(clGameBoard, i, x);
                break;
            case H::ROOM_STAGE_HURDLE_KEEP_UNIT_UNDER:
            case H::ROOM_STAGE_HURDLE_KEEP_FOG_OBSTACLE_UNDER:
            case H::ROOM_STAGE_HURDLE_KEEP_WEB_OBSTACLE_UNDER:
            case H::ROOM_STAGE_HURDLE_KEEP_ICE_OBSTACLE_UNDER:
                // The limit itself is allowed: with Value1 5, a report of 5 holds and 6 fails.
                // Failure is decided first because the completion at the end of the countdown
                // reads Failed.
                if (n > value1) OnHurdleFailed(clGameBoard, i);
                if (t <= 0 && !goal.Failed && !goal.Complete) OnHurdleComplete(clGameBoard, i);
                StoreCount(clGameBoard, i, n);
                break;
            case H::ROOM_STAGE_HURDLE_MAKE_UNIT_UPPER:
                if (n >= value1) OnHurdleComplete(clGameBoard, i);
                StoreCount(clGameBoard, i, n);
                break;
            case H::ROOM_STAGE_HURDLE_KEEP_TARGET_UNIT_UNDER:
            case H::ROOM_STAGE_HURDLE_KEEP_TARGET_OBSTACLE_UNDER:
                if (!ReadTarget(obParam, value1, i, x)) break;
                // Here Value1 names the code and Value2 is the limit, so a count equal to Value2
                // still holds.
                if (x > value2) OnHurdleFailed(clGameBoard, i);
                if (t <= 0 && !goal.Failed) OnHurdleComplete(clGameBoard, i);
                StoreCount(clGameBoard, i, x);
                break;
            case H::ROOM_STAGE_HURDLE_KEEP_TARGET_UNIT_UPPER:
                if (!ReadTarget(obParam, value1, i, x)) break;
                if (x < value2) OnHurdleFailed(clGameBoard, i);
                if (t <= 0 && !goal.Failed) OnHurdleComplete(clGameBoard, i);
                StoreCount(clGameBoard, i, x);
                break;
            case H::ROOM_STAGE_HURDLE_TARGET_UNIT_TURN:
                if (!ReadTarget(obParam, value1, i, x)) break;
                // Value2 is the last countdown value that still counts. With Value2 3, reaching 0
                // units at t 3 completes the goal, while at t 2 an unfinished goal fails whatever
                // is left; one already complete is kept.
                if (t < value2) {
                    if (!goal.Complete) OnHurdleFailed(clGameBoard, i);
                } else if (x == 0) {
                    OnHurdleComplete(clGameBoard, i);
                }
                StoreCount(clGameBoard, i, x);
                break;
            case H::ROOM_STAGE_HURDLE_QUEST_TURN:
            case H::ROOM_STAGE_HURDLE_QUEST_TIME:
                if (n >= value1 && !goal.Complete) {
                    OnHurdleComplete(clGameBoard, i);
                    RefreshAfterProgress(clGameBoard, i);
                }
                break;
            case H::ROOM_STAGE_HURDLE_MAKE_TARGET_UNIT_UNDER:
                if (!ReadTarget(obParam, value1, i, x)) break;
                if (x <= value2) OnHurdleComplete(clGameBoard, i);
                StoreCount(clGameBoard, i, x);
                break;
            case H::ROOM_STAGE_HURDLE_MAKE_TARGET_UNIT_UPPER:
                if (!ReadTarget(obParam, value1, i, x)) break;
                if (x >= value2) OnHurdleComplete(clGameBoard, i);
                StoreCount(clGameBoard, i, x);
                break;
            case H::ROOM_STAGE_HURDLE_SUM:
                if (!goal.Complete && n >= value1) OnHurdleComplete(clGameBoard, i);
                // The stored sum is capped at the target, so 130 against a Value1 of 100 is kept
                // as 100. The under variant below stores the sum uncapped.
                StoreCount(clGameBoard, i, n > value1 ? value1 : n);
                break;
            case H::ROOM_STAGE_HURDLE_SUM_UNDER:
                if (!goal.Complete && n <= value1) OnHurdleComplete(clGameBoard, i);
                StoreCount(clGameBoard, i, n);
                break;
            case H::ROOM_STAGE_HURDLE_COMBINE_STAR:
            case H::ROOM_STAGE_HURDLE_MAKE_UNIT:
            case H::ROOM_STAGE_HURDLE_MAKE_STAR:
            case H::ROOM_STAGE_HURDLE_MAKE_RED_STAR:
                // A Value2 of 0 or less accepts any second value. With Value1 7 and Value2 2, the
                // report (7, 2) counts and (7, 3) does not.
                if (n == value1 && (value2 <= 0 || value2 == t)) CountOne(clGameBoard, i);
                break;
            case H::ROOM_STAGE_HURDLE_MAKE_HIGH_UNIT:
            case H::ROOM_STAGE_HURDLE_MAKE_HIGH_STAR:
                // Only the first value may exceed its target; a positive Value2 must still match
                // exactly.
                if (n >= value1 && (value2 <= 0 || value2 == t)) CountOne(clGameBoard, i);
                break;
            case H::ROOM_STAGE_HURDLE_COMBINE_STAR_HIGH:
                // The reverse of the high goals above: the first value must match exactly and the
                // second is a minimum.
                if (n == value1 && t >= value2) CountOne(clGameBoard, i);
                break;
            case H::ROOM_STAGE_HURDLE_COMBINE_UPPER:
                CountOne(clGameBoard, i);
                break;
            case H::ROOM_STAGE_HURDLE_COMBO_CONSECUTION: {
                // Value1 is the divisor of the remainder below, so zero must be turned away before
                // it is used.
                if (value1 <= 0) {
                    engine::Log::Warning("GameMonster::OnHurdleUpdate: the combo goal in slot " +
                                         std::to_string(i) + " has the length " + std::to_string(value1) +
                                         "; a length of 0 or less is no goal, left unchanged");
                    break;
                }
                int combo = n;
                // Folds a long combo into 1..Value1 so that each full length counts again. With
                // Value1 3, combos of 3, 6 and 9 each count once, while 4 folds to 1 and 5 to 2.
                if (combo > value1) {
                    combo %= value1;
                    if (combo == 0) combo = value1;
                }
                if (combo == value1) CountOne(clGameBoard, i);
                break;
            }
            case H::ROOM_STAGE_HURDLE_KEEP_SUM_UPPER:
            case H::ROOM_STAGE_HURDLE_KEEP_SUM_UNDER: {
                const bool broken = enType == H::ROOM_STAGE_HURDLE_KEEP_SUM_UPPER ? n < value1 : n > value1;
                if (broken) OnHurdleFailed(clGameBoard, i);
                if (!goal.Failed) {
                    if (t <= 0) OnHurdleComplete(clGameBoard, i);
                    // A sum goal need not wait for the countdown: once no more than one main goal
                    // remains, an unbroken one is completed so that it does not hold up the stage
                    // clear.
                    if (GetRemainingHurdleCountOf(P::ROOM_STAGE_HURDLE_PRIORITY_MAIN) <= 1) {
                        OnHurdleComplete(clGameBoard, i);
                    }
                }
                StoreCount(clGameBoard, i, n);
                break;
            }
            case H::ROOM_STAGE_HURDLE_NONE:
            case H::ROOM_STAGE_HURDLE_TUTORIAL:
            case H::ROOM_STAGE_HURDLE_REMOVE_ALL_MUD:
                break;
            default:
                // The other removal goals report what is left and finish at 0. Count is written
                // before completion here, so OnHurdleComplete runs with the new value already in
                // the slot. Kinds that are not removals are ignored.
                if (IsRemoveKind(enType)) {
                    goal.Count = n;
                    if (goal.Count == 0) OnHurdleComplete(clGameBoard, i);
                    RefreshAfterProgress(clGameBoard, i);
                }
                break;
        }
    }
}

}  // namespace game
