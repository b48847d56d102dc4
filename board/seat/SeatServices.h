#pragma once
// SeatServices is the part of the board's services that stays inside the seat: it routes the
// board's goal reports, goal queries and disturb calls to the seat's monster, and the merge and
// turn-bonus hooks of the move engine and cell elements back to the board's combo rules. The
// room's services (and test doubles) derive from it and add the display, effects and sounds.
// Neither the board nor the monster is owned; Attach them before play and detach before they die.
// Use: class RoomServices : public SeatServices { ... }; services.Attach(&board, &monster);

#include "board/seat/BoardServices.h"

namespace game {

class GameBoard;
class GameMonster;

class SeatServices : public BoardServices {
  public:
    void Attach(GameBoard* board, GameMonster* monster) {
        board_ = board;
        monster_ = monster;
    }
    [[nodiscard]] GameBoard* AttachedBoard() const { return board_; }
    [[nodiscard]] GameMonster* AttachedMonster() const { return monster_; }

    void OnHurdleUpdate(endRoomStageHurdle kind, int value1, int value2) override;
    void OnHurdleUpdateWithCounts(endRoomStageHurdle kind, int value1, int value2,
                                  std::span<const int> counts) override;
    void OnDisturbActivationUpdate(int disturbKind, int count) override;
    void ResetDecidedHurdles(endRoomStageHurdle kind) override;
    void ResetDecidedHurdlesBasedOnRegeneratedUnit(endBoardUnitType unit) override;
    [[nodiscard]] int StageIndex() const override;

    void CalculateCombine(Point cell) override;
    [[nodiscard]] int TurnBonusCloud(endBoardUnitType unit) const override;
    void ProcessTurnBonus(Point cell) override;

    [[nodiscard]] bool IsStageClear(bool blWithStar) const override;
    [[nodiscard]] int GetFailedHurdleIndexOf(int priority) const override;
    [[nodiscard]] int GetHurdleCountOf(int priority) const override;
    [[nodiscard]] int GetFailedHurdleCountOf(int priority) const override;
    [[nodiscard]] int GetTotalHurdleCount() const override;
    [[nodiscard]] int GetHurdlePriorityType(int slot) const override;
    [[nodiscard]] bool IsFailedHurdle(int slot) const override;
    void ChangeMainHurdle(int slot, endRoomStageHurdle kind, int value1, int value2, int count) override;
    void UpdateMainHurdle() override;
    bool GetHurdleProgress(int slot, cldPlayHistoryHurdleElement& out) const override;
    void SetHurdleProgress(int slot, const cldPlayHistoryHurdleElement& progress) override;
    bool GetDisturbProgress(int slot, cldPlayHistoryDisturbElement& out) const override;
    void SetDisturbProgress(int slot, const cldPlayHistoryDisturbElement& progress) override;
    bool OnDisturbUpdate(GameBoard& board) override;
    [[nodiscard]] bool GetDisturbInformation(int kind, BoardDisturbSlot& out) const override;
    bool RegisterOnceDisturb(int kind, BoardDisturbSlot& out) override;
    void SetDisturbFrequencyAndGauge(int slot, int frequency, int gauge) override;
    [[nodiscard]] int GetTotalDisturbCount(bool blOnlyCountDisturbsHavingGauge) const override;
    void MakeAllDisturbGaugesSlower(int gaugeCount) override;
    void OnTurnUpdate(int printedTurn) override;
    void OnScoreUpdate(int printedScore, int score) override;

  private:
    GameBoard* board_ = nullptr;
    GameMonster* monster_ = nullptr;
};

}  // namespace game
