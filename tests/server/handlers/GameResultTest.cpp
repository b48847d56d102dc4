// The result a client reports, bent one field at a time: what is credited, and what the audit
// trail says. Stage 1 of the tiny pack has 20 turns; one, two and three stars need 0, 4 and 9
// turns left.
#include <gtest/gtest.h>

#include "tests/server/LocalServerFixture.h"

namespace server::test {
namespace {

// Plays a stage over the wire and compares what the reply, the progress and wallet tables, the
// audit table and the leaderboard say about it. A result needs a login and a RoomRequest before
// it, and the clock is moved in between because the playing time counts. The main test walks a
// table of rows that each bend one honest report; the other two cover results that cannot be read
// or matched to a login, and the step from one world to the next.
class GameResultTest : public LocalServerFixture {};

TEST_F(GameResultTest, EachBentFieldGetsItsCreditAndItsAuditRule) {
    // 15 turns left is above the 9 that three stars need, so all stars are earned and the score is
    // 1000 * 3 + 10 * 15 = 3150.
    const ResultReport honest{.reason = 0, .stars = 3, .turnsUsed = 5, .turnsLeft = 15};
    struct Case {
        const char* what;
        ResultReport report;
        // Request fields by their wire names, sent in place of what the report gives. Being text,
        // they can also carry a value that is no number.
        Fields overrides;
        std::int64_t waitMs;
        bool credited;  // the clear counts: frontier moved, record kept
        int stars;      // stars in the reply
        // A rule that must be among the audit rows; empty means there must be no audit row at all.
        const char* audit;
    };
    // Each change works on a fresh copy of honest, so rows cannot influence one another.
    const auto with = [&](auto change) {
        ResultReport r = honest;
        change(r);
        return r;
    };
    // Contradictions refuse the clear: session, reason, turns, no turn, time. Excess claims are
    // cut down or ignored, then audited while the clear still counts: 5 turns left earn two stars,
    // not the three reported. A claim of no stars is raised to one and leaves no audit row. Turns
    // left may reach 20 + 60 = 80, and 81 is refused.
    const Case cases[] = {
        {"an honest clear", honest, {}, 20'000, true, 3, ""},
        {"another stage", honest, {{"StageIndex", "2"}}, 20'000, false, 0, "session"},
        {"another stage version", honest, {{"StageVersion", "1"}}, 20'000, false, 0, "session"},
        {"another try", honest, {{"StageTry", "2"}}, 20'000, false, 0, "session"},
        {"another stamina", honest, {{"StageCloud", "0"}}, 20'000, false, 0, "session"},
        {"another turn limit", honest, {{"StageGivenTurn", "99"}}, 20'000, false, 0, "session"},
        {"a reason that is none", with([](auto& r) { r.reason = 9; }), {}, 20'000, false, 0, "reason"},
        {"a clear by a lost game",
         with([](auto& r) {
             // The reason and the clear flag contradict each other, and the flag does not win: the
             // frontier stays at stage 1.
             r.reason = 2;
             r.clear = 1;
         }),
         {},
         20'000,
         false,
         0,
         "reason"},
        {"a success that is no clear", with([](auto& r) { r.clear = 0; }), {}, 20'000, false, 0, "reason"},
        {"a pass off the pass stage",
         with([](auto& r) {
             r.reason = 8;
             r.clear = 1;
         }),
         {},
         20'000,
         false,
         0,
         "reason"},
        {"more stars than turns left earn",
         with([](auto& r) { r.turnsLeft = 5; }),
         {},
         20'000,
         true,
         2,
         "stars"},
        {"no stars claimed for a clear", with([](auto& r) { r.stars = 0; }), {}, 20'000, true, 1, ""},
        {"more turns used than given",
         with([](auto& r) { r.turnsUsed = 200; }),
         {},
         40'000,
         false,
         0,
         "turns"},
        {"turns left below zero", with([](auto& r) { r.turnsLeft = -1; }), {}, 20'000, false, 0, "turns"},
        // 20 turns and at most 60 from combos.
        {"turns left at the bound", with([](auto& r) { r.turnsLeft = 80; }), {}, 20'000, true, 3, ""},
        {"turns left beyond the bound",
         with([](auto& r) { r.turnsLeft = 81; }),
         {},
         20'000,
         false,
         0,
         "turns"},
        {"a hundred thousand turns left",
         with([](auto& r) { r.turnsLeft = 100'000; }),
         {},
         20'000,
         false,
         0,
         "turns"},
        {"a clear without a turn", with([](auto& r) { r.turnsUsed = 0; }), {}, 20'000, false, 0, "no turn"},
        {"a clear faster than the board plays", honest, {}, 1'200, false, 0, "time"},
        {"goal turns beyond any bound",
         with([](auto& r) {
             // Audited without loss of credit, since the leaderboard score is built from stars and
             // turnsLeft and does not use these values.
             r.goalTurnsLeft = {999, 0, 0};
         }),
         {},
         20'000,
         true,
         3,
         "goal turns"},
        {"a score the client never sends",
         with([](auto& r) { r.stageScore = 1'000'000'000; }),
         {},
         20'000,
         true,
         3,
         "score"},
        {"new-clear and already-clear bent",
         honest,
         {{"StageNewClear", "0"}, {"AlreadyClear", "1"}},
         20'000,
         true,
         3,
         ""},
    };
    for (const Case& c : cases) {
        // A new server per row brings back stage 1, 500 coins and an empty audit table. On a
        // shared one, the second credited row would find the stage cleared and the coins already
        // at 530.
        StartServer();
        WireClient client = LoggedIn();
        client.RoomRequest(1);
        // Time passes after the room opens and before the result arrives, so this is how long the
        // game took: 20 seconds are accepted, 1.2 seconds fall to the time rule.
        clock.Advance(c.waitMs);
        const WireReply reply = client.Result(c.report, c.overrides);
        // 23 characters are the two names and the blank between them; what follows is left open. A
        // failure here ends the whole test, because the lines below read both entries.
        ASSERT_EQ(reply.Keys().substr(0, 23), "GAME_RESULT ROOM_RECORD") << c.what;
        const Json& result = reply.At("GAME_RESULT");
        EXPECT_EQ(result["StageStar"], c.stars) << c.what;
        EXPECT_EQ(result["NewStageRecord"], c.credited ? 1 : 0) << c.what;
        EXPECT_EQ(result["RewardProduct"], c.credited ? "item.200.1:2" : "") << c.what;
        EXPECT_EQ(Query("SELECT stage FROM progress"), c.credited ? 2 : 1) << c.what;
        EXPECT_EQ(Query("SELECT coin FROM wallet"), c.credited ? 530 : 500) << c.what;
        const std::string rules = [&] {
            std::string all;
            Statement s = Db().Prepare("SELECT rule FROM audit ORDER BY id");
            while (s.Step()) all += (all.empty() ? "" : ",") + s.Text(0);
            return all;
        }();
        if (std::string(c.audit).empty()) {
            EXPECT_EQ(rules, "") << c.what;
        } else {
            // The commas at both ends make the search match whole rule names, so "turns" is not
            // found in "goal turns". Other rules may stand beside the expected one.
            EXPECT_NE(("," + rules + ",").find("," + std::string(c.audit) + ","), std::string::npos)
                << c.what << ": " << rules;
        }
        // The leaderboard's score is the server's own: from the credited stars and turns left.
        const Json& board = reply.At("ROOM_RECORD");
        EXPECT_EQ(board["TotalCount"], c.credited ? 1 : 0) << c.what;
        if (c.credited) {
            // Two stars with 5 turns left give 2050. The row that claims a stageScore of
            // 1'000'000'000 still gets 3150.
            EXPECT_EQ(board["Record_1"]["Score"], 1000 * c.stars + 10 * c.report.turnsLeft) << c.what;
        }
        // Whatever was bent, the answer is the result entry, never an error: the client re-sends
        // this command from its retry dialog.
        EXPECT_FALSE(reply.Has("MISC_MESSAGE")) << c.what;
    }
}

TEST_F(GameResultTest, AMalformedOrUnauthenticatedResultStillGetsItsEntry) {
    StartServer();
    WireClient c = LoggedIn();
    c.RoomRequest(1);
    clock.Advance(20'000);
    // Taken once the room is open, so the comparison covers only what the two bad results do.
    const std::string before = Snapshot();
    const WireReply mistyped = c.Result({.reason = 0}, {{"StageTurnLeft", "lots"}});
    EXPECT_EQ(mistyped.Keys(), "GAME_RESULT ROOM_RECORD PLAYER_MY_STATUS PLAYER_MY_INFO");
    EXPECT_EQ(mistyped.At("GAME_RESULT")["NewStageRecord"], 0);
    // A copy, so changing its login key leaves c logged in. Its reply holds the bare result entry
    // and no player data.
    WireClient stranger = c;
    stranger.loginKey = "00000000000000000000000000000000";
    const WireReply unauthenticated = stranger.Result({.reason = 0});
    EXPECT_EQ(unauthenticated.Keys(), "GAME_RESULT");
    EXPECT_EQ(Snapshot(), before);
    // The real result still counts afterwards.
    EXPECT_EQ(c.Result({.reason = 0, .stars = 3, .turnsUsed = 5, .turnsLeft = 15})
                  .At("GAME_RESULT")["NewStageRecord"],
              1);
}

TEST_F(GameResultTest, ClearingTheLastStageOfAWorldLeavesTheNextOneLockedAndStartsItsWait) {
    StartServer({.content = MiniPack()});
    WireClient c = LoggedIn();
    // Set before RoomRequest, so that stage 20 is the frontier when the game opens.
    Db().Exec("UPDATE progress SET stage = 20");
    Db().Exec("UPDATE stamina SET cloud = 5");
    c.RoomRequest(20);
    clock.Advance(60'000);
    const WireReply won = c.Result({.reason = 0, .stars = 3, .turnsUsed = 10, .turnsLeft = 30});
    EXPECT_EQ(won.At("PLAYER_MY_INFO")["Stage"], 21);
    EXPECT_EQ(won.At("PLAYER_MY_INFO")["World"], 1);
    EXPECT_EQ(won.At("GAME_RESULT")["RewardRedStar"], true);
    // The clock stands still during the command, so the wait has to start at exactly the time of
    // the clear.
    EXPECT_EQ(Query("SELECT wait_started_ms FROM world_lock WHERE world = 2"), clock.NowMs());
    EXPECT_EQ(Query("SELECT red_star FROM wallet"), 1);
}

}  // namespace
}  // namespace server::test
