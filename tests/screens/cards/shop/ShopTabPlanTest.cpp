// What each tab of the lobby shop lists, over the content pack's catalogue: the running numbers
// per tab and purchase history, the advertisement product that is offered only while its slot
// may show, a product the catalogue lacks, and the heart-capacity product per capacity.
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "screens/cards/shop/ShopTabPlan.h"
#include "tests/screens/cards/CardScreenFixture.h"

namespace game::card_tests {
namespace {

using Tab = endShopTab;

// Reduces a plan to its product codes in slot order, so that one comparison checks content, order
// and count together.
std::vector<std::string> Codes(const ShopTabPlan::srdPlan& plan) {
    std::vector<std::string> codes;
    for (const auto& slot : plan.Slots) codes.push_back(slot.Code);
    return codes;
}

// The plan is computed from values and a catalogue alone, so these tests open no menu and need no
// scene. The catalogue lives in the shared Shop instance, which is why it is renewed around every
// test.
class ShopTabPlanTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The reset comes before the parse, so a product that one test erased is back for the
        // next.
        Shop::ResetForTests();
        Shop::Instance()->ParseProductList(JsonNode(PackCatalogue()));
    }
    void TearDown() override { Shop::ResetForTests(); }
    // This is a reference to the live instance and not a copy: a product erased from ProductList
    // is missing from the next plan.
    static const Shop& Catalogue() { return *Shop::Instance(); }
};

TEST_F(ShopTabPlanTest, EachTabListsItsNumbersInTheOrderThePurchaseHistoryAsks) {
    // One row holds the inputs of a plan, from tab to flag, followed by the codes and the slot
    // layout expected from it.
    struct Case {
        Tab tab;
        const char* prefix;
        bool purchased;
        int flag;
        std::vector<std::string> codes;
        int height;
        int margin;
        bool scroll;
    };
    // Past buyers get the diamond and coin tabs in descending order, while the item tab stays
    // ascending for them. Flag 1 removes diamond.sale.1 only when the player has also bought
    // before; a new player with flag 1 still sees all six, and the coin tab keeps its six either
    // way.
    const std::vector<Case> cases = {
        {Tab::TAB_DIAMOND,
         "diamond.sale.",
         false,
         0,
         {"diamond.sale.1", "diamond.sale.2", "diamond.sale.3", "diamond.sale.4", "diamond.sale.5",
          "diamond.sale.6"},
         195,
         15,
         true},
        {Tab::TAB_DIAMOND,
         "diamond.sale.",
         true,
         0,
         {"diamond.sale.6", "diamond.sale.5", "diamond.sale.4", "diamond.sale.3", "diamond.sale.2",
          "diamond.sale.1"},
         195,
         15,
         true},
        {Tab::TAB_DIAMOND,
         "diamond.sale.",
         true,
         1,
         {"diamond.sale.6", "diamond.sale.5", "diamond.sale.4", "diamond.sale.3", "diamond.sale.2"},
         195,
         15,
         true},
        {Tab::TAB_DIAMOND,
         "diamond.sale.",
         false,
         1,
         {"diamond.sale.1", "diamond.sale.2", "diamond.sale.3", "diamond.sale.4", "diamond.sale.5",
          "diamond.sale.6"},
         195,
         15,
         true},
        {Tab::TAB_COIN,
         "coin.sale.",
         false,
         0,
         {"coin.sale.1", "coin.sale.2", "coin.sale.3", "coin.sale.4", "coin.sale.5", "coin.sale.6"},
         130,
         10,
         true},
        {Tab::TAB_COIN,
         "coin.sale.",
         true,
         1,
         {"coin.sale.6", "coin.sale.5", "coin.sale.4", "coin.sale.3", "coin.sale.2", "coin.sale.1"},
         130,
         10,
         true},
        {Tab::TAB_ITEM,
         "item.330.",
         true,
         0,
         {"item.330.1", "item.330.2", "item.330.3", "item.330.4", "item.330.5"},
         130,
         10,
         true},
        {Tab::TAB_CLOUD, "cloud.", false, 0, {"cloud.0", "cloud.1", "cloud.2"}, 135, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(MemberName(c.tab)) + (c.purchased ? " bought before" : " new") + " flag " +
                     std::to_string(c.flag));
        // The last argument says that an advert may show. It is true for every row, so the heart
        // tab lists cloud.0 as well.
        const auto plan = ShopTabPlan::Plan(c.tab, c.prefix, c.purchased, c.flag, Catalogue(), true);
        EXPECT_EQ(Codes(plan), c.codes);
        EXPECT_EQ(plan.Shape.Height, c.height);
        EXPECT_EQ(plan.Shape.Margin, c.margin);
        EXPECT_EQ(plan.Shape.Scroll, c.scroll);
        // The code and the product are separate fields of a slot, so a slot with the right code
        // could still carry another product; this check rules that out.
        for (const auto& slot : plan.Slots) EXPECT_EQ(slot.Product.ProductID, slot.Code);
    }
}

TEST_F(ShopTabPlanTest, TheHeartAdvertisementIsListedOnlyWhileItMayShowAndTheCapacitySlotFillsTheRest) {
    const auto offered = ShopTabPlan::Plan(Tab::TAB_CLOUD, "cloud.", false, 0, Catalogue(), true);
    EXPECT_EQ(Codes(offered), (std::vector<std::string>{"cloud.0", "cloud.1", "cloud.2"}));
    // The capacity slot comes right after the products: three products fill 0 to 2 and put it at
    // 3, and without the advert it moves up to 2.
    EXPECT_EQ(offered.CloudInfoSlot, 3);
    EXPECT_EQ(offered.CloudInfoHeight, 294);

    const auto withheld = ShopTabPlan::Plan(Tab::TAB_CLOUD, "cloud.", false, 0, Catalogue(), false);
    EXPECT_EQ(Codes(withheld), (std::vector<std::string>{"cloud.1", "cloud.2"}));
    EXPECT_EQ(withheld.CloudInfoSlot, 2);
    // With one product fewer the capacity slot grows to use the freed room, from 294 to 449, a
    // gain of 155.
    EXPECT_EQ(withheld.CloudInfoHeight, 449);

    const auto coins = ShopTabPlan::Plan(Tab::TAB_COIN, "coin.sale.", false, 0, Catalogue(), true);
    // Tabs other than the heart tab have no capacity slot, and -1 says so; callers must check for
    // it before using the value as an index.
    EXPECT_EQ(coins.CloudInfoSlot, -1);
}

TEST_F(ShopTabPlanTest, AnAdvertisementProductIsOfferedOnlyForTheHeartSlotAndABadKindIsLeftOut) {
    // A refusal can be silent or logged, so the expected warning is a field of its own beside the
    // expected offer.
    struct Case {
        const char* param;
        bool available;
        bool offered;
        bool warned;
    };
    // A heart advert is accepted with or without a number at its end, but only while one is
    // available. REWARDED_TURN_1 is a known kind for another use and is turned down silently,
    // whereas an unknown kind also leaves a warning.
    const std::vector<Case> cases = {
        {"REWARDED_HEART_1", true, true, false}, {"REWARDED_HEART_1", false, false, false},
        {"REWARDED_HEART", true, true, false},   {"REWARDED_TURN_1", true, false, false},
        {"NOT_AN_ADVERT_1", true, false, true},  {"", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param);
        srdProductElement product;
        product.ProductID = "cloud.0";
        product.PaymentType = endPaymentType::PAYMENT_TYPE_AD;
        product.PaymentParam = c.param;
        // A new capture for each case keeps a warning from an earlier row out of this one's
        // result.
        engine::LogCapture log;
        EXPECT_EQ(ShopTabPlan::IsOfferedAd(product, c.available), c.offered);
        EXPECT_EQ(log.Contains("광고 종류를 알 수 없음"), c.warned);
    }
}

TEST_F(ShopTabPlanTest, AProductTheCatalogueLacksIsNotOfferedAndTheNextMovesUp) {
    // The gap is made in the middle of the run, to show that listing goes on after a missing
    // number instead of stopping there.
    Shop::Instance()->ProductList.erase("coin.sale.2");
    engine::LogCapture log;
    const auto plan = ShopTabPlan::Plan(Tab::TAB_COIN, "coin.sale.", false, 0, Catalogue(), true);
    EXPECT_EQ(Codes(plan), (std::vector<std::string>{"coin.sale.1", "coin.sale.3", "coin.sale.4",
                                                     "coin.sale.5", "coin.sale.6"}));
    // The log names the missing product, so a hole in the catalogue can be traced even though the
    // player sees only a shorter list.
    EXPECT_TRUE(log.Contains("coin.sale.2"));

    // A prefix without a single product gives an empty plan and not an error.
    const auto none = ShopTabPlan::Plan(Tab::TAB_ITEM, "item.999.", false, 0, Catalogue(), true);
    EXPECT_TRUE(none.Slots.empty());
}

TEST_F(ShopTabPlanTest, TheCapacityProductFollowsTheCapacityAndStopsAtTen) {
    // The number is the capacity less 4 and at least 1: 7 gives 3 and 9 gives 5, while 0 and 4 are
    // raised to 1. From 10 upwards there is no further step, and the empty code tells the caller
    // so; 12 shows that values past the limit are treated the same way.
    const std::vector<std::pair<int, std::string>> cases = {{0, "function.upgradecloud.1"},
                                                            {4, "function.upgradecloud.1"},
                                                            {5, "function.upgradecloud.1"},
                                                            {6, "function.upgradecloud.2"},
                                                            {7, "function.upgradecloud.3"},
                                                            {9, "function.upgradecloud.5"},
                                                            {10, ""},
                                                            {12, ""}};
    for (const auto& [capacity, product] : cases)
        EXPECT_EQ(ShopTabPlan::CloudUpgradeProduct(capacity), product) << capacity;
}

}  // namespace
}  // namespace game::card_tests
