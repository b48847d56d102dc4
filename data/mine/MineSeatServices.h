#pragma once
// MineSeatServices is the part of the board's services that the player state answers, and the
// player state's listener of the seat's events: it answers the boosters bought for the stage, the
// in-game items' strength, the magic balls' strength, the tutorial phase and the object the
// board's long routines run on, and it hears the achievement points the board counts, the card
// slots the board frees, the item counts it clears, the stage data the monster hands on and the
// stage being played. The room scene's services derive from it and add the display, effects and
// sounds. It holds nothing but its connections; every call goes to the one Mine.
// Use: class RoomServices : public MineSeatServices { ... }; board.SetServices(&roomServices);

#include "board/seat/SeatServices.h"

namespace game {

class MineSeatServices : public SeatServices {
  public:
    [[nodiscard]] bool IsUsedPreItem(BoardPreItem item) const override;
    [[nodiscard]] int GetPreItemParamInt(BoardPreItem item) const override;
    [[nodiscard]] int TutorialPhaseIndex() const override;
    [[nodiscard]] int GetItemParamInt(int item) const override;
    [[nodiscard]] engine::Component* RoutineHost() const override;
    [[nodiscard]] float GetBallAbility(int ballType) const override;

    // What it does on the seat's events.
    void AddAchievementPoint(BoardAchievement kind, const std::string& target);
    void ClearItemUseCount();
    void MineOnReceiveStage(const nlohmann::ordered_json& reply);
    void SetPlayStageIndex(int stageIndex);
    void OnChanage_Card_Usable(int slot, bool blIsUsable);

  protected:
    void Listen(BoardEvents& events, Connections& into) override;
};

}  // namespace game
