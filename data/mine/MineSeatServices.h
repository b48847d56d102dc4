#pragma once
// MineSeatServices is the part of the board's services that the player state answers: the
// achievement points the board counts, the boosters bought for the stage, the in-game items'
// strength, the magic balls' strength, the card slots the board frees, the stage data the
// monster hands on, the stage being played, the tutorial phase and the object the board's long
// routines run on. The room scene's services derive from it and add
// the display, effects and sounds. It holds nothing; every call goes to the one Mine.
// Use: class RoomServices : public MineSeatServices { ... }; board.SetServices(&roomServices);

#include "board/seat/SeatServices.h"

namespace game {

class MineSeatServices : public SeatServices {
  public:
    void AddAchievementPoint(BoardAchievement kind, const std::string& target) override;
    [[nodiscard]] bool IsUsedPreItem(BoardPreItem item) const override;
    [[nodiscard]] int GetPreItemParamInt(BoardPreItem item) const override;
    [[nodiscard]] int TutorialPhaseIndex() const override;
    [[nodiscard]] int GetItemParamInt(int item) const override;
    void ClearItemUseCount() override;
    [[nodiscard]] engine::Component* RoutineHost() const override;
    void MineOnReceiveStage(const nlohmann::ordered_json& reply) override;
    void SetPlayStageIndex(int stageIndex) override;
    [[nodiscard]] float GetBallAbility(int ballType) const override;
    void OnChanage_Card_Usable(int slot, bool blIsUsable) override;
};

}  // namespace game
