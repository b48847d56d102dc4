// The game room's shop panel and the booster popup from their templates: the rows each tab shows
// and their faces, the discount texts, which balance box shows, the popup over owned, affordable
// and unaffordable items, a pack missing from the catalogue, and the screenshots in English and
// in Korean.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/log/Log.h"
#include "engine/render/AtlasLibrary.h"
#include "engine/ui/UIButtonMessage.h"
#include "engine/ui/UISprite.h"
#include "menus/confirm/MenuConfirm.h"
#include "screens/cards/CardUi.h"
#include "screens/cards/shop/MenuShopInGame.h"
#include "screens/cards/shop/MenuShopItem.h"
#include "screens/play/PlayScreenHooks.h"
#include "tests/screens/cards/CardScreenFixture.h"

namespace game::card_tests {
namespace {

using Tab = endShopTab;
using Payment = MenuShopInGame::endMenuPaymentType;

// Checks the in-game shop panel and the booster popup against a local catalogue, with purchases
// recorded as strings instead of being sent. Tests edit the shared player and product list, show a
// tab or a popup, and read back rows, prices and balances. The order matters: catalogue edits come
// before the showing that reads them, while a change to the player under an open panel needs
// OnChangeMineStatus to reach it. The panel buys through a confirmation and the popup buys at
// once, so their tests expect different menus after a tap. The icon test goes further and compares
// the popup with the play templates on disk.
class InGameShopTest : public CardScreenTest {
  protected:
    // The base fixture is set up first because the player and the catalogue come from it. The
    // player counts as an earlier buyer by default, which hides the first-purchase marks; tests
    // that want them clear the flag.
    void SetUp() override {
        CardScreenTest::SetUp();
        RecordPurchases();
        Mine& mine = Player();
        mine.Property.IsPurchased = true;
        mine.Property.Coin = 1234;
        mine.Property.Diamond = 56;
    }
    // EXPECT with an explicit return is used because ASSERT only compiles in functions that return
    // void. The item matters only to the item tab, hence the unknown default.
    MenuShopInGame* Open(Tab tab, endItemIndex item = endItemIndex::ITEM_INDEX_UNKNOWN) {
        auto* shop = Menu::OpenMenu<MenuShopInGame>(backdrop, 9);
        EXPECT_NE(shop, nullptr);
        if (!shop) return nullptr;
        shop->ShowTab(tab, item);
        RunFrames(1);
        return shop;
    }
    // Rows count from 0 while product codes count from 1, so row 2 of the cloud tab is cloud.3.
    static engine::GameObject* Row(MenuShopInGame* shop, int row) {
        return shop->Slots()[static_cast<std::size_t>(row)].Node();
    }
    // Both ends are included: Codes("cloud.", 4) gives cloud.1 to cloud.4 in that order.
    static std::vector<std::string> Codes(const std::string& prefix, int count) {
        std::vector<std::string> codes;
        for (int i = 1; i <= count; ++i) codes.push_back(prefix + std::to_string(i));
        return codes;
    }
    // The atlas and sprite of a node of a packaged play template, by its path below the root.
    static std::pair<std::string, std::string> TemplateSprite(const std::string& name,
                                                              const std::string& path) {
        std::ifstream file(std::string(GAME_RESOURCE_DIR) + "/Prefabs/Play/" + name + ".json");
        // With exceptions turned off, a missing or malformed file gives a discarded value. That is
        // not an object, so the walk is skipped and an empty pair is returned, which the caller
        // treats as a failure.
        nlohmann::json node = nlohmann::json::parse(file, nullptr, false);
        std::stringstream steps(path);
        // Each path step replaces the node with its child of that name. When no child matches,
        // next stays null, which ends the loop and leads to the empty pair; when several match,
        // the last one wins.
        for (std::string step; node.is_object() && std::getline(steps, step, '/');) {
            nlohmann::json next;
            for (const nlohmann::json& child : node.value("children", nlohmann::json::array()))
                if (child.value("name", "") == step) next = child;
            node = next;
        }
        if (!node.is_object()) return {};
        for (const nlohmann::json& component : node.value("components", nlohmann::json::array()))
            if (component.value("type", "") == "UISprite")
                return {component.value("atlas", ""), component.value("sprite", "")};
        return {};
    }
    // Null until the popup has been opened once, so tests check it before use.
    static MenuShopItem* Booster() {
        return dynamic_cast<MenuShopItem*>(Menu::RegisteredMenu(MenuShopItem::kClassName));
    }
};

TEST_F(InGameShopTest, EachTabListsItsRowsFromOneUpwards) {
    MenuShopInGame* shop = Open(Tab::TAB_DIAMOND);
    // The order is compared as well as the contents: a buyer sees diamond.sale.1 first and
    // diamond.sale.10 last.
    EXPECT_EQ(shop->ShownProductIDs(), Codes("diamond.sale.", 10)) << "not reversed for a buyer";
    EXPECT_EQ(shop->GetTitleImageName(), "Image_Text_Menu_Name_Shop_Diamond");
    EXPECT_FALSE(CardUi::IsShown(Row(shop, 0), "_spFirstPurchase"));
    Player().Property.IsPurchased = false;
    // The tab is not shown again here; the status change alone must bring the mark onto all ten
    // open rows.
    shop->OnChangeMineStatus();
    for (int row = 0; row < 10; ++row)
        EXPECT_TRUE(CardUi::IsShown(Row(shop, row), "_spFirstPurchase")) << row;

    shop->ShowTab(Tab::TAB_CLOUD, endItemIndex::ITEM_INDEX_UNKNOWN);
    EXPECT_EQ(shop->ShownProductIDs(), Codes("cloud.", 4)) << "the in-game heart packs are the paid ones";
    // Row 3, the last of the four shown, has a face of its own, row 1 has the plain inner panel
    // and row 2 has none.
    EXPECT_EQ(CardUi::SpriteName(Row(shop, 3), "_spBG"), "Image_Panel_Inner_19_01");
    EXPECT_EQ(CardUi::SpriteName(Row(shop, 1), "_spBG"), "Image_Panel_Inner_19");
    EXPECT_EQ(CardUi::SpriteName(Row(shop, 2), "_spBG"), "Blank");
    // Price and currency belong to each product: the first pack costs coins and the second
    // diamonds, on the same tab.
    EXPECT_EQ(CardUi::Text(Row(shop, 0), "_btBuy/_obNonFree/_lbPrice"), "300");
    EXPECT_EQ(CardUi::SpriteName(Row(shop, 0), "_btBuy/_obNonFree/_spIcon"), "Icon_COIN");
    EXPECT_EQ(CardUi::SpriteName(Row(shop, 1), "_btBuy/_obNonFree/_spIcon"), "Icon_DIAMOND");
    // The diamond tab has just filled ten rows, so a tab with four products must hide those left
    // over, from row 4 on.
    EXPECT_FALSE(Row(shop, 4)->ActiveSelf());
    // The first product costs coins, so the coin box is shown, with the 1234 from SetUp grouped by
    // a comma.
    EXPECT_EQ(shop->ShownPayment(), Payment::COIN);
    EXPECT_EQ(CardUi::Text(shop->Owner(), "04. Payment/COIN/_spPayment/_wdAnchor/_lbValue"), "1,234");

    // The item picks the products within this tab: the spray is item 330, so its packs are
    // item.330.1 to item.330.3.
    shop->ShowTab(Tab::TAB_ITEM, endItemIndex::ITEM_INDEX_SPRAY);
    EXPECT_EQ(shop->ShownProductIDs(), Codes("item.330.", 3));
    EXPECT_EQ(shop->GetTitleImageName(), "Image_Text_Menu_Name_Shop_Item");
    EXPECT_TRUE(CardUi::IsShown(shop->Owner(), "03. Sub/Item"));
    EXPECT_FALSE(CardUi::Text(shop->Owner(), "03. Sub/Item/_lbName").empty());
    // Item rows show their picture in a different node from the other tabs' rows, and the two must
    // not be shown together.
    EXPECT_TRUE(CardUi::IsShown(Row(shop, 0), "_spItem"));
    EXPECT_FALSE(CardUi::IsShown(Row(shop, 0), "_spIcon"));
}

TEST_F(InGameShopTest, ADiscountShowsTheFormerCountAndTheBonusOnlyWhenBothAreSet) {
    // Set before the panel opens, since the rows are filled from the catalogue on showing. The
    // three products cover the cases: cloud.2 has count and percent, cloud.3 only the count, and
    // cloud.1 neither.
    Shop::Instance()->ProductList["cloud.2"].DescCount = 120;
    Shop::Instance()->ProductList["cloud.2"].DescPercent = 20;
    Shop::Instance()->ProductList["cloud.3"].DescCount = 120;
    MenuShopInGame* shop = Open(Tab::TAB_CLOUD);
    engine::GameObject* sale = Row(shop, 1);
    EXPECT_TRUE(CardUi::IsShown(sale, "_lbValueDesc"));
    EXPECT_EQ(CardUi::Text(sale, "_lbValueDesc"), "120");
    EXPECT_TRUE(CardUi::IsShown(sale, "_spDesc_Line"));
    EXPECT_EQ(CardUi::Text(sale, "_lbBonus"), "+20% bonus");
    // Row 0 has no discount values and row 2 has a former count of 120 but no percent; neither may
    // show half of the offer.
    for (int row : {0, 2}) {
        EXPECT_FALSE(CardUi::IsShown(Row(shop, row), "_lbValueDesc")) << row;
        EXPECT_FALSE(CardUi::IsShown(Row(shop, row), "_lbBonus")) << row;
    }
}

TEST_F(InGameShopTest, TheBalanceBoxFollowsTheFirstProductsCurrencyAndAnAdvertLeavesItAsItWas) {
    MenuShopInGame* shop = Open(Tab::TAB_COIN);
    EXPECT_EQ(shop->ShownPayment(), Payment::DIAMOND) << "coin packs cost diamonds";
    EXPECT_EQ(CardUi::Text(shop->Owner(), "04. Payment/DIAMOND/_spPayment/_wdAnchor/_lbValue"), "56");
    // Without this change cloud.1 costs coins and the box would switch. The diamond box staying on
    // therefore shows that an advert is passed over, not that the tab was ignored.
    Shop::Instance()->ProductList["cloud.1"].PaymentType = endPaymentType::PAYMENT_TYPE_AD;
    shop->ShowTab(Tab::TAB_CLOUD, endItemIndex::ITEM_INDEX_UNKNOWN);
    EXPECT_EQ(shop->ShownPayment(), Payment::DIAMOND);
    // A free first product is treated differently from an advert: the diamond box that was kept
    // until now goes away.
    Shop::Instance()->ProductList["item.330.1"].PaymentType = endPaymentType::PAYMENT_TYPE_FREE;
    shop->ShowTab(Tab::TAB_ITEM, endItemIndex::ITEM_INDEX_SPRAY);
    EXPECT_EQ(shop->ShownPayment(), Payment::NONE) << "a free first product on another tab shows none";

    // A new balance arrives with the player's status.
    shop->ShowTab(Tab::TAB_COIN, endItemIndex::ITEM_INDEX_UNKNOWN);
    // The coin tab was shown again first, so that the diamond box is back on screen to take the
    // new balance.
    Player().Property.Diamond = 46;
    shop->OnChangeMineStatus();
    EXPECT_EQ(CardUi::Text(shop->Owner(), "04. Payment/DIAMOND/_spPayment/_wdAnchor/_lbValue"), "46");
}

TEST_F(InGameShopTest, ARowBuysThroughTheLobbyShopsConfirmationAndThePanelStaysOpen) {
    MenuShopInGame* shop = Open(Tab::TAB_CLOUD);
    ASSERT_TRUE(Click(Row(shop, 2)->Find("_btBuy")));
    // The dialog is looked up after a frame, once the click has been handled.
    RunFrames(1);
    auto* dialog = dynamic_cast<MenuConfirm*>(Menu::RegisteredMenu("MenuConfirm"));
    ASSERT_TRUE(dialog && dialog->IsCurrentConfirmType(endConfirmType::DIALOG_SHOP_PURCHASE_HEART));
    // The panel remembers the chosen product while the dialog is open, and the callback below buys
    // that one.
    EXPECT_EQ(shop->GetProgressProduct()->ProductID, "cloud.3");
    (void)shop->ConfirmCallbackBuyItem(true, ConfirmTypes::endButtonType::OK_WITH_PRICE);
    // The callback is called directly with the accepting answer. Exactly one purchase may be
    // recorded, and its item field is 0 because hearts are not bought for an item.
    EXPECT_EQ(purchases, (std::vector<std::string>{"cloud.3|0|"}));
    // The exchange reply is handed straight to the lobby shop's handler, which must not close the
    // in-game panel.
    MenuShop::OnExchange(JsonNode(engine::OrderedJson{{"Action", 20}, {"ItemIndex", 120}}));
    EXPECT_TRUE(shop->GetActive()) << "the exchange reply acts on the lobby shop only";
}

TEST_F(InGameShopTest, TheBoosterPopupSellsOnePackAtOnceWhateverThePlayerOwnsOrCanPay) {
    EnterScene("SceneRoomPrivate");
    // A price with a fraction is used to show that it is cut off and not rounded: 150.7 reads
    // "150", where rounding would give 151.
    Shop::Instance()->ProductList["item.330.1"].PaymentPrice = 150.7f;
    struct Case {
        const char* what;
        int owned;
        int coins;
    };
    // With the price at 150, 1000 coins are enough and 20 are not. The three cases expect the same
    // result, since neither the stock nor the balance may hold up the purchase.
    for (const Case& c : {Case{"none owned, affordable", 0, 1000}, Case{"owned, affordable", 3, 1000},
                          Case{"unaffordable", 0, 20}}) {
        SCOPED_TRACE(c.what);
        // The record is cleared for each case, so the comparison below sees only this case's tap.
        purchases.clear();
        Player().Property.Coin = c.coins;
        Player().Item[endItemIndex::ITEM_INDEX_SPRAY].Count = c.owned;
        MenuShopItem* popup = MenuShopItem::Show(backdrop, endItemIndex::ITEM_INDEX_SPRAY);
        ASSERT_NE(popup, nullptr);
        RunFrames(1);
        engine::GameObject* root = popup->Owner();
        EXPECT_EQ(popup->GetProductCode(), "item.330.1");
        EXPECT_EQ(CardUi::Text(root, "01. Title/_lbTitle"), "BOOSTER");
        EXPECT_EQ(CardUi::SpriteName(root, "05. Contents/_spItemBox/_spItem"), "Icon_Item_14");
        EXPECT_EQ(CardUi::Text(root, "06. Buttons/_btBuy/_lbPrice"), "150");
        // This is the size of the pack and not the player's stock: it stays 1 in the case where
        // three are owned.
        EXPECT_EQ(CardUi::Text(root, "05. Contents/_lbItemCount"), " x  1");
        // The popup prints its balance without grouping, so 1000 reads "1000", unlike the panel's
        // "1,234".
        EXPECT_EQ(CardUi::Text(root, "01. Title/_obCoin/_lbPrice"), std::to_string(c.coins));
        EXPECT_FALSE(CardUi::Text(root, "05. Contents/_lbExplanation").empty());

        TapOn(*root->Find("06. Buttons/_btBuy"));
        EXPECT_EQ(purchases, (std::vector<std::string>{"item.330.1|330|"}))
            << "no confirmation, no local check";
        EXPECT_FALSE(Menu::IsActive("MenuConfirm"));
        EXPECT_TRUE(popup->GetActive()) << "the item refresh closes it, not the tap";
        // The loading menu and the popup are both put away, so the next case starts from a new
        // showing with its own coins and stock.
        Menu::CloseMenu("MenuLoading");
        popup->SetActive(false, true);
    }
}

TEST_F(InGameShopTest, ABoosterMissingFromTheCatalogueIsNotOfferedAndSendsNothing) {
    // Erased before the showing, because the popup looks its product up then; without an entry it
    // offers a not-for-sale label in place of the buy button.
    Shop::Instance()->ProductList.erase("item.360.1");
    MenuShopItem* popup = MenuShopItem::Show(backdrop, endItemIndex::ITEM_INDEX_STOP_OBSTACLE);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->IsForSale());
    EXPECT_FALSE(CardUi::IsShown(popup->Owner(), "06. Buttons/_btBuy"));
    EXPECT_TRUE(CardUi::IsShown(popup->Owner(), "06. Buttons/_lbNotForSale"));
    // A tap that reaches the button anyway (say, on a popup filled before the catalogue changed).
    engine::LogCapture log;
    // Forces the hidden button back on, so the click tests the handler's own check and not merely
    // the button's absence.
    popup->Owner()->Find("06. Buttons/_btBuy")->SetActive(true);
    Click(popup->Owner()->Find("06. Buttons/_btBuy"));
    RunFrames(1);
    EXPECT_TRUE(purchases.empty());
    // The Korean text says the item cannot be bought and names the code, so the refused tap leaves
    // a trace in the log.
    EXPECT_TRUE(log.Contains("구입할 수 없음 (Code : item.360.1)"));

    // Opened by class name with the item as its parameter, as the play screens do.
    Menu::CloseMenu<MenuShopItem>();
    // No frame runs before the checks, so the item passed as the parameter must already have been
    // taken over when OpenMenu returns.
    Menu::OpenMenu(MenuShopItem::kClassName, backdrop, 9, endItemIndex::ITEM_INDEX_SPRAY);
    EXPECT_EQ(Booster()->GetProductCode(), "item.330.1");
    EXPECT_TRUE(Booster()->IsForSale());
    EXPECT_EQ(Booster()->Owner()->LocalPosition().y, 100.0f);
}

// The play screens reach the booster popup only through their hook, which the card screens fill.
TEST_F(InGameShopTest, ThePlayScreensHookOpensTheBoosterPopupForTheirItem) {
    // Asserted first so that an unfilled hook ends the test here instead of being called.
    ASSERT_TRUE(PlayScreenHooks::Main().ShowShopItem);
    PlayScreenHooks::Main().ShowShopItem(backdrop, endItemIndex::ITEM_INDEX_SPRAY);
    ASSERT_NE(Booster(), nullptr);
    EXPECT_TRUE(Booster()->GetActive());
    EXPECT_EQ(Booster()->GetItemIndex(), endItemIndex::ITEM_INDEX_SPRAY);
    EXPECT_EQ(Booster()->GetProductCode(), "item.330.1");
}

// The popup of each booster and in-game item shows the picture its slot shows: the start
// popup's booster slots and the room's item slots, from their own templates.
TEST_F(InGameShopTest, TheBoosterPopupShowsTheIconOfTheSlotItWasOpenedFrom) {
    // Ties an item to the template node whose picture the popup has to repeat.
    struct Slot {
        endItemIndex item;
        const char* templateName;
        std::string path;
    };
    std::vector<Slot> slots;
    // Slot numbers map to items in steps of ten: slots 1 to 4 are items 200 to 230 here, and slots
    // 1 to 7 below are items 300 to 360, so slot 4 of the room is 290 + 40 = 330, the spray.
    for (int i = 1; i <= 4; ++i)
        slots.push_back({static_cast<endItemIndex>(190 + 10 * i), "Menu_Game_Ready",
                         "04. Content/_obItem/MenuItem_Item_Slot_" + std::to_string(i) + "/_spIcon"});
    for (int i = 1; i <= 7; ++i)
        slots.push_back({static_cast<endItemIndex>(290 + 10 * i), "Menu_Room_Private",
                         "03. BottomPanel/_obItem/MenuItem_Item_Slot_" + std::to_string(i) + "/_spIcon"});
    engine::AtlasLibrary& atlases = engine::AtlasLibrary::Main();
    for (const Slot& slot : slots) {
        const auto [atlas, sprite] = TemplateSprite(slot.templateName, slot.path);
        // An empty name means that the template or the path was not found. Without this stop the
        // comparison would run against nothing useful, and the message says which slot to look at.
        ASSERT_FALSE(sprite.empty()) << slot.templateName << " " << slot.path;
        const engine::SpriteForm& want = atlases.Find(atlas, sprite);

        ASSERT_TRUE(PlayScreenHooks::Main().ShowShopItem);
        PlayScreenHooks::Main().ShowShopItem(backdrop, slot.item);
        RunFrames(1);
        ASSERT_NE(Booster(), nullptr);
        const engine::UISprite* icon = CardUi::Sprite(Booster()->Owner(), "05. Contents/_spItemBox/_spItem");
        ASSERT_NE(icon, nullptr);
        // The forms behind the names are compared, not the names: popup and slot may use different
        // atlases or sprite names as long as the glyph and colours agree.
        const engine::SpriteForm& got = atlases.Find(icon->AtlasName(), icon->SpriteName());
        const std::string name(MemberName(slot.item));
        EXPECT_EQ(got.glyph, want.glyph) << name << ": " << icon->SpriteName() << " of " << icon->AtlasName();
        EXPECT_EQ(got.shape.fill.r, want.shape.fill.r) << name;
        EXPECT_EQ(got.shape.fill.g, want.shape.fill.g) << name;
        EXPECT_EQ(got.shape.fill.b, want.shape.fill.b) << name;
        EXPECT_EQ(got.glyphColor.r, want.glyphColor.r) << name;
        // Closed after each slot, so the next hook call has to open and fill the popup anew and
        // cannot pass on the previous icon.
        Menu::CloseMenu<MenuShopItem>();
        RunFrames(1);
    }
}

TEST_F(InGameShopTest, TheDescriptionFormShowsThePictureCountAndTextWithAConfirmButton) {
    // The same popup in its second form, filled before the call returns. The count is given as
    // text and gets the same " x  " prefix as a pack, while the picture goes into the unit box and
    // not the item box.
    MenuShopItem* popup = MenuShopItem::ShowDescription(backdrop, "Icon_GIFT", "3", "Clear three blocks.");
    engine::GameObject* root = popup->Owner();
    EXPECT_EQ(CardUi::Text(root, "01. Title/_lbTitle"), CardUi::LanguageText("TEXT_TARGET_DESC"));
    EXPECT_TRUE(CardUi::IsShown(root, "06. Buttons/_btConfirm"));
    EXPECT_FALSE(CardUi::IsShown(root, "06. Buttons/_btBuy"));
    EXPECT_EQ(CardUi::SpriteName(root, "05. Contents/_spUnitBox/_spUnit"), "Icon_GIFT");
    EXPECT_EQ(CardUi::Text(root, "05. Contents/_lbItemCount"), " x  3");
    EXPECT_EQ(CardUi::Text(root, "05. Contents/_lbExplanation"), "Clear three blocks.");
}

// Builds on the shop fixture, so the recorded purchases, the buyer's balances and Open are all
// available here.
class InGameShopScreenshotTest : public InGameShopTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(InGameShopScreenshotTest, ThePanelAndTheBoosterReadInBothLanguages) {
    const std::string language = GetParam();
    if (language == "KOR") UseKoreanTexts();
    // The flag and the discount are set so that the pictures include the first-purchase marks and
    // the bonus text, which have to fit in both languages.
    Player().Property.IsPurchased = false;
    Shop::Instance()->ProductList["cloud.2"].DescCount = 2;
    Shop::Instance()->ProductList["cloud.2"].DescPercent = 50;
    for (Tab tab : {Tab::TAB_DIAMOND, Tab::TAB_CLOUD, Tab::TAB_ITEM}) {
        // The spray is passed for every tab but chooses products only on the item tab.
        MenuShopInGame* shop = Open(tab, endItemIndex::ITEM_INDEX_SPRAY);
        RunFrames(2);
        ExpectReadable(shop->Owner());
        std::string name(MemberName(tab));
        // The cast to unsigned char is needed because tolower is undefined for negative values,
        // which a plain char can hold.
        for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        Shoot("shop_in_game_" + name + "_" + language + ".png");
        // Hidden before the next tab opens, so that each picture shows one panel and the booster
        // is not drawn over the last one.
        shop->SetActive(false, true);
    }
    MenuShopItem* popup = MenuShopItem::Show(backdrop, endItemIndex::ITEM_INDEX_SPRAY);
    RunFrames(2);
    ExpectReadable(popup->Owner());
    // The booster's title is one fixed word in either language.
    EXPECT_EQ(CardUi::Text(popup->Owner(), "01. Title/_lbTitle"), "BOOSTER");
    Shoot("booster_" + language + ".png");
}

// Runs the test once per language; the value also goes into the file names, which keeps the two
// sets apart.
INSTANTIATE_TEST_SUITE_P(Languages, InGameShopScreenshotTest, ::testing::Values("ENG", "KOR"));

}  // namespace
}  // namespace game::card_tests
