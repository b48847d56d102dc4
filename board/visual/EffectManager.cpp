/*
 * Turns effect requests into playing slots. Scene objects register slots by kind through
 * AddEffect; a request then goes through PlayEffect, which finds a slot, sets its place, scale and
 * ratios, plays it and runs the kind's follow-up. Delayed requests wait in a routine first and
 * come back to the same PlayEffect. Cell positions and sizes are read from the current board, so
 * Update_Seat or Update_Board has to run before requests that depend on cells. Sounds and room
 * reactions leave through the hooks, each tested before it is called.
 */
#include "board/visual/EffectManager.h"

#include <cmath>
#include <string>

#include "board/seat/GameSeat.h"
#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"

namespace game {

namespace {
using E = endEffectType;

std::string Name(E kind) {
    return std::string(MemberName(kind));
}

// The depth reaches an effect only through GetPosition_Board. A request with its own Pos_Start
// keeps the z given there, whatever its kind.
float Depth(E kind) {
    switch (kind) {
        case E::UNIT_COMBINE:
        case E::UNIT_COMBINE_MISSILE:
        case E::UNIT_COMBINE_EXPLOSION:
        case E::UNIT_ADDTURN_MISSILE:
        case E::UNIT_ADDTURN_EXPLOSION:
        case E::OBSTACLE_STONE_APPEAR:
        case E::OBSTACLE_STONE_BREAK:
            return -35.0f;
        case E::UNIT_COMBINE_SPRITE:
        case E::OBSTACLE_TSUNAMI_ALARM:
        case E::OBSTACLE_TSUNAMI_ACTION:
            return -25.0f;
        default:
            return 0.0f;
    }
}
}  // namespace

void EffectManager::srdElement::SetElement(endEffectType type, int x, int y,
                                           std::optional<engine::Vec3> start, std::optional<engine::Vec3> end,
                                           std::optional<engine::Vec3> scale, float delay, float duration,
                                           EffectParams params) {
    Type_Effect = type;
    Index_X = x;
    Index_Y = y;
    Pos_Start = start;
    Pos_End = end;
    Scale = scale;
    Delay = delay;
    Duration = duration;
    Param = std::move(params);
}

// Rebuilds the request through the nine-argument constructor, which fills it by SetElement and not
// by Reset. The default constructor can therefore call Reset without endless recursion.
void EffectManager::srdElement::Reset() {
    *this = srdElement(endEffectType::NONE, -1, -1, std::nullopt, std::nullopt, std::nullopt, 0.0f, 0.0f, {});
}

// Returns how many slots the kind now has, so the first registration gives 1. A kind outside the
// table or a null effect is refused with 0. Nothing looks for duplicates: an effect added twice
// fills two entries.
int EffectManager::AddEffect(endEffectType enEffectType, Effect* ceEffectCommon) {
    const int value = Code(enEffectType);
    if (value < 0 || value >= kKindCount || !ceEffectCommon) return 0;
    auto& list = EFFECT_LIST_COMMON[static_cast<size_t>(value)];
    // A kind's list exists only after its first registration. GetAvailableEffectSlot relies on
    // this to tell a kind nobody registered from one whose slots are all busy.
    if (!list) list.emplace();
    list->emplace_back(ceEffectCommon);
    return static_cast<int>(list->size());
}

int EffectManager::RegisteredCount(endEffectType kind) const {
    const int value = Code(kind);
    if (value < 0 || value >= kKindCount) return 0;
    const auto& list = EFFECT_LIST_COMMON[static_cast<size_t>(value)];
    return list ? static_cast<int>(list->size()) : 0;
}

// Returns the first usable slot in registration order, or null. A code outside the table gives a
// warning even when blLog is false; an unregistered kind gives an error and a fully busy one a
// warning, both only when blLog is true.
Effect* EffectManager::GetAvailableEffectSlot(endEffectType enEffectType, bool blLog) {
    const int value = Code(enEffectType);
    // NONE is let through here so that it is reported below as a kind without slots. The next test
    // checks NONE before indexing, which keeps its code from being used as an index.
    if (enEffectType != E::NONE && (value < 0 || value >= kKindCount)) {
        engine::Log::Warning("[경고] 해당하는 이펙트 타입 처리가 없음 (Type : " + std::to_string(value) +
                             ")");
        return nullptr;
    }
    if (enEffectType == E::NONE || !EFFECT_LIST_COMMON[static_cast<size_t>(value)]) {
        if (blLog) engine::Log::Error("[오류] 예약된 이펙트 슬롯이 없음 (Type : " + Name(enEffectType) + ")");
        return nullptr;
    }
    for (const engine::Handle<Effect>& handle : *EFFECT_LIST_COMMON[static_cast<size_t>(value)]) {
        Effect* slot = handle.Get();
        if (!slot) continue;  // destroyed with its scene
        // The turn message takes its first live slot even while that slot plays, so a newer
        // message replaces the older one. IsPlayingTurnGuideMessageEffect also needs this to reach
        // the playing slot.
        if (enEffectType == E::TURN_GUIDE_MESSAGE || !slot->IsPlayingEffect()) return slot;
    }
    if (blLog) engine::Log::Warning("[경고] 비어있는 이펙트 슬롯이 없음 (Type : " + Name(enEffectType) + ")");
    return nullptr;
}

// Converts a cell to a position: board origin, plus effect offset, plus interval times index, plus
// the caller's offset. With origin 0, offset 10, interval 80, column 2 and flXOffset 5, x is 0 +
// 10 + 160 + 5 = 175. Rows are subtracted, so a higher itY gives a lower y.
engine::Vec3 EffectManager::GetPosition_Board(endEffectType enType, int itX, int itY, float flXOffset,
                                              float flYOffset, float flZOffset) const {
    // Without a board the cell indices are ignored and only the offsets and the kind's depth
    // remain.
    if (!Instance_Board) return {flXOffset, flYOffset, Depth(enType) + flZOffset};
    const srdRect& rect = Instance_Board->Rect;
    float x = rect.Board.Position.x + rect.Effect.Offset.Value.x +
              rect.Effect.Interval.x * static_cast<float>(itX) + flXOffset;
    float y = rect.Board.Position.y + rect.Effect.Offset.Value.y -
              rect.Effect.Interval.y * static_cast<float>(itY) + flYOffset;
    // Per-kind nudges added on top of the caller's offsets.
    switch (enType) {
        case E::OBSTACLE_TSUNAMI_ALARM:
        case E::OBSTACLE_TSUNAMI_ACTION:
            x += 3.0f;
            y += 3.0f;
            break;
        case E::OBSTACLE_ARROW_CHANGE:
            x -= 5.0f;
            break;
        case E::ITEM_STAFF:
            x += 40.0f;
            y -= 10.0f;
            break;
        default:
            break;
    }
    return {x, y, Depth(enType) + flZOffset};
}

// An explicit start position is used exactly as given: dx, dy, dz, the kind's nudge and its depth
// apply only when the position is worked out from the cell.
engine::Vec3 EffectManager::StartOrCell(const srdElement& request, float dx, float dy, float dz) const {
    return request.Pos_Start
               ? *request.Pos_Start
               : GetPosition_Board(request.Type_Effect, request.Index_X, request.Index_Y, dx, dy, dz);
}

// Reads a parameter as a number. any_cast matches the exact type, so only an int or an
// endRoomStageClearType is accepted; a float, a long or a missing entry logs an error and gives 0.
int EffectManager::IntParam(const srdElement& request, size_t index) {
    if (index < request.Param.size()) {
        if (const int* value = std::any_cast<int>(&request.Param[index])) return *value;
        if (const auto* kind = std::any_cast<endRoomStageClearType>(&request.Param[index]))
            return Code(*kind);
    }
    engine::Log::Error("[에러] EffectManager: parameter " + std::to_string(index) + " of " +
                       Name(request.Type_Effect) + " is missing or not a number; 0 used");
    return 0;
}

void EffectManager::PlaySound(std::string_view sound, float volume) const {
    if (hooks_.PlaySound) hooks_.PlaySound(sound, volume);
}

void EffectManager::PlayEffect(endEffectType Type, int itX, int itY, const EffectParams& obParam) {
    PlayEffect(srdElement(Type, itX, itY, std::nullopt, std::nullopt, std::nullopt, 0.0f, 0.0f, obParam));
}

// Works in three steps: take a slot, configure it by kind, then play it and run what must follow.
// Without a slot nothing happens at all, neither sound nor hook nor follow-up. Play receives the
// local params, not request.Param, so a kind whose case leaves params empty plays without
// parameters.
void EffectManager::PlayEffect(const srdElement& request) {
    Effect* slot = GetAvailableEffectSlot(request.Type_Effect);
    if (!slot) return;
    const E kind = request.Type_Effect;
    const engine::Vec3 one{1, 1, 1};
    const engine::Vec3 s = request.Scale.value_or(one);
    const BoardVector2 e = Instance_Board ? Instance_Board->Rect.Effect.Size.Value : BoardVector2{};
    // Averages the x and y scale: (1.5, 0.5) gives 1. Without a scale in the request the slot
    // keeps the ratio it already has.
    const auto scaleRatio = [&] {
        if (request.Scale) slot->ParticleScaleRatio = (s.x + s.y) / 2.0f;
    };
    EffectParams params;
    switch (kind) {
        case E::UNIT_COMBINE:
        case E::UNIT_COMBINE_EXPLOSION_SMALL:
        case E::UNIT_COMBINE_EXPLOSION_BIG:
            slot->SetLocalScale(s);
            slot->SetLocalPosition(StartOrCell(request, 0, -5, 0));
            scaleRatio();
            break;
        case E::UNIT_COMBINE_EXPLOSION:
            // Must precede the sound, whose volume is taken from the ratio: a scale of (2, 2)
            // gives ratio 2 and volume 0.5.
            scaleRatio();
            PlaySound("Effect/Hit_Monster", slot->ParticleScaleRatio * 0.25f);
            slot->SetLocalScale({10 * e.x, 10 * e.y, 0});
            slot->SetLocalPosition(StartOrCell(request, 0, -5, 0));
            break;
        case E::UNIT_BOMB:
            slot->SetLocalScale(s);
            slot->SetLocalPosition(StartOrCell(request, 0, 0, 0));
            if (request.Scale) {
                // Duration and lifetime use the sum of x and y, not the average: a scale of (1, 1)
                // gives a size ratio of 1 but duration and lifetime ratios of 2.
                slot->ParticleScaleRatio = (s.x + s.y) / 2.0f;
                slot->ParticleDurationRatio = s.x + s.y;
                slot->ParticleLifeTimeRatio = s.x + s.y;
            }
            break;
        case E::UNIT_MUD_SMEAR:
        case E::UNIT_MUD_WASH:
        case E::OBSTACLE_ARROW_CHANGE:
            slot->SetLocalScale(s);
            slot->SetLocalPosition(StartOrCell(request, 0, 0, 0));
            break;
        case E::UNIT_ADDTURN_MISSILE: {
            slot->SetLocalScale({e.x, e.y, 0});
            slot->SetLocalPosition(StartOrCell(request, 0, 0, 0));
            engine::GameObject* target =
                Instance_Board ? Instance_Board->AssetInformation.Asset.TurnMissileEffectPosition : nullptr;
            const engine::Vec3 to = target ? target->LocalPosition() : engine::Vec3{};
            slot->SetTween_Value_From(to);
            // The flight time grows with the distance in the plane, 0.075 seconds per 100 units,
            // so 400 units take 0.3 seconds. It is measured from the slot's current position,
            // which is why the position is set first.
            slot->SetDuration_Tween((to - slot->LocalPosition()).XY().Length() * 0.075f / 100.0f);
            break;
        }
        case E::UNIT_ADDTURN_EXPLOSION: {
            slot->SetLocalScale(s);
            engine::GameObject* target =
                Instance_Board ? Instance_Board->AssetInformation.Asset.TurnExplosionEffectPosition : nullptr;
            // Without a target object the slot stays where it last was.
            if (target) slot->SetLocalPosition(target->LocalPosition());
            break;
        }
        case E::UNIT_ADDTURN_NUMBER:
        case E::UNIT_ADDTURN_NUMBER_HIGH:
            // This kind shrinks to 0.75 when the request has no scale, where the others use 1.
            slot->SetLocalScale(request.Scale.value_or(engine::Vec3{0.75f, 0.75f, 0.75f}));
            slot->SetLocalPosition(StartOrCell(request, -100, 0, 0));
            // The number is handed on as text, so the effect receives a std::string and not an
            // int.
            params.emplace_back(std::to_string(IntParam(request, 0)));
            break;
        case E::OBSTACLE_STONE_APPEAR:
            slot->SetLocalScale({60 * e.x, 60 * e.y, 0});
            slot->SetLocalPosition(StartOrCell(request, 0, -5, 0));
            break;
        case E::OBSTACLE_STONE_BREAK:
            slot->SetLocalScale({0.7f * e.x, 0.7f * e.y, 0});
            slot->SetLocalPosition(StartOrCell(request, 0, -130, 0));
            break;
        case E::OBSTACLE_COOKIE_BREAK:
        case E::OBSTACLE_COOKIE_CHOCO_BREAK:
        case E::OBSTACLE_FOG_APPEAR:
        case E::OBSTACLE_ICE_APPEAR:
            slot->SetLocalScale(s);
            slot->SetLocalPosition(StartOrCell(request, 0, -5, 0));
            break;
        case E::OBSTACLE_BOMB_EXPLOSION:
        case E::OBSTACLE_BOMB_BROKEN:
            // Only the ratios are set; the slot's position and scale stay as they are, and the
            // request's cell is not used.
            slot->ParticleScaleRatio = 1.3f;
            slot->ParticleDurationRatio = 1.5f;
            slot->ParticleLifeTimeRatio = 1.5f;
            break;
        case E::OBSTACLE_TSUNAMI_ALARM:
        case E::OBSTACLE_TSUNAMI_ACTION:
            slot->SetLocalScale({0.899f * e.x, 0.899f * e.y, 0});
            slot->SetLocalPosition(StartOrCell(request, 0, 0, 0));
            break;
        case E::STAR_ADD:
        case E::STAR_APPEAR:
            slot->SetLocalPosition(StartOrCell(request, 0, 0, 0));
            break;
        case E::STAR_GAUGE: {
            const int n = IntParam(request, 0);
            // Turns the star count into a zero-based index, so 3 stars pass 2. The stamp sound is
            // limited to counts 1 to 3, but SetStar gets whatever number was read, including the 0
            // of a missing parameter.
            params.emplace_back(n - 1);
            if (n >= 1 && n <= 3) PlaySound("Effect/StarStamp", 0.8f);
            if (hooks_.SetStar) hooks_.SetStar(n);
            break;
        }
        case E::UI_QUEST:
            slot->SetLocalScale(s);
            // Here the indices are coordinates, not a cell: (100, 200) places the slot at (120.5,
            // 182.5).
            slot->SetLocalPosition({static_cast<float>(request.Index_X) + 20.5f,
                                    static_cast<float>(request.Index_Y) - 17.5f, 0});
            break;
        case E::UI_QUEST_COMPLETE: {
            // IntParam accepts the clear type as an int or as the enum; the cast makes sure the
            // effect always gets the enum.
            params.emplace_back(static_cast<endRoomStageClearType>(IntParam(request, 0)));
            // The text must be stored as a std::string. A string literal put straight into the
            // std::any is a const char* and ends up as the empty text.
            const auto* text =
                request.Param.size() > 1 ? std::any_cast<std::string>(&request.Param[1]) : nullptr;
            if (!text)
                engine::Log::Error("[에러] UI_QUEST_COMPLETE: parameter 1 is not a text; empty text used");
            params.emplace_back(text ? *text : std::string());
            break;
        }
        case E::UI_QUEST_HALF_COMPLETE:
        case E::UI_QUEST_PART_COMPLETE:
        case E::UI_QUEST_HALF_FAILURE:
            params.emplace_back(IntParam(request, 0));
            break;
        case E::UNIT_REWARD:
        case E::TURN_GUIDE_MESSAGE:
        case E::EXPLOSION_DUST:
            params = request.Param;
            break;
        case E::X2_SCORE:
            slot->SetLocalPosition({0, 600, 0});
            break;
        case E::EXPLOSION_00:
        case E::EXPLOSION_01:
        case E::EXPLOSION_02:
        case E::EXPLOSION_03:
        case E::EXPLOSION_04:
        case E::EXPLOSION_05:
        case E::EXPLOSION_06:
        case E::EXPLOSION_07:
            slot->SetLocalScale(s);
            slot->SetLocalPosition(StartOrCell(request, 0, 0, 0));
            if (request.Scale) {
                slot->ParticleScaleRatio = (s.x + s.y) / 2.0f;
                // The z of the scale doubles as the particle speed: a scale of (1, 1, 2) keeps the
                // size ratio at 1 and sets the speed ratio to 2.
                slot->ParticleSpeedRatio = s.z;
            }
            params = request.Param;
            break;
        case E::ITEM_REMIX:
            slot->SetLocalPosition({0, 430, 0});
            break;
        case E::ITEM_SPRAY:
        case E::ITEM_BOMB:
            slot->SetLocalPosition({0, 400, 0});
            break;
        case E::ITEM_STAFF:
            // The staff is placed from its cell even if the request has a start position, and the
            // cell is also passed on as two int parameters.
            slot->SetLocalPosition(GetPosition_Board(kind, request.Index_X, request.Index_Y, 0, 0, 0));
            params = {request.Index_X, request.Index_Y};
            PlaySound("Effect/Item_Staff", 1.0f);
            break;
        case E::ITEM_STAR_BOOSTER:
            PlaySound("Effect/Item_StarBooster", 1.0f);
            break;
        case E::ITEM_STOP_OBSTACLE:
            slot->SetLocalPosition({0, 350, 0});
            PlaySound("Effect/Item_StopObstacle", 1.0f);
            // The arguments are delay, then volume: the sound is due after 2.4 at volume 0.8.
            if (hooks_.ReserveSound) hooks_.ReserveSound("Effect/Disappear_Obstacles", 2.4f, 0.8f);
            break;
        default:
            break;
    }

    // Position, scale and ratios are all set before this call; the cases below hold only what
    // follows the start.
    slot->Play(params);

    switch (kind) {
        case E::UNIT_COMBINE_EXPLOSION:
            if (hooks_.MonsterDamage) hooks_.MonsterDamage();
            break;
        case E::UNIT_ADDTURN_MISSILE:
            // The explosion is reserved for the end of the missile's flight, using the tween time
            // set above. A flight time of 0 makes it play within this call.
            ReserveEffect(E::UNIT_ADDTURN_EXPLOSION, request.Index_X, request.Index_Y, std::nullopt,
                          std::nullopt, std::nullopt, slot->Duration_Tween(), 0.0f, {});
            break;
        case E::UI_QUEST_BROKEN_STAR:
            PlaySound("Effect/StarCrack", 1.0f);
            break;
        case E::ITEM_REMIX:
            PlaySound("Effect/Item_Remix", 1.0f);
            break;
        case E::ITEM_SPRAY:
            PlaySound("Effect/Item_Spray", 1.0f);
            break;
        case E::ITEM_BOMB:
            PlaySound("Effect/Item_Bomb", 1.0f);
            break;
        case E::ITEM_RESTORE:
            PlaySound("Effect/Item_Restore", 1.0f);
            break;
        default:
            break;
    }
}

void EffectManager::ReserveEffect(endEffectType Type, int itX, int itY,
                                  std::optional<engine::Vec3> vaStartPos,
                                  std::optional<engine::Vec3> vaEndPos, std::optional<engine::Vec3> vaScale,
                                  float flDelay, float flDuration, const EffectParams& avaParam) {
    // An inactive manager drops the request silently. Only this overload checks; the one taking an
    // srdElement does not.
    if (!Owner()->ActiveInHierarchy()) return;
    ReserveEffect(srdElement(Type, itX, itY, vaStartPos, vaEndPos, vaScale, flDelay, flDuration, avaParam));
}

void EffectManager::ReserveEffect(const srdElement& srElement) {
    // A delay of zero or less plays at once, without a routine and without a generation check.
    if (srElement.Delay <= 0.0f) {
        PlayEffect(srElement);
        return;
    }
    // The generation is read now, when the request is made, so that Reserved can compare it with
    // the one in force when the delay is over.
    StartRoutine(Reserved(srElement, CurrentGeneration()));
}

// The request is taken by value because the routine outlives the call that started it; a reference
// would dangle after the wait.
engine::Routine EffectManager::Reserved(srdElement request, unsigned generation) {
    co_await engine::WaitForSeconds{request.Delay};
    // A request of a game that has ended since must not show on the next one.
    if (generation != CurrentGeneration()) {
        engine::Log::Info("EffectManager: reserved " + Name(request.Type_Effect) +
                          " belongs to an earlier game; dropped");
        co_return;
    }
    PlayEffect(request);
}

// Plays immediately. flDelay and flDuration are only stored in the request, and PlayEffect reads
// neither. Like ReserveEffect, it does nothing while the manager's object is inactive.
void EffectManager::PlayEffectDef(endEffectType Type, int itX, int itY,
                                  std::optional<engine::Vec3> vaStartPos,
                                  std::optional<engine::Vec3> vaEndPos, std::optional<engine::Vec3> vaScale,
                                  float flDelay, float flDuration, const EffectParams& avaParam) {
    if (!Owner()->ActiveInHierarchy()) return;
    PlayEffect(srdElement(Type, itX, itY, vaStartPos, vaEndPos, vaScale, flDelay, flDuration, avaParam));
}

// True only while the message plays and its second parameter is an int equal to itTurn. The lookup
// is silent since having no slot is a normal answer here, and the playing test is needed because
// the slot returned may be idle.
bool EffectManager::IsPlayingTurnGuideMessageEffect(int itTurn) {
    Effect* slot = GetAvailableEffectSlot(E::TURN_GUIDE_MESSAGE, false);
    if (!slot || !slot->IsPlayingEffect() || slot->GetParam().size() < 2) return false;
    const int* count = std::any_cast<int>(&slot->GetParam()[1]);
    return count && *count == itTurn;
}

// The seat and its board are borrowed, so they must be replaced or cleared before they are
// destroyed. A null seat also clears the board and sets the index to 0.
void EffectManager::Update_Seat(GameSeat* vaSeat) {
    Instance_Seat = vaSeat;
    Instance_Board = vaSeat ? &vaSeat->GetBoard() : nullptr;
    SeatIndex = vaSeat ? vaSeat->GetSeatIndex() : 0;
}

void EffectManager::Update_Board(GameBoard* board) {
    Instance_Seat = nullptr;
    Instance_Board = board;
    SeatIndex = board ? board->SeatIndex : 0;
}

// Stops the live slots but keeps them registered, so the same scene can go on using them.
void EffectManager::Reset() {
    for (const auto& list : EFFECT_LIST_COMMON) {
        if (!list) continue;
        for (const engine::Handle<Effect>& handle : *list) {
            if (Effect* slot = handle.Get()) slot->Stop();
        }
    }
}

// Forgets the registrations without stopping the effects, and returns each kind to its
// unregistered state. The hooks stay installed.
void EffectManager::ClearList() {
    for (auto& list : EFFECT_LIST_COMMON) list.reset();
    // The seat and board go with the room scene; reservations still due find no slot (or, for
    // a later game, a different generation) and are dropped.
    Instance_Seat = nullptr;
    Instance_Board = nullptr;
}

}  // namespace game
