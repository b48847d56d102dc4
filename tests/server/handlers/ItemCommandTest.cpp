// Purchases by family, and items used in a game: what each grants and answers, and the
// refusals that reset the screen that asked.
#include <gtest/gtest.h>

#include "proto/SandboxReceipt.h"
#include "tests/server/LocalServerFixture.h"

namespace server::test {
namespace {

// Sends purchases and item uses over the wire and checks the entries of the reply, the text in
// MISC_MESSAGE and the database together. In the case tables an empty misc stands for success;
// otherwise the snapshot taken just before the command must still match after it, so a refusal
// neither costs nor grants anything. SetUp starts a default server, and tests that need another
// content pack, sandbox money or a fresh account per row call StartServer again.
class ItemCommandTest : public LocalServerFixture {
  protected:
    void SetUp() override { StartServer(); }
};

TEST_F(ItemCommandTest, PurchasesByFamily) {
    struct Case {
        const char* what;
        std::string product;
        bool inRoom;
        // SQL run after login and before the snapshot, so a refused purchase is compared with the
        // prepared state. An empty string runs nothing.
        const char* setup;
        std::string keys;
        std::string misc;
        // Must yield a single number. Two columns can be packed into one: coin * 100 + diamond
        // gives 100010 for 1000 coins and 10 diamonds.
        std::string sql;
        std::int64_t value;
    };
    // The account begins with 5 hearts, 500 coins, 20 diamonds and 2 of item 350. Hearts for coins
    // may pass the maximum (7 becomes 8), but an ad heart is refused at 5. coin.sale.1 takes 10
    // diamonds, so 9 are too few. Missing funds are answered with the status and NO_COIN or
    // NO_DIAMOND; the other refusals start with PURCHASE_ERROR in the lobby and ERROR in the room.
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
         "PURCHASE_ERROR diamond.sale.1: money products are granted in sandbox mode only",
         "SELECT diamond FROM wallet", 20},
        {"money in the room", "diamond.sale.1", true, "", "MISC_MESSAGE",
         "ERROR diamond.sale.1: money products are granted in sandbox mode only",
         "SELECT diamond FROM wallet", 20},
        {"an unknown product", "item.999.1", false, "", "MISC_MESSAGE",
         "PURCHASE_ERROR no such product: item.999.1", "SELECT coin FROM wallet", 500},
        {"an ad's reward bought as a product", "ad.turn.1", true, "", "MISC_MESSAGE",
         "ERROR ad.turn.1: the game did not end by turns or time", "SELECT diamond FROM wallet", 20},
    };
    for (const Case& c : cases) {
        // The expected values count from the starting balance, so no row may see what an earlier
        // one bought.
        StartServer();
        WireClient client = LoggedIn();
        // Entering the stage comes before the snapshot, so whatever it changes is not taken for an
        // effect of the purchase.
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

TEST_F(ItemCommandTest, AMoneyPackIsGrantedForASimulatedReceiptInSandboxModeOnly) {
    const std::string order = "SANDBOX-00000000000000a1";
    // KeyOf takes the order id and the product, so a receipt for another order or product needs a
    // key of its own.
    const std::string key = proto::SandboxReceipt::KeyOf(order, "diamond.sale.1");
    struct Case {
        const char* what;
        bool sandbox;
        std::string order, payload, key;
        std::string misc;
        std::int64_t diamonds;
    };
    // A grant adds 50 diamonds to the starting 20. The receipts for diamond.sale.2 and for
    // GPA.1234 carry keys computed from their own contents, so the wrong product and the form of
    // the order id are what refuse them, not the key. Without sandbox mode even a valid receipt
    // gets the same answer as a purchase without one.
    const Case cases[] = {
        {"a valid receipt in sandbox mode", true, order, "diamond.sale.1", key, "", 70},
        {"a valid receipt without sandbox mode", false, order, "diamond.sale.1", key,
         "PURCHASE_ERROR diamond.sale.1: money products are granted in sandbox mode only", 20},
        {"no receipt", true, "", "", "", "PURCHASE_ERROR diamond.sale.1: no receipt of the simulated store",
         20},
        {"a receipt of another product", true, order, "diamond.sale.2",
         proto::SandboxReceipt::KeyOf(order, "diamond.sale.2"),
         "PURCHASE_ERROR diamond.sale.1: no receipt of the simulated store", 20},
        {"a forged key", true, order, "diamond.sale.1", "0000000000000000",
         "PURCHASE_ERROR diamond.sale.1: no receipt of the simulated store", 20},
        {"an order id of another form", true, "GPA.1234", "diamond.sale.1",
         proto::SandboxReceipt::KeyOf("GPA.1234", "diamond.sale.1"),
         "PURCHASE_ERROR diamond.sale.1: no receipt of the simulated store", 20},
    };
    for (const Case& c : cases) {
        // Sandbox money is chosen when the server starts, so each row needs its own server.
        StartServer({.sandboxMoney = c.sandbox});
        WireClient client = LoggedIn();
        const std::string before = Snapshot();
        const WireReply reply = client.PurchaseWithReceipt("diamond.sale.1", c.order, c.payload, c.key);
        EXPECT_EQ(reply.Misc(), c.misc) << c.what << ": " << reply.json.dump();
        EXPECT_EQ(Query("SELECT diamond FROM wallet"), c.diamonds) << c.what;
        if (c.misc.empty()) {
            EXPECT_EQ(reply.Keys(), "ITEM_PURCHASE PLAYER_MY_STATUS ITEM_REFRESH") << c.what;
            EXPECT_EQ(reply.At("ITEM_PURCHASE"), (Json{{"Action", 20}, {"ItemIndex", 100}})) << c.what;
            EXPECT_EQ(reply.At("PLAYER_MY_STATUS")["Diamond"], 70) << c.what;
        } else {
            EXPECT_EQ(Snapshot(), before) << c.what;
        }
    }
}

TEST_F(ItemCommandTest, ASandboxOrderIsGrantedOnceAndAPackGrantsItsHeartsAndItems) {
    StartServer({.content = MiniPack(), .sandboxMoney = true});
    WireClient c = LoggedIn();
    const std::string order = "SANDBOX-00000000000000b2";
    const std::string key = proto::SandboxReceipt::KeyOf(order, "diamond.sale.1");
    // Balances are read first and compared as differences, so the test does not depend on what an
    // account starts with under this content pack.
    const std::int64_t diamonds = Query("SELECT diamond FROM wallet");
    const std::int64_t hearts = Query("SELECT cloud FROM stamina");
    // SUM with COALESCE gives 0 when the account has no row for item 200, where a plain SELECT
    // count would find no row.
    const std::int64_t boosters = Query("SELECT COALESCE(SUM(count), 0) FROM item WHERE item_index = 200");
    const WireReply first = c.PurchaseWithReceipt("diamond.sale.1", order, "diamond.sale.1", key);
    // PLAYER_MY_ITEM is in the reply because this pack grants items too; the same product in the
    // test above brings diamonds alone and leaves the entry out.
    EXPECT_EQ(first.Keys(), "ITEM_PURCHASE PLAYER_MY_ITEM PLAYER_MY_STATUS ITEM_REFRESH")
        << first.json.dump();
    EXPECT_EQ(Query("SELECT diamond FROM wallet"), diamonds + 50);
    EXPECT_EQ(Query("SELECT cloud FROM stamina"), hearts + 2) << "ItemParam2 hearts";
    EXPECT_EQ(Query("SELECT count FROM item WHERE item_index = 200"), boosters + 1)
        << "ItemParam1 of each item";

    // The receipt is the same and still valid in itself, but its order id has been used. The
    // diamonds stay at 50 above the start, not 100.
    const WireReply again = c.PurchaseWithReceipt("diamond.sale.1", order, "diamond.sale.1", key);
    EXPECT_EQ(again.Misc(), "PURCHASE_ERROR " + order + " was granted already");
    EXPECT_EQ(Query("SELECT diamond FROM wallet"), diamonds + 50);
}

TEST_F(ItemCommandTest, TheRefreshNamesTheItemBought) {
    WireClient c = LoggedIn();
    const WireReply heart = c.Purchase("cloud.1");
    // ItemIndex tells the families apart: 120 for hearts, 110 for coins and 100 for diamonds.
    // ITEM_REFRESH repeats that number in ParamInt.
    EXPECT_EQ(heart.At("ITEM_PURCHASE"), (Json{{"Action", 20}, {"ItemIndex", 120}}));
    EXPECT_EQ(heart.At("ITEM_REFRESH")["ParamInt"], 120);
    EXPECT_EQ(c.Purchase("coin.sale.1").At("ITEM_REFRESH")["ParamInt"], 110);
    // An item is named by its own index. ITEM_PURCHASE is not part of an item's reply, so the
    // refresh is where the 300 is found.
    const WireReply item = c.Purchase("item.300.1");
    EXPECT_EQ(item.At("ITEM_REFRESH")["ParamInt"], 300);
    EXPECT_EQ(item.At("PLAYER_MY_ITEM")["TotalCount"], 3);
}

TEST_F(ItemCommandTest, AnItemUsedInAGame) {
    WireClient c = LoggedIn();
    struct Case {
        const char* what;
        int frontier;
        int stage;  // 0: no game
        int item, x, y;
        std::string keys;
        std::string misc;
    };
    // Each refusal gives the same "ERROR item", so the reply does not tell which check failed; the
    // row's difference from the working ones does. The bomb needs a frontier of 2: with that it
    // also works on stage 1, while a frontier of 1 refuses it there.
    const Case cases[] = {
        {"a bomb on stage 2", 2, 2, 350, 1, 3, "ITEM_USE PLAYER_MY_ITEM", ""},
        // The display opens the item by the frontier, on earlier stages too.
        {"a bomb on an earlier stage", 2, 1, 350, 1, 3, "ITEM_USE PLAYER_MY_ITEM", ""},
        {"a bomb below its use stage", 1, 1, 350, 1, 3, "MISC_MESSAGE", "ERROR item"},
        {"an item not owned", 2, 2, 300, 0, 0, "MISC_MESSAGE", "ERROR item"},
        {"a booster is no in-game item", 2, 2, 200, 0, 0, "MISC_MESSAGE", "ERROR item"},
        {"a cell off the board", 2, 2, 350, 5, 0, "MISC_MESSAGE", "ERROR item"},
        {"no game being played", 2, 0, 350, 1, 1, "MISC_MESSAGE", "ERROR item"},
    };
    for (const Case& k : cases) {
        // Ends the game the row before may have opened. The last row depends on this, since it
        // opens none and expects to be refused for that.
        c.Close();
        Db().Exec("UPDATE progress SET stage = " + std::to_string(k.frontier));
        // Back to 2 bombs for each row, as a row that succeeds uses one; the count checked after a
        // use is therefore 1.
        Db().Exec("INSERT OR REPLACE INTO item VALUES (1, 350, 2)");
        // Comes after the frontier is written, so stage 2 is entered with progress already at 2,
        // and before the snapshot, so that entering does not count as a change.
        if (k.stage) c.RoomRequest(k.stage);
        const std::string before = Snapshot();
        const WireReply reply = c.ItemUse(k.item, k.x, k.y);
        EXPECT_EQ(reply.Keys(), k.keys) << k.what;
        EXPECT_EQ(reply.Misc(), k.misc) << k.what;
        if (k.misc.empty()) {
            // The answer echoes the item and the cell as they were sent.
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
