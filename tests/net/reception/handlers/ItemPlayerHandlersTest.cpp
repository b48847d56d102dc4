// The item and player entries: the bought item reaching the shop, the start popup and the
// in-game display, purchases, item use by scene, the item table, the status and the screens
// that show it, and entries whose keys are of the wrong kind.
#include <gtest/gtest.h>

#include "tests/net/reception/handlers/HandlerFixture.h"

namespace game::handler_tests {
namespace {

using I = endItemIndex;

// The tests share one pattern: Dispatch sends an entry, and the inherited journal is compared with
// an exact list, in which screen calls come first and the entry's outcome, "success" or "failure",
// comes last. Because order and length both count, an extra or swapped screen call fails a test
// just as a missing one does. Effects that reach no screen are read from Mine, and skipped or
// unreadable keys from log.
class ItemPlayerHandlersTest : public HandlerTest {};

TEST_F(ItemPlayerHandlersTest, ABoughtItemReachesTheOpenShopsTheStartPopupAndTheRoom) {
    struct Case {
        const char* name;
        const char* scene;
        endSceneType type;
        std::vector<std::string> menus;
        // Copied into the fixture before the dispatch. The first two rows differ in nothing else,
        // so it alone decides whether MenuShop survives the purchase.
        bool keepShop;
        int item;
        std::vector<std::string> expected;
        // A menu listed in menus but not here must have been closed by the dispatch.
        std::vector<std::string> stillOpen;
    };
    const std::vector<Case> cases = {
        {"the lobby shop closes",
         "SceneLobby",
         endSceneType::LOBBY,
         {"MenuShop"},
         false,
         200,
         {"success"},
         {}},
        {"the lobby shop that stays",
         "SceneLobby",
         endSceneType::LOBBY,
         {"MenuShop"},
         true,
         200,
         {"success"},
         {"MenuShop"}},
        {"the single-item popup and the start popup",
         "SceneLobby",
         endSceneType::LOBBY,
         {"MenuGameReady", "MenuShopItem"},
         false,
         200,
         {"MenuLoading.Close", "MenuGameReady.CoordinateItems ITEM_INDEX_BONUS_TURN", "success"},
         {"MenuGameReady"}},
        {"a bomb bought in the room is used at once",
         "SceneRoomPrivate",
         endSceneType::ROOM_PRIVATE,
         {"MenuShopItem"},
         false,
         350,
         {"MenuLoading.Close", "MenuRoomPrivate.OnClickItem ITEM_INDEX_BOMB", "success"},
         {}},
        {"a booster bought in the room is not pressed",
         "SceneRoomPrivate",
         endSceneType::ROOM_PRIVATE,
         {},
         false,
         200,
         {"success"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows run in one test body, so the scene and menus of the last row are dropped first.
        // The second row leaves MenuShop open on purpose, and it must not carry over into the
        // third.
        Scene::ResetForTests();
        Menu::CloseEverythingExcept({});
        Present(c.scene, c.type);
        for (const std::string& menu : c.menus) Open(menu);
        keepShop = c.keepShop;
        // Cleared after the set-up, so the comparison covers only what the dispatch itself writes.
        journal.clear();
        Dispatch(C::ITEM_REFRESH, {{"ParamInt", c.item}});
        EXPECT_EQ(journal, c.expected);
        for (const std::string& menu : c.menus) {
            const bool open = std::find(c.stillOpen.begin(), c.stillOpen.end(), menu) != c.stillOpen.end();
            // In the third row, for example, MenuGameReady and MenuShopItem are opened and only
            // the first is in stillOpen, so the single-item popup has to be gone while the start
            // popup stays.
            EXPECT_EQ(Menu::IsActive(menu), open) << menu;
        }
    }
}

TEST_F(ItemPlayerHandlersTest, OnlyPurchasesWithInGameCurrencyReachTheShop) {
    Dispatch(C::ITEM_PURCHASE, {{"Action", 20}, {"ItemIndex", 430}});
    Dispatch(C::ITEM_PURCHASE, {{"Action", 11}, {"ItemIndex", 120}});
    Dispatch(C::ITEM_PURCHASE, {{"Action", 0}, {"ItemIndex", 120}});
    // Three dispatches give five lines: actions 20 and 11 each write an exchange and a "success",
    // while action 0 writes a "success" alone. A purchase the shop is not told of is therefore no
    // failure.
    EXPECT_EQ(journal, (std::vector<std::string>{
                           R"(MenuShop.OnExchange {"Action":20,"ItemIndex":430})", "success",
                           R"(MenuShop.OnExchange {"Action":11,"ItemIndex":120})", "success", "success"}));
}

TEST_F(ItemPlayerHandlersTest, TheItemTableIsReplacedWholeAndAnEmptyListEmptiesIt) {
    Mine* mine = Mine::Instance();
    // This stock is missing from the reply below, so its disappearance tells a replaced table from
    // a merged one.
    mine->SetItemCount(I::ITEM_INDEX_REMIX, 9, 0, 0, 0);
    // TotalCount promises three entries but only i0 and i1 are there: the missing i2 is logged and
    // the other two are still stored. The second entry also carries its index and count as text,
    // "350" and "1", which must read like numbers.
    Dispatch(C::PLAYER_MY_ITEM, {{"TotalCount", 3},
                                 {"i0", {{"i", 330}, {"c", 2}, {"p", 4}}},
                                 {"i1", {{"i", "350"}, {"c", "1"}, {"p", 0}}}});
    EXPECT_EQ(static_cast<int>(mine->GetItemCount(I::ITEM_INDEX_SPRAY)), 2);
    EXPECT_EQ(mine->GetItemParamInt(I::ITEM_INDEX_SPRAY), 4);
    EXPECT_EQ(static_cast<int>(mine->GetItemCount(I::ITEM_INDEX_BOMB)), 1);
    EXPECT_EQ(mine->GetItem(I::ITEM_INDEX_REMIX), nullptr) << "an item the list leaves out is gone";
    EXPECT_TRUE(log.Contains("PLAYER_MY_ITEM/i2"));

    // The table still holds the spray and the bomb at this point, so an empty table can only come
    // from the zero count.
    Dispatch(C::PLAYER_MY_ITEM, {{"TotalCount", 0}});
    EXPECT_TRUE(mine->Item.empty());
}

TEST_F(ItemPlayerHandlersTest, AnEntryWithAKeyOfTheWrongKindIsLoggedAndChangesNothing) {
    Mine* mine = Mine::Instance();
    mine->SetItemCount(I::ITEM_INDEX_REMIX, 9, 0, 0, 0);
    // The count is a list where a number belongs. The whole reply is dropped, not just this entry:
    // had the table been replaced, the REMIX stock of 9 would be gone.
    Dispatch(C::PLAYER_MY_ITEM, {{"TotalCount", 1}, {"i0", {{"i", 330}, {"c", {1, 2}}, {"p", 0}}}});
    EXPECT_EQ(static_cast<int>(mine->GetItemCount(I::ITEM_INDEX_REMIX)), 9);
    EXPECT_TRUE(log.Contains("(Command : PLAYER_MY_ITEM, Key : i0/c)"));

    // Here the payload itself is text, so there is no inner key to blame and the log repeats the
    // command's name as the key.
    Dispatch(C::PLAYER_MY_STATUS, engine::OrderedJson("not an object"));
    EXPECT_TRUE(log.Contains("(Command : PLAYER_MY_STATUS, Key : PLAYER_MY_STATUS)"));
}

TEST_F(ItemPlayerHandlersTest, AnItemUseIsBookedOnlyInTheRoom) {
    Mine* mine = Mine::Instance();
    mine->SetItemCount(I::ITEM_INDEX_SPRAY, 2, 0, 0, 3);
    Present("SceneLobby", endSceneType::LOBBY);
    // The stock of 2 must stay as it is, since the use arrives in the lobby; the log names both
    // the present scene and the wanted one.
    Dispatch(C::ITEM_USE, {{"ItemIndex", 330}, {"ItemX", 1}, {"ItemY", 2}});
    EXPECT_TRUE(log.Contains("(Command : ITEM_USE, Key : ITEM_USE, Scene : LOBBY, Wanted : ROOM_PRIVATE)"));
    EXPECT_EQ(static_cast<int>(mine->GetItemCount(I::ITEM_INDEX_SPRAY)), 2);
}

TEST_F(ItemPlayerHandlersTest, TheStatusReachesThePlayerStateThenTheOpenShopPopupAndResultScreen) {
    Open("MenuShopItem");
    Open("MenuGameEnd");
    Dispatch(C::PLAYER_MY_STATUS, {{"Coin", 120}, {"Diamond", 3}});
    EXPECT_EQ(static_cast<int>(Mine::Instance()->Property.Coin), 120);
    EXPECT_EQ(journal, (std::vector<std::string>{"MenuShopItem.OnUpdatePlayerStatus",
                                                 "MenuGameEnd.OnUpdatePlayerStatus", "success"}));
}

TEST_F(ItemPlayerHandlersTest, AFreePickShowsTheCardRevealOnlyInTheLobby) {
    // The room has to come first: the journal is not cleared between the two dispatches, so a
    // reveal already written in the lobby would break the negative check.
    Present("SceneRoomPrivate", endSceneType::ROOM_PRIVATE);
    Dispatch(C::ITEM_FREEPICK, {{"Card", 1}});
    EXPECT_FALSE(Has("MenuCardReward.Show MAKE"));
    Scene::ResetForTests();
    Present("SceneLobby", endSceneType::LOBBY);
    Dispatch(C::ITEM_FREEPICK, {{"Card", 1}});
    EXPECT_TRUE(Has("MenuCardReward.Show MAKE"));
}

}  // namespace
}  // namespace game::handler_tests
