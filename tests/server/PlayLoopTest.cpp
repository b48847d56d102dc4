// The play loop over a real socket, as the client drives it: login, lobby, a stage lost on
// turns, five more turns bought, the stage won, the room closed; then the same player's
// progress after the server restarts on its database file.
#include <gtest/gtest.h>

#include "tests/server/LocalServerFixture.h"

namespace server::test {
namespace {

// Adds nothing to LocalServerFixture, and each test starts its own server, since one of them needs
// a database path that outlives the first server.
class PlayLoopTest : public LocalServerFixture {};

// The steps build on one another: the stage must be lost before turns are bought, and bought
// before it can be won with more turns than it began with.
TEST_F(PlayLoopTest, LoginLobbyStageLossExtendWinClose) {
    StartServer({.listen = true});
    WireClient c = Client();

    const WireReply login = c.Login();
    ASSERT_EQ(login.status, 200);
    // Keys joins the entries in the order received, so this pins the order of the reply as well as
    // its contents.
    EXPECT_EQ(
        login.Keys(),
        "SERVER_STATUS ROOM_WORLD_LIST ROOM_STAGE_LIST ITEM_PRODUCT_LIST ITEM_PROPERTY_LIST CARD_DEFINITION "
        "PLAYER_MY_INFO PLAYER_MY_STATUS PLAYER_MY_ITEM PLAYER_MY_BALL PLAYER_MY_CARD PLAYER_MY_FRIEND "
        "ACHIEVEMENT_LIST "
        "PLAYER_MY_ACHIEVEMENT FUNC_POST_LIST SERVER_LOGIN");
    ASSERT_EQ(c.loginKey.size(), 32u);
    EXPECT_EQ(login.At("PLAYER_MY_INFO")["Stage"], 1);
    EXPECT_EQ(login.At("PLAYER_MY_STATUS")["Cloud"], 5);

    EXPECT_EQ(c.Lobby().Keys(), "SERVER_OK FUNC_ATTENDANCE");

    const WireReply start = c.RoomRequest(1);
    // Checked with ASSERT because the At calls below throw when an entry is missing; the dump then
    // shows what came instead.
    ASSERT_EQ(start.Keys(), "ROOM_REQUEST PLAYER_MY_STATUS PLAYER_MY_ITEM ROOM_OPEN GAME_STAGE")
        << start.json.dump();
    EXPECT_EQ(start.At("ROOM_REQUEST")["UsedCloud"], 1);
    // The account had 5 at login and the room used 1, which leaves 4.
    EXPECT_EQ(start.At("PLAYER_MY_STATUS")["Cloud"], 4);
    EXPECT_EQ(start.At("ROOM_OPEN")["Type"], 10000);
    EXPECT_EQ(start.At("GAME_STAGE")["ClearLimit"], 20);
    EXPECT_EQ(start.At("GAME_STAGE")["TryCount"], 1);

    clock.Advance(30'000);
    // All 20 turns of the ClearLimit are used. ResultReport's clear stays at -1, so reason 2 is
    // sent as Clear 0.
    const WireReply lost = c.Result({.reason = 2, .stars = 0, .turnsUsed = 20, .turnsLeft = 0});
    ASSERT_EQ(lost.Keys(), "GAME_RESULT ROOM_RECORD PLAYER_MY_STATUS PLAYER_MY_INFO");
    EXPECT_EQ(lost.At("GAME_RESULT")["Clear"], 0);
    EXPECT_EQ(lost.At("GAME_RESULT")["FailCount"], 1);
    // A loss does not move the player on; the stage becomes 2 only after the win below.
    EXPECT_EQ(lost.At("PLAYER_MY_INFO")["Stage"], 1);

    const WireReply extend = c.Purchase("function.turn.1");
    ASSERT_EQ(extend.Keys(), "ITEM_PURCHASE PLAYER_MY_STATUS GAME_ACTION") << extend.json.dump();
    EXPECT_EQ(extend.At("ITEM_PURCHASE")["ItemIndex"], 400);
    EXPECT_EQ(extend.At("GAME_ACTION")["Action"], "ACTION_STOC_GAME_ACTION_EXTEND_TURN");
    EXPECT_EQ(extend.At("GAME_ACTION")["Param1"], 5);
    EXPECT_EQ(extend.At("PLAYER_MY_STATUS")["Diamond"], 15);

    clock.Advance(10'000);
    // The stage's 20 turns and the 5 bought make 25, which is 23 used plus 2 left.
    const WireReply won = c.Result({.reason = 0, .stars = 1, .turnsUsed = 23, .turnsLeft = 2});
    ASSERT_EQ(won.Keys(), "GAME_RESULT ROOM_RECORD PLAYER_MY_STATUS PLAYER_MY_INFO PLAYER_MY_ITEM")
        << won.json.dump();
    EXPECT_EQ(won.At("GAME_RESULT")["Clear"], 1);
    EXPECT_EQ(won.At("GAME_RESULT")["StageStar"], 1);
    EXPECT_EQ(won.At("GAME_RESULT")["NewStageRecord"], 1);
    EXPECT_EQ(won.At("GAME_RESULT")["RewardProduct"], "item.200.1:2");
    EXPECT_EQ(won.At("PLAYER_MY_INFO")["Stage"], 2);
    // One star gives "1:1:1/" here, while the three stars of the restart test give "1:3:3/".
    EXPECT_EQ(won.At("PLAYER_MY_INFO")["StageRecord"], "1:1:1/");
    EXPECT_EQ(won.At("ROOM_RECORD")["Record_1"]["ID"], c.loginId);
    EXPECT_EQ(won.At("PLAYER_MY_STATUS")["Coin"], 530);

    const WireReply close = c.Close();
    EXPECT_EQ(close.Keys(), "ROOM_CLOSE PLAYER_MY_STATUS");
}

// Stage, record, stars and cloud are read from a new login, so they can only come from the
// database file and not from anything the first client kept.
TEST_F(PlayLoopTest, ARestartKeepsThePlayersProgress) {
    // The process id and the test's name keep test runs that go on at the same time out of each
    // other's folder.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("server-restart-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left behind under the same name would bring in old progress; removing one that does
    // not exist is no error.
    std::filesystem::remove_all(folder);
    const std::string database = (folder / "state.sqlite").string();
    StartServer({.listen = true, .database = database});
    {
        // The client lives in this inner block, so it is gone before the server it talks to is
        // replaced.
        WireClient c = LoggedIn();
        c.RoomRequest(1);
        clock.Advance(20'000);
        ASSERT_EQ(
            c.Result({.reason = 0, .stars = 3, .turnsUsed = 5, .turnsLeft = 15}).At("GAME_RESULT")["Clear"],
            1);
        c.Close();
    }
    // The same path again: this server has to find what the first one wrote.
    StartServer({.listen = true, .database = database});
    WireClient again = Client();
    const WireReply login = again.Login();
    EXPECT_EQ(login.At("PLAYER_MY_INFO")["Stage"], 2);
    EXPECT_EQ(login.At("PLAYER_MY_INFO")["StageRecord"], "1:3:3/");
    EXPECT_EQ(login.At("PLAYER_MY_STATUS")["Star"], 3);
    // Still one less than a new account's 5, so the cloud spent on the stage was stored too.
    EXPECT_EQ(login.At("PLAYER_MY_STATUS")["Cloud"], 4);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace server::test
