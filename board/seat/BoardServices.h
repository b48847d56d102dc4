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
// Goal census, stage data, combos and scoring, disturbs
#include <nlohmann/json_fwd.hpp>
#include <span>

#include "board/model/BoardEnums.h"
#include "board/model/BoardReportTypes.h"
#include "board/model/DEFINE_BOARD.h"
#include "board/model/Point.h"

namespace engine {
class Component;  // Turn state machine: the host of the revert and continue routines
}  // namespace engine

namespace game {

// Turn state machine, undo, items and cards
struct srdGameTurnReport;
struct BoardDisturbSlot;
class cldPlayHistoryHurdleElement;
class cldPlayHistoryDisturbElement;
class GameBoard;

class BoardServices {
  public:
    virtual ~BoardServices() = default;

    // Goals (the seat's monster).
    virtual void OnHurdleUpdate(endRoomStageHurdle /*kind*/, int /*value1*/, int /*value2*/) {}
    virtual void ResetDecidedHurdles(endRoomStageHurdle /*kind*/) {}
    virtual void ResetDecidedHurdlesBasedOnRegeneratedUnit(endBoardUnitType /*unit*/) {}
    [[nodiscard]] virtual int StageIndex() const { return 0; }

    // Player state.
    virtual void AddAchievementPoint(BoardAchievement /*kind*/, const std::string& /*target*/) {}
    [[nodiscard]] virtual bool IsUsedPreItem(BoardPreItem /*item*/) const { return false; }
    [[nodiscard]] virtual int GetPreItemParamInt(BoardPreItem /*item*/) const { return 0; }
    [[nodiscard]] virtual int TutorialPhaseIndex() const { return 0; }
    // A card's abilities have been applied: its slot may be used again.
    virtual void OnChanage_Card_Usable(int /*slot*/, bool /*blIsUsable*/) {}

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

    // Display.
    virtual void OnUpdateQuest() {}
    virtual void OnUpdateStoryUnit() {}

    // ---- Cell elements and slides ----
    // Bonus turns a merge into `unit` brings (the turn-bonus cloud table); 0 for none.
    [[nodiscard]] virtual int TurnBonusCloud(endBoardUnitType /*unit*/) const { return 0; }
    // The turn bonus of a merge or break at a cell.
    virtual void ProcessTurnBonus(Point /*cell*/) {}

    // ---- Turn state machine, undo, items and cards ----
    // The seat's monster: goal decisions, disturbs and the printed values it follows.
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
    // The disturb pass of one turn; true when it changed element values.
    virtual bool OnDisturbUpdate(GameBoard& /*board*/) { return false; }
    [[nodiscard]] virtual bool GetDisturbInformation(int /*kind*/, BoardDisturbSlot& /*out*/) const {
        return false;
    }
    virtual bool RegisterOnceDisturb(int /*kind*/, BoardDisturbSlot& /*out*/) { return false; }
    virtual void SetDisturbFrequencyAndGauge(int /*slot*/, int /*frequency*/, int /*gauge*/) {}
    [[nodiscard]] virtual int GetTotalDisturbCount(bool /*blOnlyCountDisturbsHavingGauge*/) const {
        return 0;
    }
    virtual void MakeAllDisturbGaugesSlower(int /*gaugeCount*/) {}
    virtual void OnTurnUpdate(int /*printedTurn*/) {}
    virtual void OnScoreUpdate(int /*printedScore*/, int /*score*/) {}

    // The turn record for the local scorer, and the result command: it waits 1 s, then reads
    // the board's MakeGameResult and sends it.
    virtual void OnReceiveGameTurn(const srdGameTurnReport& /*record*/) {}
    virtual void RequestGameResult(endGameOverReason /*reason*/) {}
    virtual void PrepareRewardedTurnAd() {}

    // Menus and the in-game display.
    [[nodiscard]] virtual bool IsRoomScenePresent() const { return false; }
    [[nodiscard]] virtual bool IsResultScreenOpen() const { return false; }
    // The highest open menu or the stage start screen stops the clock of a time stage.
    [[nodiscard]] virtual bool IsClockHeldByMenu() const { return false; }
    virtual void CloseMenusForGameOver() {}
    virtual void ShowConfirm(int /*confirmType*/) {}
    virtual void UpdateTutorial() {}
    virtual void OnElementCanNotMove() {}
    virtual void OnNextTurn() {}
    virtual void OnChangeObstacleState() {}
    virtual void OnActiveClearStamp(int /*slot*/, bool /*shown*/) {}
    virtual void OnActiveFailedStamp(int /*slot*/, bool /*shown*/) {}
    // The turn counter; false when the room has no turn label.
    virtual bool ShowTurnCounter(const std::string& /*text*/, int /*letterSpacing*/) { return false; }
    [[nodiscard]] virtual bool IsPlayingTurnGuideMessageEffect(int /*turnsLeft*/) const { return false; }
    virtual void PlayEffectWithParams(endEffectType /*kind*/, Point /*cell*/, int /*param1*/,
                                      int /*param2*/) {}
    // An effect whose second parameter is read as a text (the stage clear banner's turns left).
    virtual void PlayEffectWithText(endEffectType /*kind*/, Point /*cell*/, int /*param1*/,
                                    const std::string& /*param2*/) {}
    virtual void DisableComboEffect() {}

    // The tutorial overlay.
    [[nodiscard]] virtual bool IsTutorialOpen() const { return false; }
    virtual bool TutorialNext(int /*stageIndex*/, int /*turn*/) { return false; }
    virtual void HideTutorial() {}
    virtual void OnDisableUnitHighlight() {}

    // Player state and sound.
    virtual void ClearItemUseCount() {}
    [[nodiscard]] virtual int GetItemParamInt(int /*item*/) const { return 0; }
    virtual void ClearSoundPlayHistory() {}
    virtual void SetBGMVolume(float /*volume*/) {}
    // The component the revert and continue routines run on (the player state's object); none
    // drops them with a log line.
    [[nodiscard]] virtual engine::Component* RoutineHost() const { return nullptr; }

    // ---- Goal census, stage data, combos and scoring, disturbs ----
    // A census report with the per-code counts of the target kinds; without a monster link it is
    // an ordinary report.
    virtual void OnHurdleUpdateWithCounts(endRoomStageHurdle kind, int value1, int value2,
                                          std::span<const int> /*counts*/) {
        OnHurdleUpdate(kind, value1, value2);
    }
    // How many obstacles of a disturb kind stand on the board (switches disturb slots).
    virtual void OnDisturbActivationUpdate(int /*disturbKind*/, int /*count*/) {}
    // The local game action report (HURDLE_COMPLETE 1, HURDLE_FAILED 2); nothing is sent.
    virtual void SendGameAction(int /*action*/, int /*param1*/, int /*param2*/, int /*param3*/) {}
    // The player state takes the stage-start reply (clear type, turn limit, try count, board set-up).
    virtual void MineOnReceiveStage(const nlohmann::ordered_json& /*reply*/) {}
    virtual void SetPlayStageIndex(int /*stageIndex*/) {}
    // The scene's fade bookkeeping at a stage load.
    virtual void OnStageFadeBookkeeping() {}
    [[nodiscard]] virtual float GetBallAbility(int /*ballType*/) const { return 0.0f; }
    [[nodiscard]] virtual bool IsGraphicQualityHigh() const { return false; }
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
    // In-game display.
    [[nodiscard]] virtual bool HasDisplay() const { return false; }
    virtual void ShowDisplay() {}
    virtual void OnInitializeQuest() {}
    virtual void OnInitializeClearCondition() {}
    virtual void OnInitializeScore(const std::string& /*starScore*/, int /*limitTurn*/) {}
    virtual void OnUpdateClearCondition() {}
    virtual void OnChangeBossCaptionState(int /*image*/) {}
    virtual void DisplayUpdateTurn(int /*turnsLeft*/) {}
    virtual void DisplayUpdateScore(int /*score*/) {}
    virtual void ShowComboLabel(int /*count*/) {}
    virtual void ShowCombineCount(int /*cappedCount*/) {}
    virtual void CheckTutorial(int /*condition*/, int /*stageIndex*/, int /*turn*/) {}
    // The present room scene's goal-state hook.
    virtual void OnChangeHurdleState() {}
};

}  // namespace game
