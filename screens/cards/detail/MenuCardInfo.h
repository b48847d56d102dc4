#pragma once
// MenuCardInfo is the card detail: one owned card's tile, score bonus, bonus ability, activation
// turns, grade and level, with the buttons that fit it (equip or release, upgrade or evolve, sell).
// It follows the card while it is open: a card list that changes its level or grade lays it out
// again (a risen level plays the level-up effect), a card that is gone closes it. Cloned from
// "Menu_Card_Info"; the tiles of the collection, the choosers, the start popup and the reveal
// open it.
// Use: MenuCardInfo::Show(&card, MenuCardInfo::endCardInfoType::DEFAULT);

#include <array>
#include <cstdint>
#include <string_view>

#include "data/card/cldCardElement.h"
#include "engine/objects/Handle.h"
#include "menus/base/Menu.h"
#include "screens/cards/detail/CardInfoRules.h"

namespace engine {
class GameObject;
class ParticleSystem;
class TweenScale;
class UIPanel;
}  // namespace engine

namespace game {

class MenuCardInfo : public Menu {
  public:
    static constexpr std::string_view kClassName = "MenuCardInfo";
    [[nodiscard]] std::string_view ClassName() const override { return kClassName; }

    using endButtonType = endCardInfoButton;
    enum class endCardInfoType : std::int32_t { DEFAULT = 0, WITH_OUT_BUTTON = 1 };
    static constexpr int BUTTON_COUNT = CardInfoRules::BUTTON_COUNT;

    // False, and nothing opens, without a card.
    static bool Show(const cldCardElement* pclCard, endCardInfoType enType);

    void Awake() override;
    void Update() override;
    void CoordinatePanelDepth() override;
    engine::Routine OnClickFunc(engine::GameObject* goCaller) override;
    Menu* CoordinateTutorialForDesc(const srdTutorialElement& srElement) override;
    Menu* CoordinateTutorialForClick(const srdTutorialElement& srElement) override;

    // Lays the card out; the level-up effect plays when the card shown before has its index and
    // a lower level.
    void Coordinate(const cldCardElement& clCard);

    [[nodiscard]] engine::GameObject* Button(endButtonType enButton) const;
    [[nodiscard]] engine::GameObject* TilePlace() const { return slotCard_.Get(); }
    [[nodiscard]] int LevelUpCount() const { return levelUpCount_; }

    cldCardElement Data_Card_Element;
    int Data_Card_Upgrade_Price = 0;
    endCardInfoType TypeCardInfo = endCardInfoType::DEFAULT;

  private:
    void CoordinateTexts();
    void CoordinateButtons();
    void CoordinatePrices();
    void PlayLevelUp();
    // Selling, upgrading and evolving wait for the end of a running game; true when it runs.
    [[nodiscard]] bool RefusedDuringGame(endConfirmType enRefusal);
    void Release();
    void Sell();
    Menu* PointTutorial(const srdTutorialElement& srElement);

    std::array<engine::Handle<engine::GameObject>, BUTTON_COUNT> Array_Object_Button{};
    engine::Handle<engine::GameObject> Sprite_BG;
    engine::Handle<engine::GameObject> slotCard_;
    engine::Handle<engine::GameObject> Object_Bonus;  // the "_spInfo_Skill" panel
    engine::Handle<engine::GameObject> Object_Skill;  // the "_spInfo_Bonus" panel
    engine::Handle<engine::GameObject> Object_Activated_Odds;
    engine::Handle<engine::GameObject> info_;
    engine::Handle<engine::TweenScale> Tween_Scale_Level;
    engine::Handle<engine::ParticleSystem> Particle_Firework_LevelUp;
    engine::Handle<engine::UIPanel> Panel_Effect;
    bool hasCard_ = false;
    int levelUpCount_ = 0;
};

}  // namespace game
