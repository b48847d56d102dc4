/*
 * Offers two priced evolutions for one card, then watches the player's data to learn how the
 * bought one went. Show copies the card and lays out both buttons; a click leads through a confirm
 * dialog, and a yes notes the coins and diamonds before the purchase is sent. From then on Update
 * compares the owned card and the balance with those copies, and closes the popup once they
 * differ. The waiting flag joins the two halves: it blocks a second purchase and decides whether
 * the reveal opens.
 */
#include "screens/cards/detail/MenuCardEvolve.h"

#include "core/platform/API.h"
#include "core/text/TextFormat.h"
#include "data/mine/Mine.h"
#include "data/shop/Shop.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UIButtonMessage.h"
#include "menus/confirm/MenuConfirm.h"
#include "scenes/base/Scene.h"
#include "screens/cards/CardParts.h"
#include "screens/cards/CardUi.h"
#include "screens/cards/making/MenuCardReward.h"

namespace game {

// Returns null when the menu cannot be opened. The card has to be stored before Coordinate runs,
// because the product ids and the success rate are worked out from it.
MenuCardEvolve* MenuCardEvolve::Show(const cldCardElement& clCard) {
    auto* popup = OpenMenu<MenuCardEvolve>(HighestMenu(), Scene::GetMenuCameraLayer());
    if (!popup) return nullptr;
    popup->Data_Card_Element = clCard;
    popup->waiting_ = false;
    popup->Coordinate();
    return popup;
}

void MenuCardEvolve::Awake() {
    Menu::Awake();
    // The buttons are found by the enum member's name, index 0 as "_bt_DEFAULT_EVOLVE", so
    // renaming a member of endButtonType also needs the object in the layout renamed.
    engine::GameObject* buttons = CardUi::Child(Owner(), "_spPenelBackGround/02. ContentsBG/_obButton");
    for (int i = 0; i < 2; ++i)
        Array_Object_Button[static_cast<std::size_t>(i)] = engine::Handle<engine::GameObject>(
            CardUi::Child(buttons, "_bt_" + std::string(MemberName(static_cast<endButtonType>(i)))));
    SetActive(false, true);
}

engine::GameObject* MenuCardEvolve::Button(endButtonType enButton) const {
    // NONE is -1 and MAX_COUNT is 2; the range check turns both into null instead of an index
    // outside the array.
    const int i = static_cast<int>(enButton);
    return i >= 0 && i < 2 ? Array_Object_Button[static_cast<std::size_t>(i)].Get() : nullptr;
}

std::string MenuCardEvolve::ProductOf(endButtonType enButton) const {
    // Any value other than PRIMIUM_EVOLVE yields the normal product, so a caller must rule out
    // NONE and MAX_COUNT first, as OnClickFunc does.
    const std::string_view pattern = enButton == endButtonType::PRIMIUM_EVOLVE
                                         ? Shop::PRODUCT_ID_CARD_EVOLUTION_PREMIUM
                                         : Shop::PRODUCT_ID_CARD_EVOLUTION_NORMAL;
    return TextFormat::Format(pattern, {Data_Card_Element.Grade});
}

void MenuCardEvolve::Coordinate() {
    const Mine* mine = Mine::Existing();
    const Shop* shop = Shop::Instance();
    const int percent = mine ? mine->CardDefinition.GetEvolutionPercent(Data_Card_Element) : 0;
    for (int i = 0; i < 2; ++i) {
        const auto which = static_cast<endButtonType>(i);
        engine::GameObject* button = Button(which);
        srdProductElement product;
        // A product the shop does not list shows price 0 with the coin icon; the product's fields
        // are read only when it is listed.
        const bool listed = shop && shop->TryGetProductInfo(ProductOf(which), product);
        CardUi::SetText(button, "_wgPrice/_lbValue",
                        API::FloatToStr(listed ? product.PaymentPrice : 0.0f, false));
        CardUi::SetSprite(
            button, "_wgPrice/_spIcon",
            GetIconImageName(listed && product.PaymentType == endPaymentType::PAYMENT_TYPE_DIAMOND
                                 ? endIconType::DIAMOND
                                 : endIconType::COIN));
        const int rate = which == endButtonType::PRIMIUM_EVOLVE ? PRIMIUM_EVOLVE_RATIO : percent;
        CardUi::SetTextKey(button, "_wgDesc/_lbDesc", "Text_Word_Evolve_Ratio", FormatArgs{rate});
        CardUi::SetTextKey(button, "_spRatio/_lbValue", "Text_Word_Evolve_Ratio", FormatArgs{rate});
        CardParts::AlignLine(button, "_wgPrice");
        CardParts::AlignLine(button, "_wgDesc");
    }
}

void MenuCardEvolve::SetActive(bool blVisible, bool blRefreshFonts) {
    // Closing ends the wait, so a popup opened again does not take an earlier purchase for its
    // own.
    if (!blVisible) waiting_ = false;
    Menu::SetActive(blVisible, blRefreshFonts);
}

void MenuCardEvolve::Update() {
    Menu::Update();
    if (!GetActive() || Data_Card_Element.Index == 0) return;
    const Mine* mine = Mine::Existing();
    if (!mine) return;
    // The evolution's answer is the card list with the balance: a changed card is a success, a
    // paid price with the card unchanged is an evolution that did not take.
    cldCardElement present;
    // A card that is no longer owned counts as changed. The fields of the present card are read
    // only after the owned check.
    const bool owned = mine->GetCardInformation(Data_Card_Element.Index, present);
    const bool changed =
        !owned || present.Grade != Data_Card_Element.Grade || present.Level != Data_Card_Element.Level;
    // With 5000 coins noted and 4200 now, paid is true; if grade and level are still the same,
    // that is the failed evolution.
    const bool paid = static_cast<int>(mine->Property.Coin) != coinBefore_ ||
                      static_cast<int>(mine->Property.Diamond) != diamondBefore_;
    // A changed card closes the popup in any case. A changed balance counts only while waiting,
    // since coins and diamonds can also move for other reasons.
    if (!changed && !(waiting_ && paid)) return;
    // Read before SetActive, which clears the flag; read afterwards it would be false and the
    // reveal would not open.
    const bool reveal = waiting_;
    SetActive(false, true);
    if (!reveal) return;
    engine::OrderedJson result = engine::OrderedJson::object();
    // Index 0 stands for no new card, both when the evolution failed and when the card is gone;
    // NewCardInfo is then left out.
    result["NewCardIndex"] = changed && owned ? present.Index : 0;
    if (changed && owned)
        result["NewCardInfo"] = {{"t", present.Type},
                                 {"g", present.Grade},
                                 {"a", std::string(MemberName(present.Ability))},
                                 {"ax", present.Ability_X},
                                 {"ay", present.Ability_Y},
                                 {"az", present.Ability_Z}};
    MenuCardReward::Show(MenuCardReward::endRewardType::EVOLUTION, JsonNode(result));
}

void MenuCardEvolve::Evolve(endButtonType enButton) {
    if (waiting_) return;
    const std::string id = ProductOf(enButton);
    const Shop* shop = Shop::Instance();
    srdProductElement product;
    if (!shop || !shop->TryGetProductInfo(id, product)) return;
    const int index = Data_Card_Element.Index;
    // The dialog and the purchase can outlast this popup, so their callbacks hold a handle and
    // check it instead of keeping the bare pointer.
    engine::Handle<MenuCardEvolve> self(this);
    MenuConfirm::ShowWithPriceType(
        this, endConfirmType::CARD_EVOLUTION, MenuConfirm::srdPriceProperty::FromProduct(product), false,
        [self, id, index](bool blAnswer, ConfirmTypes::endButtonType) {
            MenuCardEvolve* popup = self.Get();
            if (blAnswer && popup) {
                popup->waiting_ = true;
                // The balance is noted at the yes and before the purchase goes out, so a change
                // while the question was open is not mistaken for the payment.
                if (const Mine* mine = Mine::Existing()) {
                    popup->coinBefore_ = mine->Property.Coin;
                    popup->diamondBefore_ = mine->Property.Diamond;
                }
                Shop::PurchaseProduct(end_COMMAND_CTOS_ITEM_PURCHASE::ACTION_CTOS_ITEM_PURCHASE_NORMAL, id,
                                      index, "", popup->Owner(), [self](const std::any&) -> engine::Routine {
                                          if (MenuCardEvolve* p = self.Get()) p->waiting_ = false;
                                          co_return;
                                      });
            }
            return ConfirmTypes::endConfirmReturnType::CLOSE;
        });
}

engine::Routine MenuCardEvolve::OnClickFunc(engine::GameObject* goCaller) {
    auto* message = goCaller ? goCaller->GetComponent<engine::UIButtonMessage>() : nullptr;
    // A missing message component or an unknown tag becomes NONE; no purchase starts then, but the
    // click is still logged and passed to the base menu.
    const endButtonType button = message
                                     ? ParseMember<endButtonType>(message->tag).value_or(endButtonType::NONE)
                                     : endButtonType::NONE;
    if (button == endButtonType::DEFAULT_EVOLVE || button == endButtonType::PRIMIUM_EVOLVE) Evolve(button);
    CardParts::LogClick(*this, goCaller);
    co_await Menu::OnClickFunc(goCaller);
}

}  // namespace game
