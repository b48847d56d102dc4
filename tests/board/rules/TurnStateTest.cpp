// The turn state machine: readiness, swipes that move nothing, the buffered swipe, the turn
// counter and its warnings, the clock of time stages and the one-shot game over.
#include <gtest/gtest.h>

#include "tests/board/HeadlessGame.h"

namespace game::test {
namespace {

using D = endDirectionType;
using R = endGameOverReason;
using S = endBoardState;
using H = endRoomStageHurdle;

// With a clear type of 1 the limit counts seconds and the board's Turn follows the clock; with the
// default 0 both count swipes.
std::string Reply(const std::string& design, int limit, int clearType = 0) {
    return StageReply(design, limit, 99, clearType);
}

class TurnStateTest : public ::testing::Test {
  protected:
    // A 65536 is out of reach from boards that start with a single 2, so no test here ends by
    // winning. The goal has to be in place before the board starts.
    TurnStateTest() {
        FakeGoal goal;
        goal.Priority = kHurdlePriorityMain;
        goal.Kind = H::ROOM_STAGE_HURDLE_MAKE_UNIT_UPPER;
        goal.Value1 = Code(endBoardUnitType::BOARD_UNIT_TYPE_65536);
        game.services.goals = {goal};
    }
    HeadlessGame game;
};

// The level is applied by hand instead of through Start, which would carry the board straight to
// IDLE, so that the flags can arrive in groups and each gate be checked between them.
TEST_F(TurnStateTest, TheBoardWaitsForAllFiveReadyBitsBeforeItTakesASwipe) {
    const nlohmann::json reply = nlohmann::json::parse(Reply(DesignRow(0, "2 . . . ."), 20));
    game.board.ApplyLevelDesign(reply["LevelDesign"].get<std::string>());
    // Only the design string was handed to the board above, so the limit of 20 in the reply does
    // not reach it by itself.
    game.board.TotalTurn = 20;
    game.board.OnServerGameState(end_COMMAND_STOC_GAME_STATE::ACTION_STOC_GAME_STATE_READY, 0);
    game.board.OnServerGameState(end_COMMAND_STOC_GAME_STATE::ACTION_STOC_GAME_STATE_START, 0);
    game.board.SetFlag(endBoardFlag::GAME_BOARD_RECEIVED | endBoardFlag::SHOWED_CONDITION);
    // The tutorial gate opens once everything but SHOWED_TUTORIAL is set; the game gate needs that
    // last flag too.
    EXPECT_FALSE(game.board.IsPreparedGameTutorialStart());
    game.board.SetFlag(endBoardFlag::SHOWED_READY_GO);
    EXPECT_TRUE(game.board.IsPreparedGameTutorialStart());
    EXPECT_FALSE(game.board.IsPreparedGameStart());
    game.Frames(3);
    EXPECT_EQ(game.board.GetState(), S::READY);
    game.board.RequestElementMove(D::RIGHT);
    EXPECT_EQ(game.board.GetState(), S::READY);
    EXPECT_EQ(game.board.GetPlayHistoryCount(), 0);

    game.board.SetFlag(endBoardFlag::SHOWED_TUTORIAL);
    EXPECT_TRUE(game.board.IsPreparedGameStart());
    // Setting the flag satisfies the check at once, but the state leaves READY only when frames
    // run.
    game.Frames(2);
    EXPECT_EQ(game.board.GetState(), S::IDLE);
}

TEST_F(TurnStateTest, ASwipeThatMovesNothingCostsNoTurnAndNoSnapshot) {
    game.Start(Reply(DesignRow(0, "2 . . . ."), 20));
    // The 2 stands at (0,0), already against the edge that UP pushes toward, so no cell can
    // change.
    game.board.RequestElementMove(D::UP);
    EXPECT_EQ(game.board.GetState(), S::IDLE);
    EXPECT_EQ(static_cast<int>(game.board.Turn), 0);
    EXPECT_EQ(static_cast<int>(game.board.ProcessInformation.UseTurn), 0);
    EXPECT_EQ(game.board.GetPlayHistoryCount(), 0);
    EXPECT_EQ(game.services.Count("cannot move"), 1);
    EXPECT_EQ(game.services.Count("sound Effect/Move_Fail"), 1);
}

TEST_F(TurnStateTest, ASwipeDuringATurnIsBufferedOnlyAfterTheReservationTime) {
    // A slide of 0.27 s lasts about 16 frames of 1/60 s, which keeps the turn in PROCESS_TURN long
    // enough to swipe during it.
    game.board.SetHeadlessSlideSeconds(0.27f);
    game.Start(Reply(DesignRow(0, "2 . . . ."), 20));
    game.board.RequestElementMove(D::RIGHT);
    ASSERT_EQ(game.board.GetState(), S::PROCESS_TURN);
    game.board.RequestElementMove(D::LEFT);  // at the very moment of the state change: dropped
    EXPECT_EQ(game.board.ProcessInformation.ReservedDirection, D::NONE);

    game.Frame();
    // There is one slot for a waiting swipe, so LEFT overwrites DOWN instead of queueing behind
    // it.
    game.board.RequestElementMove(D::DOWN);
    game.board.RequestElementMove(D::LEFT);  // the last one wins
    EXPECT_EQ(game.board.ProcessInformation.ReservedDirection, D::LEFT);

    // The bound of 120 frames, 2 s, makes a lost swipe fail the assertion below instead of looping
    // forever.
    for (int i = 0; i < 120 && static_cast<int>(game.board.Turn) < 2; ++i) game.Frame();
    EXPECT_EQ(static_cast<int>(game.board.Turn), 2);  // the buffered swipe was played
    EXPECT_EQ(game.board.ProcessInformation.ReservedDirection, D::NONE);
}

TEST_F(TurnStateTest, ANoTurnLimitStageTakesSwipesBeyondItsLimitAndShowsDoubleZero) {
    game.services.stageIndex = 0;
    game.Start(Reply(DesignRow(0, "2 . . . ."), 1));
    // Three turns are asserted rather than four, so one of the alternating swipes may move nothing
    // without failing the test. Three is already past the limit of 1.
    for (int i = 0; i < 4; ++i) game.Swipe(i % 2 ? D::LEFT : D::RIGHT);
    EXPECT_GE(static_cast<int>(game.board.Turn), 3);
    EXPECT_FALSE(game.Over());
    ASSERT_FALSE(game.services.turnCounter.empty());
    EXPECT_EQ(game.services.turnCounter.back(), "00 spacing -8");
}

TEST_F(TurnStateTest, TheCounterStepsTowardTheTurnsLeftAndWarnsOnce) {
    game.services.turnLabel = true;
    game.Start(Reply(DesignRow(0, "2 . . . ."), 12));
    // The forced refresh puts the printed number at 12, the start from which the steps below are
    // counted.
    game.board.RefreshInformation(true);
    ASSERT_EQ(game.board.AssetInformation.PrintTurn, 12);

    game.board.Turn = 2;  // 10 left at once
    game.services.turnCounter.clear();
    game.board.RefreshInformation(false);  // within 0.03 s of the last refresh: nothing
    EXPECT_TRUE(game.services.turnCounter.empty());
    // Each advance is just over the 0.03 s interval and so allows one step: 12 to 11, then 11 to
    // 10. The third refresh finds the printed number equal to the turns left and writes nothing,
    // and the warning for 10 is not repeated.
    engine::Clock::Main().Advance(0.031);
    game.board.RefreshInformation(false);
    engine::Clock::Main().Advance(0.031);
    game.board.RefreshInformation(false);
    engine::Clock::Main().Advance(0.031);
    game.board.RefreshInformation(false);
    EXPECT_EQ(game.services.turnCounter, (std::vector<std::string>{"11", "10"}));
    EXPECT_EQ(game.services.Count("effect TURN_GUIDE_MESSAGE -300,-300 (0, 10)"), 1);
    EXPECT_EQ(game.services.Count("sound Voice/Turn_Warning_10"), 1);
}

TEST_F(TurnStateTest, ATimeStageCountsSecondsWhileNoMenuHoldsTheClock) {
    game.Start(Reply(DesignRow(0, "2 . . . ."), 60, 1));
    game.Frames(150);  // 2.5 s
    EXPECT_EQ(static_cast<int>(game.board.Turn), 2);
    // The 600 frames are 10 s of held clock that must add nothing. The 60 frames after the release
    // add one second, so Turn goes from 2 to 3.
    game.services.clockHeld = true;
    game.Frames(600);
    EXPECT_EQ(static_cast<int>(game.board.Turn), 2);
    game.services.clockHeld = false;
    game.Frames(60);
    EXPECT_EQ(static_cast<int>(game.board.Turn), 3);
}

// The first reason wins: the second request returns false, sends nothing to the services and
// leaves the stored reason as it was.
TEST_F(TurnStateTest, TheGameIsOverOnceEvenWhenTwoEndsMeet) {
    game.Start(Reply(DesignRow(0, "2 . . . ."), 20));
    EXPECT_TRUE(game.board.RequestGameOver(R::GAME_OVER_TIME));
    EXPECT_FALSE(game.board.RequestGameOver(R::GAME_OVER_MOVE));
    ASSERT_EQ(game.services.requests.size(), 1u);
    EXPECT_EQ(game.services.requests[0], R::GAME_OVER_TIME);
    EXPECT_EQ(game.board.ProcessInformation.GameOverReason, R::GAME_OVER_TIME);
}

TEST_F(TurnStateTest, WhileTheResultScreenIsOpenNoGameOverIsTaken) {
    game.Start(Reply(DesignRow(0, "2 . . . ."), 20));
    game.services.resultScreenOpen = true;
    // The refusal must also leave the state alone; a board moved to FINISH with no request sent
    // would have nothing to answer it.
    EXPECT_FALSE(game.board.RequestGameOver(R::GAME_OVER_TURN));
    EXPECT_TRUE(game.services.requests.empty());
    EXPECT_EQ(game.board.GetState(), S::IDLE);
}

TEST_F(TurnStateTest, ATimeOutInTheTickWhereTheStepEndsStopsTheTurnThere) {
    // The numbers make two ends meet. The swipe starts at about 1.95 s of a 2 s stage, and the
    // single tick of 1.1 s is longer than the 1.05 s slide and also carries the clock past 2 s.
    game.board.SetHeadlessSlideSeconds(1.05f);
    game.Start(Reply(DesignRow(0, "2 . . . ."), 2, 1));
    while (static_cast<float>(game.board.PastTime) < 1.95f) game.Frame();
    game.board.RequestElementMove(D::RIGHT);
    ASSERT_EQ(game.board.GetState(), S::PROCESS_TURN);
    game.Frame(1.1);  // the slides end and the time runs out in the same tick

    ASSERT_EQ(game.services.requests.size(), 1u);
    EXPECT_EQ(game.services.requests[0], R::GAME_OVER_TIME);
    EXPECT_EQ(game.board.GetState(), S::FINISH);
    // Two more seconds of frames show that the interrupted turn is not picked up again later and
    // that no second request follows.
    game.Frames(120);
    EXPECT_EQ(game.services.requests.size(), 1u);
    EXPECT_EQ(game.board.GetState(), S::FINISH);
    EXPECT_EQ(static_cast<int>(game.board.ProcessInformation.UseTurn), 0);  // the turn was not closed
    EXPECT_TRUE(game.services.turns.empty());
}

}  // namespace
}  // namespace game::test
