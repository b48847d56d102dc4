#pragma once
// BoardServices is the board's one door to its neighbours: goal reports to the stage's monster,
// achievements and pre-game items of the player state, effects, sounds, camera shake, the
// combo count of a merge, the game-over request and the in-game display. Every call has a
// do-nothing default so a headless board runs without any of them; the room scene installs an
// implementation that forwards to the real owners, tests install a recording one.
// The board does not own it; it must outlive the board (or be replaced before it dies).
// Use: board.SetServices(&myServices);

#include <string>
#include <string_view>

#include "board/BoardEnums.h"
#include "board/BoardReportTypes.h"
#include "board/DEFINE_BOARD.h"
#include "board/Point.h"

namespace game {

class BoardServices {
  public:
    virtual ~BoardServices() = default;

    // Goals (the seat's monster).
    virtual void OnHurdleUpdate(endRoomStageHurdle /*kind*/, int /*value1*/, int /*value2*/) {}
    virtual void ResetDecidedHurdles(endRoomStageHurdle /*kind*/) {}
    virtual void ResetDecidedHurdlesBasedOnRegeneratedUnit(endBoardUnitType /*unit*/) {}
    // Recount of the obstacle and unit goals on a freshly laid board.
    virtual void CalculateStageHurdles() {}
    [[nodiscard]] virtual int StageIndex() const { return 0; }

    // Player state.
    virtual void AddAchievementPoint(BoardAchievement /*kind*/, const std::string& /*target*/) {}
    [[nodiscard]] virtual bool IsUsedPreItem(BoardPreItem /*item*/) const { return false; }
    [[nodiscard]] virtual int GetPreItemParamInt(BoardPreItem /*item*/) const { return 0; }
    [[nodiscard]] virtual int TutorialPhaseIndex() const { return 0; }

    // Effects and sounds; a delay of 0 means at once.
    virtual void PlayEffect(endEffectType /*kind*/, Point /*cell*/) {}
    virtual void ReserveEffect(endEffectType /*kind*/, Point /*cell*/, float /*delay*/,
                               BoardVector3 /*scale*/ = {1.0f, 1.0f, 1.0f}) {}
    virtual void PlaySound(std::string_view /*path*/, float /*volume*/, BoardSoundFlag /*flag*/) {}
    virtual void ReserveSound(std::string_view /*path*/, float /*delay*/, float /*volume*/,
                              BoardSoundFlag /*flag*/) {}
    virtual void Shake(float /*amount*/, float /*duration*/) {}

    // The combo bookkeeping of one merge at a cell (simultaneous count, bonus position, goals).
    virtual void CalculateCombine(Point /*cell*/) {}

    // Turn machine and display.
    virtual void RequestGameOver(endGameOverReason /*reason*/) {}
    virtual void OnUpdateQuest() {}
    virtual void OnUpdateStoryUnit() {}
};

}  // namespace game
