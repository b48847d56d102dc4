// Stage load from the stage-start reply, goal decisions and grades, reopening and progress.

#include "engine/log/Log.h"
#include "tests/board/GoalFixture.h"

namespace game::test {
namespace {

using H = endRoomStageHurdle;
using P = endRoomStageHurdlePriority;
using G = endRoomStageHurdleClearType;
using D = endRoomStageDisturb;

// Adds nothing to GoalFixture; it only gives these tests a suite name of their own.
class StageDataTest : public GoalFixture {};

TEST_F(StageDataTest, StageStartReplyFillsTheRecords) {
    monster.OnReceiveStage(ReadStageFixture("stage_start.json"));

    EXPECT_EQ(monster.StageIndex, 20);
    EXPECT_EQ(monster.Status.PresentStageNum, 15);
    EXPECT_EQ(monster.Status.NextStageNum, 15);
    // This is 2 to the power of 33 plus 5, so a version squeezed through 32 bits would come out as
    // 5 and fail here.
    EXPECT_EQ(monster.StageVersion, 8589934597LL);
    EXPECT_EQ(monster.MonsterIndex, 1003);
    EXPECT_EQ(monster.StageClass, endRoomStageClass::ROOM_STAGE_CLASS_BOSS);
    EXPECT_EQ(monster.Level.LimitTurn, 25);
    // The total covers both sorts of goal: 2 main and 1 sub make 3.
    EXPECT_EQ(monster.TotalHurdleCount, 3);
    EXPECT_EQ(monster.MainHurdleCount, 2);
    EXPECT_EQ(monster.SubHurdleCount, 1);

    const srdHurdle& fog = monster.Hurdle[0];
    EXPECT_EQ(fog.Type, H::ROOM_STAGE_HURDLE_REMOVE_ALL_FOG);
    EXPECT_EQ(fog.TotalCount, 2);
    // Asserted because the next lines read through the optional, which is undefined when it holds
    // no value.
    ASSERT_TRUE(fog.RawInfo.has_value());
    EXPECT_EQ(fog.RawInfo->TypeHurdle, 301);
    EXPECT_EQ(fog.RawInfo->Count, 2);
    // A number sent as text reads as that number.
    EXPECT_EQ(monster.Hurdle[1].Type, H::ROOM_STAGE_HURDLE_SUM);
    EXPECT_EQ(monster.Hurdle[1].Value1, 1000);
    // Three fields, and a double blank, give a raw record of zeros.
    EXPECT_EQ(monster.Hurdle[1].RawInfo->TypeHurdle, 0);
    EXPECT_EQ(monster.Hurdle[2].RawInfo->TypeHurdle, 0);
    EXPECT_EQ(monster.Hurdle[2].Priority, P::ROOM_STAGE_HURDLE_PRIORITY_STAR);
    // Slots past TotalHurdle stay empty even when the reply has them.
    EXPECT_EQ(monster.Hurdle[3].Type, H::ROOM_STAGE_HURDLE_NONE);
    EXPECT_EQ(monster.Hurdle[3].Priority, P::ROOM_STAGE_HURDLE_PRIORITY_NONE);

    EXPECT_EQ(monster.TotalDisturbCount, 2);
    EXPECT_EQ(monster.Disturb[0].Type, D::ROOM_STAGE_DISTURB_FOG_LOW);
    EXPECT_TRUE(monster.Disturb[0].Active);
    EXPECT_EQ(monster.Disturb[0].Frequency, 3);
    EXPECT_EQ(monster.Disturb[0].ParamY, 1);
    EXPECT_EQ(monster.Disturb[1].ParamX, 401);
    // A slot past TotalDisturb is still written: its kind is NONE and it is inactive, but it keeps
    // its own position, 2, as its index.
    EXPECT_EQ(monster.Disturb[2].Type, D::ROOM_STAGE_DISTURB_NONE);
    EXPECT_FALSE(monster.Disturb[2].Active);
    EXPECT_EQ(monster.Disturb[2].Index, 2);

    // Loading also drives the services. The fixture's services record each call as a line of text,
    // so a changed argument or wording breaks these exact matches.
    EXPECT_TRUE(services.Has("play stage 20"));
    EXPECT_TRUE(services.Has("init score 0,5,10 25"));
    EXPECT_TRUE(services.Has("mine stage"));
    EXPECT_TRUE(services.Has("boss caption 1"));
    EXPECT_TRUE(services.Has("obstacle panel"));
}

// Numbers beyond every integer field (the server sends whole numbers, but a reply may carry
// anything) read as the nearer end of the field instead of an undefined conversion.
TEST_F(StageDataTest, NumbersBeyondTheirFieldsReadAsZeroAndFractionsAreCut) {
    // Such a number does not stop the load: MonsterIndex and the goal's TotalCount are still
    // filled from the same reply.
    monster.OnReceiveStage(ReadStageFixture("stage_start_huge_numbers.json"));
    EXPECT_EQ(monster.StageIndex, 0);
    EXPECT_EQ(monster.StageVersion, 0);
    EXPECT_EQ(monster.Level.LimitTurn, 0);
    EXPECT_EQ(monster.MonsterIndex, 1003);
    EXPECT_EQ(monster.Hurdle[0].Value1, 0);
    EXPECT_EQ(monster.Hurdle[0].TotalCount, 2);
}

TEST_F(StageDataTest, OverfullAndBrokenStageDataIsClampedAndLogged) {
    // Must exist before the reply is read, since the lines checked below are logged during the
    // load.
    engine::LogCapture log;
    monster.OnReceiveStage(ReadStageFixture("stage_start_overfull.json"));

    // The counts are cut to the slots that exist, 7 to 4 goals and 9 to 3 disturbs, which keeps
    // later loops over them inside the arrays.
    EXPECT_EQ(monster.TotalHurdleCount, 4);
    EXPECT_EQ(monster.TotalDisturbCount, 3);
    EXPECT_TRUE(log.Contains("\"TotalHurdle\" is 7, outside 0..4; using 4 slots"));
    EXPECT_TRUE(log.Contains("\"TotalDisturb\" is 9, outside 0..3; using 3 slots"));
    // A goal that is no object reads as zeros, with a log line.
    EXPECT_EQ(monster.Hurdle[3].Type, H::ROOM_STAGE_HURDLE_NONE);
    EXPECT_TRUE(log.Contains("\"Hurdle_3\" is missing or no object"));
    // An unknown kind costs only its own slot; the slot after it is still read and active.
    EXPECT_FALSE(monster.Disturb[1].Active);
    EXPECT_TRUE(monster.Disturb[2].Active);
    EXPECT_TRUE(log.Contains("unknown disturb kind 777"));
    EXPECT_EQ(monster.Disturb[0].Type, D::ROOM_STAGE_DISTURB_ARROW_DISABLE);
}

// With no goals, "all complete" holds trivially: the MAIN goals count as complete and the stage as
// clear. GetHurdleActive is what tells a stage without goals from one whose goals are met.
TEST_F(StageDataTest, MissingKeysLeaveEverySlotEmpty) {
    monster.OnReceiveStage(engine::OrderedJson::parse("{}"));
    EXPECT_FALSE(monster.GetHurdleActive());
    EXPECT_TRUE(monster.IsCompleteHurdle(P::ROOM_STAGE_HURDLE_PRIORITY_MAIN));
    EXPECT_TRUE(monster.IsStageClear(true));
    EXPECT_EQ(monster.GetTotalDisturbCount(false), 0);
}

// Complete and Failed exclude each other, and the first decision stands until a goal is reopened.
// Each call is made twice so that a repeated action line would show up in the counts.
TEST_F(StageDataTest, AGoalIsDecidedOnce) {
    SetGoal(0, H::ROOM_STAGE_HURDLE_SUM, 100);
    SetGoal(1, H::ROOM_STAGE_HURDLE_ALIVE, 50);
    board->Turn = 4;
    monster.OnHurdleComplete(*board, 0);
    monster.OnHurdleComplete(*board, 0);
    EXPECT_EQ(services.Count("action 1 0 16 0"), 1);
    // Turn stores the turns left, not the turn reached: at board turn 4 it is 16, the same number
    // that the action line carries.
    EXPECT_EQ(monster.Hurdle[0].Turn, 16);
    // A MAIN goal with MAIN goals still open reserves the stamp sound before its effect.
    EXPECT_TRUE(services.Has("sound Effect/ClearStamp 0.5 after 0.3"));
    EXPECT_TRUE(services.Has("effect UI_QUEST_PART_COMPLETE 0,0 (0, 0)"));

    monster.OnHurdleFailed(*board, 0);  // refused: already complete
    EXPECT_FALSE(monster.Hurdle[0].Failed);
    monster.OnHurdleFailed(*board, 1);
    monster.OnHurdleFailed(*board, 1);
    EXPECT_EQ(services.CountStartingWith("action 2 1"), 1);
    EXPECT_EQ(monster.GetFailedHurdleIndexOf(P::ROOM_STAGE_HURDLE_PRIORITY_MAIN), 1);

    // Out-of-range slots are refused, never read.
    monster.OnHurdleComplete(*board, 7);
    // Slots run from 0 to 3, so 7 and -1 test both sides of the range. An invalid slot reads as
    // not complete.
    EXPECT_FALSE(monster.IsCompleteHurdle(-1));
}

// One row of the grade table: how the goal is decided, with how many turns left, and the exact
// grade and text that must follow.
struct GradeCase {
    bool complete;
    int turnsLeft;
    G grade;
    std::string text;
};

TEST_F(StageDataTest, GradesOfDecidedStarGoals) {
    // The rows sit close to the grade limits. Of 10 turns, 5 left still earn GOOD while 4 earn no
    // grade; for a failed goal 3 left give MISS and 2 give none. Completed and failed goals use
    // different scales, so 7 left is GREAT in one and BAD in the other. With 0 left the text drops
    // the turn count.
    const GradeCase cases[] = {
        {true, 9, G::ROOM_STAGE_HURDLE_CLEAR_PERFECT, "[9<Text_Turn>!"},
        {true, 7, G::ROOM_STAGE_HURDLE_CLEAR_GREAT, "[7<Text_Turn>!"},
        {true, 5, G::ROOM_STAGE_HURDLE_CLEAR_GOOD, "[5<Text_Turn>!"},
        {true, 4, G::ROOM_STAGE_HURDLE_CLEAR_NONE, "[4<Text_Turn><Text_Complete_00>"},
        {true, 0, G::ROOM_STAGE_HURDLE_CLEAR_NONE, "[<Text_Word_Complete>]"},
        {false, 7, G::ROOM_STAGE_HURDLE_CLEAR_BAD, "[7<Text_Turn>!"},
        {false, 3, G::ROOM_STAGE_HURDLE_CLEAR_MISS, "[3<Text_Turn>!"},
        {false, 2, G::ROOM_STAGE_HURDLE_CLEAR_NONE, "[2<Text_Turn><Text_Failed_00>"},
    };
    board->TotalTurn = 10;
    for (const GradeCase& c : cases) {
        // The goal is set afresh for every row, because a slot that is already decided would
        // refuse the next decision and keep the old grade.
        SetGoal(0, H::ROOM_STAGE_HURDLE_SCORE, 1, 0, 1, P::ROOM_STAGE_HURDLE_PRIORITY_STAR);
        // Turns left are TotalTurn minus Turn, so 9 left means turn 1 of 10.
        board->Turn = 10 - c.turnsLeft;
        if (c.complete) {
            monster.OnHurdleComplete(*board, 0);
        } else {
            monster.OnHurdleFailed(*board, 0);
        }
        EXPECT_EQ(monster.Hurdle[0].ClearGrade, c.grade) << c.turnsLeft;
        EXPECT_EQ(monster.Hurdle[0].ClearDesc, c.text) << c.turnsLeft;
    }
    // A stage of 0 turns grades against 1 instead of dividing by zero.
    board->TotalTurn = 0;
    // A turn of -3 against a total of 0 leaves 3 turns. Measured against 1 that is a ratio of 3,
    // well into PERFECT.
    board->Turn = -3;
    SetGoal(0, H::ROOM_STAGE_HURDLE_SCORE, 1, 0, 1, P::ROOM_STAGE_HURDLE_PRIORITY_STAR);
    monster.OnHurdleComplete(*board, 0);
    EXPECT_EQ(monster.Hurdle[0].ClearGrade, G::ROOM_STAGE_HURDLE_CLEAR_PERFECT);
}

// The order inside the clear matters. With 10 turns and turn 7 played, 3 are left, which meets the
// quest goal's 3. Only then may ClearTurn become 0 for this stage; judged against 0, the goal
// would stay open.
TEST_F(StageDataTest, StageClearRunsOnceAndEvaluatesTheQuestTurns) {
    SetGoal(0, H::ROOM_STAGE_HURDLE_QUEST_TURN, 3, 0, 0, P::ROOM_STAGE_HURDLE_PRIORITY_STAR);
    monster.StageIndex = 0;  // on the no-clear-extra-turn list
    board->TotalTurn = 10;
    board->Turn = 7;
    monster.OnStageClear(*board, -1, 1);
    // The repeated call must do nothing, so the completion effect is still counted once.
    monster.OnStageClear(*board, -1, 1);
    EXPECT_EQ(services.Count("effect UI_QUEST_COMPLETE 0,0 (0, \"0\")"), 1);
    EXPECT_TRUE(board->StageClear);
    EXPECT_EQ(board->ClearTurn, 0);
    EXPECT_TRUE(monster.Hurdle[0].Complete);  // evaluated with the 3 turns really left
    EXPECT_TRUE(services.Has("tutorial 3 0 -1"));
    EXPECT_TRUE(monster.ShowCompleteMessage);
}

// The quest goal is decided while the stage clear is already running. As a MAIN goal its
// completion must not start a second clear, hence one effect. Unlike in the test above, the
// remaining 10 - 5 = 5 turns are kept in ClearTurn.
TEST_F(StageDataTest, AQuestGoalOfPriorityMainClearsTheStageOnce) {
    SetGoal(0, H::ROOM_STAGE_HURDLE_QUEST_TURN, 1);
    board->TotalTurn = 10;
    board->Turn = 5;
    monster.OnStageClear(*board, -1, 0);
    EXPECT_EQ(services.Count("effect UI_QUEST_COMPLETE 0,0 (0, \"5\")"), 1) << "the turns left as a text";
    EXPECT_EQ(board->ClearTurn, 5);
}

// All four goals are completed first, then each reopening call is checked both for the slots it
// opens and for those it must leave decided.
TEST_F(StageDataTest, OnlyTheReopenOperationsClearADecision) {
    SetGoal(0, H::ROOM_STAGE_HURDLE_KEEP_SUM_UPPER, 10);
    SetGoal(1, H::ROOM_STAGE_HURDLE_SUM, 10);
    SetGoal(2, H::ROOM_STAGE_HURDLE_REMOVE_ALL_BOMB_RED, 0);
    SetGoal(3, H::ROOM_STAGE_HURDLE_KEEP_SUM_UNDER, 10);
    for (int i = 0; i < 4; ++i) monster.OnHurdleComplete(*board, i);

    // Called with NONE, this reopens the two KEEP goals in slots 0 and 3 and leaves the SUM goal
    // in slot 1 complete.
    monster.ResetDecidedHurdles(H::ROOM_STAGE_HURDLE_NONE);
    EXPECT_FALSE(monster.Hurdle[0].Complete);
    EXPECT_FALSE(monster.Hurdle[3].Complete);
    EXPECT_TRUE(monster.Hurdle[1].Complete);
    EXPECT_TRUE(services.Has("clear stamp 0 off"));
    EXPECT_FALSE(services.Has("clear stamp 3 off"));  // the display has three slots

    // The goal to remove all red bombs stays complete when some other unit comes back; only a new
    // red bomb undoes it.
    monster.ResetDecidedHurdlesBasedOnRegeneratedUnit(endBoardUnitType::BOARD_UNIT_TYPE_2);
    EXPECT_TRUE(monster.Hurdle[2].Complete);
    monster.ResetDecidedHurdlesBasedOnRegeneratedUnit(endBoardUnitType::BOARD_UNIT_TYPE_BOMB_RED);
    EXPECT_FALSE(monster.Hurdle[2].Complete);
    // Reopening also clears the stored turn, so nothing of the old decision remains.
    EXPECT_EQ(monster.Hurdle[2].Turn, 0);

    // ChangeMainHurdle reopens only MAIN slots.
    SetGoal(1, H::ROOM_STAGE_HURDLE_SUM, 10, 0, 0, P::ROOM_STAGE_HURDLE_PRIORITY_STAR);
    // Set directly because only the flag is needed here; the STAR goal must keep it through the
    // call below.
    monster.Hurdle[1].Complete = true;
    monster.ChangeMainHurdle(1, H::ROOM_STAGE_HURDLE_NONE, 0, 0, 0);
    EXPECT_TRUE(monster.Hurdle[1].Complete);
}

// Count is what is still on the board. A total of 0 is filled from it at the first query, here 5,
// and then stays while Count falls. The first query therefore has to come before anything is
// removed: asked first at 2, the total would be 2 and the progress too low.
TEST_F(StageDataTest, RemoveGoalsTakeTheirStartCountAtTheFirstProgressQuery) {
    SetGoal(0, H::ROOM_STAGE_HURDLE_REMOVE_ALL_FOG, 0, 0, 0);
    monster.Hurdle[0].Count = 5;
    int count = 0;
    int total = 0;
    monster.GetCompleteProgress(0, count, total);
    EXPECT_EQ(count, 5);
    EXPECT_EQ(total, 5);
    monster.Hurdle[0].Count = 2;
    monster.GetCompleteProgress(0, count, total);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(total, 5);
    // Two of five are left, so three are removed: (5 - 2) / 5 = 0.6.
    EXPECT_FLOAT_EQ(monster.GetCompletePercent(0, 0), 0.6f);
    SetGoal(1, H::ROOM_STAGE_HURDLE_SCORE, 0);
    EXPECT_FLOAT_EQ(monster.GetCompletePercent(1, 500), 0.0f);  // a target of 0 divides nothing
}

// Replaces the game's wording with a plain form, so the expected texts show just what
// GetHurdleContent passes in and what it adds around the result.
class ContentServices : public GoalServices {
  public:
    // The last flag decides whether the progress is attached: "goal 61 0/4" with it, "goal 61"
    // without.
    [[nodiscard]] std::string GetHurdleContentText(int, int kind, int count, int total, int, int, int, int,
                                                   bool, bool, bool attach) const override {
        return "goal " + std::to_string(kind) +
               (attach ? " " + std::to_string(count) + "/" + std::to_string(total) : "");
    }
};

TEST_F(StageDataTest, GoalTextsMarkDecidedGoals) {
    ContentServices content;
    monster.SetServices(&content);
    SetGoal(0, H::ROOM_STAGE_HURDLE_SUM, 100, 0, 4);
    SetGoal(1, H::ROOM_STAGE_HURDLE_ALIVE, 100);
    SetGoal(2, H::ROOM_STAGE_HURDLE_SCORE, 10, 0, 1, P::ROOM_STAGE_HURDLE_PRIORITY_STAR);
    std::string desc;
    // Starts at a grade that an undecided goal does not have, so the NONE expected below must have
    // been written by the call.
    G grade = G::ROOM_STAGE_HURDLE_CLEAR_BAD;
    EXPECT_EQ(monster.GetHurdleContent(0, false, desc, grade), "goal 61 0/4");
    EXPECT_EQ(grade, G::ROOM_STAGE_HURDLE_CLEAR_NONE);
    // One turn of 10 played leaves 9, which gives the STAR goal its PERFECT grade and the 9 in its
    // text.
    board->TotalTurn = 10;
    board->Turn = 1;
    monster.OnHurdleComplete(*board, 0);
    monster.OnHurdleFailed(*board, 1);
    monster.OnHurdleComplete(*board, 2);
    // The outcome is shown in three ways. A completed MAIN goal gets the complete mark in place of
    // its progress, and a failed one gets the failed mark and a colour prefix. A STAR goal keeps
    // its bare text and hands its outcome back through the desc and grade arguments.
    EXPECT_EQ(monster.GetHurdleContent(0, false, desc, grade), "goal 61 [<Text_Word_Complete>]");
    EXPECT_EQ(monster.GetHurdleContent(1, false, desc, grade), "[FF5060]goal 11 [<Text_Word_Failed>]");
    EXPECT_EQ(monster.GetHurdleContent(2, false, desc, grade), "goal 10");
    EXPECT_EQ(grade, G::ROOM_STAGE_HURDLE_CLEAR_PERFECT);
    EXPECT_EQ(desc, "[9<Text_Turn>!");
}

}  // namespace
}  // namespace game::test
