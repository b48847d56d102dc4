// SeatServices: the board's goal, disturb and combo hooks routed inside the seat.
#include "board/seat/SeatServices.h"

#include "board/monster/GameMonster.h"
#include "board/rules/GameBoard.h"

namespace game {

namespace {
using P = endRoomStageHurdlePriority;
P PriorityOf(int priority) {
    return static_cast<P>(priority);
}
}  // namespace

void SeatServices::Attach(GameBoard* board, GameMonster* monster) {
    board_ = board;
    monster_ = monster;
    boardConnections_.Clear();
    monsterConnections_.Clear();
    if (board) Listen(board->Events(), boardConnections_);
    if (monster) Listen(monster->Events(), monsterConnections_);
}

void SeatServices::ListenTo(GameBoard& board) {
    boardConnections_.Clear();
    Listen(board.Events(), boardConnections_);
}

void SeatServices::ListenTo(GameMonster& monster) {
    monsterConnections_.Clear();
    Listen(monster.Events(), monsterConnections_);
}

void SeatServices::OnHurdleUpdate(endRoomStageHurdle kind, int value1, int value2) {
    if (board_ && monster_) monster_->OnHurdleUpdate(*board_, kind, value1, value2);
}

void SeatServices::OnHurdleUpdateWithCounts(endRoomStageHurdle kind, int value1, int value2,
                                            std::span<const int> counts) {
    if (board_ && monster_) monster_->OnHurdleUpdate(*board_, kind, value1, value2, counts);
}

void SeatServices::OnDisturbActivationUpdate(int disturbKind, int count) {
    if (monster_) monster_->OnDisturbActivationUpdate(static_cast<endRoomStageDisturb>(disturbKind), count);
}

void SeatServices::ResetDecidedHurdles(endRoomStageHurdle kind) {
    if (monster_) monster_->ResetDecidedHurdles(kind);
}

void SeatServices::ResetDecidedHurdlesBasedOnRegeneratedUnit(endBoardUnitType unit) {
    if (monster_) monster_->ResetDecidedHurdlesBasedOnRegeneratedUnit(unit);
}

int SeatServices::StageIndex() const {
    return monster_ ? monster_->StageIndex : 0;
}

void SeatServices::CalculateCombine(Point cell) {
    if (board_) board_->CalculateCombine(cell.X, cell.Y);
}

int SeatServices::TurnBonusCloud(endBoardUnitType unit) const {
    return GameBoard::TurnBonusCloudOf(unit);
}

void SeatServices::ProcessTurnBonus(Point cell) {
    if (board_) board_->ProcessTurnBonus(cell.X, cell.Y);
}

bool SeatServices::IsStageClear(bool blWithStar) const {
    return monster_ && monster_->IsStageClear(blWithStar);
}

int SeatServices::GetFailedHurdleIndexOf(int priority) const {
    return monster_ ? monster_->GetFailedHurdleIndexOf(PriorityOf(priority)) : -1;
}

int SeatServices::GetHurdleCountOf(int priority) const {
    return monster_ ? monster_->GetHurdleCountOf(PriorityOf(priority)) : 0;
}

int SeatServices::GetFailedHurdleCountOf(int priority) const {
    return monster_ ? monster_->GetFailedHurdleCountOf(PriorityOf(priority)) : 0;
}

int SeatServices::GetTotalHurdleCount() const {
    return monster_ ? monster_->TotalHurdleCount : 0;
}

int SeatServices::GetHurdlePriorityType(int slot) const {
    return monster_ ? Code(monster_->GetHurdlePriorityType(slot)) : -1;
}

bool SeatServices::IsFailedHurdle(int slot) const {
    return monster_ && monster_->IsFailedHurdle(slot);
}

void SeatServices::ChangeMainHurdle(int slot, endRoomStageHurdle kind, int value1, int value2, int count) {
    if (monster_) monster_->ChangeMainHurdle(slot, kind, value1, value2, count);
}

void SeatServices::UpdateMainHurdle() {
    if (monster_) monster_->UpdateMainHurdle();
}

bool SeatServices::GetHurdleProgress(int slot, cldPlayHistoryHurdleElement& out) const {
    if (!monster_ || slot < 0 || slot >= DEFINE_MONSTER::MAX_COUNT_HURDLE) return false;
    const srdHurdle& goal = monster_->Hurdle[slot];
    out.Turn = goal.Turn;
    out.Count = goal.Count;
    out.TotalCount = goal.TotalCount;
    out.Complete = goal.Complete;
    out.Failed = goal.Failed;
    out.RawInfoRemain = goal.RawInfo ? goal.RawInfo->Remain : 0;
    return true;
}

void SeatServices::SetHurdleProgress(int slot, const cldPlayHistoryHurdleElement& progress) {
    if (!monster_ || slot < 0 || slot >= DEFINE_MONSTER::MAX_COUNT_HURDLE) return;
    srdHurdle& goal = monster_->Hurdle[slot];
    goal.Turn = progress.Turn;
    goal.Count = progress.Count;
    goal.TotalCount = progress.TotalCount;
    goal.Complete = progress.Complete;
    goal.Failed = progress.Failed;
    if (goal.RawInfo) goal.RawInfo->Remain = progress.RawInfoRemain;
}

bool SeatServices::GetDisturbProgress(int slot, cldPlayHistoryDisturbElement& out) const {
    if (!monster_ || slot < 0 || slot >= DEFINE_MONSTER::MAX_COUNT_DISTURB) return false;
    const srdDisturb& disturb = monster_->Disturb[slot];
    out.Active = disturb.Active;
    out.Gauge = disturb.Gauge;
    out.InstanceParamX = disturb.InstanceParamX;
    out.InstanceParamY = disturb.InstanceParamY;
    return true;
}

void SeatServices::SetDisturbProgress(int slot, const cldPlayHistoryDisturbElement& progress) {
    if (!monster_ || slot < 0 || slot >= DEFINE_MONSTER::MAX_COUNT_DISTURB) return;
    srdDisturb& disturb = monster_->Disturb[slot];
    disturb.Active = progress.Active;
    disturb.Gauge = progress.Gauge;
    disturb.InstanceParamX = progress.InstanceParamX;
    disturb.InstanceParamY = progress.InstanceParamY;
}

bool SeatServices::OnDisturbUpdate(GameBoard& board) {
    return monster_ && monster_->OnDisturbUpdate(board);
}

bool SeatServices::GetDisturbInformation(int kind, BoardDisturbSlot& out) const {
    if (!monster_) return false;
    const auto slot = monster_->GetDisturbInformation(static_cast<endRoomStageDisturb>(kind));
    if (!slot) return false;
    out.Index = slot->Index;
    out.Active = slot->Active;
    return true;
}

bool SeatServices::RegisterOnceDisturb(int kind, BoardDisturbSlot& out) {
    if (!monster_) return false;
    const auto slot = monster_->RegisterOnceDisturb(static_cast<endRoomStageDisturb>(kind));
    if (!slot) return false;
    out.Index = slot->Index;
    out.Active = slot->Active;
    return true;
}

void SeatServices::SetDisturbFrequencyAndGauge(int slot, int frequency, int gauge) {
    if (!monster_ || slot < 0 || slot >= DEFINE_MONSTER::MAX_COUNT_DISTURB) return;
    monster_->Disturb[slot].Frequency = frequency;
    monster_->Disturb[slot].Gauge = gauge;
}

int SeatServices::GetTotalDisturbCount(bool blOnlyCountDisturbsHavingGauge) const {
    return monster_ ? monster_->GetTotalDisturbCount(blOnlyCountDisturbsHavingGauge) : 0;
}

void SeatServices::MakeAllDisturbGaugesSlower(int gaugeCount) {
    if (monster_) monster_->MakeAllDisturbGaugesSlower(gaugeCount);
}

void SeatServices::OnTurnUpdate(int printedTurn) {
    if (monster_ && board_) monster_->OnTurnUpdate(*board_, printedTurn);
}

void SeatServices::OnScoreUpdate(int, int score) {
    if (monster_ && board_) monster_->OnScoreUpdate(*board_, score);
}

}  // namespace game
