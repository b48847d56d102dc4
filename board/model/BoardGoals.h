#pragma once
// BoardGoals is the goal and disturb half of what the board needs: its goal reports and the
// decisions, disturb slots and printed values it reads back. In play it is the seat's own
// monster (MonsterGoals, installed by GameSeat::SetMonster); a board without a monster keeps a
// do-nothing one, and tests may install a recording or a stand-in one.
// Not owned by the board; it must outlive the board (or be replaced before it dies).
// Use: board.SetGoals(&goals); board.Goals().IsStageClear(false);

#include <span>

#include "board/model/BoardEnums.h"
#include "board/model/BoardReportTypes.h"

namespace game {

struct BoardDisturbSlot;
class cldPlayHistoryHurdleElement;
class cldPlayHistoryDisturbElement;
class GameBoard;

class BoardGoals {
  public:
    virtual ~BoardGoals() = default;

    // Goal reports and decisions.
    virtual void OnHurdleUpdate(endRoomStageHurdle /*kind*/, int /*value1*/, int /*value2*/) {}
    // A census report with the per-code counts of the target kinds; without a monster it is an
    // ordinary report.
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

    // Disturbs.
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

    // The printed turn and score after they changed; the monster passes them to the display.
    virtual void OnTurnUpdate(int /*printedTurn*/) {}
    virtual void OnScoreUpdate(int /*printedScore*/, int /*score*/) {}
};

}  // namespace game
