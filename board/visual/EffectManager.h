#pragma once
// EffectManager is the one way to show an effect of the game room: it keeps, per kind, the
// pooled slots (Effect) that registered when the room scene was made, takes the first free
// slot of a request's kind, places and scales it by the kind's rule, plays the kind's sounds
// and follow-ups, and plays reserved requests after their delay. There is no queue and the
// pool never grows: a request whose kind has every slot playing is dropped with a warning.
// A manager singleton living for the run; the slots belong to the room scene and are held by
// handle. Reserved requests carry the board's game generation and are dropped when a new game
// has begun by the time they are due.
// Use: EffectManager::Instance()->PlayEffect(endEffectType::UNIT_COMBINE, 2, 3, {});

#include <any>
#include <array>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "board/model/BoardReportTypes.h"
#include "board/rules/GameBoard.h"
#include "board/visual/Effect.h"
#include "core/app/Singleton.h"
#include "engine/objects/Handle.h"
#include "engine/routines/Routine.h"
#include "engine/util/Vec.h"

namespace game {

class GameSeat;

class EffectManager : public Singleton<EffectManager> {
  public:
    // One request.
    struct srdElement {
        srdElement() { Reset(); }
        srdElement(endEffectType type, int x, int y, std::optional<engine::Vec3> start,
                   std::optional<engine::Vec3> end, std::optional<engine::Vec3> scale, float delay,
                   float duration, EffectParams params) {
            SetElement(type, x, y, start, end, scale, delay, duration, std::move(params));
        }
        void SetElement(endEffectType type, int x, int y, std::optional<engine::Vec3> start,
                        std::optional<engine::Vec3> end, std::optional<engine::Vec3> scale, float delay,
                        float duration, EffectParams params);
        void Reset();

        endEffectType Type_Effect = endEffectType::NONE;
        std::optional<engine::Vec3> Pos_Start;
        std::optional<engine::Vec3> Pos_End;
        int Index_X = -1;
        int Index_Y = -1;
        float Delay = 0.0f;
        float Duration = 0.0f;
        std::optional<engine::Vec3> Scale;
        EffectParams Param;
    };

    // What the effects reach above the board: the room scene and its display, the sound player
    // and the monster. Unset hooks do nothing (a room-less test, a screen without the display).
    struct EffectHooks {
        std::function<bool()> IsRoomScene;
        std::function<bool()> IsSelectingItem;
        std::function<void(int item, int x, int y)> OnProcessItemUseEnd;
        std::function<void(int slot)> OnClearMainHurdle;
        std::function<void(int slot)> OnFailMainHurdle;
        std::function<void(int stars)> SetStar;
        std::function<void()> MonsterDamage;
        std::function<void(std::string_view sound, float volume)> PlaySound;
        std::function<void(std::string_view sound, float delay, float volume)> ReserveSound;
    };

    static constexpr int kKindCount = 56;

    // Plays at once: no positions, no scale, no delay.
    void PlayEffect(endEffectType Type, int itX, int itY, const EffectParams& obParam);
    void PlayEffect(const srdElement& srElement);
    void ReserveEffect(endEffectType Type, int itX, int itY, std::optional<engine::Vec3> vaStartPos,
                       std::optional<engine::Vec3> vaEndPos, std::optional<engine::Vec3> vaScale,
                       float flDelay, float flDuration, const EffectParams& avaParam);
    void ReserveEffect(const srdElement& srElement);
    void PlayEffectDef(endEffectType Type, int itX, int itY, std::optional<engine::Vec3> vaStartPos,
                       std::optional<engine::Vec3> vaEndPos, std::optional<engine::Vec3> vaScale,
                       float flDelay, float flDuration, const EffectParams& avaParam);
    [[nodiscard]] bool IsPlayingTurnGuideMessageEffect(int itTurn);
    [[nodiscard]] Effect* GetAvailableEffectSlot(endEffectType enEffectType, bool blLog = true);
    int AddEffect(endEffectType enEffectType, Effect* ceEffectCommon);
    [[nodiscard]] engine::Vec3 GetPosition_Board(endEffectType enType, int itX, int itY, float flXOffset,
                                                 float flYOffset, float flZOffset) const;
    void Update_Seat(GameSeat* vaSeat);
    // The board without a seat (tests, tools).
    void Update_Board(GameBoard* board);
    void Reset();
    void ClearList();

    [[nodiscard]] GameBoard* CurrentBoard() const { return Instance_Board; }
    [[nodiscard]] EffectHooks& Hooks() { return hooks_; }
    void PlaySound(std::string_view sound, float volume) const;
    [[nodiscard]] int RegisteredCount(endEffectType kind) const;

  private:
    engine::Routine Reserved(srdElement request, unsigned generation);
    [[nodiscard]] unsigned CurrentGeneration() const {
        return Instance_Board ? Instance_Board->GameGeneration : 0;
    }
    [[nodiscard]] engine::Vec3 StartOrCell(const srdElement& request, float dx, float dy, float dz) const;
    [[nodiscard]] static int IntParam(const srdElement& request, size_t index);

    int SeatIndex = 0;
    GameSeat* Instance_Seat = nullptr;
    GameBoard* Instance_Board = nullptr;
    std::array<std::optional<std::vector<engine::Handle<Effect>>>, kKindCount> EFFECT_LIST_COMMON;
    EffectHooks hooks_;
};

}  // namespace game
