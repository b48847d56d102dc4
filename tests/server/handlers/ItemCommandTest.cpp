// Purchases by family, and items used in a game: what each grants and answers, and the
// refusals that reset the screen that asked.
#include <gtest/gtest.h>

#include "tests/server/LocalServerFixture.h"

namespace server::test {
namespace {

class ItemCommandTest : public LocalServerFixture {
  protected:
    void SetUp() override { StartServer(); }
};

TEST_F(ItemCommandTest, PurchasesByFamily) {
    struct Case {
        const char* what;
        std::string product;
        bool inRoom;
        const char* setup;
        std::string keys;
        std::string misc;
        std::string sql;
        std::int64_t value;
    };
    const Case cases[] = {
        {"a heart for coins", "cloud.1", false, "", "ITEM_PURCHASE PLAYER_MY_STATUS ITEM_REFRESH", "",
         "SELECT cloud * 1000 + 0 FROM stamina", 6000},
        {"a heart past the maximum", "cloud.1", false, "UPDATE stamina SET cloud = 7",
         "ITEM_PURCHASE PLAYER_MY_STATUS ITEM_REFRESH", "", "SELECT cloud FROM stamina", 8},
        {"a heart for an ad", "ad.cloud.1", false,
         "UPDATE stamina SET cloud = 2, cloud_time_ms = 1767225600000",
         "ITEM_PURCHASE PLAYER_MY_STATUS ITEM_REFRESH", "", "SELECT cloud FROM stamina", 3},
        {"an ad heart at full stamina", "ad.cloud.1", false, "", "MISC_MESSAGE",
         "PURCHASE_ERROR ad.cloud.1: stamina is full", "SELECT cloud FROM stamina", 5},
        {"an ad heart too soon after the last", "ad.cloud.1", false,
         "UPDATE stamina SET cloud = 2; INSERT INTO ad_claim VALUES (1, 'REWARDED_HEART', 20454, 1, "
         "1767225590000)",
         "MISC_MESSAGE", "PURCHASE_ERROR ad.cloud.1: advertisement beyond its limits",
         "SELECT cloud FROM stamina", 2},
        {"coins for diamonds", "coin.sale.1", false, "", "ITEM_PURCHASE PLAYER_MY_STATUS ITEM_REFRESH", "",
         "SELECT coin * 100 + diamond FROM wallet", 100010},
        {"an item for coins", "item.350.1", false, "", "PLAYER_MY_ITEM PLAYER_MY_STATUS ITEM_REFRESH", "",
         "SELECT count FROM item WHERE item_index = 350", 3},
        {"an item short of coins", "item.350.1", false, "UPDATE wallet SET coin = 199",
         "PLAYER_MY_STATUS MISC_MESSAGE", "NO_COIN item.350.1", "SELECT coin FROM wallet", 199},
        {"coins short of diamonds", "coin.sale.1", false, "UPDATE wallet SET diamond = 9",
         "PLAYER_MY_STATUS MISC_MESSAGE", "NO_DIAMOND coin.sale.1", "SELECT diamond FROM wallet", 9},
        {"money in the lobby", "diamond.sale.1", false, "", "MISC_MESSAGE",
         "PURCHASE_ERROR this product is not sold here", "SELECT diamond FROM wallet", 20},
        {"money in the room", "diamond.sale.1", true, "", "MISC_MESSAGE",
         "ERROR this product is not sold here", "SELECT diamond FROM wallet", 20},
        {"an unknown product", "item.999.1", false, "", "MISC_MESSAGE",
         "PURCHASE_ERROR no such product: item.999.1", "SELECT coin FROM wallet", 500},
        {"an ad's reward bought as a product", "ad.turn.1", true, "", "MISC_MESSAGE",
         "ERROR ad.turn.1: the game did not end by turns or time", "SELECT diamond FROM wallet", 20},
    };
    for (const Case& c : cases) {
        StartServer();
        WireClient client = LoggedIn();
        if (c.inRoom) client.RoomRequest(1);
        if (*c.setup) Db().Exec(c.setup);
        const std::string before = Snapshot();
        const WireReply reply = client.Purchase(c.product);
        EXPECT_EQ(reply.Keys(), c.keys) << c.what << ": " << reply.json.dump();
        EXPECT_EQ(reply.Misc(), c.misc) << c.what;
        EXPECT_EQ(Query(c.sql), c.value) << c.what;
        if (!c.misc.empty()) {
            EXPECT_EQ(Snapshot(), before) << c.what;
        }
    }
}

TEST_F(ItemCommandTest, TheRefreshNamesTheItemBought) {
    WireClient c = LoggedIn();
    const WireReply heart = c.Purchase("cloud.1");
    EXPECT_EQ(heart.At("ITEM_PURCHASE"), (Json{{"Action", 20}, {"ItemIndex", 120}}));
    EXPECT_EQ(heart.At("ITEM_REFRESH")["ParamInt"], 120);
    EXPECT_EQ(c.Purchase("coin.sale.1").At("ITEM_REFRESH")["ParamInt"], 110);
    const WireReply item = c.Purchase("item.300.1");
    EXPECT_EQ(item.At("ITEM_REFRESH")["ParamInt"], 300);
    EXPECT_EQ(item.At("PLAYER_MY_ITEM")["TotalCount"], 3);
}

TEST_F(ItemCommandTest, AnItemUsedInAGame) {
    WireClient c = LoggedIn();
    Db().Exec("UPDATE progress SET stage = 2");
    struct Case {
        const char* what;
        int stage;  // 0: no game
        int item, x, y;
        std::string keys;
        std::string misc;
    };
    const Case cases[] = {
        {"a bomb on stage 2", 2, 350, 1, 3, "ITEM_USE PLAYER_MY_ITEM", ""},
        {"a bomb below its use stage", 1, 350, 1, 3, "MISC_MESSAGE", "ERROR item"},
        {"an item not owned", 2, 300, 0, 0, "MISC_MESSAGE", "ERROR item"},
        {"a booster is no in-game item", 2, 200, 0, 0, "MISC_MESSAGE", "ERROR item"},
        {"a cell off the board", 2, 350, 5, 0, "MISC_MESSAGE", "ERROR item"},
        {"no game being played", 0, 350, 1, 1, "MISC_MESSAGE", "ERROR item"},
    };
    for (const Case& k : cases) {
        c.Close();
        if (k.stage) c.RoomRequest(k.stage);
        const std::string before = Snapshot();
        const WireReply reply = c.ItemUse(k.item, k.x, k.y);
        EXPECT_EQ(reply.Keys(), k.keys) << k.what;
        EXPECT_EQ(reply.Misc(), k.misc) << k.what;
        if (k.misc.empty()) {
            EXPECT_EQ(reply.At("ITEM_USE"), (Json{{"ItemIndex", k.item}, {"ItemX", k.x}, {"ItemY", k.y}}))
                << k.what;
            EXPECT_EQ(Query("SELECT count FROM item WHERE item_index = 350"), 1) << k.what;
        } else {
            EXPECT_EQ(Snapshot(), before) << k.what;
        }
    }
}

}  // namespace
}  // namespace server::test
