#pragma once
// MonsterGoals is the seat's monster as its board's goals: each goal report, decision, disturb
// and printed value goes straight to the one GameMonster, with the board it concerns. GameSeat
// makes it when it is given its monster; a board without a seat may install one itself.
// Neither the board nor the monster is owned; both must outlive it.
// Use: MonsterGoals goals(board, monster); board.SetGoals(&goals);

#include "board/model/BoardGoals.h"

namespace game {

class GameMonster;

class MonsterGoals : public BoardGoals {
  public:
    MonsterGoals(GameBoard& board, GameMonster& monster) : board_(board), monster_(monster) {}

    [[nodiscard]] GameMonster& Monster() const { return monster_; }

    void OnHurdleUpdate(endRoomStageHurdle kind, int value1, int value2) override;
    void OnHurdleUpdateWithCounts(endRoomStageHurdle kind, int value1, int value2,
                                  std::span<const int> counts) override;
    void ResetDecidedHurdles(endRoomStageHurdle kind) override;
    void ResetDecidedHurdlesBasedOnRegeneratedUnit(endBoardUnitType unit) override;
    [[nodiscard]] int StageIndex() const override;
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
    void OnDisturbActivationUpdate(int disturbKind, int count) override;
    [[nodiscard]] bool GetDisturbInformation(int kind, BoardDisturbSlot& out) const override;
    bool RegisterOnceDisturb(int kind, BoardDisturbSlot& out) override;
    void SetDisturbFrequencyAndGauge(int slot, int frequency, int gauge) override;
    [[nodiscard]] int GetTotalDisturbCount(bool blOnlyCountDisturbsHavingGauge) const override;
    void MakeAllDisturbGaugesSlower(int gaugeCount) override;
    void OnTurnUpdate(int printedTurn) override;
    void OnScoreUpdate(int printedScore, int score) override;

  private:
    GameBoard& board_;
    GameMonster& monster_;
};

}  // namespace game
