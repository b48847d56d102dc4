// MonsterGoals: the board's goal, disturb and printed-value calls on the seat's monster.
#include "board/seat/MonsterGoals.h"

#include "board/monster/GameMonster.h"
#include "board/rules/GameBoard.h"

namespace game {

namespace {
using P = endRoomStageHurdlePriority;
// The board's interface carries priorities as plain ints; the cast does no range check, so callers
// must pass a valid enum code.
P PriorityOf(int priority) {
    return static_cast<P>(priority);
}
}  // namespace

// The monster's call takes the board first, so the stored board_ is added here; the goal report
// itself passes through unchanged.
void MonsterGoals::OnHurdleUpdate(endRoomStageHurdle kind, int value1, int value2) {
    monster_.OnHurdleUpdate(board_, kind, value1, value2);
}

void MonsterGoals::OnHurdleUpdateWithCounts(endRoomStageHurdle kind, int value1, int value2,
                                            std::span<const int> counts) {
    // Same monster method as the plain report, chosen by the extra counts argument. The span only
    // views the caller's data.
    monster_.OnHurdleUpdate(board_, kind, value1, value2, counts);
}

void MonsterGoals::OnDisturbActivationUpdate(int disturbKind, int count) {
    monster_.OnDisturbActivationUpdate(static_cast<endRoomStageDisturb>(disturbKind), count);
}

void MonsterGoals::ResetDecidedHurdles(endRoomStageHurdle kind) {
    monster_.ResetDecidedHurdles(kind);
}

void MonsterGoals::ResetDecidedHurdlesBasedOnRegeneratedUnit(endBoardUnitType unit) {
    monster_.ResetDecidedHurdlesBasedOnRegeneratedUnit(unit);
}

int MonsterGoals::StageIndex() const {
    return monster_.StageIndex;
}

bool MonsterGoals::IsStageClear(bool blWithStar) const {
    return monster_.IsStageClear(blWithStar);
}

int MonsterGoals::GetFailedHurdleIndexOf(int priority) const {
    return monster_.GetFailedHurdleIndexOf(PriorityOf(priority));
}

int MonsterGoals::GetHurdleCountOf(int priority) const {
    return monster_.GetHurdleCountOf(PriorityOf(priority));
}

int MonsterGoals::GetFailedHurdleCountOf(int priority) const {
    return monster_.GetFailedHurdleCountOf(PriorityOf(priority));
}

int MonsterGoals::GetTotalHurdleCount() const {
    return monster_.TotalHurdleCount;
}

int MonsterGoals::GetHurdlePriorityType(int slot) const {
    // Code turns the monster's enum back into the int the board's interface uses, the reverse of
    // PriorityOf.
    return Code(monster_.GetHurdlePriorityType(slot));
}

bool MonsterGoals::IsFailedHurdle(int slot) const {
    return monster_.IsFailedHurdle(slot);
}

// The slot is passed on unchecked here, unlike in the progress methods below, which index the
// monster's arrays themselves.
void MonsterGoals::ChangeMainHurdle(int slot, endRoomStageHurdle kind, int value1, int value2, int count) {
    monster_.ChangeMainHurdle(slot, kind, value1, value2, count);
}

void MonsterGoals::UpdateMainHurdle() {
    monster_.UpdateMainHurdle();
}

// Copies one goal's progress out for a snapshot. A slot outside 0 to MAX_COUNT_HURDLE - 1 returns
// false and leaves out untouched; SetHurdleProgress must write back the same fields, so a new
// progress field belongs in both.
bool MonsterGoals::GetHurdleProgress(int slot, cldPlayHistoryHurdleElement& out) const {
    if (slot < 0 || slot >= DEFINE_MONSTER::MAX_COUNT_HURDLE) return false;
    const srdHurdle& goal = monster_.Hurdle[slot];
    out.Turn = goal.Turn;
    out.Count = goal.Count;
    out.TotalCount = goal.TotalCount;
    out.Complete = goal.Complete;
    out.Failed = goal.Failed;
    // A goal without RawInfo is stored as 0 remaining; the restore skips that value when RawInfo
    // is still null.
    out.RawInfoRemain = goal.RawInfo ? goal.RawInfo->Remain : 0;
    return true;
}

// Restores what GetHurdleProgress saved; a slot out of range is ignored. Only progress is written,
// so the goal's kind and target values stay as they are.
void MonsterGoals::SetHurdleProgress(int slot, const cldPlayHistoryHurdleElement& progress) {
    if (slot < 0 || slot >= DEFINE_MONSTER::MAX_COUNT_HURDLE) return;
    srdHurdle& goal = monster_.Hurdle[slot];
    goal.Turn = progress.Turn;
    goal.Count = progress.Count;
    goal.TotalCount = progress.TotalCount;
    goal.Complete = progress.Complete;
    goal.Failed = progress.Failed;
    // Remain is written through the pointer, into the object the goal refers to, so anything else
    // sharing that object sees the restored value too.
    if (goal.RawInfo) goal.RawInfo->Remain = progress.RawInfoRemain;
}

// The disturb counterpart of GetHurdleProgress. Frequency is not part of the snapshot, so a change
// made through SetDisturbFrequencyAndGauge is undone for the gauge but not for the frequency.
bool MonsterGoals::GetDisturbProgress(int slot, cldPlayHistoryDisturbElement& out) const {
    if (slot < 0 || slot >= DEFINE_MONSTER::MAX_COUNT_DISTURB) return false;
    const srdDisturb& disturb = monster_.Disturb[slot];
    out.Active = disturb.Active;
    out.Gauge = disturb.Gauge;
    out.InstanceParamX = disturb.InstanceParamX;
    out.InstanceParamY = disturb.InstanceParamY;
    return true;
}

void MonsterGoals::SetDisturbProgress(int slot, const cldPlayHistoryDisturbElement& progress) {
    if (slot < 0 || slot >= DEFINE_MONSTER::MAX_COUNT_DISTURB) return;
    srdDisturb& disturb = monster_.Disturb[slot];
    disturb.Active = progress.Active;
    disturb.Gauge = progress.Gauge;
    disturb.InstanceParamX = progress.InstanceParamX;
    disturb.InstanceParamY = progress.InstanceParamY;
}

// Uses the board handed in by the caller, not the stored board_.
bool MonsterGoals::OnDisturbUpdate(GameBoard& board) {
    return monster_.OnDisturbUpdate(board);
}

bool MonsterGoals::GetDisturbInformation(int kind, BoardDisturbSlot& out) const {
    const auto slot = monster_.GetDisturbInformation(static_cast<endRoomStageDisturb>(kind));
    // An empty result means the monster has no slot to report; out then keeps its old content, so
    // callers must test the return value first.
    if (!slot) return false;
    out.Index = slot->Index;
    out.Active = slot->Active;
    return true;
}

// Same copy as GetDisturbInformation, but it asks the monster to register the disturb, so this one
// is not const.
bool MonsterGoals::RegisterOnceDisturb(int kind, BoardDisturbSlot& out) {
    const auto slot = monster_.RegisterOnceDisturb(static_cast<endRoomStageDisturb>(kind));
    if (!slot) return false;
    out.Index = slot->Index;
    out.Active = slot->Active;
    return true;
}

void MonsterGoals::SetDisturbFrequencyAndGauge(int slot, int frequency, int gauge) {
    // The range check is needed because the next lines index the monster's array directly.
    if (slot < 0 || slot >= DEFINE_MONSTER::MAX_COUNT_DISTURB) return;
    monster_.Disturb[slot].Frequency = frequency;
    monster_.Disturb[slot].Gauge = gauge;
}

int MonsterGoals::GetTotalDisturbCount(bool blOnlyCountDisturbsHavingGauge) const {
    return monster_.GetTotalDisturbCount(blOnlyCountDisturbsHavingGauge);
}

void MonsterGoals::MakeAllDisturbGaugesSlower(int gaugeCount) {
    monster_.MakeAllDisturbGaugesSlower(gaugeCount);
}

void MonsterGoals::OnTurnUpdate(int printedTurn) {
    monster_.OnTurnUpdate(board_, printedTurn);
}

// The printed score is dropped on purpose of the signature: the monster gets the actual score,
// whereas OnTurnUpdate passes the printed turn.
void MonsterGoals::OnScoreUpdate(int, int score) {
    monster_.OnScoreUpdate(board_, score);
}

}  // namespace game
