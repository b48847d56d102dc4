#pragma once
// BoardServices is what the board and the stage's monster ask of their neighbours: the seat's
// goals and disturbs (the monster, through SeatServices), the bought boosters and item strengths
// of the player state, the room's and menus' state, the tutorial overlay's answers and the
// texts. Everything they only tell goes through their events (BoardEvents) instead. Every call
// has a neutral default so a headless board runs without any of them; the room scene installs
// an implementation that answers from the real owners, tests install a small one.
// The board does not own it; it must outlive the board (or be replaced before it dies).
// Use: board.SetServices(&myServices);

#include <span>
#include <string>
#include <string_view>

#include "board/model/BoardEnums.h"
#include "board/model/BoardReportTypes.h"
#include "board/model/Point.h"

namespace engine {
class Component;
}  // namespace engine

namespace game {

struct BoardDisturbSlot;
class cldPlayHistoryHurdleElement;
class cldPlayHistoryDisturbElement;
class GameBoard;

class BoardServices {
  public:
    virtual ~BoardServices() = default;

    // ---- The seat's monster: goal reports and decisions, disturbs, the printed values ----
    virtual void OnHurdleUpdate(endRoomStageHurdle /*kind*/, int /*value1*/, int /*value2*/) {}
    // A census report with the per-code counts of the target kinds; without a monster link it is
    // an ordinary report.
    virtual void OnHurdleUpdateWithCounts(endRoomStageHurdle kind, int value1, int value2,
                                          std::span<const int> /*counts*/) {
        OnHurdleUpdate(kind, value1, value2);
    }
    virtual void ResetDecidedHurdles(endRoomStageHurdle /*kind*/) {}
    virtual void ResetDecidedHurdlesBasedOnRegeneratedUnit(endBoardUnitType /*unit*/) {}
    [[nodiscard]] virtual int StageIndex() const { return 0; }
    [[nodiscard]] virtual bool IsStageClear(bool /*blWithStar*/) const { return false; }
    [[nodiscard]] virtual int GetFailedHurdleIndexOf(int /*priority*/) const { return -1; }
    [[nodiscard]] virtual int GetHurdleCountOf(int /*priority*/) const { return 0; }
    [[nodiscard]] virtual int GetFailedHurdleCountOf(int /*priority*/) const { return 0; }
    [[nodiscard]] virtual int GetTotalHurdleCount() const { return 0; }
    [[nodiscard]] virtual int GetHurdlePriorityType(int /*slot*/) const { return -1; }
    [[nodiscard]] virtual bool IsFailedHurdle(int /*slot*/) const { return false; }
    virtual void ChangeMainHurdle(int /*slot*/, endRoomStageHurdle /*kind*/, int /*value1*/, int /*value2*/,
                                  int /*count*/) {}
    virtual void UpdateMainHurdle() {}
    // Goal and disturb progress for the undo snapshot; false when the slot does not exist.
    virtual bool GetHurdleProgress(int /*slot*/, cldPlayHistoryHurdleElement& /*out*/) const { return false; }
    virtual void SetHurdleProgress(int /*slot*/, const cldPlayHistoryHurdleElement& /*progress*/) {}
    virtual bool GetDisturbProgress(int /*slot*/, cldPlayHistoryDisturbElement& /*out*/) const {
        return false;
    }
    virtual void SetDisturbProgress(int /*slot*/, const cldPlayHistoryDisturbElement& /*progress*/) {}
    // The disturb pass of one turn; true when it changed element values.
    virtual bool OnDisturbUpdate(GameBoard& /*board*/) { return false; }
    // How many obstacles of a disturb kind stand on the board (switches disturb slots).
    virtual void OnDisturbActivationUpdate(int /*disturbKind*/, int /*count*/) {}
    [[nodiscard]] virtual bool GetDisturbInformation(int /*kind*/, BoardDisturbSlot& /*out*/) const {
        return false;
    }
    virtual bool RegisterOnceDisturb(int /*kind*/, BoardDisturbSlot& /*out*/) { return false; }
    virtual void SetDisturbFrequencyAndGauge(int /*slot*/, int /*frequency*/, int /*gauge*/) {}
    [[nodiscard]] virtual int GetTotalDisturbCount(bool /*blOnlyCountDisturbsHavingGauge*/) const {
        return 0;
    }
    virtual void MakeAllDisturbGaugesSlower(int /*gaugeCount*/) {}
    virtual void OnTurnUpdate(int /*printedTurn*/) {}
    virtual void OnScoreUpdate(int /*printedScore*/, int /*score*/) {}

    // ---- The board's combo rules, reached from the move engine and the cell elements ----
    // The combo bookkeeping of one merge at a cell (simultaneous count, bonus position, goals).
    virtual void CalculateCombine(Point /*cell*/) {}
    // Bonus turns a merge into `unit` brings (the turn-bonus cloud table); 0 for none.
    [[nodiscard]] virtual int TurnBonusCloud(endBoardUnitType /*unit*/) const { return 0; }
    // The turn bonus of a merge or break at a cell.
    virtual void ProcessTurnBonus(Point /*cell*/) {}

    // ---- The player state ----
    [[nodiscard]] virtual bool IsUsedPreItem(BoardPreItem /*item*/) const { return false; }
    [[nodiscard]] virtual int GetPreItemParamInt(BoardPreItem /*item*/) const { return 0; }
    [[nodiscard]] virtual int GetItemParamInt(int /*item*/) const { return 0; }
    [[nodiscard]] virtual float GetBallAbility(int /*ballType*/) const { return 0.0f; }
    [[nodiscard]] virtual int TutorialPhaseIndex() const { return 0; }
    // The component the revert and continue routines run on (the player state's object); none
    // drops them with a log line.
    [[nodiscard]] virtual engine::Component* RoutineHost() const { return nullptr; }

    // ---- The room, its menus and display, the tutorial overlay ----
    [[nodiscard]] virtual bool IsRoomScenePresent() const { return false; }
    [[nodiscard]] virtual bool IsResultScreenOpen() const { return false; }
    // The highest open menu or the stage start screen stops the clock of a time stage.
    [[nodiscard]] virtual bool IsClockHeldByMenu() const { return false; }
    [[nodiscard]] virtual bool HasDisplay() const { return false; }
    [[nodiscard]] virtual bool IsGraphicQualityHigh() const { return false; }
    // The turn counter; false when the room has no turn label.
    virtual bool ShowTurnCounter(const std::string& /*text*/, int /*letterSpacing*/) { return false; }
    [[nodiscard]] virtual bool IsPlayingTurnGuideMessageEffect(int /*turnsLeft*/) const { return false; }
    [[nodiscard]] virtual bool IsTutorialOpen() const { return false; }
    // Moves the tutorial overlay on; false when it has no further step.
    virtual bool TutorialNext(int /*stageIndex*/, int /*turn*/) { return false; }

    // ---- Texts ----
    // The language text of a key ("Text_Turn"); empty without a table.
    [[nodiscard]] virtual std::string GetText(std::string_view /*key*/) const { return {}; }
    // The goal text of the stage manager for one goal.
    [[nodiscard]] virtual std::string GetHurdleContentText(int /*priority*/, int /*kind*/, int /*count*/,
                                                           int /*totalCount*/, int /*value1*/, int /*value2*/,
                                                           int /*valueNow1*/, int /*valueNow2*/,
                                                           bool /*lobbyDesc*/, bool /*complete*/,
                                                           bool /*attachProgress*/) const {
        return {};
    }
};

}  // namespace game
