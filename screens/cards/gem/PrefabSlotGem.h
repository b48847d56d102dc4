#pragma once
// PrefabSlotGem is one magic ball's row: its level, the running upgrade's countdown and gauge,
// and the buttons that start an upgrade (coins), finish it now (diamonds, priced by the client
// as an estimate and by the server for real) or collect a finished one. A component on the row's
// object, filled for one colour; it follows the clock while an upgrade runs.
// Use: slot->SetTypeGem(endPlayerBallType::PLAYER_BALL_TYPE_RED); slot->Coordinate();

#include <array>
#include <cstdint>
#include <string_view>

#include "core/define/DEFINE_GAME.h"
#include "engine/objects/Component.h"
#include "engine/routines/Routine.h"

namespace engine {
class GameObject;
}

namespace game {

class PrefabSlotGem : public engine::Component {
  public:
    static constexpr const char* kComponentName = "PrefabSlotGem";
    static constexpr int MAX_GAUGE_WIDTH = 298;

    enum class endButtonType : std::int32_t {
        NONE = -1,
        LEVEL_UP = 0,
        DIRECT_FINISH = 1,
        COMPLETE = 2,
        INFORMATION = 3,
        MAX_LEVEL = 4,
        MAX_COUNT = 5
    };
    static constexpr std::array<std::string_view, 5> BUTTON_NAMES = {"LEVEL_UP", "DIRECT_FINISH", "COMPLETE",
                                                                     "INFORMATION", "MAX_LEVEL"};

    void Awake() override;
    void Update() override;

    void SetTypeGem(endPlayerBallType enType);
    [[nodiscard]] endPlayerBallType TypeGem() const { return Data_Type_Gem; }
    // Reads the ball again and redraws the row.
    void Coordinate();
    [[nodiscard]] bool IsButtonShown(endButtonType enButton) const;
    [[nodiscard]] int ButtonPrice(endButtonType enButton) const;
    [[nodiscard]] std::int64_t RemainTime() const { return Data_Remain_Time; }

    engine::Routine OnClickSlot(engine::GameObject* goCaller);

  private:
    void CoordinateButtons();
    void CoordinateDescription();

    endPlayerBallType Data_Type_Gem = endPlayerBallType::PLAYER_BALL_TYPE_RED;
    std::int64_t Data_Remain_Time = 0;
    std::array<int, 5> prices_{};
};

}  // namespace game
