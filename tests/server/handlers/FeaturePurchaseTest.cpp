// The purchases of the lobby's feature screens by family: what an affordable purchase grants
// and answers, what a short one answers, and what a purchase in the wrong scene or of the wrong
// thing answers; a refusal changes nothing, and a re-sent purchase is applied once.
#include <gtest/gtest.h>

#include "tests/server/LocalServerFixture.h"

namespace server::test {
namespace {

// Each test begins on a server with the default content. The table test starts another for every
// row, and the world test starts one with a different pack.
class FeaturePurchaseTest : public LocalServerFixture {
  protected:
    void SetUp() override { StartServer(); }
};

// A grade 1 card at level 1, index 1, of the first account.
constexpr const char* kCard =
    "INSERT INTO card VALUES (1, 1, 1001, 1, 0, 1, 'TURN_ADD', 2, 0, 0, 0, 10, 1.5, 0); "
    "UPDATE card_state SET next_index = 2, total_made = 1";
// The red ball's first level running, started just now (100 minutes).
constexpr const char* kRunningBall = "INSERT INTO ball VALUES (1, 0, 0, 1767231600000, 6000000, 0)";

// The setups lean on the fixture's starting clock. The running ball ends at 1767231600000 and
// lasts 6000000 ms, so it began at 1767225600000; that must be the time of the purchase for the
// full price of 50 diamonds to apply. The free draw that is not open yet is set to 1767229200000,
// one hour after the same moment.
TEST_F(FeaturePurchaseTest, FamiliesAffordableShortAndInTheWrongPlace) {
    // One row is one purchase on a new account. The wallet starts with 500 coins and 20 diamonds,
    // and the expected values count from there unless the setup changes them.
    struct Case {
        const char* what;
        std::string product;
        // What this number selects depends on the product: a card index for the upgrades, a ball
        // type for function.ballpick.1 and a stage for function.stagereset.1.
        int paramInt;
        std::string paramStr;
        // Puts the account into stage 1 before the purchase. The lobby products must then be
        // refused even when the wallet could pay, which is why the chest row still grants its 5
        // red stars.
        bool inRoom;
        // SQL run after the login. The card and ball constants end without a semicolon, so a row
        // that adds a statement to one of them begins it with \"; \".
        std::string setup;
        // The reply's sections in their order. A shortage sends PLAYER_MY_STATUS along with the
        // message, so the client sees its true balance, while other refusals send the message
        // alone.
        std::string keys;
        // Also tells success from refusal: empty or beginning with SYSTEM means the purchase went
        // through, and anything else makes the loop demand an unchanged database.
        std::string misc;
        std::string sql;  // one number that shows the outcome
        // Several outcomes are often packed into one number, with a factor that keeps them apart.
        // For the heart capacity, 615 is a maximum of 6 times 100 plus 15 diamonds, so the step
        // cost 5 of the 20. For the chest, 8000 is 800 coins times 10 plus 0 red stars, so 5 stars
        // bought 300 coins.
        std::int64_t value;
    };
    // The shortage rows sit one below the price: 4 diamonds against 5, 4 red stars against 5, 299
    // coins against 300. The package row has an empty store with room for 4 and is still refused
    // with no card made, so the whole package has to fit before anything is drawn. The evolution
    // rows first raise the card to level 5, its highest; the accepted one ends at grade 2, level
    // 1, read as 21, and the refused one stays at 15.
    const Case cases[] = {
        // Heart capacity.
        {"capacity for diamonds", "function.upgradecloud.1", 0, "", false, "",
         "ITEM_PURCHASE PLAYER_MY_STATUS ITEM_REFRESH", "",
         "SELECT cloud_max * 100 + (SELECT diamond FROM wallet) FROM stamina", 615},
        {"capacity short of diamonds", "function.upgradecloud.1", 0, "", false,
         "UPDATE wallet SET diamond = 4", "PLAYER_MY_STATUS MISC_MESSAGE",
         "NO_DIAMOND function.upgradecloud.1", "SELECT cloud_max FROM stamina", 5},
        {"capacity of the wrong step", "function.upgradecloud.2", 0, "", false, "", "MISC_MESSAGE",
         "PURCHASE_ERROR function.upgradecloud.2: is not the next capacity step",
         "SELECT cloud_max FROM stamina", 5},
        {"capacity at its highest", "function.upgradecloud.5", 0, "", false,
         "UPDATE stamina SET cloud_max = 10", "MISC_MESSAGE",
         "PURCHASE_ERROR function.upgradecloud.5: the heart capacity is at its highest",
         "SELECT cloud_max FROM stamina", 10},
        {"capacity during a game", "function.upgradecloud.1", 0, "", true, "", "MISC_MESSAGE",
         "ERROR function.upgradecloud.1: not sold during a game", "SELECT cloud_max FROM stamina", 5},
        // The red-star chest.
        {"the chest for red stars", "function.starbonus.1", 1, "", false, "UPDATE wallet SET red_star = 5",
         "CARD_MAKE PLAYER_MY_STATUS PLAYER_MY_ITEM", "", "SELECT coin * 10 + red_star FROM wallet", 8000},
        {"the chest short of red stars", "function.starbonus.1", 1, "", false,
         "UPDATE wallet SET red_star = 4", "PLAYER_MY_STATUS MISC_MESSAGE",
         "NO_RED_STAR function.starbonus.1", "SELECT red_star FROM wallet", 4},
        {"the chest's bonus with no chest opened", "ad.treasure.1", 2, "", false, "", "MISC_MESSAGE",
         "PURCHASE_ERROR ad.treasure.1: no chest is open for its bonus", "SELECT coin FROM wallet", 500},
        {"the chest during a game", "function.starbonus.1", 1, "", true, "UPDATE wallet SET red_star = 5",
         "MISC_MESSAGE", "ERROR function.starbonus.1: not sold during a game", "SELECT red_star FROM wallet",
         5},
        // Card draws: 300 coins, 20 coins back as the reveal's bonus.
        {"a card for coins", "card.pick.normal.1", 0, "", false, "UPDATE card_state SET total_made = 3",
         "CARD_MAKE PLAYER_MY_CARD PLAYER_MY_STATUS", "",
         "SELECT COUNT(*) * 1000 + (SELECT coin FROM wallet) FROM card", 1220},
        {"the first card is free", "card.pick.normal.1", 0, "FREE", false, "",
         "CARD_MAKE PLAYER_MY_CARD PLAYER_MY_STATUS", "",
         "SELECT COUNT(*) * 1000 + (SELECT coin FROM wallet) FROM card", 1520},
        {"a free card before its time", "card.pick.normal.1", 0, "FREE", false,
         "UPDATE card_state SET total_made = 1, free_pick_ms = 1767229200000", "MISC_MESSAGE",
         "PURCHASE_ERROR card.pick.normal.1: the free draw is not open yet", "SELECT COUNT(*) FROM card", 0},
        {"a card short of coins", "card.pick.normal.1", 0, "", false, "UPDATE wallet SET coin = 299",
         "PLAYER_MY_STATUS MISC_MESSAGE", "NO_COIN card.pick.normal.1", "SELECT COUNT(*) FROM card", 0},
        {"a package into a full store", "card.pick.premium.2", 0, "", false,
         "UPDATE card_state SET max_card = 4", "MISC_MESSAGE", "ERROR_MESSAGE CARD_FAILURE_MAX_COUNT_ALREADY",
         "SELECT COUNT(*) FROM card", 0},
        {"a card during a game", "card.pick.normal.1", 0, "", true, "", "MISC_MESSAGE",
         "ERROR card.pick.normal.1: not sold during a game", "SELECT COUNT(*) FROM card", 0},
        // Card slots and store.
        {"an equip slot", "card.slot.1", 0, "", false, "", "PLAYER_MY_CARD PLAYER_MY_STATUS MISC_MESSAGE",
         "SYSTEM CARD_SUCCESS_INCREASE_MAX_SLOT", "SELECT max_equip FROM card_state", 2},
        {"every slot open", "card.slot.1", 0, "", false, "UPDATE card_state SET max_equip = 3",
         "MISC_MESSAGE", "ERROR_MESSAGE CARD_FAILURE_MAX_SLOT_ALREADY", "SELECT max_equip FROM card_state",
         3},
        {"a larger store", "card.inventory.1", 0, "", false, "",
         "PLAYER_MY_CARD PLAYER_MY_STATUS MISC_MESSAGE", "SYSTEM CARD_SUCCESS_INCREASE_MAX_COUNT",
         "SELECT max_card FROM card_state", 10},
        {"the store at its largest", "card.inventory.1", 0, "", false, "UPDATE card_state SET max_card = 10",
         "MISC_MESSAGE", "ERROR_MESSAGE CARD_FAILURE_MAX_COUNT_ALREADY", "SELECT max_card FROM card_state",
         10},
        // A card's level (grade 1 at level 1: the card tables' 20 coins), ability and grade.
        {"a card's level up", "card.upgrade.normal.1", 1, "", false, kCard, "PLAYER_MY_CARD PLAYER_MY_STATUS",
         "", "SELECT level * 1000 + (SELECT coin FROM wallet) FROM card", 2480},
        {"a card at its highest level", "card.upgrade.premium.1", 1, "", false,
         std::string(kCard) + "; UPDATE card SET level = 5", "MISC_MESSAGE",
         "PURCHASE_ERROR card.upgrade.premium.1: the card is at its highest level", "SELECT level FROM card",
         5},
        {"an unknown card index", "card.upgrade.normal.1", 9, "", false, kCard, "MISC_MESSAGE",
         "PURCHASE_ERROR card.upgrade.normal.1: card 9 is not owned", "SELECT level FROM card", 1},
        {"a negative card index", "card.upgrade.bonus.1", -1, "", false, kCard, "MISC_MESSAGE",
         "PURCHASE_ERROR card.upgrade.bonus.1: card -1 is not owned", "SELECT diamond FROM wallet", 20},
        {"an evolution", "card.evolution.normal.1", 1, "", false,
         std::string(kCard) + "; UPDATE card SET level = 5", "PLAYER_MY_CARD PLAYER_MY_STATUS", "",
         "SELECT grade * 10 + level FROM card", 21},
        {"an evolution of another grade", "card.evolution.premium.2", 1, "", false,
         std::string(kCard) + "; UPDATE card SET level = 5", "MISC_MESSAGE",
         "PURCHASE_ERROR card.evolution.premium.2: evolves cards of another grade",
         "SELECT grade * 10 + level FROM card", 15},
        // Magic balls: the finish-now price is the server's own (50 diamonds at the start).
        {"a ball finished now", "function.ballcomplete.1", 0, "0", false,
         std::string(kRunningBall) + "; UPDATE wallet SET diamond = 60", "PLAYER_MY_BALL PLAYER_MY_STATUS",
         "", "SELECT level * 1000 + (SELECT diamond FROM wallet) FROM ball", 1010},
        {"a ball finished now short of diamonds", "function.ballcomplete.1", 0, "0", false, kRunningBall,
         "PLAYER_MY_STATUS MISC_MESSAGE", "NO_DIAMOND function.ballcomplete.1", "SELECT level FROM ball", 0},
        {"a ball finished with none running", "function.ballcomplete.1", 0, "0", false, "", "MISC_MESSAGE",
         "PURCHASE_ERROR function.ballcomplete.1: no upgrade of this ball is running",
         "SELECT COUNT(*) FROM ball", 0},
        {"a ball chosen", "function.ballpick.1", 3, "", false, "",
         "BALL_MAKE PLAYER_MY_BALL PLAYER_MY_STATUS", "",
         "SELECT ball_type * 1000 + (SELECT coin FROM wallet) FROM ball WHERE upgrade_end_ms > 0", 3000},
        {"a ball that is no colour", "function.ballpick.1", 7, "", false, "", "MISC_MESSAGE",
         "PURCHASE_ERROR function.ballpick.1: ball 7 cannot start an upgrade", "SELECT coin FROM wallet",
         500},
        // A stage's leaderboard row.
        {"a leaderboard row reset", "function.stagereset.1", 1, "", false,
         "INSERT INTO stage_record (account_id, stage, best_star) VALUES (1, 1, 2)",
         "ROOM_RECORD_RESET PLAYER_MY_STATUS MISC_MESSAGE", "SYSTEM RESETED_RANKING_STAGE_RECORD",
         "SELECT board_hidden * 1000 + (SELECT coin FROM wallet) FROM stage_record", 1400},
        {"a reset with no row", "function.stagereset.1", 1, "", false, "", "MISC_MESSAGE",
         "PURCHASE_ERROR function.stagereset.1: stage 1 has no leaderboard row", "SELECT coin FROM wallet",
         500},
        // Names that are not for sale.
        {"a reward name", "reward.coin.1", 0, "", false, "", "MISC_MESSAGE",
         "PURCHASE_ERROR no such product: reward.coin.1", "SELECT coin FROM wallet", 500},
        {"the world ad's name", "ad.world.1", 0, "", false, "", "MISC_MESSAGE",
         "PURCHASE_ERROR no such product: ad.world.1", "SELECT coin FROM wallet", 500},
    };
    for (const Case& c : cases) {
        // A server per row keeps the rows independent. Without it the balances, cards and free
        // draws of earlier rows would shift every expected number after them.
        StartServer();
        WireClient client = LoggedIn();
        // The room is entered before the setup runs, so the setup has the last word on the state
        // the purchase meets.
        if (c.inRoom) client.RoomRequest(1);
        if (!c.setup.empty()) Db().Exec(c.setup);
        // Taken after the login, the room request and the setup, so only the purchase can make a
        // difference.
        const std::string before = Snapshot();
        const WireReply reply = client.Purchase(c.product, c.paramInt, c.paramStr);
        // The full reply is printed on a mismatch, because the keys alone rarely explain why a row
        // was refused.
        EXPECT_EQ(reply.Keys(), c.keys) << c.what << ": " << reply.json.dump();
        EXPECT_EQ(reply.Misc(), c.misc) << c.what;
        // Checked for refusals too, where it shows the old value. A paid draw reads 1220: one card
        // times 1000 plus 500 - 300 + 20 coins. The free one reads 1520, since only the bonus of
        // 20 moves the wallet. Finishing the ball reads 1010: level 1 and 60 - 50 diamonds left.
        EXPECT_EQ(Query(c.sql), c.value) << c.what;
        // SYSTEM messages report a success, such as an opened slot, so those rows are left out of
        // the comparison.
        if (!c.misc.empty() && !c.misc.starts_with("SYSTEM")) {
            EXPECT_EQ(Snapshot(), before) << c.what;
        }
    }
}

TEST_F(FeaturePurchaseTest, TheAnswersTheScreensRead) {
    WireClient c = LoggedIn();
    const WireReply capacity = c.Purchase("function.upgradecloud.1");
    // 11 with 430 keeps the shop open for the next step.
    EXPECT_EQ(capacity.At("ITEM_PURCHASE"), (Json{{"Action", 11}, {"ItemIndex", 430}}));
    EXPECT_EQ(capacity.At("ITEM_REFRESH")["ParamInt"], 430);
    // A new account has a capacity of 5, and each step adds one.
    EXPECT_EQ(capacity.At("PLAYER_MY_STATUS")["CloudMax"], 6);
    // The steps must be bought in order; step 2 is accepted only because step 1 has just gone
    // through.
    EXPECT_EQ(c.Purchase("function.upgradecloud.2").At("PLAYER_MY_STATUS")["CloudMax"], 7);

    const WireReply drawn = c.Purchase("card.pick.normal.1", 0, "FREE");
    // PickFreeTime is a length, 24 hours in milliseconds, while FreeTime below is the moment the
    // next free draw opens. Both are strings, and mixing them up would show a wrong countdown.
    EXPECT_EQ(drawn.At("CARD_MAKE"), (Json{{"PickType", 0},
                                           {"PickCount", 1},
                                           {"PickItem", "reward.coin.1:20"},
                                           {"PickFreeTime", "86400000"}}));
    const Json& cards = drawn.At("PLAYER_MY_CARD");
    EXPECT_EQ(cards["TotalCard"], 1);
    EXPECT_EQ(cards["FreeTime"], std::to_string(clock.NowMs() + 86'400'000));
    // The cards are an object keyed by the card index as text, and the first card of an account
    // has index 1.
    const Json& card = cards["Card"]["1"];
    EXPECT_EQ(card["g"], 1);
    EXPECT_EQ(card["l"], 1);
    EXPECT_EQ(card["a"], "TURN_ADD");
    EXPECT_EQ(card["rt"], 0);
    EXPECT_EQ(card["rm"], 10);

    // Exactly the chest's price, so the purchase leaves no red stars.
    Db().Exec("UPDATE wallet SET red_star = 5");
    const WireReply chest = c.Purchase("function.starbonus.1", 1);
    EXPECT_EQ(chest.At("CARD_MAKE")["PickType"], 1) << "an advertisement bonus may follow";
    EXPECT_EQ(chest.At("CARD_MAKE")["PickItem"], "reward.coin.1:300");
    // The bonus is a purchase of its own, accepted because the chest before it left one open. Its
    // PickType is 0, so no further bonus is offered.
    const WireReply bonus = c.Purchase("ad.treasure.1", 2);
    EXPECT_EQ(bonus.At("CARD_MAKE")["PickType"], 0);
    // The first bonus used up the open chest, so the same request now has nothing to claim.
    EXPECT_EQ(c.Purchase("ad.treasure.1", 2).Misc(),
              "PURCHASE_ERROR ad.treasure.1: no chest is open for its bonus");
}

TEST_F(FeaturePurchaseTest, AWorldBoughtWithCoins) {
    // Replaces the server from SetUp, as this test needs content with a second world.
    StartServer({.content = MiniPack()});
    WireClient c = LoggedIn();
    // The same request is sent three times; only the progress in the database differs between the
    // answers.
    const auto buy = [&] { return c.Purchase("function.world.1", 2); };
    EXPECT_EQ(buy().Misc(), "PURCHASE_ERROR function.world.1: world 2 is not the next one")
        << "the frontier is still in world 1";
    // Stage 21 is the first of world 2, so the frontier has now left world 1.
    Db().Exec("UPDATE progress SET stage = 21");
    const WireReply opened = buy();
    ASSERT_EQ(opened.Keys(), "ROOM_WORLD_OPEN PLAYER_MY_STATUS") << opened.json.dump();
    EXPECT_EQ(opened.At("ROOM_WORLD_OPEN"), (Json{{"WorldIndex", 2}, {"StageIndex", 21}}));
    // The world costs all 500 coins the account began with.
    EXPECT_EQ(opened.At("PLAYER_MY_STATUS")["Coin"], 0);
    EXPECT_EQ(Query("SELECT world FROM progress"), 2);
    // World 2 is open now and no longer the next one, so buying it again is refused before the
    // empty wallet matters.
    EXPECT_EQ(buy().Misc(), "PURCHASE_ERROR function.world.1: world 2 is not the next one");
}

TEST_F(FeaturePurchaseTest, AReSentPurchaseIsAppliedOnce) {
    WireClient c = LoggedIn();
    const WireReply first = c.Purchase("card.pick.normal.1");
    const WireReply again = c.Resend();
    // The 220 coins left could not pay for another draw. A re-sent request treated as new would be
    // answered with a shortage and no card list, so equal lists show that the first answer was
    // repeated.
    EXPECT_EQ(again.At("PLAYER_MY_CARD"), first.At("PLAYER_MY_CARD"));
    EXPECT_EQ(Query("SELECT COUNT(*) FROM card"), 1);
    // One draw only: 500 - 300 + 20.
    EXPECT_EQ(Query("SELECT coin FROM wallet"), 220);
    // The same purchase with a new Hash is a second purchase.
    Db().Exec("UPDATE wallet SET coin = 1000");
    // The wallet was filled first so that a shortage cannot hide whether the new request is
    // applied.
    c.Purchase("card.pick.normal.1");
    EXPECT_EQ(Query("SELECT COUNT(*) FROM card"), 2);
}

}  // namespace
}  // namespace server::test
