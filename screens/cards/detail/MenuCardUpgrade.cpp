/*
 * Sells level-ups for one card, and evolutions once it has reached the highest level, in a popup
 * that stays open from one purchase to the next. Show copies the card and Coordinate picks the
 * buttons and prices that fit its level. A click sends the purchase at once, without a question of
 * its own, and Update waits for the card list to bring the changed card, takes it over and lays
 * the popup out again. The waiting flag keeps a second purchase from starting in between.
 */
#include "screens/cards/detail/MenuCardUpgrade.h"

#include "core/define/DEFINE_GAME.h"
#include "core/platform/API.h"
#include "core/text/TextFormat.h"
#include "data/mine/Mine.h"
#include "data/shop/Shop.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UIButtonMessage.h"
#include "scenes/base/Scene.h"
#include "screens/cards/CardParts.h"
#include "screens/cards/CardUi.h"

namespace game {
namespace {

using B = MenuCardUpgrade::endButtonType;

// Any payment type other than diamonds gets the coin icon.
std::string IconOf(const srdProductElement& product) {
    return Menu::GetIconImageName(product.PaymentType == endPaymentType::PAYMENT_TYPE_DIAMOND
                                      ? endIconType::DIAMOND
                                      : endIconType::COIN);
}

}  // namespace

MenuCardUpgrade* MenuCardUpgrade::Show(const cldCardElement& clCard) {
    auto* popup = OpenMenu<MenuCardUpgrade>(HighestMenu(), Scene::GetMenuCameraLayer());
    if (!popup) return nullptr;
    // The card has to be in place before Coordinate, which chooses the buttons by its level and
    // the evolution products by its grade.
    popup->Data_Card_Element = clCard;
    popup->waiting_ = false;
    popup->Coordinate();
    return popup;
}

void MenuCardUpgrade::Awake() {
    Menu::Awake();
    engine::GameObject* panel = CardUi::Child(Owner(), "_spPenelBackGround");
    for (int i = 0; i < BUTTON_COUNT; ++i)
        Array_Object_Button[static_cast<std::size_t>(i)] = engine::Handle<engine::GameObject>(
            CardUi::Child(panel, "_bt_" + std::string(MemberName(static_cast<B>(i)))));
    SetActive(false, true);
}

engine::GameObject* MenuCardUpgrade::Button(endButtonType enButton) const {
    const int i = static_cast<int>(enButton);
    return i >= 0 && i < BUTTON_COUNT ? Array_Object_Button[static_cast<std::size_t>(i)].Get() : nullptr;
}

std::string MenuCardUpgrade::ProductOf(endButtonType enButton) const {
    // Only the evolution products depend on the card's grade. A button that buys nothing gets an
    // empty id, and OnClickFunc relies on that to tell it from a purchase.
    switch (enButton) {
        case B::DEFAULT_UPGRADE:
            return std::string(Shop::PRODUCT_ID_CARD_UPGRADE_NORMAL);
        case B::PRIMIUM_UPGRADE:
            return std::string(Shop::PRODUCT_ID_CARD_UPGRADE_PREMIUM);
        case B::DEFAULT_EVOLVE:
            return TextFormat::Format(Shop::PRODUCT_ID_CARD_EVOLUTION_NORMAL, {Data_Card_Element.Grade});
        case B::PRIMIUM_EVOLVE:
            return TextFormat::Format(Shop::PRODUCT_ID_CARD_EVOLUTION_PREMIUM, {Data_Card_Element.Grade});
        case B::CHANGE_BONUS:
            return std::string(Shop::PRODUCT_ID_CARD_UPGRADE_BONUS);
        default:
            return {};
    }
}

void MenuCardUpgrade::Coordinate() {
    // The highest level swaps the two upgrade buttons for the two evolution buttons, so a card
    // that reaches it while the popup is open changes over at the next layout.
    const bool top = Data_Card_Element.Level == DEFINE_GAME::MAX_PLAYER_CARD_LEVEL;
    CardUi::Show(Button(B::DEFAULT_UPGRADE), "", !top);
    CardUi::Show(Button(B::PRIMIUM_UPGRADE), "", !top);
    CardUi::Show(Button(B::DEFAULT_EVOLVE), "", top);
    CardUi::Show(Button(B::PRIMIUM_EVOLVE), "", top);
    CardUi::Show(Button(B::CHANGE_BONUS), "", false);

    const Mine* mine = Mine::Existing();
    const Shop* shop = Shop::Instance();
    const std::string mana =
        API::IntToStr(mine ? mine->CardDefinition.GetPriceUpgrade(Data_Card_Element) : 0, false);
    // The plain level-up pays the card tables' price in coins; the quick one only its diamonds.
    CardUi::SetText(Button(B::DEFAULT_UPGRADE), "_wgPrice/_lbValue", mana);
    CardUi::SetSprite(Button(B::DEFAULT_UPGRADE), "_wgPrice/_spIcon", GetIconImageName(endIconType::COIN));
    CardParts::AlignLine(Button(B::DEFAULT_UPGRADE), "_wgPrice");
    // This button has two price frames; the plain one is hidden and "_wgPrice_Diamond" is filled
    // below.
    CardUi::Show(Button(B::PRIMIUM_UPGRADE), "_wgPrice", false);
    // Fills one button's price from the shop. The product is created anew for each call, so
    // nothing carries over from the button before; an unlisted product shows price 0.
    const auto priced = [shop](engine::GameObject* button, std::string_view frame, const std::string& id) {
        srdProductElement product;
        const bool listed = shop && shop->TryGetProductInfo(id, product);
        const std::string path(frame);
        CardUi::SetText(button, path + "/_lbValue",
                        API::FloatToStr(listed ? product.PaymentPrice : 0.0f, false));
        CardUi::SetSprite(button, path + "/_spIcon", IconOf(product));
        CardParts::AlignLine(button, frame);
    };
    priced(Button(B::PRIMIUM_UPGRADE), "_wgPrice_Diamond", ProductOf(B::PRIMIUM_UPGRADE));
    priced(Button(B::DEFAULT_EVOLVE), "_wgPrice", ProductOf(B::DEFAULT_EVOLVE));
    priced(Button(B::PRIMIUM_EVOLVE), "_wgPrice", ProductOf(B::PRIMIUM_EVOLVE));
    priced(Button(B::CHANGE_BONUS), "_wgPrice", ProductOf(B::CHANGE_BONUS));
    CardUi::SetTextKey(Owner(), "_spPenelBackGround/_lbDesc",
                       top ? "Text_Card_Upgrade_Desc_Evolve" : "Text_Card_Upgrade_Desc",
                       FormatArgs{Data_Card_Element.Level});
}

void MenuCardUpgrade::SetActive(bool blVisible, bool blRefreshFonts) {
    // Closing drops the wait, so the popup takes purchases again when it is next opened.
    if (!blVisible) waiting_ = false;
    Menu::SetActive(blVisible, blRefreshFonts);
}

void MenuCardUpgrade::Update() {
    Menu::Update();
    // Index 0 is treated as no card, so a popup that has not been given one yet does not look for
    // it and close itself.
    if (!GetActive() || Data_Card_Element.Index == 0) return;
    const Mine* mine = Mine::Existing();
    if (!mine) return;
    cldCardElement present;
    // The card is no longer in the player's list, so there is nothing left to upgrade.
    if (!mine->GetCardInformation(Data_Card_Element.Index, present)) {
        SetActive(false, true);
        return;
    }
    // The ability is compared as well, since it can change while level and grade stay the same.
    if (present.Level != Data_Card_Element.Level || present.Grade != Data_Card_Element.Grade ||
        present.Ability != Data_Card_Element.Ability) {
        // The copy is replaced before Coordinate, which reads it. A card going from level 4 to 5
        // is laid out once with its new price, and the next update finds no difference.
        Data_Card_Element = present;
        // The changed card is the purchase's answer, so the next one may start.
        waiting_ = false;
        Coordinate();
    }
}

engine::Routine MenuCardUpgrade::OnClickFunc(engine::GameObject* goCaller) {
    auto* message = goCaller ? goCaller->GetComponent<engine::UIButtonMessage>() : nullptr;
    const B button = message ? ParseMember<B>(message->tag).value_or(B::NONE) : B::NONE;
    const std::string id = ProductOf(button);
    const Shop* shop = Shop::Instance();
    // An empty id, a purchase still under way, a missing shop or an unlisted product each stop the
    // purchase; the click is still logged and handed on.
    if (!id.empty() && !waiting_ && shop && shop->HasProduct(id)) {
        // Set before the call, so that a quick second click is refused and a callback that clears
        // the flag cannot run ahead of it.
        waiting_ = true;
        // The callback may run after the popup is gone; the handle then gives null and the flag is
        // left alone.
        engine::Handle<MenuCardUpgrade> self(this);
        Shop::PurchaseProduct(end_COMMAND_CTOS_ITEM_PURCHASE::ACTION_CTOS_ITEM_PURCHASE_NORMAL, id,
                              Data_Card_Element.Index, "", Owner(),
                              [self](const std::any&) -> engine::Routine {
                                  if (MenuCardUpgrade* popup = self.Get()) popup->waiting_ = false;
                                  co_return;
                              });
    }
    CardParts::LogClick(*this, goCaller);
    co_await Menu::OnClickFunc(goCaller);
}

}  // namespace game
