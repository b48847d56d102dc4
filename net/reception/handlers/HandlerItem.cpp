// Reply handlers: the item entries (item texts, item use, purchases, the bought item).
#include "data/mine/Mine.h"
#include "data/shop/Shop.h"
#include "data/text/Item.h"
#include "net/hooks/ScreenHooks.h"
#include "net/reception/Reception.h"
#include "net/reception/ReceptionTableCache.h"
#include "net/reception/handlers/ReplyTargets.h"
#include "scenes/base/Scene.h"

namespace game {
namespace {

using C = endSTOCCommand;

// The two "Action" values that Func_COMMAND_STOC_ITEM_PURCHASE passes on to the shop's exchange
// hook; a reply with another value passes the check and changes nothing.
constexpr int ACTION_STOC_ITEM_PRODUCT_MAX_CLOUD = 11;
constexpr int ACTION_STOC_ITEM_PRODUCT_EXCHANGE = 20;

// Both bounds are inclusive, and the index must also divide by ten: one inside the range that ends
// in 5 leaves remainder 5 and is refused.
bool IsInGameItem(int item) {
    return item >= static_cast<int>(endItemIndex::ITEM_INDEX_RESTORE) &&
           item <= static_cast<int>(endItemIndex::ITEM_INDEX_STOP_OBSTACLE) && item % 10 == 0;
}

}  // namespace

void Reception::Func_COMMAND_STOC_ITEM_PRODUCT_LIST(CommCmdInstance& /*ciInstance*/, const Data& jsData) {
    ReplyEntry entry(C::ITEM_PRODUCT_LIST, jsData);
    if (!entry.RequireObject().Valid()) return;
    // The shop parses the table that Apply hands to the callback, not jsData itself, and its
    // instance is looked up when the callback runs.
    ReceptionTableCache::Apply(C::ITEM_PRODUCT_LIST, jsData, [](const engine::OrderedJson& table) {
        if (Shop* shop = Shop::Instance()) shop->ParseProductList(JsonNode(table, "ITEM_PRODUCT_LIST"));
    });
}

void Reception::Func_COMMAND_STOC_ITEM_PROPERTY_LIST(CommCmdInstance& /*ciInstance*/, const Data& jsData) {
    ReplyEntry entry(C::ITEM_PROPERTY_LIST, jsData);
    if (!entry.RequireObject().Valid()) return;
    if (Item* items = Item::Instance()) items->ParseAdditionalProperties(jsData);
}

void Reception::Func_COMMAND_STOC_ITEM_USE(CommCmdInstance& /*ciInstance*/, const Data& jsData) {
    ReplyEntry entry(C::ITEM_USE, jsData);
    entry.RequireObject();
    // The three values are read before Valid() is asked, so one check covers them and a reply that
    // fails it reaches neither the scene test nor Mine.
    const int item = entry.Int("ItemIndex");
    const int x = entry.Int("ItemX");
    const int y = entry.Int("ItemY");
    if (!entry.Valid() || !ReplyTargets::IsPresentType(entry, endSceneType::ROOM_PRIVATE)) return;
    if (Mine* mine = Mine::Instance())
        mine->ProcessItemUseFeedBack(static_cast<endItemIndex>(item), x, y, true);
}

void Reception::Func_COMMAND_STOC_ITEM_PURCHASE(CommCmdInstance& /*ciInstance*/, const Data& jsData) {
    ReplyEntry entry(C::ITEM_PURCHASE, jsData);
    entry.RequireObject();
    const int action = entry.Int("Action");
    if (!entry.Valid()) return;
    if (action == ACTION_STOC_ITEM_PRODUCT_MAX_CLOUD || action == ACTION_STOC_ITEM_PRODUCT_EXCHANGE)
        ScreenHooks::Main().MenuShop_OnExchange(entry.Node());
}

void Reception::Func_COMMAND_STOC_ITEM_FREEPICK(CommCmdInstance& /*ciInstance*/, const Data& jsData) {
    ReplyEntry entry(C::ITEM_FREEPICK, jsData);
    if (!entry.RequireObject().Valid()) return;
    // The scene pointer serves as a test alone: outside the lobby the reward menu is not shown and
    // the reply ends here.
    if (ReplyTargets::PresentScene(entry, ReplyTargets::kSceneLobby) == nullptr) return;
    ScreenHooks::Main().MenuCardReward_Show(ScreenHooks::endCardRewardType::MAKE, entry.Node());
}

void Reception::Func_COMMAND_STOC_ITEM_REFRESH(CommCmdInstance& /*ciInstance*/, const Data& jsData) {
    ReplyEntry entry(C::ITEM_REFRESH, jsData);
    entry.RequireObject();
    const int item = entry.Int("ParamInt");
    if (!entry.Valid()) return;
    ScreenHooks& hooks = ScreenHooks::Main();

    // The two shop menus exclude each other here: with MenuShop open, MenuShopItem is left as it
    // is, even when MenuShop stays up because its hook asks to keep it after a purchase. Closing
    // the loading screen belongs to the MenuShopItem case.
    if (ReplyTargets::IsMenuOpen("MenuShop")) {
        if (!hooks.MenuShop_IsKeepMenuAfterPurchase()) ReplyTargets::HideMenu("MenuShop");
    } else if (ReplyTargets::IsMenuOpen("MenuShopItem")) {
        ReplyTargets::CloseLoading();
        ReplyTargets::HideMenu("MenuShopItem");
    }
    // Tested apart from the shop menus, so one reply can close a shop and also update the ready
    // screen with the bought item.
    if (ReplyTargets::IsMenuOpen("MenuGameReady"))
        hooks.MenuGameReady_CoordinateItems(static_cast<endItemIndex>(item));
    // A bought in-game item is used at once.
    if (Scene::GetPresentSceneType() == endSceneType::ROOM_PRIVATE && IsInGameItem(item))
        hooks.MenuRoomPrivate_OnClickItem(static_cast<endItemIndex>(item), false);
}

}  // namespace game
