#pragma once
// RoomSeatServices are the board's real neighbours in the single-player room: the player
// state's part (from MineSeatServices), the seat's monster (from SeatServices), and what the
// room adds, most of it as a listener of the board's and the monster's events: effects and
// sounds, the camera shake, the board's own turn and combo labels, the local scorer, the result
// command, the dialog, the menus that stop the clock or close at the end of a game, the
// tutorial overlay and the in-game display (RoomDisplay). Without a display
// its calls do nothing, and the board's tutorial readiness stands in for the display's check.
// Owned by the room scene, which attaches its board and monster; it must outlive both.
// Use: services.Attach(&seat.GetBoard(), monster); seat.GetBoard().SetServices(&services);

#include "data/mine/MineSeatServices.h"

namespace game {

class RoomDisplay;
class SceneRoomPrivate;

class RoomSeatServices : public MineSeatServices {
  public:
    explicit RoomSeatServices(SceneRoomPrivate& room) : room_(room) {}

    // Effects, sounds, shake.
    void PlayEffect(endEffectType kind, Point cell);
    void ReserveEffect(endEffectType kind, Point cell, float delay, BoardVector3 scale);
    void PlayEffectWithParams(endEffectType kind, Point cell, int param1, int param2);
    void PlayEffectWithText(endEffectType kind, Point cell, int param1, const std::string& param2);
    [[nodiscard]] bool IsPlayingTurnGuideMessageEffect(int turnsLeft) const override;
    void PlaySound(std::string_view path, float volume, BoardSoundFlag flag);
    void ReserveSound(std::string_view path, float delay, float volume, BoardSoundFlag flag);
    void Shake(float amount, float duration);
    void ClearSoundPlayHistory();
    void SetBGMVolume(float volume);

    // The board's own labels, bound by the room.
    bool ShowTurnCounter(const std::string& text, int letterSpacing) override;
    void ShowComboLabel(int count);
    void ShowCombineCount(int cappedCount);
    void DisableComboEffect();

    // The local scorer and the result command.
    void OnReceiveGameTurn(const srdGameTurnReport& record);
    void SendGameAction(int action, int param1, int param2, int param3);
    void RequestGameResult(endGameOverReason reason);
    void PrepareRewardedTurnAd();

    // Scene and menus.
    [[nodiscard]] bool IsRoomScenePresent() const override;
    [[nodiscard]] bool IsResultScreenOpen() const override;
    [[nodiscard]] bool IsClockHeldByMenu() const override;
    void CloseMenusForGameOver();
    void ShowConfirm(int confirmType);
    void OnStageFadeBookkeeping();
    void OnChangeHurdleState();
    [[nodiscard]] bool IsGraphicQualityHigh() const override;
    [[nodiscard]] std::string GetText(std::string_view key) const override;
    [[nodiscard]] std::string GetHurdleContentText(int priority, int kind, int count, int totalCount,
                                                   int value1, int value2, int valueNow1, int valueNow2,
                                                   bool lobbyDesc, bool complete,
                                                   bool attachProgress) const override;

    // The tutorial overlay.
    [[nodiscard]] bool IsTutorialOpen() const override;
    bool TutorialNext(int stageIndex, int turn) override;
    void HideTutorial();
    void OnDisableUnitHighlight();

    // The in-game display.
    [[nodiscard]] bool HasDisplay() const override;
    void ShowDisplay();
    void UpdateTutorial();
    void OnUpdateQuest();
    void OnUpdateStoryUnit();
    void OnInitializeQuest();
    void OnInitializeClearCondition();
    void OnInitializeScore(const std::string& starScore, int limitTurn);
    void OnUpdateClearCondition();
    void OnChangeBossCaptionState(int image);
    void DisplayUpdateTurn(const BoardTurnState& turn);
    void DisplayUpdateScore(int score);
    void OnElementCanNotMove();
    void OnNextTurn();
    void OnChangeObstacleState();
    void OnActiveClearStamp(int slot, bool shown);
    void OnActiveFailedStamp(int slot, bool shown);
    void CheckTutorial(int condition, int stageIndex, int turn);

  protected:
    void Listen(BoardEvents& events, Connections& into) override;

  private:
    [[nodiscard]] RoomDisplay* Display() const;
    SceneRoomPrivate& room_;
};

}  // namespace game
