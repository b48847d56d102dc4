// The product catalogue: its parse with products that cannot be read, the lookups and their
// answers for ids that are not listed, the product name rules, and the purchase command: the
// fields it carries, that it is never taken as done, and that a failure changes nothing.
#include <gtest/gtest.h>

#include "engine/objects/GameObject.h"
#include "tests/data/CardDataFixture.h"

namespace game::test {
namespace {

class ShopTest : public CardDataTest {
  protected:
    // Loads the sample reply into the Shop singleton, so references taken earlier see the new
    // products too. Each call also logs three warnings for unreadable products, which tests that
    // count warnings must include.
    Shop& Catalogue() {
        Shop& shop = *Shop::Instance();
        shop.ParseProductList(LoadReply("product_list.json", "ITEM_PRODUCT_LIST"));
        return shop;
    }
};

TEST_F(ShopTest, TheCatalogueKeepsEveryReadableProduct) {
    const Shop& shop = Catalogue();
    std::vector<std::string> ids;
    for (const auto& [id, product] : shop.ProductList) ids.push_back(id);
    // The ids are compared in the map's iteration order, which is alphabetical here and says
    // nothing about their order in the reply.
    EXPECT_EQ(ids, (std::vector<std::string>{"ad.cloud.1", "coin.sale.1", "item.300.1", "item.320.1"}));
    // No ":" in the first item, no item list, a price that is no number.
    EXPECT_TRUE(log.Contains("(ProductID : cloud.1, ItemList \"reward.cloud.1\" gives no count)"));
    EXPECT_TRUE(log.Contains("(ProductID : cloud.2, ItemList \"\" gives no count)"));
    EXPECT_TRUE(log.Contains("(ProductID : diamond.sale.1, PaymentPrice is \"cheap\")"));

    const srdProductElement& undo = shop.ProductList.at("item.300.1");
    EXPECT_EQ(undo.Name, "Undo pack");
    EXPECT_EQ(undo.Popup, "P1");
    EXPECT_EQ(undo.ShopDesc, "Use it in a stage.");
    EXPECT_EQ(undo.ItemCount, 3) << "the first entry's count; the others are not kept";
    EXPECT_EQ(undo.ItemParam1, 1);
    EXPECT_EQ(undo.ItemParam2, 2);
    EXPECT_EQ(undo.ItemParam3, 3);
    EXPECT_EQ(undo.PaymentType, endPaymentType::PAYMENT_TYPE_COIN);
    EXPECT_FLOAT_EQ(undo.PaymentPrice, 150.5f);
    EXPECT_EQ(undo.DescCount, 4);
    EXPECT_EQ(undo.DescPercent, 20);
    EXPECT_FALSE(undo.PriceSync);
    EXPECT_EQ(shop.ProductList.at("coin.sale.1").ItemCount, 0) << "a count that is no number reads 0";
    EXPECT_EQ(shop.ProductList.at("ad.cloud.1").PaymentParam, "REWARDED_HEART_1");
    EXPECT_FLOAT_EQ(shop.ProductList.at("item.320.1").PaymentPrice, 12.0f);
}

TEST_F(ShopTest, AnIdListedTwiceKeepsItsFirstRecordAndANewCatalogueReplacesTheOld) {
    Shop& shop = Catalogue();
    // A refused duplicate returns false and changes no part of the stored record, so the name
    // stays "Remix" rather than "Other".
    EXPECT_FALSE(shop.AddProductInfo("item.320.1", Reply(R"({"Name": "Other", "ItemList": "x:9"})")));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "[경고] 이미 존재하는 상품 코드. (ProductID : item.320.1)"));
    EXPECT_EQ(shop.ProductList.at("item.320.1").Name, "Remix");

    shop.ParseProductList(Reply(R"({"Version": 8, "cloud.3": {"PaymentType": 3, "ItemList": "c:2"}})"));
    // Version is a plain number beside the products and makes no record, which leaves cloud.3
    // alone; the four earlier products are gone.
    EXPECT_EQ(shop.ProductList.size(), 1u);
    EXPECT_FALSE(shop.HasProduct("item.320.1"));
    EXPECT_EQ(shop.ProductList.at("cloud.3").PaymentPrice, 0.0f) << "a missing number reads 0";
}

// A lookup returns a copy with PriceSync set, while the record in the catalogue keeps it false. A
// failed lookup also overwrites the caller's record, so nothing from an earlier product can be
// mistaken for the answer.
TEST_F(ShopTest, LookupsHandOutPricedCopiesAndAnswerNeutrallyForUnlistedIds) {
    Shop& shop = *Shop::Instance();
    srdProductElement product;
    product.Name = "stale";
    EXPECT_FALSE(shop.TryGetProductInfo("item.300.1", product));
    EXPECT_EQ(product.Name, "") << "an empty record";
    EXPECT_EQ(shop.GetProductPrice("item.300.1"), 0.0f);
    EXPECT_FALSE(log.Contains("존재하지 않는 상품 코드")) << "no catalogue yet: nothing to warn about";

    Catalogue();
    ASSERT_TRUE(shop.TryGetProductInfo("item.300.1", product));
    EXPECT_EQ(product.Name, "Undo pack");
    EXPECT_TRUE(product.PriceSync);
    EXPECT_FALSE(shop.ProductList.at("item.300.1").PriceSync) << "the catalogue's own record stays unpriced";
    EXPECT_TRUE(shop.GetProductInfo("item.320.1")->PriceSync);
    EXPECT_FLOAT_EQ(shop.GetProductPrice("item.300.1"), 150.5f);
    EXPECT_TRUE(shop.HasProduct("ad.cloud.1"));
    // HasProduct takes the id literally; GetProductName, by contrast, accepts a suffix such as
    // ":2".
    EXPECT_FALSE(shop.HasProduct("item.300.1:2")) << "a count suffix is not part of an id";
    EXPECT_EQ(shop.GetProductDesc("item.300.1"), "Takes back your last move.");
    EXPECT_EQ(Shop::GetItemLastStage(), -1);

    EXPECT_FALSE(shop.GetProductInfo("function.turn.9").has_value());
    EXPECT_FALSE(shop.TryGetProductInfo("function.turn.9", product));
    EXPECT_EQ(product.Name, "");
    EXPECT_EQ(shop.GetProductPrice("function.turn.9"), 0.0f);
    // The second three are GetProductInfo, TryGetProductInfo and GetProductPrice asking for
    // function.turn.9. Neither HasProduct nor the lookups made before the catalogue was loaded add
    // a warning, so a new lookup of an unlisted id above this line changes the sum.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3 + 3) << "the three bad products, then one per lookup";
    EXPECT_TRUE(log.Contains("[경고] 존재하지 않는 상품 코드. (Code : function.turn.9)"));

    // The shop screen's working copy keeps what it does not clear.
    ASSERT_TRUE(shop.TryGetProductInfo("item.300.1", product));
    // Reset is partial: the id, count, payment type and PriceSync go back to their defaults, but
    // the popup, DescCount and ItemParam3 still belong to the last product. Code that reuses a
    // record after Reset must not read those as blank.
    product.Reset();
    EXPECT_EQ(product.ProductID, "");
    EXPECT_EQ(product.ItemCount, 0);
    EXPECT_EQ(product.PaymentType, endPaymentType::PAYMENT_TYPE_FREE);
    EXPECT_FALSE(product.PriceSync);
    EXPECT_EQ(product.Popup, "P1");
    EXPECT_EQ(product.DescCount, 4);
    EXPECT_EQ(product.ItemParam3, 3);
}

TEST_F(ShopTest, ProductNamesCountWhatTheProductGives) {
    const Shop& shop = Catalogue();
    struct Case {
        std::string id;
        bool withCount;
        int count;
        std::string name;
    };
    // The total is the catalogue count times the id's suffix times the count argument, and it is
    // appended only when a count is asked for and the total is above 1. "item.300.1:2" gives 3 x 2
    // x 1 = 6. A suffix of -3 counts as 1, so 1 x 1 x 2 gives "Remix x2". A catalogue count of 0
    // stays 0, so "Coins" has no number even with an argument of 5.
    const std::vector<Case> cases = {
        {"item.300.1", false, 1, "Undo"},  // three undos, but no count asked for
        {"item.300.1", true, 1, "Undo x3"},    {"item.300.1:2", true, 1, "Undo x6"},
        {"item.300.1:2", false, 1, "Undo"},    {"item.320.1", true, 1, "Remix"},  // one in total
        {"item.320.1", true, 4, "Remix x4"},   {"item.320.1:0", true, 1, "Remix"},
        {"item.320.1:many", true, 1, "Remix"}, {"item.320.1:-3", true, 2, "Remix x2"},
        {"coin.sale.1", true, 5, "Coins"},  // the catalogue gives no count
        {"function.turn.9:2", true, 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shop.GetProductName(c.id, c.withCount, c.count), c.name)
            << c.id << (c.withCount ? " with count " : " ") << c.count;
    // The warning names the id without ":2", so the suffix is cut off before the lookup.
    EXPECT_TRUE(log.Contains("[경고] 존재하지 않는 상품 코드. (Code : function.turn.9)"));

    const srdProductElement remix = shop.ProductList.at("item.320.1");
    // This overload takes the record itself, so there is no id suffix to multiply by: 1 x 1 stays
    // bare, and 1 x 3 gives "x3".
    EXPECT_EQ(shop.GetProductName(remix, true, 1), "Remix");
    EXPECT_EQ(shop.GetProductName(remix, true, 3), "Remix x3");
    // Counts far past an int do not wrap into a short or negative total.
    EXPECT_EQ(shop.GetProductName("item.300.1:2000000000", true, 2000000000), "Undo x9223372036854775807");
}

// The localisation side reaches the shop through function slots, which ConnectDataServices fills
// and DisconnectDataServices empties. The slots are shared state, so the test disconnects before
// it ends.
TEST_F(ShopTest, LabelsNameAProductByItsId) {
    Catalogue();
    ConnectDataServices();
    const DepotLocalization::srdServices& services = DepotLocalization::Services();
    // This has to stop the test on failure, because the lines below call both slots.
    ASSERT_TRUE(services.ShopHasProduct && services.ShopGetProductName);
    EXPECT_TRUE(services.ShopHasProduct("item.300.1"));
    EXPECT_FALSE(services.ShopHasProduct("item.300.1:2"));
    EXPECT_EQ(services.ShopGetProductName("item.300.1"), "Undo") << "without a count";
    DisconnectDataServices();
    EXPECT_FALSE(DepotLocalization::Services().ShopHasProduct);
}

TEST_F(ShopTest, APurchaseSendsItsTenFieldsInOrderAndIsNeverTakenAsDone) {
    Catalogue();
    engine::GameObject* caller = engine::GameObject::Create("Menu_Shop");
    // The return value is false although the command goes out, as the recorded purchase shows; a
    // caller must not read false as a failure to send.
    EXPECT_FALSE(Shop::PurchaseProduct(end_COMMAND_CTOS_ITEM_PURCHASE::ACTION_CTOS_ITEM_PURCHASE_NORMAL,
                                       Shop::PRODUCT_ID_BALL_COMPLETE, 0, "4", caller, nullptr));
    ASSERT_EQ(purchases.size(), 1u);
    using Fields = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(purchases[0].CommandFields(), (Fields{{"Store", "10000"},
                                                    {"Action", "0"},
                                                    {"OrderID", ""},
                                                    {"ProductID", "function.ballcomplete.1"},
                                                    {"ReceiverID", ""},
                                                    {"Payload", ""},
                                                    {"SecurityKey", ""},
                                                    {"PurchaseTime", "1700000000000"},
                                                    {"ParamInt", "0"},
                                                    {"ParamStr", "4"}}));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Info,
                     "[안내] 상품 구입 요청 (ProductID : function.ballcomplete.1, Object : Menu_Shop)"));

    // The purchase names what it buys; the price is the server's to take from its catalogue.
    now += 5;
    Shop::PurchaseProduct(end_COMMAND_CTOS_ITEM_PURCHASE::ACTION_CTOS_ITEM_PURCHASE_NORMAL,
                          Shop::PRODUCT_ID_CARD_PICK_NORMAL, 0, Shop::PRODUCT_ID_CARD_PICK_FREE_PARAM,
                          nullptr, nullptr);
    const Fields fields = purchases.at(1).CommandFields();
    // Positions follow the ten fields listed above: 3 is ProductID, 7 is PurchaseTime and 9 is
    // ParamStr. The time comes from the fixture's clock at the moment of the call, hence the 5
    // added to it.
    EXPECT_EQ(fields[3].second, "card.pick.normal.1");
    EXPECT_EQ(fields[7].second, "1700000000005");
    EXPECT_EQ(fields[9].second, "FREE");
    EXPECT_TRUE(log.Contains("Object : null"));
}

// Balances may change neither when the purchase is asked for, nor when it is refused, nor when it
// cannot be sent. Starting from non-zero amounts makes a deduction visible at each of these
// points.
TEST_F(ShopTest, AFailedPurchaseLeavesEveryBalanceAsItWas) {
    Catalogue();
    mine->OnReceivePlayerStatus(
        Reply(R"({"Diamond": 40, "Coin": 900, "RedStar": 5, "Cloud": 3, "CloudMax": 5})"));
    mine->SetItemCount(endItemIndex::ITEM_INDEX_RESTORE, 2, 0, 0, 1);
    // Reads the current amounts on every call; the casts bring fields of different types into one
    // comparable vector.
    const auto balances = [this] {
        const Mine::srdProperty& p = mine->Property;
        return std::vector<int>{static_cast<int>(p.Diamond), static_cast<int>(p.Coin),
                                static_cast<int>(p.RedStar), static_cast<int>(p.Cloud),
                                static_cast<int>(mine->GetItemCount(endItemIndex::ITEM_INDEX_RESTORE))};
    };
    const std::vector<int> before = balances();

    int failures = 0;
    Shop::PurchaseProduct(end_COMMAND_CTOS_ITEM_PURCHASE::ACTION_CTOS_ITEM_PURCHASE_NORMAL, "item.300.1", 0,
                          "", nullptr, [&failures](const std::any&) -> engine::Routine {
                              // The counter is reached through the closure, so the closure must
                              // still exist when this routine runs, which may be well after
                              // PurchaseProduct has returned.
                              ++failures;
                              co_return;
                          });
    EXPECT_EQ(balances(), before) << "asking changes nothing";
    ASSERT_TRUE(purchaseFailure);
    // Plays the part of the transport reporting a refusal: the handler recorded with the command
    // is run, and it passes the failure on to the caller's routine.
    Shop::Instance()->StartRoutine(purchaseFailure(std::any()), "Refused");
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(balances(), before);
    EXPECT_FALSE(Shop::Instance()->ProductList.at("item.300.1").PriceSync);

    // With no transport the caller still hears of the failure and nothing changes.
    DataHooks::Main().Func_COMMAND_CTOS_ITEM_PURCHASE = nullptr;
    // No handler is run by hand this time; the failure routine has already been called when
    // PurchaseProduct returns, taking the count from 1 to 2.
    Shop::PurchaseProduct(end_COMMAND_CTOS_ITEM_PURCHASE::ACTION_CTOS_ITEM_PURCHASE_NORMAL, "item.300.1", 0,
                          "", nullptr, [&failures](const std::any&) -> engine::Routine {
                              ++failures;
                              co_return;
                          });
    EXPECT_EQ(failures, 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[오류] 상품 구입 명령을 보낼 곳이 없음 (ProductID : item.300.1)"));
    EXPECT_EQ(balances(), before);
}

}  // namespace
}  // namespace game::test
