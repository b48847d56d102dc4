/*
 * Fills one popup in two forms: a single item pack with a buy button, or a picture, count and text
 * with a confirm button. Coordinate and CoordinateDescription work on the same child objects,
 * found by path, so each shows its own parts and hides the other's. Both also set forSale_, which
 * OnClickFunc tests before it sends a purchase. ItemIndex has to be set before Coordinate runs,
 * because the product code, and through it the icon, text and price, is built from it.
 */
#include "screens/cards/shop/MenuShopItem.h"

#include <cmath>

#include "core/define/DEFINE_ITEM.h"
#include "core/platform/Debug.h"
#include "data/mine/Mine.h"
#include "data/shop/Shop.h"
#include "data/text/Item.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UIButtonMessage.h"
#include "menus/loading/MenuLoading.h"
#include "scenes/base/Scene.h"
#include "screens/cards/CardUi.h"

namespace game {

MenuShopItem* MenuShopItem::Show(Menu* cmOpener, endItemIndex enItem) {
    auto* popup = OpenMenu<MenuShopItem>(cmOpener, Scene::GetMenuCameraLayer());
    if (!popup) return nullptr;
    popup->Owner()->SetLocalPosition({0, 100, 0});
    popup->ItemIndex = enItem;
    popup->Coordinate();
    return popup;
}

MenuShopItem* MenuShopItem::ShowDescription(Menu* cmOpener, const std::string& stIcon,
                                            const std::string& stCount, const std::string& stText) {
    auto* popup = OpenMenu<MenuShopItem>(cmOpener, Scene::GetMenuCameraLayer());
    if (!popup) return nullptr;
    popup->Owner()->SetLocalPosition({0, 100, 0});
    popup->CoordinateDescription(stIcon, stCount, stText);
    return popup;
}

void MenuShopItem::Awake() {
    Menu::Awake();
    UsePreventPanelClickClose = true;
    // The handler is given as a string, so the compiler will not notice if OnClickClose is
    // renamed.
    PreventPanelClickCloseFunctionName = "OnClickClose";
}

// Takes the item as an endItemIndex or as a plain int. The pointer form of any_cast yields null on
// another type instead of throwing, so any other parameter, or an empty one, goes on to the base
// class without filling the popup.
void MenuShopItem::SetOpenParameter(std::any vaParameter) {
    if (const auto* item = std::any_cast<endItemIndex>(&vaParameter)) {
        ItemIndex = *item;
        Owner()->SetLocalPosition({0, 100, 0});
        Coordinate();
    } else if (const auto* number = std::any_cast<int>(&vaParameter)) {
        ItemIndex = static_cast<endItemIndex>(*number);
        Owner()->SetLocalPosition({0, 100, 0});
        Coordinate();
    }
    // Stays last: item and number point into vaParameter, which is moved from here.
    Menu::SetOpenParameter(std::move(vaParameter));
}

void MenuShopItem::Coordinate() {
    engine::GameObject* root = Owner();
    // The same word in every language.
    CardUi::SetText(root, "01. Title/_lbTitle", "BOOSTER");
    CardUi::Show(root, "05. Contents/_spItemBox", true);
    CardUi::Show(root, "05. Contents/_spUnitBox", false);
    CardUi::Show(root, "06. Buttons/_btConfirm", false);
    CardUi::Show(root, "01. Title/_obCoin", true);
    // The code is prefix, item number and ".1", so item 3 gives the prefix followed by "3.1". The
    // icon, the description and the purchase all use this same code.
    ProductCode =
        std::string(Shop::PRODUCT_CODE_NAME_ITEM) + std::to_string(static_cast<int>(ItemIndex)) + ".1";
    srdProductElement product;
    const Shop* shop = Shop::Instance();
    // Without a Shop instance the pack counts as not for sale, and the buy button gives way to the
    // notice below.
    forSale_ = shop && shop->TryGetProductInfo(ProductCode, product);
    CardUi::SetSprite(root, "05. Contents/_spItemBox/_spItem",
                      std::string(DEFINE_ITEM::GetIcon(ProductCode)));
    CardUi::SetText(root, "05. Contents/_lbItemCount", TextFormat::Format(" x  {0}", {product.ItemCount}));
    const Item* items = Item::Instance();
    CardUi::SetText(root, "05. Contents/_lbExplanation", items ? items->GetDesc(ProductCode) : std::string());
    // The price is shown as a whole number with the fraction dropped: 4.99 would read 4.
    CardUi::SetText(root, "06. Buttons/_btBuy/_lbPrice",
                    TextFormat::Format("{0}", {static_cast<int>(std::trunc(product.PaymentPrice))}));
    // A pack the catalogue lacks is not offered: there is nothing the server would sell.
    CardUi::Show(root, "06. Buttons/_btBuy", forSale_);
    CardUi::Show(root, "06. Buttons/_lbNotForSale", !forSale_);
    CoordinatePlayerCoin();
}

void MenuShopItem::CoordinateDescription(const std::string& stIcon, const std::string& stCount,
                                         const std::string& stText) {
    engine::GameObject* root = Owner();
    CardUi::SetTextKey(root, "01. Title/_lbTitle", "TEXT_TARGET_DESC");
    CardUi::Show(root, "06. Buttons/_btConfirm", true);
    CardUi::Show(root, "05. Contents/_spUnitBox", true);
    CardUi::Show(root, "06. Buttons/_btBuy", false);
    CardUi::Show(root, "06. Buttons/_lbNotForSale", false);
    CardUi::Show(root, "05. Contents/_spItemBox", false);
    CardUi::Show(root, "01. Title/_obCoin", false);
    CardUi::SetSprite(root, "05. Contents/_spUnitBox/_spUnit", stIcon);
    CardUi::SetText(root, "05. Contents/_lbItemCount", TextFormat::Format(" x  {0}", {stCount}));
    CardUi::SetText(root, "05. Contents/_lbExplanation", stText);
    // Nothing is sold in this form, so a PURCHASE click that still arrives ends in the warning of
    // OnClickFunc.
    forSale_ = false;
}

// Redraws the balance alone; price and sale state stay as Coordinate left them.
void MenuShopItem::OnUpdatePlayerStatus() {
    CoordinatePlayerCoin();
}

void MenuShopItem::CoordinatePlayerCoin() {
    const Mine* mine = Mine::Instance();
    // Shows 0 while there is no Mine instance.
    CardUi::SetText(Owner(), "01. Title/_obCoin/_lbPrice",
                    TextFormat::Format("{0}", {mine ? static_cast<int>(mine->Property.Coin) : 0}));
}

engine::Routine MenuShopItem::OnClickFunc(engine::GameObject* goCaller) {
    auto* message = goCaller ? goCaller->GetComponent<engine::UIButtonMessage>() : nullptr;
    if (message && message->tag == "PURCHASE") {
        if (!forSale_) {
            Debug::LogWarning("[경고] 상품 목록에 없는 부스터는 구입할 수 없음 (Code : " + ProductCode + ")");
        } else {
            // The waiting overlay goes up before the request, so it is already in place when the
            // reply is handled.
            MenuLoading::ShowLoading(MenuLoading::endLoadingType::WAIT_RECEPTION, HighestMenu(), 0);
            Shop::PurchaseProduct(end_COMMAND_CTOS_ITEM_PURCHASE::ACTION_CTOS_ITEM_PURCHASE_NORMAL,
                                  ProductCode, static_cast<int>(ItemIndex), "", Owner(), nullptr);
        }
    }
    // Runs for every click, bought, refused or untagged, so the base handling is not lost.
    co_await Menu::OnClickFunc(goCaller);
}

}  // namespace game
