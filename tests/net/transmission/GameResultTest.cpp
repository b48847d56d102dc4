// The result command: what it reads of the seat's board and monster after its one-second wait,
// how it decides the reason and the clear flag, and that once the room is gone it sends nothing
// and tells the caller.
#include <gtest/gtest.h>

#include <memory>

#include "board/monster/GameMonster.h"
#include "board/seat/GameSeat.h"
#include "board/seat/Server.h"
#include "core/app/Main.h"
#include "data/mine/DataStartup.h"
#include "data/mine/Mine.h"
#include "engine/log/Log.h"
#include "net/transmission/Transmission.h"
#include "tests/net/LoopbackServers.h"
#include "tests/net/NetFixture.h"

namespace game::testing {
namespace {

using H = endRoomStageHurdle;
using P = endRoomStageHurdlePriority;

// Gives the result command a real seat, board and monster to read, with Mine pointing at them as
// it would in a running room. Each test changes only the goals, the stage or the pointers it is
// about.
class GameResultTest : public NetTest {
  protected:
    void SetUp() override {
        NetTest::SetUp();
        Mine::ResetForTests();
        Server::ResetForTests();
        Transmission::ResetForTests();
        ConnectDataServices();
        // These three settings come back as GroupID, LoginID and LoginKey, the first three fields
        // of the request.
        Main::SetSetting("LOGIN_GROUP", "LIVE", true);
        Main::SetSetting("LOGIN_ID", "player-1", true);
        Main::SetSetting("LOGIN_KEY", "key-9", true);
        server.emplace();
        CommandAddress::Set(server->Base());

        seat = std::make_unique<GameSeat>(0, 5, 5);
        seat->Initialize();
        monster = std::make_unique<GameMonster>();
        seat->SetMonster(monster.get());
        // Mine gets plain pointers here, while the fixture keeps ownership of the seat. They must
        // therefore be cleared before the seat is destroyed, which TearDown does first.
        Mine* mine = Mine::Instance();
        mine->Seat = seat.get();
        mine->Board = seat->Board.get();
        mine->Room.UsedCloud = 1;
        // The player's stage equals the monster's StageIndex set below. That is what makes a clear
        // count as new: 12 against 12 gives StageNewClear 1, while stage 7 gives 0.
        mine->Information.Stage = 12;

        GameBoard& board = *seat->Board;
        board.TryCount = 3;
        board.GivenTurn = 20;
        board.TotalTurn = 20;
        board.Turn = 14;
        board.ProcessInformation.UseTurn = 14;
        board.ProcessInformation.AlreadyClear = true;
        board.ClearTurn = 6;
        board.StarScore = {MaskedInt(0), MaskedInt(5), MaskedInt(10)};
        monster->StageIndex = 12;
        // Too large for 32 bits, so a narrowing anywhere on the way to the StageVersion field
        // would change the text.
        monster->StageVersion = 5'000'000'000LL;
    }
    void TearDown() override {
        if (Mine* mine = Mine::Existing()) mine->ResetRoomInformation();
        DisconnectDataServices();
        // The seat holds a raw pointer to the monster, so it goes first and never outlives what it
        // points to.
        seat.reset();
        monster.reset();
        server.reset();
        Mine::ResetForTests();
        Server::ResetForTests();
        Transmission::ResetForTests();
        NetTest::TearDown();
    }

    // Fills one goal slot and raises the goal count to cover it, never lowering it. Filling slots
    // 0, 1 and 3 gives a count of 4, with slot 2 left at its defaults.
    void Goal(int slot, H type, P priority, bool complete, bool failed, int turn) {
        auto& goal = monster->Hurdle[slot];
        goal.Type = type;
        goal.Priority = priority;
        goal.Complete = complete;
        goal.Failed = failed;
        goal.Turn = turn;
        monster->TotalHurdleCount = std::max(monster->TotalHurdleCount, slot + 1);
    }

    // Starts the routine, lets its second pass the wait and returns what the server got.
    Fields SendResult(endGameOverReason reason, Transmission::CmdCallBack transfer = {}) {
        // The checks want exactly 0 requests before the wait and 1 after it, so each call needs a
        // server that has received nothing yet. If no request arrives the result is an empty list,
        // which callers must test for before using back().
        EXPECT_TRUE(Transmission::StartGameResult(reason, std::move(transfer), {}));
        EXPECT_EQ(server->RequestCount(), 0u) << "nothing before the wait";
        Advance(1.1);
        EXPECT_TRUE(FramesUntil([&] { return server->RequestCount() == 1; }));
        EXPECT_TRUE(FramesUntilIdle());
        return server->RequestCount() == 1 ? server->Requests().back().fields : Fields{};
    }

    engine::LogCapture log;
    std::optional<ReplyServer> server;
    // Members are destroyed in reverse order, which would free the monster before the seat.
    // TearDown resets both by hand to get the order it needs.
    std::unique_ptr<GameSeat> seat;
    std::unique_ptr<GameMonster> monster;
};

// Goals are numbered from 1 in the fields: slot 0 with turn 4 becomes Goal1TurnLeft 4. Slot 2 is
// never filled and still sends Goal3TurnLeft 0, while slot 3 has no field at all.
TEST_F(GameResultTest, AClearedStageSendsEveryFieldInOrder) {
    Goal(0, H::ROOM_STAGE_HURDLE_SCORE, P::ROOM_STAGE_HURDLE_PRIORITY_MAIN, true, false, 4);
    Goal(1, H::ROOM_STAGE_HURDLE_ALIVE, P::ROOM_STAGE_HURDLE_PRIORITY_STAR, false, true, 2);  // failed: 0
    Goal(3, H::ROOM_STAGE_HURDLE_SCORE, P::ROOM_STAGE_HURDLE_PRIORITY_STAR, true, false, 9);  // never sent
    Fields fields = SendResult(endGameOverReason::GAME_OVER_TURN);
    ASSERT_FALSE(fields.empty());
    // Hash must come last. Its value is not compared here, so it is removed before the list is
    // checked as a whole.
    EXPECT_EQ(fields.back().first, "Hash");
    fields.pop_back();
    const Fields expected = {
        {"GroupID", "LIVE"},      {"LoginID", "player-1"}, {"LoginKey", "key-9"},
        {"Reason", "0"},          {"AlreadyClear", "1"},   {"Clear", "1"},
        {"StageScore", "0"},      {"StageIndex", "12"},    {"StageVersion", "5000000000"},
        {"StageStar", "2"},       {"StageCloud", "1"},     {"StageTry", "3"},
        {"StageGivenTurn", "20"}, {"StageTurnUse", "14"},  {"StageTurnLeft", "6"},
        {"StageNewClear", "1"},   {"Goal1TurnLeft", "4"},  {"Goal2TurnLeft", "0"},
        {"Goal3TurnLeft", "0"},
    };
    EXPECT_EQ(fields, expected);
}

TEST_F(GameResultTest, TheReasonAndTheClearFlagFollowTheStageAndItsMainGoals) {
    struct Case {
        const char* name;
        int stage;
        bool mainComplete;
        endGameOverReason given;
        const char* reason;
        const char* clear;
        const char* newClear;
    };
    // Clear and StageNewClear are separate answers. Stage 0 is cleared even with its main goal
    // open, yet it is not new for a player at stage 12. With the main goal open on stage 12 both
    // are 0.
    const Case cases[] = {
        {"stage 0 always passes", 0, false, endGameOverReason::GAME_OVER_BOMB, "8", "1", "0"},
        {"main goals met", 12, true, endGameOverReason::GAME_OVER_TURN, "0", "1", "1"},
        {"main goals open: the board's reason", 12, false, endGameOverReason::GAME_OVER_MOVE, "5", "0", "0"},
        {"a stage below the player's, cleared again", 7, true, endGameOverReason::GAME_OVER_TURN, "0", "1",
         "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh server brings the request count back to 0, as SendResult requires, and the
        // command address must then follow it.
        server.emplace();
        CommandAddress::Set(server->Base());
        monster->StageIndex = c.stage;
        Goal(0, H::ROOM_STAGE_HURDLE_SCORE, P::ROOM_STAGE_HURDLE_PRIORITY_MAIN, c.mainComplete, false, 1);
        const Fields fields = SendResult(c.given);
        EXPECT_EQ(FieldValue(fields, "Reason"), c.reason);
        EXPECT_EQ(FieldValue(fields, "Clear"), c.clear);
        EXPECT_EQ(FieldValue(fields, "StageNewClear"), c.newClear);
    }
}

TEST_F(GameResultTest, TheLeaderboardOfTheReplyReachesTheTransferCallback) {
    server->Reply("/cmd_live_1004/ctos/game_result.kxd",
                  {{"GAME_RESULT", {{"StageIndex", 12}}}, {"ROOM_RECORD", {{"Total", 2}}}});
    // The GAME_RESULT part of the reply goes to this empty handler, leaving ROOM_RECORD as the
    // part the transfer callback should see.
    Queue().SetFunction(endSTOCCommand::GAME_RESULT, [](CommCmdInstance&, const engine::OrderedJson&) {});
    std::vector<std::string> got;
    (void)SendResult(
        endGameOverReason::GAME_OVER_TURN,
        [&](CommCmdInstance&, endSTOCCommand command, const engine::OrderedJson& data,
            const std::any&) -> engine::Routine {
            got.push_back(std::string(proto::MemberName(command)) + " " + engine::Json::Dump(data));
            return {};
        });
    // The exact list also shows that the callback ran once and was not given the GAME_RESULT part.
    EXPECT_EQ(got, std::vector<std::string>{R"(ROOM_RECORD {"Total":2})"});
}

// The caller still hears that no result went out: its failure callback runs once.
TEST_F(GameResultTest, ARoomTornDownDuringTheWaitSendsNothingAndTellsTheCaller) {
    struct Case {
        const char* name;
        std::function<void()> tearDown;
    };
    const Case cases[] = {
        {"the seat is detached", [] { Mine::Instance()->ResetRoomInformation(); }},
        {"the monster is gone", [this] { seat->SetMonster(nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous round detached the seat or took the monster away, so both are put back
        // before the next start.
        Mine::Instance()->Seat = seat.get();
        seat->SetMonster(monster.get());
        int failed = 0;
        ASSERT_TRUE(Transmission::StartGameResult(endGameOverReason::GAME_OVER_TURN, {}, Counting(failed)));
        // Runs after the start but before time advances, so the room disappears inside the
        // one-second wait.
        c.tearDown();
        Advance(1.5);
        EXPECT_EQ(failed, 1);
        // Nothing is left registered with the transport, so the cancelled result leaves no
        // exchange behind.
        EXPECT_EQ(Transport().GetRegisteredCount(), 0);
        EXPECT_EQ(server->RequestCount(), 0u);
        EXPECT_TRUE(log.Contains("게임 결과 송신 취소"));
    }
    // Gone before the routine even starts.
    Mine::Instance()->ResetRoomInformation();
    int failed = 0;
    // The start still returns true without a seat. The caller learns of the failure through the
    // callback, not through the return value.
    ASSERT_TRUE(Transmission::StartGameResult(endGameOverReason::GAME_OVER_TURN, {}, Counting(failed)));
    Advance(1.5);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(server->RequestCount(), 0u);
}

}  // namespace
}  // namespace game::testing
