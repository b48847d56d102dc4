/*
 * Shows the draw offers of one currency and sends the chosen one as a shop purchase. Awake finds
 * the four buttons by name, Show then stores the currency and the free-draw flag, and Coordinate
 * lays the buttons out from them. A click goes through OnClickFunc to Buy, which checks the
 * product and the depot before it sends. Data_Enable_Make_Card is the lock between draws: Buy
 * clears it and a focus change sets it again. Tutorial steps are redirected to the button of the
 * currency on show.
 */
#include "screens/cards/making/MenuCardGacha.h"

#include <string>

#include "core/platform/API.h"
#include "core/platform/Debug.h"
#include "data/mine/Mine.h"
#include "data/shop/Shop.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UIButtonMessage.h"
#include "menus/confirm/MenuConfirm.h"
#include "scenes/base/Scene.h"
#include "screens/cards/CardParts.h"
#include "screens/cards/CardUi.h"

namespace game {
namespace {

using Offer = CardPickRule::endOffer;

bool IsNormal(Offer offer) {
    return offer == Offer::NORMAL_BUY_UNIT || offer == Offer::NORMAL_BUY_PACKAGE;
}

}  // namespace

MenuCardGacha* MenuCardGacha::Show(endCardGachaPriceType enPriceType) {
    auto* popup = OpenMenu<MenuCardGacha>(HighestMenu(), Scene::GetMenuCameraLayer());
    if (!popup) return nullptr;
    // The currency and the free-draw flag have to be set before Coordinate, which reads both. The
    // flag is taken once per opening and not followed afterwards.
    popup->Data_TypeCardGachaPrice = enPriceType;
    const Mine* mine = Mine::Existing();
    popup->Data_IsFreePickCard = mine && mine->IsFreePickCard();
    popup->Coordinate();
    return popup;
}

void MenuCardGacha::Awake() {
    Menu::Awake();
    // Counting from 0 to below MAX_COUNT covers the four offers and leaves out NONE, which is -1.
    // The enum member names double as object names, as in "_bt_NORMAL_BUY_UNIT", so renaming one
    // breaks the lookup.
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        const std::string name = "_bt_" + std::string(MemberName(static_cast<endButtonType>(i)));
        engine::GameObject* button = nullptr;
        for (engine::UIButtonMessage* message :
             Owner()->GetComponentsInChildren<engine::UIButtonMessage>(true))
            if (message->Owner()->Name() == name) button = message->Owner();
        // A button that was not found leaves an empty handle; Button then returns null and
        // Coordinate skips that offer.
        Array_Object_Button[static_cast<std::size_t>(i)] = engine::Handle<engine::GameObject>(button);
    }
    SetActive(false, true);
}

engine::GameObject* MenuCardGacha::Button(endButtonType enButton) const {
    const int i = static_cast<int>(enButton);
    // NONE and MAX_COUNT fall outside the range and give null instead of a bad index.
    return i >= 0 && i < BUTTON_COUNT ? Array_Object_Button[static_cast<std::size_t>(i)].Get() : nullptr;
}

float MenuCardGacha::PriceOf(endButtonType enButton) const {
    // Only the single coin draw can be free; the package and the diamond offers keep their prices.
    if (enButton == endButtonType::NORMAL_BUY_UNIT && Data_IsFreePickCard) return 0;
    const Shop* shop = Shop::Instance();
    srdProductElement product;
    return shop && shop->TryGetProductInfo(CardPickRule::ProductOf(enButton), product) ? product.PaymentPrice
                                                                                       : 0.0f;
}

void MenuCardGacha::Coordinate() {
    const bool coin = Data_TypeCardGachaPrice == endCardGachaPriceType::PRICE_COIN;
    const bool diamond = Data_TypeCardGachaPrice == endCardGachaPriceType::PRICE_DIAMOND;
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        const auto offer = static_cast<endButtonType>(i);
        engine::GameObject* button = Button(offer);
        if (!button) continue;
        // A currency shows its own two offers: the NORMAL pair for coins, the PRIMIUM pair for
        // diamonds.
        button->SetActive(IsNormal(offer) ? coin : diamond);
        srdProductElement product;
        const Shop* shop = Shop::Instance();
        // The product is read for the number of cards in the offer's name; the price comes
        // separately from PriceOf, which knows about the free draw.
        const bool listed = shop && shop->TryGetProductInfo(CardPickRule::ProductOf(offer), product);
        CardUi::SetTextKey(
            button, "_lbName",
            CardPickRule::IsPackage(offer) ? "Text_Card_Gacha_Package" : "Text_Card_Gacha_Unit",
            FormatArgs{listed ? product.ItemParam1 : 0});
        const float price = PriceOf(offer);
        if (price == 0) {
            CardUi::SetTextKey(button, "_wgPrice/_lbValue", "TEXT_SHOP_FREE");
        } else {
            CardUi::SetText(button, "_wgPrice/_lbValue", API::FloatToStr(price, false));
        }
        CardUi::SetSprite(button, "_wgPrice/_spIcon",
                          GetIconImageName(coin ? endIconType::COIN : endIconType::DIAMOND));
        CardParts::AlignLine(button, "_wgPrice");
    }
}

// True means the click was dealt with, not that a purchase was sent: a full depot opens a refusal
// dialog and still returns true. Only a product the shop does not list gives false. The lock is
// set after the purchase alone, so a refused draw leaves the popup usable.
bool MenuCardGacha::Buy(endButtonType enButton) {
    const bool coin = Data_TypeCardGachaPrice == endCardGachaPriceType::PRICE_COIN;
    const bool diamond = Data_TypeCardGachaPrice == endCardGachaPriceType::PRICE_DIAMOND;
    if (CardPickRule::IsPackage(enButton)) {
        if (!coin && !diamond) return true;
        // Either package button buys the package of the currency on show, whatever its tag says.
        // Single draws keep the offer they were clicked with.
        enButton = coin ? endButtonType::NORMAL_BUY_PACKAGE : endButtonType::PRIMIUM_BUY_PACKAGE;
    }
    const Shop* shop = Shop::Instance();
    srdProductElement product;
    const std::string_view id = CardPickRule::ProductOf(enButton);
    if (!shop || !shop->TryGetProductInfo(id, product)) {
        Debug::LogWarning("[경고] 상품 목록에 없는 카드 뽑기 (Code : " + std::string(id) + ")");
        return false;
    }
    const Mine* mine = Mine::Existing();
    // Without player data both counts are 0, and Allows then refuses because 0 is not below 0.
    const int owned = mine ? mine->CardCount() : 0;
    const int capacity = mine ? mine->CardDepotMax() : 0;
    // With 95 cards in a depot of 100, a package of 10 is refused because 105 exceeds 100, while a
    // single draw still fits.
    if (!CardPickRule::Allows(owned, capacity, product.ItemParam1)) {
        FormatArgs args;
        // Only the package refusal takes the card count as an argument.
        if (CardPickRule::IsPackage(enButton)) args.emplace_back(std::to_string(product.ItemParam1));
        MenuConfirm::Show(this, CardPickRule::RefusalOf(enButton), false, nullptr, args);
        return true;
    }
    // A free draw buys the same product id as a paid one; the parameter alone marks it as free.
    const bool free = enButton == endButtonType::NORMAL_BUY_UNIT && Data_IsFreePickCard;
    Shop::PurchaseProduct(end_COMMAND_CTOS_ITEM_PURCHASE::ACTION_CTOS_ITEM_PURCHASE_NORMAL, id, 0,
                          free ? Shop::PRODUCT_ID_CARD_PICK_FREE_PARAM : std::string_view{}, Owner(),
                          nullptr);
    // One draw at a time: the reveal opening over the popup takes the focus and lets the next one in.
    Data_Enable_Make_Card = false;
    return true;
}

engine::Routine MenuCardGacha::OnClickFunc(engine::GameObject* goCaller) {
    auto* message = goCaller ? goCaller->GetComponent<engine::UIButtonMessage>() : nullptr;
    const std::optional<endButtonType> button =
        message ? ParseMember<endButtonType>(message->tag) : std::nullopt;
    // NONE and MAX_COUNT are enum members too and could be parsed from a tag, so they are ruled
    // out by hand. Tags that name no offer skip the purchase and go straight on to the base
    // handling.
    if (button && *button != endButtonType::NONE && *button != endButtonType::MAX_COUNT) {
        // While a draw is under way, an offer click ends here, before the log and the base
        // handling.
        if (!Data_Enable_Make_Card) co_return;
        if (!Buy(*button)) co_return;
    }
    CardParts::LogClick(*this, goCaller);
    co_await Menu::OnClickFunc(goCaller);
}

void MenuCardGacha::Update() {
    Menu::Update();
    CardParts::CheckTutorialOnTop(*this);
}

// Works on a copy, since the step passed in is const, and fills in the button for highlights that
// ask for the single draw. Other highlights pass through as they came.
Menu* MenuCardGacha::PointTutorial(const srdTutorialElement& srElement) {
    srdTutorialElement step = srElement;
    // Follows the currency on show, because Coordinate hides the other currency's button and a
    // highlight on it would point at nothing visible.
    const endButtonType unit = Data_TypeCardGachaPrice == endCardGachaPriceType::PRICE_COIN
                                   ? endButtonType::NORMAL_BUY_UNIT
                                   : endButtonType::PRIMIUM_BUY_UNIT;
    for (srdTutorialHeighlight& highlight : step.ArrayHighlightElement) {
        if (highlight.TypeHighlight != endTutorialHighlightType::CARD_BUTTON_MAKE_CARD_UNIT) continue;
        // If the button was not found, the highlight keeps the targets it already had.
        if (engine::GameObject* target = Button(unit)) {
            highlight.Object_Highlight_Target = engine::Handle<engine::GameObject>(target);
            highlight.Object_Event = engine::Handle<engine::GameObject>(target);
        }
    }
    // The Menu:: prefix is needed: a plain virtual call would reach the overrides below, which
    // call PointTutorial again without end.
    return step.TypeTutorial == endTutorialType::CLICK ? Menu::CoordinateTutorialForClick(step)
                                                       : Menu::CoordinateTutorialForDesc(step);
}

// Both overrides share one path; the step's own TypeTutorial decides which base method runs, not
// the override that was called.
Menu* MenuCardGacha::CoordinateTutorialForDesc(const srdTutorialElement& srElement) {
    return PointTutorial(srElement);
}

Menu* MenuCardGacha::CoordinateTutorialForClick(const srdTutorialElement& srElement) {
    return PointTutorial(srElement);
}

}  // namespace game
