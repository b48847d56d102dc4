// The lobby shop built from its template and driven by taps: the tab a dialog answer opens, the
// products each tab shows, a purchase that goes out only after the confirmation and only with
// the slot's own product, the heart-capacity slot, the advertisement slot, the exchange replies
// by scene, and the screenshots of every tab in English and in Korean.
#include <gtest/gtest.h>

#include "core/platform/API.h"
#include "engine/log/Log.h"
#include "engine/ui/UIButtonMessage.h"
#include "menus/confirm/MenuConfirm.h"
#include "menus/loading/MenuLoading.h"
#include "screens/cards/CardUi.h"
#include "screens/cards/shop/MenuShop.h"
#include "tests/screens/cards/CardScreenFixture.h"

namespace game::card_tests {
namespace {

using Tab = endShopTab;
using Button = ConfirmTypes::endButtonType;

// The fixture puts a known player in the lobby, and each test then adjusts that player, opens the
// shop and drives it with taps and dialog answers. Requests that would go out are recorded in
// purchases as text, so a test can compare them with the product the slot showed. After changing
// the player while the shop is open, a test calls OnChangeMineStatus before it reads the slots
// again.
class MenuShopTest : public CardScreenTest {
  protected:
    void SetUp() override {
        CardScreenTest::SetUp();
        RecordPurchases();
        EnterScene("SceneLobby");
        Mine& mine = Player();
        // A player who has not bought yet sees the packs in ascending order, so coin.sale.1 stands
        // in slot 0 and coin.sale.2 in slot 1.
        mine.Property.IsPurchased = false;
        mine.Property.Coin = 1200;
        mine.Property.Diamond = 30;
        mine.Property.CloudMax = 5;
        // Hearts start full, 5 of 5; the tests that need a missing heart lower Cloud themselves.
        mine.Property.Cloud = 5;
        mine.Property.CloudRefillTime = 600'000;
        mine.Property.CloudTime = API::GetServerTime();
    }

    // A function that returns a value cannot use ASSERT_NE, so a failed open is recorded with
    // EXPECT_NE and handed back as null.
    MenuShop* Open(Tab tab) {
        auto* shop = Menu::OpenMenu<MenuShop>(backdrop, 9);
        EXPECT_NE(shop, nullptr);
        if (!shop) return nullptr;
        shop->ShowTab(tab, endItemIndex::ITEM_INDEX_UNKNOWN, false);
        RunFrames(1);
        return shop;
    }
    // The slot is a zero-based position in the shop's list, not a product number: slot 1 of the
    // coin tab holds coin.sale.2 for a new player and coin.sale.5 for one who has bought before.
    static engine::GameObject* SlotButton(MenuShop* shop, int slot, std::string_view button) {
        return shop->Slots()[static_cast<std::size_t>(slot)].Node()->Find(button);
    }
};

TEST_F(MenuShopTest, TheMissingCurrencyDialogsOpenTheShopOnTheirTab) {
    for (const auto& [type, tab] :
         {std::pair{endConfirmType::REQUEST_NO_COIN_GO_SHOP, Tab::TAB_COIN},
          std::pair{endConfirmType::REQUEST_NO_DIAMOND_GO_SHOP, Tab::TAB_DIAMOND}}) {
        SCOPED_TRACE(MemberName(type));
        // Closing the shop left by the previous round means the second dialog has to open it
        // itself.
        Menu::CloseMenu<MenuShop>();
        if (tab == Tab::TAB_COIN)
            (void)backdrop->OnConfirmCallbackNoCoin(true, Button::YES);
        else
            (void)backdrop->OnConfirmCallbackNoDiamond(true, Button::YES);
        RunFrames(1);
        // The cast also gives null when nothing is registered under the name, so one check covers
        // both a shop that is absent and a menu of another type.
        auto* shop = dynamic_cast<MenuShop*>(Menu::RegisteredMenu(MenuShop::kClassName));
        ASSERT_NE(shop, nullptr);
        EXPECT_TRUE(shop->GetActive());
        EXPECT_EQ(shop->GetPresentTab(), tab);
        EXPECT_FALSE(shop->ShownProductIDs().empty());
    }
}

TEST_F(MenuShopTest, EachTabShowsItsProductsAndTheirPrices) {
    MenuShop* shop = Open(Tab::TAB_COIN);
    EXPECT_EQ(shop->ShownProductIDs(),
              (std::vector<std::string>{"coin.sale.1", "coin.sale.2", "coin.sale.3", "coin.sale.4",
                                        "coin.sale.5", "coin.sale.6"}));
    // The first pack gives 500 coins for 10 diamonds. The currency is a sprite and not part of the
    // price text, so amount, price and icon are checked one by one.
    engine::GameObject* first = shop->Slots()[0].Node();
    EXPECT_EQ(CardUi::Text(first, "_obBuy_Coin/_lbCoinCount"), "x 500");
    EXPECT_TRUE(CardUi::IsShown(first, "_btBuy_Coin_Sale"));
    EXPECT_FALSE(CardUi::IsShown(first, "_btBuy_Cloud"));
    EXPECT_EQ(CardUi::Text(first, "_btBuy_Coin_Sale/_lbPrice"), "10");
    EXPECT_EQ(CardUi::SpriteName(first, "_btBuy_Coin_Sale/_spIcon"), "Icon_DIAMOND");
    // Six packs fill slots 0 to 5, which makes slot 6 the first spare one; it must be switched
    // off.
    EXPECT_FALSE(shop->Slots()[6].Node()->ActiveSelf());

    // A player who has bought before sees the big packs first.
    Player().Property.IsPurchased = true;
    // Setting the property does not by itself tell the open shop; this call makes it list the
    // present tab again.
    shop->OnChangeMineStatus();
    EXPECT_EQ(shop->ShownProductIDs().front(), "coin.sale.6");

    shop->ShowTab(Tab::TAB_DIAMOND, endItemIndex::ITEM_INDEX_UNKNOWN, false);
    EXPECT_EQ(shop->GetPresentTab(), Tab::TAB_DIAMOND);
    EXPECT_EQ(shop->ShownProductIDs().size(), 6u);
    // IsPurchased is still true from the coin check, so slot 0 holds the largest pack here and not
    // diamond.sale.1.
    engine::GameObject* pack = shop->Slots()[0].Node();
    EXPECT_EQ(CardUi::Text(pack, "_obBuy_Diamond/_spDesc/_lbDesc1"), "Diamonds");
    EXPECT_EQ(CardUi::Text(pack, "_btBuy_Diamond_Sale/_lbPrice"), "$ 79.99");  // diamond.sale.6, a store pack
    // For a player who has bought before, flag 1 takes diamond.sale.1 off the list. The descending
    // list then runs from 6 to 2, and its last entry is diamond.sale.2.
    Player().Property.PurchaseFlag = 1;
    shop->OnChangeMineStatus();
    EXPECT_EQ(shop->ShownProductIDs().back(), "diamond.sale.2");

    // The item tab sells one item in several packs, so it needs the item's index. The index
    // decides the code prefix, here item.330., to which the running numbers 1 to 5 are added.
    shop->ShowTab(Tab::TAB_ITEM, endItemIndex::ITEM_INDEX_SPRAY, true);
    EXPECT_EQ(shop->GetProductCodeName(), "item.330.");
    EXPECT_EQ(shop->ShownProductIDs().size(), 5u);
    EXPECT_FALSE(CardUi::IsShown(shop->Owner(), "01. Title/_obTabBTList"))
        << "the single-item tab has no tabs";
    EXPECT_EQ(CardUi::SpriteName(shop->Slots()[0].Node(), "_spItem/_spImage"), "Icon_Item_330");
}

TEST_F(MenuShopTest, ABuyGoesOutOnlyAfterAYesAndOnlyWithTheSlotsProduct) {
    MenuShop* shop = Open(Tab::TAB_COIN);
    TapOn(*SlotButton(shop, 1, "_btBuy_Coin_Sale"));
    ASSERT_TRUE(Dialog() && Dialog()->IsCurrentConfirmType(endConfirmType::BUY_COIN));
    // The price belongs to slot 1, coin.sale.2 at 20 diamonds, which shows that the dialog was
    // filled from the tapped slot and not from the first one.
    EXPECT_EQ(MenuConfirm::PriceProperty().Price, 20.0f);
    // The shop holds the chosen product between the tap and the answer; a NO has to clear it, or a
    // later answer could still find it.
    ASSERT_TRUE(shop->GetProgressProduct().has_value());
    ASSERT_TRUE(Answer({"NO"}));
    EXPECT_TRUE(purchases.empty());
    EXPECT_FALSE(shop->GetProgressProduct().has_value());

    TapOn(*SlotButton(shop, 1, "_btBuy_Coin_Sale"));
    ASSERT_TRUE(AnswerYes());
    // The single entry also proves that the earlier NO sent nothing, since the list is not emptied
    // between the two rounds.
    EXPECT_EQ(purchases, (std::vector<std::string>{"coin.sale.2|0|"}));
    EXPECT_FALSE(shop->GetKeepMenuAfterPurchase());
    EXPECT_EQ(static_cast<int>(Player().Property.Coin), 1200) << "balances wait for the reply";
    EXPECT_TRUE(shop->GetActive());
}

TEST_F(MenuShopTest, AButtonOutsideARegisteredSlotOrInAnEmptySlotBuysNothing) {
    MenuShop* shop = Open(Tab::TAB_COIN);
    // The capture has to exist before the message is sent, or the warning would be missed.
    engine::LogCapture log;
    engine::GameObject* stray = engine::GameObject::Create("_btStray", shop->Owner());
    // This button sends the shop a BUY message but hangs directly under the shop's own object,
    // outside every slot. The shop finds no slot for the caller and logs a warning with the
    // button's name.
    auto* message = stray->AddComponent<engine::UIButtonMessage>();
    message->target = engine::Handle<engine::GameObject>(shop->Owner());
    message->functionName = "OnClickFunc";
    message->tag = "BUY";
    message->Send();
    RunFrames(1);
    EXPECT_TRUE(log.Contains("[경고] 등록되지 않는 슬롯 입니다. (EvenetCaller : _btStray)"));
    // A hidden slot's button.
    Click(SlotButton(shop, 8, "_btBuy_Coin_Sale"));
    RunFrames(1);
    // Dialog() can be null when no dialog has been opened, so it is tested before use.
    EXPECT_FALSE(Dialog() && Dialog()->IsShowing());
    EXPECT_TRUE(purchases.empty());
}

TEST_F(MenuShopTest, TheCapacitySlotOffersTheNextStepAndKeepsTheShopOpen) {
    // The step on offer follows the capacity: 5 gives function.upgradecloud.1, 6 gives .2, and 7
    // gives the .3 expected below.
    Player().Property.CloudMax = 7;
    MenuShop* shop = Open(Tab::TAB_CLOUD);
    // The index is -1 when a tab has no capacity slot. It must be checked before the cast below,
    // which would turn -1 into a huge position.
    ASSERT_GE(shop->CloudInfoSlotIndex(), 0);
    engine::GameObject* capacity = shop->Slots()[static_cast<std::size_t>(shop->CloudInfoSlotIndex())].Node();
    EXPECT_TRUE(CardUi::IsShown(capacity, "_obBuy_Max_Cloud"));
    EXPECT_EQ(CardUi::Text(capacity, "_btBuy_MAX_Cloud/_lbPrice"), "15");  // function.upgradecloud.3
    TapOn(*capacity->Find("_btBuy_MAX_Cloud"));
    ASSERT_TRUE(Dialog()->IsCurrentConfirmType(endConfirmType::DIALOG_SHOP_UPGRADE_MAX_HEART));
    ASSERT_TRUE(AnswerYes());
    EXPECT_EQ(purchases, (std::vector<std::string>{"function.upgradecloud.3|0|"}));
    // Unlike a coin pack, which leaves this flag false, the capacity step asks for the shop to
    // stay open. The hook has to give the same answer as the shop.
    EXPECT_TRUE(shop->GetKeepMenuAfterPurchase());
    EXPECT_TRUE(ScreenHooks::Main().MenuShop_IsKeepMenuAfterPurchase());

    // Ten is the highest capacity, so there is no next product: the button goes away and the bar
    // shows the text for the maximum.
    Player().Property.CloudMax = 10;
    shop->OnChangeMineStatus();
    RunFrames(1);
    EXPECT_FALSE(CardUi::IsShown(capacity, "_btBuy_MAX_Cloud"));
    EXPECT_EQ(CardUi::Text(capacity, "_obBuy_Max_Cloud/_obBar/_spBackground/_lbCloudCount"),
              CardUi::LanguageText("TEXT_SHOP_MAX_HEARTS_REACH_MAX"));
}

TEST_F(MenuShopTest, TheFreeHeartSlotShowsAnAdvertAndClaimsItsReward) {
    MenuShop* shop = Open(Tab::TAB_CLOUD);
    EXPECT_EQ(shop->ShownProductIDs(), (std::vector<std::string>{"cloud.1", "cloud.2"}))
        << "no advert loaded";

    Player().Property.Cloud = 2;
    StartHeartAds();
    shop->OnChangeMineStatus();
    // The advert product takes slot 0 and moves the others down by one. This is an ASSERT because
    // slot 0 is tapped next.
    ASSERT_EQ(shop->ShownProductIDs(), (std::vector<std::string>{"cloud.0", "cloud.1", "cloud.2"}));
    engine::GameObject* free = SlotButton(shop, 0, "_btBuy_Cloud_Free");
    ASSERT_TRUE(free->ActiveInHierarchy());
    TapOn(*free);
    EXPECT_FALSE(Dialog() && Dialog()->IsShowing()) << "an advert needs no confirmation";
    // Time is moved on in steps that follow the advert: it appears shortly after the tap, runs,
    // and is closed. The claim is checked only after the closing.
    Advance(0.2);
    ASSERT_TRUE(engine::AdService::Instance().Overlay().has_value());
    Advance(2.5);
    engine::AdService::Instance().CloseOverlay();
    Advance(0.1);
    EXPECT_EQ(purchases, (std::vector<std::string>{"ad.cloud.1|0|"}))
        << "the advert's reward, not the slot's id";
    EXPECT_FALSE(Menu::IsActive("MenuLoading"));
}

TEST_F(MenuShopTest, AnExchangeReplyShowsItsDialogInTheLobbyAndHidesTheShopInTheRoom) {
    Open(Tab::TAB_CLOUD);
    struct Case {
        int item;
        endConfirmType dialog;
    };
    for (const Case& c :
         {Case{430, endConfirmType::DIALOG_SHOP_PURCHASE_SUCCESS},
          Case{120, endConfirmType::DIALOG_SHOP_BOUGHT_CLOUD}, Case{110, endConfirmType::NONE}}) {
        SCOPED_TRACE(c.item);
        // Both the dialog's stored state and its menu are cleared, so a dialog from the previous
        // reply cannot satisfy this round's check.
        MenuConfirm::ResetForTests();
        Menu::CloseMenu("MenuConfirm");
        // The reply is handed straight to the hook, so no purchase has to be made first. Item 430
        // brings the general success dialog, 120 the one for hearts, and 110 none.
        ScreenHooks::Main().MenuShop_OnExchange(
            JsonNode(engine::OrderedJson{{"Action", 20}, {"ItemIndex", c.item}}));
        RunFrames(1);
        if (c.dialog == endConfirmType::NONE)
            EXPECT_FALSE(Dialog() && Dialog()->IsShowing());
        else
            EXPECT_TRUE(Dialog() && Dialog()->IsCurrentConfirmType(c.dialog));
        EXPECT_TRUE(Menu::IsActive<MenuShop>());
    }

    std::vector<int> states;
    // The hook is replaced by a recorder, which shows that a reply in the room is passed on as a
    // state change.
    ScreenHooks::Main().MenuGameEnd_SetState = [&](Menu::endProgressState s) {
        states.push_back(static_cast<int>(s));
    };
    // The lobby has to be forgotten before the room scene is created, because the same reply is
    // handled differently in each.
    Scene::ResetForTests();
    engine::GameObject::Create("SceneRoomPrivate")
        ->AddComponent<menu_tests::NamedScene>("SceneRoomPrivate")
        ->SetPresentSceneType(endSceneType::ROOM_PRIVATE);
    ScreenHooks::Main().MenuShop_OnExchange(
        JsonNode(engine::OrderedJson{{"Action", 20}, {"ItemIndex", 470}}));
    RunFrames(1);
    // Exactly one state change is expected, and the shop must be gone afterwards, whereas every
    // lobby reply above left it open.
    EXPECT_EQ(states, (std::vector<int>{2}));
    EXPECT_FALSE(Menu::IsActive<MenuShop>());
}

class MenuShopScreenshotTest : public MenuShopTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(MenuShopScreenshotTest, EveryTabReadsInBothLanguages) {
    const std::string language = GetParam();
    // The texts are switched before the shop is opened, so its labels are filled in the chosen
    // language from the start.
    if (language == "KOR") UseKoreanTexts();
    // Capacity 6 with 3 hearts and adverts running leaves room for both the free heart and the
    // next capacity step on the heart tab.
    Player().Property.CloudMax = 6;
    StartHeartAds();
    Player().Property.Cloud = 3;
    for (Tab tab : {Tab::TAB_COIN, Tab::TAB_DIAMOND, Tab::TAB_CLOUD, Tab::TAB_ITEM}) {
        SCOPED_TRACE(MemberName(tab));
        MenuShop* shop = Open(Tab::TAB_COIN);
        if (tab == Tab::TAB_ITEM)
            shop->ShowTab(tab, endItemIndex::ITEM_INDEX_SPRAY, true);
        else
            shop->ShowTab(tab, endItemIndex::ITEM_INDEX_UNKNOWN, false);
        RunFrames(2);
        ExpectReadable(shop->Owner());
        if (tab == Tab::TAB_DIAMOND) {
            // The pack's two lines name the goods in the player's language.
            engine::GameObject* pack = shop->Slots()[0].Node();
            const bool korean = language == "KOR";
            EXPECT_EQ(CardUi::Text(pack, "_obBuy_Diamond/_spDesc/_lbDesc1"),
                      korean ? "다이아몬드" : "Diamonds");
            EXPECT_EQ(CardUi::Text(pack, "_obBuy_Diamond/_spDesc/_lbDesc2"), korean ? "50개" : "x50");
        }
        std::string name(MemberName(tab));
        // std::tolower is undefined for negative values other than EOF, and a plain char may be
        // negative, hence the cast to unsigned char.
        for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        Shoot("shop_" + name + "_" + language + ".png");
    }
}

// Each language runs the whole loop over four tabs, which gives eight pictures; the language in
// the file name keeps the two runs apart.
INSTANTIATE_TEST_SUITE_P(Languages, MenuShopScreenshotTest, ::testing::Values("ENG", "KOR"));

}  // namespace
}  // namespace game::card_tests
