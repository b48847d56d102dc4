// Starting a stage: what is refused (and then nothing is spent), and what a start spends.
#include <gtest/gtest.h>

#include "tests/server/LocalServerFixture.h"

namespace server::test {
namespace {

// Sends stage starts through a wire client to a local server and checks both sides of the outcome:
// the entries of the reply and the rows left in the database. A refused start must leave the
// database snapshot as it was; an accepted one takes stamina and boosters, opens a room and serves
// a stage whose limit already holds booster and card bonuses. The tests shape the player by SQL
// between the login and the request, so that order matters. The refusal table starts a server of
// its own for each row.
class RoomRequestTest : public LocalServerFixture {
  protected:
    void SetUp() override { StartServer(); }
};

TEST_F(RoomRequestTest, RefusalsNameTheirDialogAndSpendNothing) {
    struct Case {
        const char* what;
        int stage;
        std::string preItem;
        Fields overrides;
        const char* setup;  // SQL run before the start, or ""
        std::string misc;
        // The names of the reply's entries in order, separated by spaces, so an extra entry fails
        // the row just as a missing one does.
        std::string keys;
    };
    // The booster rows differ in cause: 210 is not in stock, 230 is put in stock but stage 1 is
    // too early for it, "200|200" names one twice, and "200|" ends in an empty element. The row
    // for stage 99 moves the progress there first, so the frontier is not what refuses it.
    const Case cases[] = {
        {"a stage beyond the frontier",
         2,
         "",
         {},
         "",
         "ERROR_MESSAGE REQUEST_UNLOCK_WORLD_YET",
         "MISC_MESSAGE"},
        {"a stage that does not exist",
         99,
         "",
         {},
         "UPDATE progress SET stage = 99",
         "ERROR_MESSAGE REQUEST_UNLOCK_WORLD_YET",
         "MISC_MESSAGE"},
        {"no stamina left",
         1,
         "",
         {},
         "UPDATE stamina SET cloud = 0, cloud_time_ms = 1767225600000",
         "NO_CLOUD DIALOG_SHOP_NO_HEART_AND_GO_SHOPPING",
         "PLAYER_MY_STATUS MISC_MESSAGE"},
        {"a booster not owned", 1, "210", {}, "", "ERROR booster", "MISC_MESSAGE"},
        {"a booster below its use stage",
         1,
         "230",
         {},
         "INSERT INTO item VALUES (1, 230, 1)",
         "ERROR booster",
         "MISC_MESSAGE"},
        {"a booster twice", 1, "200|200", {}, "", "ERROR booster", "MISC_MESSAGE"},
        {"something that is no booster", 1, "350", {}, "", "ERROR booster", "MISC_MESSAGE"},
        {"a malformed booster list", 1, "200|", {}, "", "ERROR booster", "MISC_MESSAGE"},
        {"a card not owned", 1, "", {{"CardSlot2", "5"}}, "", "ERROR card", "MISC_MESSAGE"},
        {"a start of no kind",
         1,
         "",
         {{"RequestType", "2"}},
         "",
         "ERROR bad request: RequestType",
         "MISC_MESSAGE"},
    };
    for (const Case& c : cases) {
        // A new server and login for each row keep the SQL of one row from reaching the next.
        StartServer();
        WireClient client = LoggedIn();
        if (*c.setup) Db().Exec(c.setup);
        // Taken after the login and the setup SQL, so the later comparison covers the request
        // alone.
        const std::string before = Snapshot();
        const WireReply reply = client.RoomRequest(c.stage, c.preItem, 0, c.overrides);
        EXPECT_EQ(reply.Misc(), c.misc) << c.what;
        EXPECT_EQ(reply.Keys(), c.keys) << c.what;
        EXPECT_EQ(Snapshot(), before) << c.what;
    }
}

TEST_F(RoomRequestTest, AStartSpendsStaminaAndBoostersAndServesThem) {
    WireClient c = LoggedIn();
    // The row and the update meet the conditions that the refusal table breaks: the frontier
    // reaches stage 3, and one 230 is in stock. The 200 needs no insert, as a new player already
    // holds one.
    Db().Exec("UPDATE progress SET stage = 3");
    Db().Exec("INSERT INTO item VALUES (1, 230, 1)");
    const WireReply start = c.RoomRequest(3, "200|230");
    ASSERT_EQ(start.Keys(), "ROOM_REQUEST PLAYER_MY_STATUS PLAYER_MY_ITEM ROOM_OPEN GAME_STAGE")
        << start.Misc();
    EXPECT_EQ(start.At("ROOM_REQUEST")["PreItem"], "200|230");
    const Json& stage = start.At("GAME_STAGE");
    EXPECT_EQ(stage["TotalPreItem"], 2);
    // 230 comes second in "200|230" and is found under PreItem_1. Its 80 is also kept in the room
    // as easier_star_param, which is checked below.
    EXPECT_EQ(stage["PreItem_1"], (Json{{"Index", 230}, {"ParamInt", 80}, {"Count", 1}}));
    EXPECT_EQ(stage["ClearType"], 1);
    EXPECT_EQ(stage["StartBase"], 60);
    EXPECT_EQ(stage["FigureIndex"], 2001);
    EXPECT_EQ(stage["Class"], 1);
    EXPECT_EQ(Query("SELECT count FROM item WHERE item_index = 230"), 0);
    EXPECT_EQ(Query("SELECT count FROM item WHERE item_index = 200"), 1)
        << "a time stage has no moves to add: the bonus-moves booster is kept";
    EXPECT_EQ(Query("SELECT easier_star_param FROM room"), 80);
    EXPECT_EQ(Query("SELECT value FROM counter WHERE name = 'USE_ITEM|230'"), 1);
    // Unlimited stamina starts a stage for nothing.
    c.Close();
    // The span ends 60 s after the test clock's present time, so the next start falls inside it.
    Db().Exec("UPDATE stamina SET unlimited_until_ms = " + std::to_string(clock.NowMs() + 60'000));
    const WireReply free = c.RoomRequest(1);
    EXPECT_EQ(free.At("ROOM_REQUEST")["UsedCloud"], 0);
    EXPECT_EQ(free.At("ROOM_OPEN")["UsedCloud"], 0);
    // 4 is what the first start left, so the second one took nothing.
    EXPECT_EQ(Query("SELECT cloud FROM stamina"), 4);
}

// Stage 1 of the tiny pack is a turn stage of 20 turns; the bonus-moves booster adds its 5.
TEST_F(RoomRequestTest, TheBonusMovesBoosterRaisesTheServedLimitAndTheResultWithItCounts) {
    WireClient c = LoggedIn();
    const WireReply start = c.RoomRequest(1, "200");
    ASSERT_EQ(start.At("ROOM_REQUEST")["PreItem"], "200") << start.Misc();
    const Json& stage = start.At("GAME_STAGE");
    EXPECT_EQ(stage["ClearLimit"], 25);
    EXPECT_EQ(stage["StartBase"], 25);
    // The room row must hold the raised limit too, not just the reply: the result below adds up to
    // it, 3 turns used + 22 left = 25.
    EXPECT_EQ(Query("SELECT clear_limit FROM room"), 25);

    // The client reports the limit it played, bonus included, with more turns left than the
    // plain limit would allow.
    clock.Advance(20'000);
    const WireReply result = c.Result({.reason = 0, .stars = 3, .turnsUsed = 3, .turnsLeft = 22});
    EXPECT_EQ(result.At("GAME_RESULT")["NewStageRecord"], 1) << result.Misc();
    EXPECT_EQ(Query("SELECT stage FROM progress"), 2);
    EXPECT_EQ(Query("SELECT COUNT(*) FROM audit"), 0);

    // Without extra turns for the stage the booster adds nothing, and it is not spent.
    Db().Exec("INSERT OR REPLACE INTO item VALUES (1, 200, 1)");
    // ExtraTurn goes out as 0 through the overrides. The stock was set to exactly 1 just above, so
    // a count of 1 afterwards means that nothing was taken.
    const WireReply plain = c.RoomRequest(1, "200", 0, {{"ExtraTurn", "0"}});
    EXPECT_EQ(plain.At("GAME_STAGE")["ClearLimit"], 20) << plain.Misc();
    EXPECT_EQ(Query("SELECT count FROM item WHERE item_index = 200"), 1);
}

// An equipped card that adds turns gives them to the served limit of a turn stage; one that adds
// seconds, or a card left in the depot, gives a turn stage nothing.
TEST_F(RoomRequestTest, AnEquippedTurnCardRaisesTheServedLimit) {
    WireClient c = LoggedIn();
    // Card 1 adds 3 turns and card 2 adds 4 seconds. next_index moves past the two indexes
    // inserted by hand, and max_equip = 3 goes with the row that fills CardSlot3.
    Db().Exec(
        "INSERT INTO card (account_id, card_index, type, grade, class, level, ability, ax, ay, az, "
        "regen_turn, "
        "regen_max, score_bonus, created_ms) VALUES (1, 1, 1001, 1, 0, 1, 'TURN_ADD', 3, 0, 0, 0, 10, 1.5, "
        "0), "
        "(1, 2, 1001, 1, 0, 1, 'TIME_ADD', 4, 0, 0, 0, 10, 1.5, 0); "
        "UPDATE card_state SET next_index = 3, total_made = 2, max_equip = 3");
    struct Case {
        const char* what;
        Fields slots;
        int limit;
    };
    // A slot's value is the index of the card in it: CardSlot2 = 1 equips card 1. The limit is 20
    // + 3 = 23 with the turn card, and the 4 of the time card never enters it.
    const Case cases[] = {
        {"no card", {}, 20},
        {"the turn card", {{"CardSlot2", "1"}}, 23},
        {"the time card", {{"CardSlot1", "2"}}, 20},
        {"both", {{"CardSlot1", "2"}, {"CardSlot3", "1"}}, 23},
    };
    for (const Case& k : cases) {
        const WireReply start = c.RoomRequest(1, "", 0, k.slots);
        EXPECT_EQ(start.At("GAME_STAGE")["ClearLimit"], k.limit) << k.what << ": " << start.Misc();
        // The clock stands still in this loop, so the close is what parts one start of stage 1
        // from the next.
        c.Close();
    }
}

TEST_F(RoomRequestTest, TheServedStageIsTheOneTheListNames) {
    // The login is made here by hand because its own reply is needed: it carries the stage list.
    WireClient c = Client();
    const WireReply login = c.Login();
    const WireReply start = c.RoomRequest(1);
    const Json& listed = login.At("ROOM_STAGE_LIST")["s1"];
    const Json& served = start.At("GAME_STAGE");
    // The two replies are compared with each other, not with fixed values, so the check holds
    // whatever the pack contains. hm1 must equal the first hurdle's RawData, and tn the
    // ClearLimit.
    EXPECT_EQ(listed["hm1"], served["Hurdle_0"]["RawData"]);
    EXPECT_EQ(listed["tn"], served["ClearLimit"]);
    EXPECT_EQ(login.At("ROOM_STAGE_LIST")["Version"], served["StageVersion"]);
    EXPECT_EQ(start.At("ROOM_OPEN")["MySeatIndex"], 0);
    EXPECT_EQ(start.At("ROOM_OPEN")["StageIndex"], 1);
}

}  // namespace
}  // namespace server::test
