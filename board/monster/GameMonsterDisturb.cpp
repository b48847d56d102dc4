// GameMonster: the disturb pass of a turn, the census switching of slots and the slot queries.
#include <string>

#include "board/monster/GameMonster.h"
#include "board/rules/GameBoard.h"
#include "engine/log/Log.h"

namespace game {

namespace {
using D = endRoomStageDisturb;
using H = endRoomStageHurdle;

// OnDisturbUpdate hands an active slot of these two kinds to the board on each pass, whether or
// not its gauge is full.
bool IsTsunami(D kind) {
    return kind == D::ROOM_STAGE_DISTURB_TSUNAMI_LOW || kind == D::ROOM_STAGE_DISTURB_TSUNAMI_HIGH;
}
}  // namespace

// Walks the slots in order, raises their gauges and lets the board act on those that are due. With
// Frequency 3 and Gauge 0 a slot is skipped on two passes, fires on the third and starts again at
// 0; with Frequency 0 it fires on every pass.
bool GameMonster::OnDisturbUpdate(GameBoard& clGameBoard) {
    for (srdDisturb& slot : Disturb) {
        const D kind = slot.Type;
        if (kind == D::ROOM_STAGE_DISTURB_NONE || !slot.Active) continue;
        const bool landAction = kind == D::ROOM_STAGE_DISTURB_LAND_MULTIPLE_ACTION ||
                                kind == D::ROOM_STAGE_DISTURB_LAND_DIVIDE_ACTION;
        // Land actions take no step here; IncreaseDisturbGauge can raise theirs. A combined turn
        // adds nothing, yet a slot that is already full still fires.
        if (!landAction && !clGameBoard.ProcessInformation.CombinedTurn) slot.Gauge = slot.Gauge + 1;
        if (!IsTsunami(kind) && slot.Gauge < slot.Frequency) continue;
        // The figure attacks only for a full gauge, so the passes a tsunami makes in between show
        // no attack.
        if (slot.Gauge >= slot.Frequency) OnFigureAttack();
        clGameBoard.ProcessDisturb(slot);
        if (slot.Gauge >= slot.Frequency) slot.Gauge = 0;
        // Setting the type back to none frees the slot, so that RegisterOnceDisturb can take it
        // again.
        if (slot.OnlyOnce) {
            slot.Type = D::ROOM_STAGE_DISTURB_NONE;
            slot.Active = false;
            slot.OnlyOnce = false;
        }
    }
    events_.ObstacleChanged();
    return false;
}

void GameMonster::SetDisturbActive(srdDisturb& slot, bool active, bool& logged) {
    slot.Active = active;
    // A switched slot starts from 0 and has to fill its whole Frequency before it fires.
    slot.Gauge = 0;
    engine::Log::Info("[안내] 방해물 상태 변경 (Index " + std::to_string(slot.Index) + ", Type " +
                      std::string(MemberName(slot.Type.Value())) + ", Active " + (active ? "True" : "False") +
                      ")");
    logged = true;
}

// Ghost kinds work the other way round from the rest: they switch on at a count of 0 and off above
// it. The other kinds are only ever switched off here, at a count of 0.
void GameMonster::OnDisturbActivationUpdate(endRoomStageDisturb enKind, int itCount) {
    bool logged = false;
    for (srdDisturb& slot : Disturb) {
        if (slot.Type != enKind || enKind == D::ROOM_STAGE_DISTURB_NONE) continue;
        switch (enKind) {
            case D::ROOM_STAGE_DISTURB_GHOST_FOG:
            case D::ROOM_STAGE_DISTURB_GHOST_WEB:
            case D::ROOM_STAGE_DISTURB_GHOST_ICE:
                if (itCount <= 0 && !slot.Active) SetDisturbActive(slot, true, logged);
                if (itCount > 0 && slot.Active) {
                    // The gauge may stay as it is, because switching the slot on again sets it to
                    // 0.
                    slot.Active = false;
                    engine::Log::Info("[안내] 방해물 상태 변경 (Index " + std::to_string(slot.Index) +
                                      ", Type " + std::string(MemberName(enKind)) + ", Active False)");
                    logged = true;
                }
                continue;
            default:
                break;
        }
        std::vector<H> tied;
        switch (enKind) {
            case D::ROOM_STAGE_DISTURB_FOG_LOW:
            case D::ROOM_STAGE_DISTURB_FOG_HIGH:
                tied = {H::ROOM_STAGE_HURDLE_REMOVE_ALL_FOG};
                break;
            case D::ROOM_STAGE_DISTURB_WEB:
                tied = {H::ROOM_STAGE_HURDLE_REMOVE_ALL_WEB, H::ROOM_STAGE_HURDLE_REMOVE_ALL_WEB_NORMAL};
                break;
            case D::ROOM_STAGE_DISTURB_WEB_POISON:
                tied = {H::ROOM_STAGE_HURDLE_REMOVE_ALL_WEB, H::ROOM_STAGE_HURDLE_REMOVE_ALL_WEB_POISON};
                break;
            case D::ROOM_STAGE_DISTURB_ICE_LOW:
            case D::ROOM_STAGE_DISTURB_ICE_HIGH:
                tied = {H::ROOM_STAGE_HURDLE_REMOVE_ALL_ICE};
                break;
            case D::ROOM_STAGE_DISTURB_STONE:
            case D::ROOM_STAGE_DISTURB_STONE_2:
            case D::ROOM_STAGE_DISTURB_STONE_4:
                tied = {H::ROOM_STAGE_HURDLE_REMOVE_ALL_STONE};
                break;
            case D::ROOM_STAGE_DISTURB_BLACK_UNIT:
            case D::ROOM_STAGE_DISTURB_BLACK_HELMET_UNIT:
                tied = {H::ROOM_STAGE_HURDLE_REMOVE_ALL_BLACK_UNIT};
                break;
            default:
                break;
        }
        // Each tied goal kind must be among the stage's goals before the count may switch the slot
        // off; otherwise its Active state stays, even at 0. Kinds without tied goals go by the
        // count alone.
        if (!tied.empty()) {
            bool hasGoals = true;
            for (const H goal : tied) hasGoals = hasGoals && HasHurdleType(goal);
            if (!hasGoals) {
                engine::Log::Info("[안내] 방해물 상태 변경 (Index " + std::to_string(slot.Index) + ", Type " +
                                  std::string(MemberName(enKind)) + ", Active " +
                                  (slot.Active ? "True" : "False") + ")");
                logged = true;
                continue;
            }
        }
        // This leaves the slot loop. Kind and count are the same for each later slot, so none of
        // them could change either.
        if (itCount > 0) break;
        if (slot.Active) SetDisturbActive(slot, false, logged);
    }
    if (logged) events_.ObstacleChanged();
}

std::optional<srdDisturb> GameMonster::GetDisturbInformation(int itIndex) const {
    if (itIndex < 0 || itIndex >= DEFINE_MONSTER::MAX_COUNT_DISTURB) return std::nullopt;
    return Disturb[itIndex];
}

// Returns a copy of the first slot of that kind, active or not; changing it does not touch the
// slot.
std::optional<srdDisturb> GameMonster::GetDisturbInformation(endRoomStageDisturb enDisturbType) const {
    for (const srdDisturb& slot : Disturb) {
        if (slot.Type == enDisturbType) return slot;
    }
    return std::nullopt;
}

int GameMonster::GetTotalDisturbCount(bool blOnlyCountDisturbsHavingGauge) const {
    int count = 0;
    for (const srdDisturb& slot : Disturb) {
        if (slot.Active && (!blOnlyCountDisturbsHavingGauge || slot.Frequency > 0)) ++count;
    }
    return count;
}

// Gauge and Frequency stay as they stand in the free slot. Where both are 0, as UpdateMonster
// leaves unused slots, the disturb fires on the next pass. Without a free slot the result is
// empty.
std::optional<srdDisturb> GameMonster::RegisterOnceDisturb(endRoomStageDisturb enDisturbType) {
    for (srdDisturb& slot : Disturb) {
        if (slot.Type != D::ROOM_STAGE_DISTURB_NONE) continue;
        slot.Active = true;
        slot.Type = enDisturbType;
        slot.OnlyOnce = true;
        return slot;
    }
    return std::nullopt;
}

// Gauges keep what they have: 2 of 3 slowed by 2 becomes 2 of 5. Slots with Frequency 0 are passed
// over, since a step added there would stop them firing on every pass.
void GameMonster::MakeAllDisturbGaugesSlower(int itGaugeCount) {
    for (srdDisturb& slot : Disturb) {
        if (slot.Type != D::ROOM_STAGE_DISTURB_NONE && slot.Frequency > 0)
            slot.Frequency = slot.Frequency + itGaugeCount;
    }
    events_.ObstacleChanged();
}

// Only fills the gauge, up to Frequency; the firing is left to the next OnDisturbUpdate.
void GameMonster::IncreaseDisturbGauge(endRoomStageDisturb enDisturbType) {
    for (srdDisturb& slot : Disturb) {
        if (slot.Type != enDisturbType) continue;
        slot.Gauge = slot.Gauge + 1;
        if (slot.Gauge > slot.Frequency) slot.Gauge = slot.Frequency.Value();
    }
}

// Type and Frequency survive, so the slots stay occupied and a ghost kind can still be switched on
// again.
void GameMonster::RemoveAllDisturbGauges() {
    for (srdDisturb& slot : Disturb) {
        slot.Gauge = 0;
        slot.Active = false;
    }
    events_.ObstacleChanged();
}

}  // namespace game
