#pragma once
// BoardServices is what the board and the stage's monster ask of their neighbours: the board's
// own combo rules as the move engine and cell elements reach them (through SeatServices), the
// bought boosters and item strengths of the player state, the room's and menus' state, the
// tutorial overlay's answers and the texts. Everything they only tell goes through their events
// (BoardEvents), and the goal half is the seat's monster (BoardGoals). Every call has a neutral
// default so a headless board runs without any of them; the room scene installs an
// implementation that answers from the real owners, tests install a small one.
// The board does not own it; it must outlive the board (or be replaced before it dies).
// Use: board.SetServices(&myServices);

#include <string>
#include <string_view>

#include "board/model/BoardEnums.h"
#include "board/model/BoardReportTypes.h"
#include "board/model/Point.h"

namespace engine {
class Component;
}  // namespace engine

namespace game {

class BoardServices {
  public:
    virtual ~BoardServices() = default;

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
