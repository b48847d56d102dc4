// The lobby shop against the local game server: a coin pack bought with diamonds, a purchase the
// server refuses, the free-heart advertisement within and past its interval, and a diamond pack
// bought in the simulated store, with the server in sandbox mode and without. Every result is
// read back from what the server stores; a refusal leaves balances and the shop as they were.
#include <gtest/gtest.h>

#include "core/platform/API.h"
#include "engine/objects/World.h"
#include "engine/store/SimulatedStore.h"
#include "engine/ui/UIButtonMessage.h"
#include "engine/ui/UILabel.h"
#include "menus/confirm/MenuConfirm.h"
#include "screens/cards/shop/MenuShop.h"
#include "tests/screens/cards/CardServerFixture.h"

namespace game::card_tests {
namespace {

using Tab = endShopTab;

class ShopServerTest : public CardServerTest {
  protected:
    MenuShop* Open(Tab tab) {
        auto* shop = Menu::OpenMenu<MenuShop>(backdrop, 9);
        EXPECT_NE(shop, nullptr);
        if (shop) shop->ShowTab(tab, endItemIndex::ITEM_INDEX_UNKNOWN, false);
        RunFrames(1);
        return shop;
    }
    // Clicks a slot's buy button (as a tap does; a slot scrolled out of the window included).
    void Buy(MenuShop* shop, int slot, const char* button) {
        ASSERT_TRUE(Click(shop->Slots()[static_cast<std::size_t>(slot)].Node()->Find(button)));
        RunFrames(1);
        ASSERT_TRUE(Dialog() && Dialog()->IsShowing());
        ASSERT_TRUE(AnswerYes());
        ASSERT_TRUE(Settle());
    }
    int Coin() { return static_cast<int>(Held("SELECT coin FROM wallet")); }
    int Diamond() { return static_cast<int>(Held("SELECT diamond FROM wallet")); }
    static int MineCoin() { return static_cast<int>(Mine::Instance()->Property.Coin); }
    static int MineDiamond() { return static_cast<int>(Mine::Instance()->Property.Diamond); }

    // The first diamond pack's buy button pressed: the simulated store's overlay opens over the shop.
    MenuShop* OfferFirstPack() {
        MenuShop* shop = Open(Tab::TAB_DIAMOND);
        EXPECT_EQ(shop->ShownProductIDs().front(), "diamond.sale.1");
        EXPECT_TRUE(Click(shop->Slots()[0].Node()->Find("_btBuy_Diamond_Sale")));
        RunFrames(1);
        EXPECT_TRUE(engine::SimulatedStore::Instance().IsOpen());
        EXPECT_FALSE(Dialog() && Dialog()->IsShowing()) << "money is not a currency dialog";
        return shop;
    }
    static void TapStore(const char* button) {
        engine::GameObject* o = engine::World::Main().Find(std::string("SimulatedStore/Box/") + button);
        ASSERT_TRUE(o && o->ActiveInHierarchy()) << button;
        TapOn(*o);
    }
    static std::string StoreText(const char* label) {
        engine::GameObject* o = engine::World::Main().Find(std::string("SimulatedStore/Box/") + label);
        return o ? o->GetComponent<engine::UILabel>()->Text() : "";
    }
    static std::string DialogText() {
        std::string text;
        for (int i = 0; Dialog() && i < MenuConfirm::MAX_MESSAGE_COUNT; ++i) {
            engine::UILabel* label = Dialog()->Components.ArrayContents[i].Label.Get();
            if (label && label->Owner()->ActiveInHierarchy()) text += label->Text() + "|";
        }
        return text;
    }
};

// The embedded server of the game runs in sandbox mode.
class ShopSandboxServerTest : public ShopServerTest {
  protected:
    void ConfigureServer(server::ServerSettings& settings) override { settings.sandboxMoney = true; }
};

TEST_F(ShopServerTest, ACoinPackIsPaidInDiamondsAndARefusalLeavesEverythingAsItWas) {
    const int coins = Coin();
    const int diamonds = Diamond();
    ASSERT_EQ(MineCoin(), coins);
    MenuShop* shop = Open(Tab::TAB_COIN);
    ASSERT_EQ(shop->ShownProductIDs().front(), "coin.sale.1");

    Buy(shop, 0, "_btBuy_Coin_Sale");
    EXPECT_EQ(Coin(), coins + 500);
    EXPECT_EQ(Diamond(), diamonds - 10);
    EXPECT_EQ(MineCoin(), coins + 500) << "the reply's status reached the player";
    EXPECT_EQ(MineDiamond(), diamonds - 10);
    EXPECT_FALSE(shop->GetActive()) << "the item refresh closes the shop after a pack";

    // Too few diamonds for the biggest pack: the server names the dialog, nothing changes.
    shop = Open(Tab::TAB_COIN);
    Buy(shop, 5, "_btBuy_Coin_Sale");  // coin.sale.6, 60 diamonds
    EXPECT_EQ(Coin(), coins + 500);
    EXPECT_EQ(Diamond(), diamonds - 10);
    EXPECT_EQ(MineCoin(), coins + 500);
    EXPECT_EQ(MineDiamond(), diamonds - 10);
    ASSERT_TRUE(Dialog() && Dialog()->IsShowing()) << "the refusal's dialog";
    EXPECT_NE(Dialog()->GetCurrentConfirmType(), endConfirmType::BUY_COIN);
    EXPECT_TRUE(shop->GetActive());
    EXPECT_EQ(shop->GetPresentTab(), Tab::TAB_COIN);
    EXPECT_EQ(shop->ShownProductIDs().size(), 6u);
}

TEST_F(ShopServerTest, TheHeartCapacityStepKeepsTheShopOpenAndOffersTheNextStep) {
    MenuShop* shop = Open(Tab::TAB_CLOUD);
    const int capacity = static_cast<int>(Held("SELECT cloud_max FROM stamina"));
    ASSERT_EQ(capacity, 5);
    engine::GameObject* slot = shop->Slots()[static_cast<std::size_t>(shop->CloudInfoSlotIndex())].Node();
    TapOn(*slot->Find("_btBuy_MAX_Cloud"));
    ASSERT_TRUE(DialogShows(endConfirmType::DIALOG_SHOP_UPGRADE_MAX_HEART));
    ASSERT_TRUE(AnswerYes());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Held("SELECT cloud_max FROM stamina"), 6);
    EXPECT_EQ(Mine::Instance()->Property.CloudMax, 6);
    EXPECT_TRUE(shop->GetActive());
    EXPECT_TRUE(DialogShows(endConfirmType::DIALOG_SHOP_PURCHASE_SUCCESS));
}

TEST_F(ShopServerTest, TheFreeHeartIsClaimedOnceAnIntervalAndRefusedInBetween) {
    Exec("UPDATE stamina SET cloud = 2, cloud_time_ms = " + std::to_string(clock.NowMs()));
    StartHeartAds(1);
    // The player's copy of the stamina the server now stores.
    Mine::Instance()->Property.Cloud = 2;
    Mine::Instance()->Property.CloudTime = API::GetServerTime();
    Mine::Instance()->Property.CloudRefillTime = 30 * 60'000;

    const auto watch = [&](MenuShop* shop) {
        engine::GameObject* free = shop->Slots()[0].Node()->Find("_btBuy_Cloud_Free");
        ASSERT_TRUE(free && free->ActiveInHierarchy()) << "the advert is offered";
        TapOn(*free);
        Advance(0.2);
        ASSERT_TRUE(engine::AdService::Instance().Overlay().has_value());
        Advance(1.2);
        engine::AdService::Instance().CloseOverlay();
        Advance(0.1);
        ASSERT_TRUE(Settle());
    };
    MenuShop* shop = Open(Tab::TAB_CLOUD);
    watch(shop);
    EXPECT_EQ(Held("SELECT cloud FROM stamina"), 3);
    EXPECT_EQ(static_cast<int>(Mine::Instance()->Property.Cloud), 3);

    // A second claim at once, as a client that skipped its own interval would send it.
    const auto claim = [&] {
        Shop::PurchaseProduct(end_COMMAND_CTOS_ITEM_PURCHASE::ACTION_CTOS_ITEM_PURCHASE_NORMAL, "ad.cloud.1",
                              0, "", nullptr, nullptr);
        ASSERT_TRUE(Settle());
    };
    claim();
    EXPECT_EQ(Held("SELECT cloud FROM stamina"), 3) << "an advert within the interval earns nothing";
    EXPECT_EQ(static_cast<int>(Mine::Instance()->Property.Cloud), 3);
    EXPECT_TRUE(Dialog() && Dialog()->IsShowing()) << "the refusal is shown";

    clock.Advance(181'000);
    claim();
    EXPECT_EQ(Held("SELECT cloud FROM stamina"), 4) << "past the interval it pays again";
    EXPECT_EQ(static_cast<int>(Mine::Instance()->Property.Cloud), 4);
}

TEST_F(ShopSandboxServerTest, ADiamondPackIsBoughtInTheSimulatedStoreAndCancellingBuysNothing) {
    const int diamonds = Diamond();
    MenuShop* shop = OfferFirstPack();
    EXPECT_EQ(StoreText("_lbProduct"), Shop::Instance()->GetProductName("diamond.sale.1", true, 1));
    EXPECT_EQ(StoreText("_lbPrice"), "$1.99");
    EXPECT_EQ(StoreText("_lbNoCharge"), "No money is charged.");

    TapStore(engine::SimulatedStore::kCancelButton);
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(engine::SimulatedStore::Instance().IsOpen());
    EXPECT_EQ(Diamond(), diamonds) << "cancelled: nothing sent, nothing granted";
    EXPECT_EQ(MineDiamond(), diamonds);
    EXPECT_TRUE(shop->GetActive());

    shop = OfferFirstPack();
    TapStore(engine::SimulatedStore::kConfirmButton);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Diamond(), diamonds + 50);
    EXPECT_EQ(MineDiamond(), diamonds + 50) << "the reply's status reached the player";
    EXPECT_TRUE(shop->GetActive()) << "the item refresh leaves the shop open after a store purchase";
    EXPECT_FALSE(Dialog() && Dialog()->IsShowing()) << DialogText();
}

TEST_F(ShopServerTest, WithoutSandboxModeThePackIsRefusedWithThePurchaseErrorDialogOnly) {
    const int diamonds = Diamond();
    MenuShop* shop = OfferFirstPack();
    TapStore(engine::SimulatedStore::kConfirmButton);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Diamond(), diamonds);
    EXPECT_EQ(MineDiamond(), diamonds);
    ASSERT_TRUE(DialogShows(endConfirmType::BUY_ERROR));
    EXPECT_TRUE(Dialog()->IsShowing());
    // The dialog table's words and nothing of the server's own.
    EXPECT_EQ(DialogText(), "The purchase could not be completed.\n|") << DialogText();
    EXPECT_TRUE(shop->GetActive());
}

}  // namespace
}  // namespace game::card_tests
