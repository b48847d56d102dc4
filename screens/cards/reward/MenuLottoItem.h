#pragma once
// MenuLottoItem is the item roulette: a reel of eight item slots behind a window that the player
// starts with a button; it runs 21 moves, slows down, and shows the item landing in the centre
// with a light. The draw happens on the device and nothing is sent: what a win is worth is the
// server's to grant, and no command carries it. Cloned from "Menu_Lotto_Item"; the reel rules
// are LottoReel's.
// Use: Menu::OpenMenu<MenuLottoItem>(lobby, Scene::GetMenuCameraLayer());

#include <array>
#include <string_view>

#include "engine/objects/Handle.h"
#include "menus/base/Menu.h"
#include "screens/cards/reward/LottoReel.h"

namespace engine {
class GameObject;
class UIPanel;
}  // namespace engine

namespace game {

class MenuLottoItem : public Menu {
  public:
    static constexpr std::string_view kClassName = "MenuLottoItem";
    [[nodiscard]] std::string_view ClassName() const override { return kClassName; }

    enum class endButtonType : std::int32_t { NONE = -1, CLOSE_MENU = 0, START = 1 };
    // How the run stands; the roulette can be closed and started again only when IDLE.
    enum class endPhase { IDLE, MOVING, WIN_WAIT, WIN_MOVE, WIN_LIGHT };
    static constexpr float WIN_WAIT_SECONDS = 0.5f;
    static constexpr float WIN_SCALE_SECONDS = 0.79f;
    static constexpr float WIN_MOVE_SECONDS = 0.8f;
    static constexpr float LIGHT_SECONDS = 1.2f;
    static constexpr engine::Vec3 WIN_SCALE{1.5f, 1.5f, 1};
    static constexpr engine::Vec3 WIN_POSITION{-200, 0, 0};

    void Awake() override;
    void Update() override;
    void CoordinatePanelDepth() override;
    engine::Routine OnClickFunc(engine::GameObject* goCaller) override;
    engine::Routine OnClickClose(engine::GameObject* goCaller) override;

    // Back to the start: reel refilled, start button shown, the winner put away.
    void ResetRoulette();
    // START: begins a run unless one is going on.
    void StartRun();
    [[nodiscard]] bool IsLottoPlay() const { return LottoPlay; }
    [[nodiscard]] endPhase Phase() const { return presentPhase_; }
    [[nodiscard]] const LottoReel& Reel() const { return reel_; }

  private:
    void PlaceSlots();
    void StartMove(float flSeconds);

    LottoReel reel_;
    bool LottoPlay = false;
    endPhase presentPhase_ = endPhase::IDLE;
    double phaseStart_ = 0;
    float PresentLoopTime = 0;
    engine::Handle<engine::GameObject> PNContents;
    engine::Handle<engine::GameObject> PNLottoStartButton;
    engine::Handle<engine::GameObject> PNLottoAnimation;
    engine::Handle<engine::GameObject> SlotsParent;
    std::array<engine::Handle<engine::GameObject>, LottoReel::MAX_COUNT_SLOT> Slots{};
    engine::Handle<engine::GameObject> winningSlot_;
    engine::Handle<engine::GameObject> effectLight_;
};

}  // namespace game
