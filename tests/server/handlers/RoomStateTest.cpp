// The room session's state machine: one row per transition, from a fresh player each time.
#include <gtest/gtest.h>

#include <functional>

#include "tests/server/LocalServerFixture.h"

namespace server::test {
namespace {

// Takes a room through its states (none, PLAYING, ENDED with a reason, CLOSED) by client requests,
// then reads back the state, the reply's entries and one more fact from the database. Each table
// row has two steps: the first brings a fresh player to the starting state, the second makes the
// transition under test. The steps share the fixture's manual clock and move it themselves, since
// time decides whether a repeated start is a new one. Two more tests cover a client that returns
// to a stage it left open and the reply to a restart.
class RoomStateTest : public LocalServerFixture {
  protected:
    // Reads one row without an account filter, so it relies on the database holding a single room.
    // The reason is added for ENDED alone, as in "ENDED(2)"; a room that plays again need not say
    // how it ended before.
    std::string State() {
        Statement s = Db().Prepare("SELECT state, last_reason FROM room");
        if (!s.Step()) return "none";
        return s.Text(0) + (s.Text(0) == "ENDED" ? "(" + s.Text(1) + ")" : "");
    }
};

using Step = std::function<WireReply(WireClient&, ManualClock&)>;

// Starts a stage and then lets 20 s pass, so that whatever follows does not arrive at the very
// moment of the start. That is also longer than the 11 s after which the table expects a repeated
// start to count as new.
WireReply Start(WireClient& c, ManualClock& clock, int stage = 1) {
    WireReply r = c.RoomRequest(stage);
    clock.Advance(20'000);
    return r;
}
// Fits the result to the reason: only reason 0 brings stars, and reason 2 has no turns left. The
// others report 12 used and 8 left, together the 20 turns of stage 1. In the table 0 is a clear, 1
// a lost goal, 2 the end of the turns, 3 the end of the time and 5 a board without a move.
WireReply End(WireClient& c, int reason) {
    return c.Result(
        {.reason = reason, .stars = reason == 0 ? 2 : 0, .turnsUsed = 12, .turnsLeft = reason == 2 ? 0 : 8});
}

TEST_F(RoomStateTest, OneRowPerTransition) {
    struct Case {
        const char* what;
        Step setup;
        Step event;
        std::string stateAfter;
        std::string keysAfter;  // the event's reply entries, "" when not checked
        std::string sql;        // one more fact after the event, and its value
        std::int64_t value;
    };
    // Makes a setup step that starts a stage and ends it with the given reason. Both values are
    // captured by copy, because the step runs after this call has returned. ended(3, 3) plays
    // stage 3, which is a time stage, to end by time.
    const auto ended = [](int reason, int stage = 1) {
        return [reason, stage](WireClient& c, ManualClock& clock) {
            Start(c, clock, stage);
            return End(c, reason);
        };
    };
    // The loop drops the setup's reply, so an empty one is enough.
    const Step nothing = [](WireClient&, ManualClock&) { return WireReply{}; };
    // A query yields one number, so some rows fold two counts into it: tries * 10 + fails = 21
    // means 2 tries and 1 fail. In the refused rows and the free continue, a balance of 20
    // diamonds shows that nothing was paid.
    const Case cases[] = {
        {"none, a new start", nothing, [](WireClient& c, ManualClock&) { return c.RoomRequest(1); },
         "PLAYING", "ROOM_REQUEST PLAYER_MY_STATUS PLAYER_MY_ITEM ROOM_OPEN GAME_STAGE",
         "SELECT tries FROM stage_record", 1},
        {"playing, a lost result", [](WireClient& c, ManualClock& k) { return Start(c, k); },
         [](WireClient& c, ManualClock&) { return End(c, 2); }, "ENDED(2)",
         "GAME_RESULT ROOM_RECORD PLAYER_MY_STATUS PLAYER_MY_INFO", "SELECT fails FROM stage_record", 1},
        {"ended by turns, turns bought", ended(2),
         [](WireClient& c, ManualClock&) { return c.Purchase("function.turn.1"); }, "PLAYING",
         "ITEM_PURCHASE PLAYER_MY_STATUS GAME_ACTION", "SELECT granted_extra FROM room", 5},
        {"ended by time, an ad's turns", ended(3, 3),
         [](WireClient& c, ManualClock&) { return c.Purchase("ad.turn.1"); }, "PLAYING",
         "ITEM_PURCHASE PLAYER_MY_STATUS GAME_ACTION", "SELECT turn_ad_used FROM room", 1},
        {"ended by a goal, a revert", ended(1),
         [](WireClient& c, ManualClock&) { return c.Purchase("function.revert.1"); }, "PLAYING",
         "ITEM_PURCHASE PLAYER_MY_STATUS GAME_ACTION", "SELECT revert_count FROM room", 1},
        {"ended unable to move, a continue", ended(5),
         [](WireClient& c, ManualClock&) { return c.Purchase("function.continue.1", 5); }, "PLAYING",
         "ITEM_PURCHASE PLAYER_MY_STATUS GAME_ACTION", "SELECT granted_extra FROM room", 5},
        {"cleared, a continue goes on free", ended(0),
         [](WireClient& c, ManualClock&) { return c.Purchase("function.continue.1", 0); }, "CLOSED",
         "ROOM_CLOSE PLAYER_MY_STATUS", "SELECT diamond FROM wallet", 20},
        {"playing, a restart", [](WireClient& c, ManualClock& k) { return Start(c, k); },
         [](WireClient& c, ManualClock&) { return c.RoomRequest(1, "", 1); }, "PLAYING",
         "ROOM_REQUEST PLAYER_MY_STATUS PLAYER_MY_ITEM ROOM_OPEN ROOM_ACTION GAME_STAGE",
         "SELECT fails FROM stage_record", 1},
        {"ended, a restart", ended(2), [](WireClient& c, ManualClock&) { return c.RoomRequest(1, "", 1); },
         "PLAYING", "ROOM_REQUEST PLAYER_MY_STATUS PLAYER_MY_ITEM ROOM_OPEN ROOM_ACTION GAME_STAGE",
         "SELECT tries * 10 + fails FROM stage_record", 21},
        {"a restart from the lobby is a new start", nothing,
         [](WireClient& c, ManualClock&) { return c.RoomRequest(1, "", 1); }, "PLAYING",
         "ROOM_REQUEST PLAYER_MY_STATUS PLAYER_MY_ITEM ROOM_OPEN GAME_STAGE",
         "SELECT tries FROM stage_record", 1},
        {"playing, closed without a result", [](WireClient& c, ManualClock& k) { return Start(c, k); },
         [](WireClient& c, ManualClock&) { return c.Close(); }, "CLOSED", "ROOM_CLOSE PLAYER_MY_STATUS",
         "SELECT fails FROM stage_record", 1},
        {"ended, closed", ended(2), [](WireClient& c, ManualClock&) { return c.Close(); }, "CLOSED",
         "ROOM_CLOSE PLAYER_MY_STATUS", "SELECT fails FROM stage_record", 1},
        {"closed, closed again",
         [](WireClient& c, ManualClock& k) {
             Start(c, k);
             return c.Close();
         },
         [](WireClient& c, ManualClock&) { return c.Close(); }, "CLOSED", "ROOM_CLOSE PLAYER_MY_STATUS",
         "SELECT fails FROM stage_record", 1},
        {"playing, a new start of another stage closes the old",
         [](WireClient& c, ManualClock& k) {
             Start(c, k);
             return End(c, 0);
         },
         [](WireClient& c, ManualClock&) { return c.RoomRequest(2); }, "PLAYING", "",
         "SELECT stage FROM room", 2},
        {"playing, the same start again at once is the same start",
         [](WireClient& c, ManualClock&) { return c.RoomRequest(1); },
         [](WireClient& c, ManualClock&) { return c.RoomRequest(1); }, "PLAYING", "",
         "SELECT cloud FROM stamina", 4},
        {"playing, the same start after 11 s is a new one",
         [](WireClient& c, ManualClock& k) {
             WireReply r = c.RoomRequest(1);
             // Start is not used here because its 20 s would hide the span being tested. After 11
             // s the second request counts as a new start and the first as a fail, hence 21; the
             // row above repeats the start with no time between and pays stamina once.
             k.Advance(11'000);
             return r;
         },
         [](WireClient& c, ManualClock&) { return c.RoomRequest(1); }, "PLAYING", "",
         "SELECT tries * 10 + fails FROM stage_record", 21},
        {"a result without a room", nothing, [](WireClient& c, ManualClock&) { return End(c, 0); }, "none",
         "GAME_RESULT ROOM_RECORD PLAYER_MY_STATUS PLAYER_MY_INFO",
         "SELECT COUNT(*) FROM audit WHERE rule = 'session'", 1},
        {"ended, a second result", ended(0), [](WireClient& c, ManualClock&) { return End(c, 0); },
         "ENDED(0)", "GAME_RESULT ROOM_RECORD PLAYER_MY_STATUS PLAYER_MY_INFO PLAYER_MY_ITEM",
         "SELECT clears FROM stage_record", 1},
        {"ended by a goal, turns refused", ended(1),
         [](WireClient& c, ManualClock&) { return c.Purchase("function.turn.1"); }, "ENDED(1)",
         "MISC_MESSAGE", "SELECT diamond FROM wallet", 20},
        {"ended by turns, a continue refused", ended(2),
         [](WireClient& c, ManualClock&) { return c.Purchase("function.continue.1", 2); }, "ENDED(2)",
         "MISC_MESSAGE", "SELECT diamond FROM wallet", 20},
    };
    for (const Case& c : cases) {
        // Tries, fails, diamonds and stamina are compared as absolute numbers, so each row needs a
        // player without a past.
        StartServer();
        WireClient client = LoggedIn();
        // Opens the frontier up to stage 3, or the rows that start stage 2 or 3 would be refused.
        Db().Exec("UPDATE progress SET stage = 3");
        c.setup(client, clock);
        const WireReply reply = c.event(client, clock);
        EXPECT_EQ(State(), c.stateAfter) << c.what;
        if (!c.keysAfter.empty()) {
            EXPECT_EQ(reply.Keys(), c.keysAfter) << c.what << ": " << reply.json.dump();
        }
        // The queries name neither account nor stage, so a row that reads stage_record has to keep
        // to one stage.
        EXPECT_EQ(Query(c.sql), c.value) << c.what << ": " << c.sql;
    }
}

// A client that quit mid-stage comes back through its title and lobby with no room on its side;
// the server ends the stage it left open as a room close ends it, and the lobby's card draw is
// sold again. A stage opened by this login stays open at a lobby entry that arrives after it.
TEST_F(RoomStateTest, ALoginOrLobbyEntryEndsAStageLeftOpen) {
    struct Case {
        const char* what;
        Step left;  // what the quitting client had done
        Step back;  // how it comes back
        std::string stateAfter;
        std::int64_t fails;
        // Whether the free card draw is answered with CARD_MAKE. In the table it goes with the
        // state: sold once the room is CLOSED, not while it is PLAYING.
        bool drawSold;
    };
    const Step playing = [](WireClient& c, ManualClock& k) { return Start(c, k); };
    // The lost result has already counted the fail, so the return has to close the room without
    // counting it again: fails stays 1.
    const Step lost = [](WireClient& c, ManualClock& k) {
        Start(c, k);
        return End(c, 2);
    };
    // Puts the new login in place of the loop's client through the reference, so the card draw
    // afterwards is sent by the client that came back.
    const auto login = [this](WireClient& c, ManualClock&) {
        c = LoggedIn();
        return WireReply{};
    };
    // The stage was opened before the present login: the login had closed nothing (a database
    // of an earlier server, another device).
    const auto lobbyOfALaterLogin = [this](WireClient& c, ManualClock& k) {
        // Sets the last login to the present clock, which by then is 80 s past the start: 20 s
        // from Start and 60 s from the loop. The open stage is then older than the login.
        Db().Exec("UPDATE account SET last_login_ms = " + std::to_string(k.NowMs()) + " WHERE is_bot = 0");
        return c.Lobby();
    };
    const Step lobby = [](WireClient& c, ManualClock&) { return c.Lobby(); };
    // The last two rows send the same lobby entry and differ only in the time of the last login,
    // which is what decides whether the stage is closed.
    const Case cases[] = {
        {"quit mid-stage, a new login", playing, login, "CLOSED", 1, true},
        {"quit on the failed tab, a new login", lost, login, "CLOSED", 1, true},
        {"quit mid-stage, the lobby entry of a later login", playing, lobbyOfALaterLogin, "CLOSED", 1, true},
        {"a stage of this login, a late lobby entry", playing, lobby, "PLAYING", 0, false},
    };
    for (const Case& c : cases) {
        StartServer();
        WireClient client = LoggedIn();
        c.left(client, clock);
        clock.Advance(60'000);
        c.back(client, clock);
        EXPECT_EQ(State(), c.stateAfter) << c.what;
        EXPECT_EQ(Query("SELECT fails FROM stage_record"), c.fails) << c.what;
        // The draw comes last, after the state and the fails have been read, so it cannot change
        // what they show.
        const WireReply draw = client.Purchase("card.pick.normal.1", 0, "FREE");
        EXPECT_EQ(draw.Has("CARD_MAKE"), c.drawSold) << c.what << ": " << draw.json.dump();
    }
}

TEST_F(RoomStateTest, TheRestartActionComesBetweenTheRoomAndTheStage) {
    StartServer();
    WireClient c = LoggedIn();
    Start(c, clock);
    // The third argument, 1, asks for a restart. It needs a room to restart: from the lobby the
    // same request is a plain start, and its reply has no ROOM_ACTION.
    const WireReply restart = c.RoomRequest(1, "", 1);
    ASSERT_TRUE(restart.Has("ROOM_ACTION"));
    EXPECT_EQ(restart.At("ROOM_ACTION")["Action"], "ACTION_STOC_ROOM_ACTION_RESTART");
    EXPECT_EQ(restart.At("ROOM_ACTION")["Param"], 1);
    EXPECT_EQ(restart.At("GAME_STAGE")["TryCount"], 2);
    // After the start and the restart both TryCount and RoomIndex read 2. RoomIndex is served as
    // text, so it is compared with a string.
    EXPECT_EQ(restart.At("ROOM_OPEN")["RoomIndex"], "2");
}

}  // namespace
}  // namespace server::test
