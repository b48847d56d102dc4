#pragma once
// MenuCardGacha is the card making popup: the single draw and the package of one currency
// (coins or diamonds) with their prices, the single coin draw free while a free draw is open.
// A draw is a purchase the server decides; before it is sent the depot's capacity is checked, and
// after it the popup takes no other draw until it gains or loses focus (the reveal opening over
// it takes the focus). Cloned from "Menu_Card_Gacha"; it closes when the reveal is hidden.
// Use: MenuCardGacha::Show(MenuCardGacha::endCardGachaPriceType::PRICE_COIN);

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/objects/Handle.h"
#include "menus/base/Menu.h"
#include "screens/cards/making/CardPickRule.h"

namespace engine {
class GameObject;
}

namespace game {

class MenuCardGacha : public Menu {
  public:
    static constexpr std::string_view kClassName = "MenuCardGacha";
    [[nodiscard]] std::string_view ClassName() const override { return kClassName; }

    using endButtonType = endCardPickOffer;
    enum class endCardGachaPriceType : std::int32_t { PRICE_COIN = 0, PRICE_DIAMOND = 1 };
    static constexpr int BUTTON_COUNT = static_cast<int>(endButtonType::MAX_COUNT);

    // Opens the popup over the highest menu and lays out the offers of the currency.
    static MenuCardGacha* Show(endCardGachaPriceType enPriceType);

    void Awake() override;
    void Update() override;
    void OnFocusOn() override { Data_Enable_Make_Card = true; }
    void OnFocusOut() override { Data_Enable_Make_Card = true; }
    engine::Routine OnClickFunc(engine::GameObject* goCaller) override;
    Menu* CoordinateTutorialForDesc(const srdTutorialElement& srElement) override;
    Menu* CoordinateTutorialForClick(const srdTutorialElement& srElement) override;

    // The price an offer's frame shows: 0 for the coin single draw while a free draw is open.
    [[nodiscard]] float PriceOf(endButtonType enButton) const;
    [[nodiscard]] engine::GameObject* Button(endButtonType enButton) const;

    endCardGachaPriceType Data_TypeCardGachaPrice = endCardGachaPriceType::PRICE_COIN;
    bool Data_Enable_Make_Card = true;
    bool Data_IsFreePickCard = false;

  private:
    void Coordinate();
    // The click's work; false when it was swallowed and the base click handling must not run.
    bool Buy(endButtonType enButton);
    Menu* PointTutorial(const srdTutorialElement& srElement);

    std::array<engine::Handle<engine::GameObject>, BUTTON_COUNT> Array_Object_Button{};
};

}  // namespace game
