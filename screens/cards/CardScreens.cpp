/*
 * Wires the card, gem, reward and shop screens into the rest of the game. ConnectCardScreens
 * registers the menus and tile components by class, then fills hook tables with lambdas, so that
 * network replies, player data and common menu code can reach these screens without including
 * their headers. The lambdas capture nothing: each finds its menu when it is called, so a hook
 * stays valid while menus come and go. It has to run before the first of these hooks or menus is
 * used.
 */
#include "screens/cards/CardScreens.h"

#include "data/mine/DataHooks.h"
#include "data/shop/Shop.h"
#include "engine/templates/ComponentRegistry.h"
#include "menus/base/MenuRegistry.h"
#include "menus/helpers/MenuHooks.h"
#include "net/hooks/ScreenHooks.h"
#include "scenes/base/Scene.h"
#include "screens/cards/collection/MenuCardManagement.h"
#include "screens/cards/collection/MenuCardSelection.h"
#include "screens/cards/collection/MenuCardSelection_Equip.h"
#include "screens/cards/detail/CardDetailScreens.h"
#include "screens/cards/gem/MenuGemChoice.h"
#include "screens/cards/gem/MenuGemGacha.h"
#include "screens/cards/gem/MenuGemResult.h"
#include "screens/cards/gem/PrefabSlotGem.h"
#include "screens/cards/making/CardMakingScreens.h"
#include "screens/cards/reward/MenuLottoItem.h"
#include "screens/cards/reward/MenuMateInfo.h"
#include "screens/cards/reward/MenuReward.h"
#include "screens/cards/shop/MenuShop.h"
#include "screens/cards/shop/MenuShopInGame.h"
#include "screens/cards/shop/MenuShopItem.h"
#include "screens/cards/tiles/CardEquipChange.h"
#include "screens/cards/tiles/PrefabCardDepotInformation.h"
#include "screens/cards/tiles/PrefabSlotCard.h"
#include "screens/cards/tiles/PrefabSlotCard_Depot.h"
#include "screens/play/PlayScreenHooks.h"

namespace game {
namespace {

// Gives the shop only while it is active; a registered but hidden one counts as absent. The cast
// of a null menu is null again, so the test covers a shop that was never made.
MenuShop* ShownShop() {
    auto* shop = dynamic_cast<MenuShop*>(Menu::RegisteredMenu(MenuShop::kClassName));
    return shop && shop->GetActive() ? shop : nullptr;
}

// Same rule as ShownShop, so a reply does not refresh a collection that is hidden.
MenuCardManagement* ShownCollection() {
    auto* collection =
        dynamic_cast<MenuCardManagement*>(Menu::RegisteredMenu(MenuCardManagement::kClassName));
    return collection && collection->GetActive() ? collection : nullptr;
}

}  // namespace

void ConnectCardScreens() {
    MenuRegistry& menus = MenuRegistry::Main();
    menus.Register<MenuShop>();
    menus.Register<MenuShopInGame>();
    menus.Register<MenuShopItem>();
    menus.Register<MenuReward>();
    menus.Register<MenuLottoItem>();
    menus.Register<MenuMateInfo>();
    menus.Register<MenuGemGacha>();
    menus.Register<MenuGemResult>();
    menus.Register<MenuGemChoice>();
    menus.Register<MenuCardManagement>();
    menus.Register<MenuCardSelection>();
    menus.Register<MenuCardSelection_Equip>();
    engine::ComponentRegistry& components = engine::ComponentRegistry::Main();
    components.Register<PrefabSlotGem>(PrefabSlotGem::kComponentName);
    components.Register<PrefabSlotCard>(PrefabSlotCard::kComponentName);
    components.Register<PrefabSlotCard_Depot>(PrefabSlotCard_Depot::kComponentName);
    components.Register<PrefabCardDepotInformation>(PrefabCardDepotInformation::kComponentName);
    components.Register<PreMateMainDeck>(PreMateMainDeck::kComponentName);
    // The making and detail screens bring their own registrations, so a new screen of those groups
    // belongs there and not in this list.
    ConnectCardMakingScreens();
    ConnectCardDetailScreens();

    // The booster "+" of the stage start popup and the room's empty item slots open the popup.
    PlayScreenHooks::Main().ShowShopItem = [](Menu* opener, endItemIndex item) {
        MenuShopItem::Show(opener, item);
    };

    ScreenHooks& screens = ScreenHooks::Main();
    screens.MenuShop_IsKeepMenuAfterPurchase = [] {
        const MenuShop* shop = ShownShop();
        // With no shop on display the answer is false.
        return shop && shop->GetKeepMenuAfterPurchase();
    };
    screens.MenuCardSelection_OnCardEquipment = [] {
        // The equip change handles the reply first, whether or not the collection is shown; the
        // refresh after it then redraws from the state the reply left.
        CardEquipChange::OnReply();
        if (MenuCardManagement* collection = ShownCollection()) collection->Refresh();
    };
    screens.MenuCardManagement_OnChangeCardList = [] {
        if (MenuCardManagement* collection = ShownCollection()) collection->Refresh();
    };
    screens.MenuShop_OnExchange = [](const JsonNode& entry) { MenuShop::OnExchange(entry); };

    screens.MenuReward_Show = [](Menu* opener, ScreenHooks::endRewardTabType tab,
                                 std::vector<JsonNode> args) {
        FormatArgs values;
        // Every argument is read as an integer, so a reward tab opened through this hook cannot be
        // given text.
        for (const JsonNode& arg : args) values.emplace_back(arg.AsInt());
        // The cast goes by number, not by name: ScreenHooks::endRewardTabType and
        // MenuReward::endTabType must keep equal values for the same tab, so change them together.
        MenuReward::Show(opener, static_cast<MenuReward::endTabType>(tab), values);
    };
    DataHooks::Main().RewardShowGem = [](endPlayerBallType ball, int level) {
        // Opens on whichever menu is on top, as the player data has no opener to give. The order
        // of the arguments matters: the ball type as a number, then the level.
        MenuReward::Show(Menu::HighestMenu(), MenuReward::endTabType::TAB_GEM,
                         FormatArgs{static_cast<int>(ball), level});
    };

    screens.MenuShopItem_OnUpdatePlayerStatus = [] {
        // Unlike the shop hooks this asks only that the popup is registered, not that it is
        // active, so a hidden popup gets the update too.
        if (auto* popup = dynamic_cast<MenuShopItem*>(Menu::RegisteredMenu(MenuShopItem::kClassName)))
            popup->OnUpdatePlayerStatus();
    };

    screens.MenuGemGacha_SetProgressState = [](Menu::endProgressState state) {
        // ProgressState hands back a reference and is called on the class, so the state can be set
        // while no gacha menu exists. The result screen's hook and the reset below rely on the
        // same thing.
        MenuGemGacha::ProgressState() = state;
    };
    screens.MenuGemGacha_OnStartGacha = [](int ball) {
        // This start needs the menu object and is dropped when none is registered; the choice and
        // result screens take theirs through static calls.
        if (auto* gacha = dynamic_cast<MenuGemGacha*>(Menu::RegisteredMenu(MenuGemGacha::kClassName)))
            gacha->OnStartGacha(ball);
    };
    screens.MenuGemChoice_OnStartGacha = [](int ball) { MenuGemChoice::OnStartGacha(ball); };
    screens.MenuGemResult_OnStartGacha = [](int ball) { MenuGemResult::OnStartGacha(ball); };
    screens.MenuGemResult_SetProgressState = [](Menu::endProgressState state) {
        MenuGemResult::ProgressState() = state;
    };

    MenuHooks& hooks = MenuHooks::Main();
    hooks.ResetGemGachaProgress = [] { MenuGemGacha::ProgressState() = Menu::endProgressState::IDLE; };
    hooks.PurchaseProduct = [](const std::string& id, int paramInt, const std::string& paramStr,
                               Menu* caller) {
        // The purchase is given the caller's game object, not the menu itself, and null when there
        // is no caller.
        Shop::PurchaseProduct(end_COMMAND_CTOS_ITEM_PURCHASE::ACTION_CTOS_ITEM_PURCHASE_NORMAL, id, paramInt,
                              paramStr, caller ? caller->Owner() : nullptr, nullptr);
    };
    hooks.ShowShopTab = [](Menu& menu, std::string_view tab, endItemIndex item, bool fromClick) {
        // The caller knows only the base Menu, so both the menu's type and the tab's name are
        // checked here. The name must match a member of endShopTab; another menu or an unknown
        // name does nothing.
        auto* shop = dynamic_cast<MenuShop*>(&menu);
        const std::optional<endShopTab> parsed = ParseMember<endShopTab>(tab);
        if (shop && parsed) shop->ShowTab(*parsed, item, fromClick);
    };
    hooks.ShowShopInGameTab = [](Menu& menu, std::string_view tab, endItemIndex item) {
        auto* shop = dynamic_cast<MenuShopInGame*>(&menu);
        const std::optional<endShopTab> parsed = ParseMember<endShopTab>(tab);
        // The in-game shop takes no click flag, which is why this hook has one parameter fewer
        // than ShowShopTab.
        if (shop && parsed) shop->ShowTab(*parsed, item);
    };
}

}  // namespace game
