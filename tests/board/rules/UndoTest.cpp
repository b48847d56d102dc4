// Undo history and the server game actions: snapshots and undo, turn extension, revert and
// continue, and the states and parameters in which each action is taken at all.
#include <gtest/gtest.h>

#include "tests/board/HeadlessGame.h"

namespace game::test {
namespace {

using D = endDirectionType;
using R = endGameOverReason;
using S = endBoardState;
using H = endRoomStageHurdle;

std::string Reply(const std::string& design, int limit, int clearType = 0) {
    return StageReply(design, limit, 31, clearType);
}

// Action 0 extends by Param1, 1 reverts the last swipe, and 2 continues with Param1 turns. For a
// continue, Param2 must be the code of the reason the game ended with: 1 goes with
// GAME_OVER_HURDLE and 6 with GAME_OVER_LOOP in the tests below.
nlohmann::json Action(int action, int param1, int param2 = 0) {
    return {{"Action", action}, {"Param1", param1}, {"Param2", param2}};
}

FakeGoal Goal(H kind, int value) {
    FakeGoal goal;
    goal.Priority = kHurdlePriorityMain;
    goal.Kind = kind;
    goal.Value1 = value;
    return goal;
}

class UndoTest : public ::testing::Test {
  protected:
    UndoTest() {
        game.services.goals = {
            Goal(H::ROOM_STAGE_HURDLE_MAKE_UNIT_UPPER, Code(endBoardUnitType::BOARD_UNIT_TYPE_65536))};
    }
    // The server flag is set before the end call, so the effect's half finishes last and releases
    // the board itself; in the other order the board would stay in HOLDING. A failed ASSERT leaves
    // only this helper, and the calling test goes on.
    void Undo() {
        ASSERT_TRUE(game.board.RequestItemUse(BoardItem::ITEM_INDEX_RESTORE));
        game.board.ProcessItemUse(BoardItem::ITEM_INDEX_RESTORE, 0, 0);
        game.board.SetFlag(endBoardFlag::ITEM_SERVER_PROCESS_FINISHED);
        game.board.ProcessItemUseEnd(BoardItem::ITEM_INDEX_RESTORE, 0, 0);
    }
    // Ends the game with `reason` from a playable board.
    void EndWith(R reason) {
        ASSERT_TRUE(game.board.RequestGameOver(reason));
        ASSERT_EQ(game.board.GetState(), S::FINISH);
    }
    HeadlessGame game;
};

TEST_F(UndoTest, TwoUndosAfterTwoSwipesGiveBackTheFirstBoardWithItsGoalsAndGauges) {
    // The gauge starts at 1 and rises by one in each of the two turns to 3, still below the
    // frequency of 5. The undos must bring it back to 1.
    game.services.disturbs[0] = {101, true, 5, 1, 0, 0};
    game.Start(Reply(DesignRow(0, "2 2 . . .") + "|" + DesignRow(4, "8 . . . ."), 20));
    // A copy, because the swipes below change the board's own map.
    const ElementMapGrid start = game.board.ElementMap;
    // Each swipe stores the count it finds, 7 for the first and 9 for the second. The undos take
    // the newest snapshot first, so a single one would give 9 and only the second gives 7.
    game.services.goals[0].Count = 7;

    game.Swipe(D::LEFT);
    game.services.goals[0].Count = 9;
    game.Swipe(D::RIGHT);
    ASSERT_EQ(static_cast<int>(game.board.Turn), 2);
    ASSERT_EQ(game.board.GetPlayHistoryCount(), 2);
    ASSERT_EQ(game.services.disturbs[0].Gauge, 3);
    game.board.Score = 450;

    Undo();
    Undo();
    EXPECT_EQ(game.board.GetPlayHistoryCount(), 0);
    EXPECT_EQ(static_cast<int>(game.board.Turn), 0);
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 5; ++y)
            EXPECT_EQ(game.board.ElementMap[x][y].Unit, start[x][y].Unit) << x << "," << y;
    }
    EXPECT_EQ(game.services.disturbs[0].Gauge, 1);
    EXPECT_EQ(game.services.goals[0].Count, 7);
    EXPECT_EQ(static_cast<int>(game.board.Score), 450);  // the score is not taken back

    // A third undo has nothing to take back: the request is refused with its dialog.
    EXPECT_FALSE(game.board.RequestItemUse(BoardItem::ITEM_INDEX_RESTORE));
    EXPECT_EQ(game.services.Count("confirm 14"), 1);
}

TEST_F(UndoTest, UndoBringsStonesBackWithoutForceAndDisabledUnitsDisabled) {
    game.Start(Reply(DesignRow(0, "2 . . . .") + "|2 4 4 400", 20));
    game.Swipe(D::RIGHT);
    BoardElement* stone = game.board.GetElement(endBoardType::BOARD_TYPE_UNIT, 4, 4);
    stone->SetState(endBoardElementState::MOVE);  // a forced set would reset it
    // The last snapshot is the one the undo will restore. Editing it stands for a unit at (0,0)
    // that was disabled when the swipe was made.
    game.board.PlayHistory.back().ElementMap[0][0].UnitState = endBoardElementState::DISABLE;
    Undo();
    EXPECT_EQ(stone->GetState(), endBoardElementState::MOVE);
    EXPECT_EQ(game.board.GetElement(endBoardType::BOARD_TYPE_UNIT, 0, 0)->GetState(),
              endBoardElementState::DISABLE);
}

TEST_F(UndoTest, AnUndoThatReopensAGoalClearsTheStampsAndOneThatDoesNotLeavesThem) {
    game.Start(Reply(DesignRow(0, "2 . . . ."), 20));
    game.Swipe(D::RIGHT);
    Undo();
    EXPECT_EQ(game.services.Count("clear stamp 0 off"), 0);

    game.Swipe(D::RIGHT);
    // The swipe's snapshot was taken while the goal was still open, so completing it afterwards
    // makes this undo reopen it. In the first round the goal was open before and after, and no
    // stamp is touched.
    game.services.goals[0].Complete = true;
    Undo();
    EXPECT_EQ(game.services.Count("clear stamp 0 off"), 1);
    EXPECT_FALSE(game.services.goals[0].Complete);
}

TEST_F(UndoTest, ExtendAddsTurnsOrSecondsToAGameThatRanOut) {
    game.Start(Reply(DesignRow(0, "2 . . . ."), 20));
    game.board.Turn = 20;
    EndWith(R::GAME_OVER_TURN);
    game.board.OnServerGameAction(Action(0, 5));
    EXPECT_EQ(static_cast<int>(game.board.TotalTurn), 25);
    EXPECT_EQ(game.board.GetState(), S::PREPARE_TURN);
    // The extension only reaches PREPARE_TURN; the frames carry the board to IDLE. The game-over
    // request must be cleared as well, or the extended game could not end a second time.
    game.Frames(2);
    EXPECT_EQ(game.board.GetState(), S::IDLE);
    EXPECT_FALSE(game.board.IsGameOverRequested());

    HeadlessGame timed;
    timed.services.goals = game.services.goals;
    timed.Start(Reply(DesignRow(0, "2 . . . ."), 60, 1));
    timed.board.Turn = 60;
    ASSERT_TRUE(timed.board.RequestGameOver(R::GAME_OVER_TIME));
    timed.board.OnServerGameAction(Action(0, 5));
    // A time stage gets one second more than Param1: 60 + 5 + 1 = 66, while the turn stage above
    // gets exactly 20 + 5 = 25.
    EXPECT_EQ(static_cast<int>(timed.board.TotalTurn), 66);
}

TEST_F(UndoTest, GameActionsOutsideAnEndedGameOrWithBadParametersChangeNothing) {
    game.Start(Reply(DesignRow(0, "2 . . . ."), 20));
    // While the game runs.
    game.board.OnServerGameAction(Action(0, 5));
    game.board.OnServerGameAction(Action(2, 5, 5));
    game.board.OnServerGameAction(Action(1, 0));
    EXPECT_EQ(static_cast<int>(game.board.TotalTurn), 20);
    EXPECT_EQ(game.board.GetState(), S::IDLE);

    // An extension is accepted after this reason, as the test above shows, so what is refused
    // below is refused for its parameters and not for the state.
    EndWith(R::GAME_OVER_TURN);
    // Raw JSON text is needed because Action() takes only integers and cannot build a string
    // parameter or a payload that is an array.
    struct Case {
        const char* json;
    };
    for (const Case& c :
         {Case{R"({"Action": 0, "Param1": 0})"}, Case{R"({"Action": 0, "Param1": -5})"},
          Case{R"({"Action": 0, "Param1": 50000})"}, Case{R"({"Action": 0, "Param1": "many"})"},
          Case{R"({"Action": 2, "Param1": 5, "Param2": 5})"},   // not the reason it ended
          Case{R"({"Action": 2, "Param1": 5, "Param2": 99})"},  // no reason at all
          Case{R"({"Action": 2, "Param1": -3, "Param2": 2})"},  // negative turns
          Case{R"({"Action": "EXTEND", "Param1": 5})"}, Case{R"([1, 2])"}}) {
        // The board must also get through payloads of the wrong type without throwing, since an
        // exception here would fail the test. The total and the state are checked after each one,
        // so a wrongly accepted action is reported with its own JSON.
        game.board.OnServerGameAction(nlohmann::json::parse(c.json));
        EXPECT_EQ(static_cast<int>(game.board.TotalTurn), 20) << c.json;
        EXPECT_EQ(game.board.GetState(), S::FINISH) << c.json;
    }

    // An extension after a board that can no longer move would leave it stuck: not taken.
    HeadlessGame locked;
    locked.services.goals = game.services.goals;
    locked.Start(Reply(DesignRow(0, "2 . . . ."), 20));
    // The same extension of 5 is taken after GAME_OVER_TURN; only the reason differs here.
    ASSERT_TRUE(locked.board.RequestGameOver(R::GAME_OVER_MOVE));
    locked.board.OnServerGameAction(Action(0, 5));
    EXPECT_EQ(static_cast<int>(locked.board.TotalTurn), 20);
    EXPECT_EQ(locked.board.GetState(), S::FINISH);
}

TEST_F(UndoTest, RevertUndoesTheLastSwipeOfALostGameWithTheRestoreAnimation) {
    // LEFT merges the two 2s, so the row read back after the revert proves that the old cells
    // returned and not just the turn number.
    game.Start(Reply(DesignRow(0, "2 2 . . ."), 20));
    game.Swipe(D::LEFT);
    const int turn = game.board.Turn;
    EndWith(R::GAME_OVER_MOVE);

    game.board.OnServerGameAction(Action(1, 0));
    EXPECT_EQ(game.board.GetState(), S::HOLDING);
    game.board.RequestElementMove(D::RIGHT);  // held: no swipe
    // The timeline at 60 frames a second: the effect starts after 0.5 s and the restore lasts 1.3
    // s, so the board is free at about 1.8 s. The checks fall at 31 frames (0.52 s), 91 frames
    // (1.52 s, still held) and 121 frames (2.02 s, idle).
    game.Frames(31);                          // 0.5 s
    EXPECT_EQ(game.services.Count("effect ITEM_RESTORE 0,0"), 1);
    game.Frames(60);
    EXPECT_EQ(game.board.GetState(), S::HOLDING);  // 1.3 s of restore
    game.Frames(30);
    EXPECT_EQ(game.board.GetState(), S::IDLE);
    EXPECT_EQ(static_cast<int>(game.board.Turn), turn - 1);
    EXPECT_EQ(game.Row(0), "2 2 . . .");
    EXPECT_EQ(game.board.GetPlayHistoryCount(), 0);

    // The game is played again and can end again.
    game.Swipe(D::LEFT);
    EXPECT_EQ(static_cast<int>(game.board.Turn), turn);
    // The revert has to clear the earlier game-over request; otherwise this one would be refused
    // and the services would still hold a single request.
    EXPECT_TRUE(game.board.RequestGameOver(R::GAME_OVER_TURN));
    EXPECT_EQ(game.services.requests.size(), 2u);
}

TEST_F(UndoTest, RevertIsNotTakenForAWonGameOrOutsideTheRoom) {
    game.Start(Reply(DesignRow(0, "2 2 . . ."), 20));
    game.Swipe(D::LEFT);
    EndWith(R::GAME_OVER_SUCCESS);
    game.board.OnServerGameAction(Action(1, 0));
    EXPECT_EQ(game.board.GetState(), S::FINISH);
    // The snapshot is still there, so the refused revert did not use it up.
    EXPECT_EQ(game.board.GetPlayHistoryCount(), 1);

    HeadlessGame away;
    away.services.goals = game.services.goals;
    away.Start(Reply(DesignRow(0, "2 2 . . ."), 20));
    away.Swipe(D::LEFT);
    ASSERT_TRUE(away.board.RequestGameOver(R::GAME_OVER_MOVE));
    // The scene is left only after the loss, so the swipe and the game over run as usual and the
    // revert alone meets the missing room.
    away.services.roomScene = false;
    away.board.OnServerGameAction(Action(1, 0));
    // Two seconds is longer than the 1.8 s a revert takes, so one that was merely delayed would
    // show up here.
    away.Frames(120);
    EXPECT_EQ(away.board.GetState(), S::FINISH);
    EXPECT_EQ(away.board.GetPlayHistoryCount(), 1);
}

TEST_F(UndoTest, ContinueTopsUpToExactlyTheGivenTurns) {
    // The second goal is the one marked as failed; the unreachable first goal stays open, so the
    // stage still has something to play for after the continue.
    game.services.goals.push_back(Goal(H::ROOM_STAGE_HURDLE_KEEP_UNIT_UNDER, 20));
    game.Start(Reply(DesignRow(0, "2 . . . ."), 20));
    game.board.Turn = 18;
    game.services.goals[1].Failed = true;
    EndWith(R::GAME_OVER_HURDLE);
    game.board.OnServerGameAction(Action(2, 5, 1));
    // With Turn at 18, two turns are left. The continue raises the total to 18 + 5 = 23, not to 20
    // + 5 = 25.
    EXPECT_EQ(static_cast<int>(game.board.TotalTurn), 23);
    EXPECT_EQ(game.board.GetState(), S::PREPARE_TURN);

    HeadlessGame plenty;
    plenty.services.goals = game.services.goals;
    // The goals were copied after the first game's continue, so the failure is set again here
    // instead of relying on what that continue left behind.
    plenty.services.goals[1].Failed = true;
    plenty.Start(Reply(DesignRow(0, "2 . . . ."), 20));
    plenty.board.Turn = 13;
    ASSERT_TRUE(plenty.board.RequestGameOver(R::GAME_OVER_HURDLE));
    plenty.board.OnServerGameAction(Action(2, 5, 1));
    // Seven turns are left at Turn 13, more than the 5 given. 13 + 5 = 18 would lower the limit,
    // so the total stays at 20.
    EXPECT_EQ(static_cast<int>(plenty.board.TotalTurn), 20);
}

TEST_F(UndoTest, AContinueAfterEveryMainGoalFailedDoesNotWinTheStage) {
    // This replaces the goal from the constructor, so the only main goal is one that fails with
    // the first swipe.
    game.services.goals = {Goal(H::ROOM_STAGE_HURDLE_KEEP_UNIT_UNDER, 0)};
    game.Start(Reply(DesignRow(0, "2 . . . ."), 20));
    game.Swipe(D::RIGHT);
    game.Frames(3);
    ASSERT_EQ(game.services.requests.size(), 1u);
    ASSERT_EQ(game.services.requests[0], R::GAME_OVER_HURDLE);

    game.board.OnServerGameAction(Action(2, 5, 1));
    game.Frames(10);
    EXPECT_EQ(game.board.GetState(), S::FINISH);
    // The failed goal must not be changed to ROOM_STAGE_HURDLE_NONE: it is the only main goal, and
    // without it nothing would be left to meet. The board stays in FINISH and no second request,
    // such as one for success, is sent.
    EXPECT_EQ(game.services.Count("change goal 0 ROOM_STAGE_HURDLE_NONE"), 0);
    ASSERT_EQ(game.services.requests.size(), 1u);
}

TEST_F(UndoTest, ContinueAfterALoopSetsUpTheArrowDisableDisturbAndSwitchesTheArrows) {
    // Slot 0 is already taken, so the continue has to set up its own disturb in slot 1.
    game.services.disturbs[0] = {101, true, 4, 0, 0, 0};
    game.Start(Reply(DesignRow(0, "2 . . . .") + "|1 2 2 301|1 3 3 304", 20));
    BoardElement* working = game.board.GetElement(endBoardType::BOARD_TYPE_OBSTACLE, 2, 2);
    BoardElement* disabled = game.board.GetElement(endBoardType::BOARD_TYPE_OBSTACLE, 3, 3);
    // One arrow works and the other is disabled by hand, so the test can tell a switch of both
    // from simply disabling them all.
    disabled->SetState(endBoardElementState::DISABLE);
    EndWith(R::GAME_OVER_LOOP);

    // Param1 is 3 and becomes the frequency of the new disturb; Param2 is 6, the code of the loop
    // ending.
    game.board.OnServerGameAction(Action(2, 3, 6));
    EXPECT_EQ(game.services.disturbs[1].Kind, kDisturbArrowDisable);
    EXPECT_TRUE(game.services.disturbs[1].Active);
    EXPECT_EQ(game.services.disturbs[1].Frequency, 3);
    EXPECT_EQ(game.services.disturbs[1].Gauge, -1);  // the last turn combined nothing
    EXPECT_EQ(working->GetState(), endBoardElementState::DISABLE);
    EXPECT_EQ(disabled->GetState(), endBoardElementState::IDLE);
    EXPECT_EQ(game.services.Count("effect OBSTACLE_ARROW_CHANGE 2,2"), 1);
    // A continue after a loop goes through CONTINUE_TURN, unlike the one after a failed goal,
    // which goes to PREPARE_TURN. The board has to settle before it is idle again.
    EXPECT_EQ(game.board.GetState(), S::CONTINUE_TURN);
    game.Settle();
    EXPECT_EQ(game.board.GetState(), S::IDLE);
}

}  // namespace
}  // namespace game::test
