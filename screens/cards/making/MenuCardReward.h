#pragma once
// MenuCardReward is the reveal of a card draw, a star-bonus chest or an evolution: the screen
// shakes, flashes and plays its sounds, the treasure pot opens on the drawn cards (or the chest's
// item, or the evolved card), and then the buttons appear to continue, to watch an advertisement
// for a bonus or to draw again. In the waiting layout (the lobby's chest before it is bought) it
// offers the claim instead. While the reveal plays the screen cannot be closed. The reveal runs
// on the engine clock: the cards appear after DEFAULT_START_DELAY_TIME and the buttons once the
// appearing unit has finished. Cloned from "Menu_Card_Reward"; hiding it closes the making popup.
// Use: MenuCardReward::Show(MenuCardReward::endRewardType::MAKE, replyEntry);
//      MenuCardReward::Show(MenuCardReward::endRewardType::MAKE);  // the lobby's star chest

#include <any>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/values/EnumMembers.h"
#include "data/json/JsonNode.h"
#include "engine/objects/Handle.h"
#include "menus/base/Menu.h"
#include "screens/cards/making/CardRewardReply.h"

namespace engine {
class GameObject;
class ParticleSystem;
class TweenAlpha;
class TweenPosition;
class TweenScale;
class UIPanel;
}  // namespace engine

namespace game {

// clang-format off
#define GAME_CARD_REWARD_BUTTON_LIST(X)                                                        \
    X(NONE, -1)                                                                                \
    X(CONFIRM, 0)                                                                              \
    X(ADS, 1)                                                                                  \
    X(CONFIRM_CENTER, 2) X(NORMAL_BUY_UNIT, 3) X(NORMAL_BUY_PACKAGE, 4) X(PRIMIUM_BUY_UNIT, 5) \
        X(PRIMIUM_BUY_PACKAGE, 6) X(MAX_COUNT, 7) X(CLAIM_REWARD, 8)
// clang-format on
GAME_DECLARE_ENUM(endCardRewardButton, GAME_CARD_REWARD_BUTTON_LIST)
// clang-format off
#define GAME_CARD_REWARD_UNIT_LIST(X) \
    X(NONE, -1) X(SINGLE, 0) X(PACKAGE_5, 1) X(PACKAGE_6, 2) X(FAILED, 3) X(MAX_COUNT, 4)
// clang-format on
GAME_DECLARE_ENUM(endCardRewardUnit, GAME_CARD_REWARD_UNIT_LIST)
#define GAME_CARD_REWARD_MODE_LIST(X) X(NONE, -1) X(MAKE, 0) X(EVOLUTION, 1) X(WAIT_CLAIM, 2) X(MAX_COUNT, 3)
GAME_DECLARE_ENUM(endCardRewardMode, GAME_CARD_REWARD_MODE_LIST)

class MenuCardReward : public Menu {
  public:
    static constexpr std::string_view kClassName = "MenuCardReward";
    [[nodiscard]] std::string_view ClassName() const override { return kClassName; }

    using endButtonType = endCardRewardButton;
    using endRewardUnitType = endCardRewardUnit;
    using endRewardType = endCardRewardMode;
    static constexpr int UNIT_COUNT = static_cast<int>(endRewardUnitType::MAX_COUNT);
    static constexpr float DEFAULT_START_DELAY_TIME = 2.0f;
    static constexpr std::string_view POT_SPRITE_CLOSE = "Image_Treasure_2";
    static constexpr std::string_view POT_SPRITE_OEPN = "Image_Treasure_3";
    // The effect panel's starting render queue; the effects draw one above it.
    static constexpr int EFFECT_PANEL_RENDER_QUEUE = 3000;

    // Opens over the highest menu, reads the reply and plays the reveal; a reply that cannot be
    // read hides the screen again.
    static MenuCardReward* Show(endRewardType enType, const JsonNode& jsReply);
    // Opens over the highest menu in the waiting layout (the claim of the star-bonus chest).
    static MenuCardReward* Show(endRewardType enType);

    void Awake() override;
    // Opened by class name with a reward type and no reply: the waiting layout, as Show(MAKE)
    // lays it out; any other payload is logged and ignored.
    void SetOpenParameter(std::any vaParameter) override;
    void Update() override;
    void CoordinatePanelDepth() override;
    void SetActive(bool blVisible, bool blRefreshFonts) override;
    [[nodiscard]] bool IsCloseByEscapeKeyState() override { return !Data_Playing; }
    void OnBeforeVisible() override;
    engine::Routine OnClickFunc(engine::GameObject* goCaller) override;
    Menu* CoordinateTutorialForDesc(const srdTutorialElement& srElement) override;
    Menu* CoordinateTutorialForClick(const srdTutorialElement& srElement) override;

    // Called as the appearing unit starts and ends its animation.
    void OnStartAppearCard();
    void OnFinishedAppearCard();
    // The unit has stood up: the buttons come and the tutorial may show its step.
    void OnFinishedAppearPackage();
    void ChangePotImageOpen();

    [[nodiscard]] engine::GameObject* UnitContent(endRewardUnitType enUnit) const;
    [[nodiscard]] engine::GameObject* UnitEffect(endRewardUnitType enUnit) const;
    // The place of a unit's n-th card tile; none outside the unit.
    [[nodiscard]] engine::GameObject* CardPlace(endRewardUnitType enUnit, int itIndex) const;
    [[nodiscard]] engine::GameObject* Buttons() const { return Object_ButtonList.Get(); }
    [[nodiscard]] engine::GameObject* Pot() const { return Object_Pot.Get(); }
    // The draw-again offer shown after a card draw, NONE when there is none.
    [[nodiscard]] endButtonType BuyAgainOffer() const { return buyAgain_; }

    std::array<float, UNIT_COUNT> Data_Array_Delay_Time{};
    int Data_Effect_RenderQueue = EFFECT_PANEL_RENDER_QUEUE;
    int Data_PickType = 0;
    std::string Data_PickItem;
    endRewardUnitType Data_TypeRewardUnit = endRewardUnitType::SINGLE;
    endRewardType Data_TypeReward = endRewardType::NONE;
    int Data_Card_Count = 0;
    int Data_Evolve_Level = 0;
    bool Data_Evolve_Success = false;
    bool Data_Playing = false;
    std::vector<cldPickCardElement> Data_Array_PickCardElement;

  private:
    static MenuCardReward* Open(endRewardType enType);
    bool ReadReply(const JsonNode& jsReply);
    void CoordinateReward();
    // The chest's item on the single unit; false when the item has no picture.
    bool CoordinateItem();
    void CoordinateCards();
    // The drawn cards arrive with the card list after the draw reply: the newest cards above the
    // highest index held before the draw. Lays their tiles once they are all there.
    void FillDrawnCards();
    void CoordinateButtons();
    void CoordinateWaiting();
    void Reset();
    void BuyAgain(endButtonType enButton);
    void ShowAds();
    Menu* PointTutorial(const srdTutorialElement& srElement);
    [[nodiscard]] int UnitIndex() const { return static_cast<int>(Data_TypeRewardUnit); }

    std::array<engine::Handle<engine::GameObject>, UNIT_COUNT> Array_Object_Card{};
    std::array<engine::Handle<engine::GameObject>, UNIT_COUNT> Array_Object_Card_Effect{};
    std::array<engine::Handle<engine::TweenPosition>, UNIT_COUNT> Array_Tween_Card{};
    std::array<engine::Handle<engine::TweenScale>, UNIT_COUNT> Array_Tween_Scale_Card{};
    std::array<engine::Handle<engine::ParticleSystem>, UNIT_COUNT> Array_Particle_Card{};
    engine::Handle<engine::GameObject> Object_Pot;
    engine::Handle<engine::GameObject> Object_ButtonList;
    engine::Handle<engine::UIPanel> Panel_Effect;
    engine::Handle<engine::UIPanel> Panel_Cover;
    engine::Handle<engine::GameObject> Label_Desc;
    engine::Handle<engine::TweenAlpha> Tween_Flash;
    engine::Handle<engine::GameObject> Object_Content;
    engine::Handle<engine::GameObject> Object_Wg_Light;
    engine::Handle<engine::GameObject> Object_Bonus;

    endButtonType buyAgain_ = endButtonType::NONE;
    double revealStart_ = 0;
    bool appearStarted_ = false;
    bool appearFinished_ = false;
    bool packageFinished_ = false;
    bool potPending_ = false;
    int indexBefore_ = 0;
    bool cardsPending_ = false;
};

}  // namespace game
