// Combines and combos over scripted turns, bonus turns, reserved stars and the local scorer.
#include <climits>
#include <utility>

#include "engine/log/Log.h"
#include "tests/board/GoalFixture.h"

namespace game::test {
namespace {

using H = endRoomStageHurdle;
using P = endRoomStageHurdlePriority;
using U = endBoardUnitType;

// The tests feed combines and turn scores in by hand, without a swipe on the board, so the
// expected numbers follow from the turn's bookkeeping alone. The shared state is
// board->ProcessInformation: the combines and the turn's end work on it, so the per-turn fields
// have to be reset before the first combine, while the streak in ComboConsecution must survive
// from turn to turn.
class ComboScoreTest : public GoalFixture {
  protected:
    // One scripted turn: the swipe's resets, the combines at the cells, then the turn's end.
    void Turn(std::initializer_list<Point> combines, int turnScore = 0) {
        auto& info = board->ProcessInformation;
        info.ComboSimultaneity = 0;
        info.CombinedTurn = false;
        info.FirstCombinedX = info.FirstCombinedY = -1;
        // The map is keyed by cell, so an entry kept from an earlier turn would sit beside the new
        // one and break checks that expect a single bonus.
        info.TurnBonusAnimation_Combo.clear();
        for (const Point& cell : combines) services.CalculateCombine(cell);
        // Written after the combines, so the score passed in stands whatever they did to the
        // field.
        info.TurnScore = turnScore;
        board->CalculateComboAndNextUnit(board->ElementMap);
    }
};

// The bonus goes to the cell of the last combine, (2, 3), and its value 3 matches the number of
// combines. First and last combined cells are tracked apart: the first stays at x = 0 while the
// last moves on to y = 3.
TEST_F(ComboScoreTest, ThreeCombinesLeaveOneBonusCellWorthThreeTurns) {
    Turn({{0, 0}, {1, 0}, {2, 3}});
    const auto& bonus = board->ProcessInformation.TurnBonusAnimation_Combo;
    ASSERT_EQ(bonus.size(), 1u);
    EXPECT_EQ(bonus.begin()->first, std::make_pair(2, 3));
    EXPECT_EQ(bonus.begin()->second, 3);
    EXPECT_EQ(board->ProcessInformation.FirstCombinedX, 0);
    EXPECT_EQ(board->ProcessInformation.LastCombinedY, 3);
    EXPECT_EQ(services.Count("achievement COMBINE_DROP "), 3);

    // The combined unit at that cell starts its animation.
    services.ProcessTurnBonus({2, 3});
    // Paying out raises both counters by 3, which takes the total from 20 to 23.
    EXPECT_EQ(board->BonusTurn, 3);
    EXPECT_EQ(board->TotalTurn, 23);
    EXPECT_EQ(board->DisplayDiffTurn, 0);  // low quality: no missile
    EXPECT_TRUE(services.Has("effect UNIT_ADDTURN_NUMBER 2,3 (3, 0)"));
    services.ProcessTurnBonus({2, 3});  // granted once
    EXPECT_EQ(board->TotalTurn, 23);
}

// Here the bonus is put into the cloud map directly, so only its payout is under test.
TEST_F(ComboScoreTest, CloudBonusOfA512OnlyOnTurnStages) {
    // High quality selects the missile path. The total changes at once, but DisplayDiffTurn holds
    // -3, so the printed count is still 23 - 3 = 20 until the missile lands.
    services.graphicHigh = true;
    board->ProcessInformation.TurnBonusAnimation_Cloud.insert_or_assign(
        {1, 1}, MaskedInt(services.TurnBonusCloud(U::BOARD_UNIT_TYPE_512)));
    services.ProcessTurnBonus({1, 1});
    EXPECT_EQ(board->TotalTurn, 23);
    EXPECT_EQ(board->DisplayDiffTurn, -3);  // the printed count waits for the missile
    EXPECT_TRUE(services.Has("effect UNIT_ADDTURN_MISSILE 1,1"));
    EXPECT_TRUE(services.Has("sound Effect/Missile_Flying 0.1 after 0.3"));

    // On a time stage a pending bonus of 3 must add nothing. A fresh cell is used because (1, 1)
    // has already been paid.
    board->ClearType = endRoomStageClearType::ROOM_STAGE_CLEAR_TYPE_TIME;
    board->ProcessInformation.TurnBonusAnimation_Cloud.insert_or_assign({2, 2}, MaskedInt(3));
    services.ProcessTurnBonus({2, 2});
    EXPECT_EQ(board->TotalTurn, 23);
}

TEST_F(ComboScoreTest, ConsecutiveCombinesReserveAStarOnTheFifthTurn) {
    // Stage 2 reserves a star on the fifth turn and stage 1 does not, although the streak reaches
    // 5 on both.
    for (int stage : {2, 1}) {
        SCOPED_TRACE(stage);
        monster.StageIndex = stage;
        // The streak carries over between turns, so without this reset the second stage would
        // start at 5 instead of 0.
        board->ProcessInformation.ComboConsecution = 0;
        for (int i = 0; i < 4; ++i) Turn({{0, 0}});
        EXPECT_EQ(board->ProcessInformation.ReservedNextUnit, U::BOARD_UNIT_TYPE_NONE);
        Turn({{0, 0}});
        EXPECT_EQ(board->ProcessInformation.ComboConsecution, 5);
        EXPECT_EQ(board->ProcessInformation.ReservedNextUnit,
                  stage == 1 ? U::BOARD_UNIT_TYPE_NONE : U::BOARD_UNIT_TYPE_STAR_2);
        // The star from stage 2 would otherwise fail the NONE check after four turns of stage 1.
        board->ProcessInformation.ReservedNextUnit = U::BOARD_UNIT_TYPE_NONE;
    }
    EXPECT_TRUE(services.Has("combo label 5"));
    EXPECT_TRUE(services.Has("achievement COMBO_CONSECUTION 5"));

    // A turn without a combine ends the streak, while HighCombo keeps the best value reached.
    Turn({});
    EXPECT_EQ(board->ProcessInformation.ComboConsecution, 0);
    EXPECT_EQ(board->ProcessInformation.HighCombo, 5);
}

TEST_F(ComboScoreTest, TheTenthTurnRollsForTheYellowBall) {
    // The next turn raises the streak from 9 to 10, the step at which the roll happens; 19 and 29
    // below lead to 20 and 30 in the same way.
    board->ProcessInformation.ComboConsecution = 9;
    board->ProcessInformation.ReservedNextUnit = U::BOARD_UNIT_TYPE_NONE;
    monster.StageIndex = 1;  // no table star: only the ball can reserve
    random.answers = {1};
    Turn({{0, 0}});
    EXPECT_EQ(random.calls, 1);
    EXPECT_EQ(board->ProcessInformation.ReservedNextUnit, U::BOARD_UNIT_TYPE_NONE);  // ability 0 < roll 1

    services.yellowBall = 50.0f;
    board->ProcessInformation.ComboConsecution = 19;
    // The boundary case: a roll of 50 against an ability of 50 still wins, so the comparison
    // includes equality.
    random.answers = {50};
    Turn({{0, 0}});
    EXPECT_EQ(board->ProcessInformation.ReservedNextUnit, U::BOARD_UNIT_TYPE_STAR_2);

    // A reservation is only ever raised.
    board->ProcessInformation.ComboConsecution = 29;
    // The roll of 1 wins against 50, yet the STAR_2 it would bring ranks below the STAR_8 already
    // reserved, so the better star stays.
    board->ProcessInformation.ReservedNextUnit = U::BOARD_UNIT_TYPE_STAR_8;
    random.answers = {1};
    Turn({{0, 0}});
    EXPECT_EQ(board->ProcessInformation.ReservedNextUnit, U::BOARD_UNIT_TYPE_STAR_8);
}

TEST_F(ComboScoreTest, ManyCombinesShowTheCappedCount) {
    SetGoal(0, H::ROOM_STAGE_HURDLE_COMBO_SIMULTANEITY, 10, 0, 1);
    // Twelve combines are shown and reported as 10, and the goal set up with 10 completes as well.
    board->OnComboSimultaneity(12);
    EXPECT_TRUE(services.Has("combine sprite Image_Room_Combination_10"));
    EXPECT_TRUE(services.Has("achievement COMBO_SIMULTANEITY 10"));
    EXPECT_TRUE(monster.Hurdle[0].Complete);
}

TEST_F(ComboScoreTest, TheStarItemComesBackOnce) {
    services.preItems[BoardPreItem::ITEM_INDEX_WITH_STAR] = 1;
    board->ProcessInformation.WithStarItemTurn = 3;
    // The item acts when the turn number equals WithStarItemTurn. Turn stays at 3 for the second
    // call too, so the missing star there shows that the item is used up, not that its turn has
    // passed.
    board->Turn = 3;
    Turn({});
    EXPECT_EQ(board->ProcessInformation.ReservedNextUnit, U::BOARD_UNIT_TYPE_STAR_4);
    board->ProcessInformation.ReservedNextUnit = U::BOARD_UNIT_TYPE_NONE;
    Turn({});
    EXPECT_EQ(board->ProcessInformation.ReservedNextUnit, U::BOARD_UNIT_TYPE_NONE);
}

TEST_F(ComboScoreTest, TurnScoreStarsAndSaturation) {
    Server server;
    board->Star = 1;
    srdGameTurnReport record;
    record.ComboConsecution = 3;
    record.ComboSimultaneity = 2;
    record.TurnScore = 7;
    board->StarScore = {0, 5, 10};
    board->ClearTurn = 0;
    // The streak of 3 and the two simultaneous combines add 1 each, the current star 1 and the
    // base 1 make the factor 4, and 4 * 10 * 7 = 280.
    server.CalculateScore(record);
    EXPECT_EQ(board->Score, 280);
    EXPECT_EQ(board->Star, 1);  // the grade before the clear

    record = {};
    server.CalculateScore(record);
    EXPECT_EQ(board->Score, 280);  // a turn without combines scores nothing

    engine::LogCapture log;
    // Only 10 points fit below INT_MAX, so the sum has to be limited before it is stored; signed
    // overflow is undefined in C++.
    board->Score = INT_MAX - 10;
    record.TurnScore = 1000;
    server.CalculateScore(record);
    EXPECT_EQ(board->Score, INT_MAX);
    EXPECT_TRUE(log.Contains("stops at its limit"));

    // Seven turns reach the thresholds 0 and 5 but not 10, hence two stars. By turns the grade
    // never drops below 1, even for -1, and 10 meets the last threshold exactly; by score, -1
    // gives 0.
    board->ClearTurn = 7;
    server.CalculateStarCount();
    EXPECT_EQ(board->Star, 2);
    EXPECT_EQ(server.GetStarCountofTurn(-1), 1);
    EXPECT_EQ(server.GetStarCountofTurn(10), 3);
    EXPECT_EQ(server.GetStarCountofScore(-1), 0);
    // Both variables are outputs: the -1 and 0 put in here are replaced by the score 0 and the two
    // stars.
    int score = -1;
    int stars = 0;
    server.SimulateClearBonusScore(score, stars);
    EXPECT_EQ(score, 0);
    EXPECT_EQ(stars, 2);
}

// A ranked unit earns f * 1.5^rank, cut to an integer. A 2 has rank 1: 11.5 * 1.5 = 17.25, so 17.
// The stars 2, 4 and 8 fit ranks 6, 8 and 10, giving 130, 294 and 663, and STAR_512 stays at the
// 663 of STAR_8.
TEST_F(ComboScoreTest, ClearBonusPerUnit) {
    Server server;
    board->TotalTurn = 20;
    board->Turn = 10;  // f = 10 * 17 / 20 + 3 = 11.5
    // Numbers and stars rank; every other unit, red stars too, gets f alone.
    const std::pair<U, int> cases[] = {
        {U::BOARD_UNIT_TYPE_2, 17},          {U::BOARD_UNIT_TYPE_STAR_2, 130},
        {U::BOARD_UNIT_TYPE_STAR_4, 294},    {U::BOARD_UNIT_TYPE_STAR_8, 663},
        {U::BOARD_UNIT_TYPE_STAR_512, 663},  {U::BOARD_UNIT_TYPE_RED_STAR_2, 11},
        {U::BOARD_UNIT_TYPE_RED_STAR_4, 11}, {U::BOARD_UNIT_TYPE_RED_STAR_512, 11},
        {U::BOARD_UNIT_TYPE_STONE, 11},      {U::BOARD_UNIT_TYPE_QUESTION_STAR, 11},
    };
    for (const auto& [unit, bonus] : cases)
        EXPECT_EQ(server.GetClearBonusScoreOfUnit(unit), bonus) << MemberName(unit);
    // With no turn used, f = 20 * 17 / 20 + 3 = 20, and 65536 has rank 16.
    board->Turn = 0;
    EXPECT_EQ(server.GetClearBonusScoreOfUnit(U::BOARD_UNIT_TYPE_65536),
              static_cast<int>(std::pow(1.5, 16) * 20.0));

    engine::LogCapture log;
    // A total of 0 would be the divisor in f, so the factor falls back to 3; a 1 has rank 0 and
    // gets just that.
    board->TotalTurn = 0;
    EXPECT_EQ(server.GetClearBonusScoreOfUnit(U::BOARD_UNIT_TYPE_1), 3);
    EXPECT_TRUE(log.Contains("the clear bonus uses the factor 3"));
}

// A whole game of five turns on a stage with a MAIN combine goal and a STAR score goal.
TEST_F(ComboScoreTest, AScriptedGameScoresAndGradesLocally) {
    Server server;
    services.server = &server;
    monster.OnReceiveStage(engine::OrderedJson::parse(R"({
        "StageIndex": 2, "ClearLimit": 10, "TotalHurdle": 2,
        "Hurdle_0": {"Priority": 0, "Type": 101, "Count": 6},
        "Hurdle_1": {"Priority": 1, "Type": 10, "Value1": 500, "Count": 1}})"));
    board->TotalTurn = 10;
    board->StarScore = {0, 3, 6};
    board->SetState(endBoardState::IDLE, false);

    // The combines add up to 1 + 2 + 0 + 1 + 2 = 6, so the combine goal is met by the very last
    // one. The empty third turn breaks the streak, which is why the fourth scores with the factor
    // 2 again.
    const std::vector<std::vector<Point>> turns = {
        {{0, 0}}, {{0, 0}, {1, 0}}, {}, {{2, 2}}, {{1, 1}, {2, 1}}};
    const int turnScores[] = {2, 5, 0, 3, 9};
    for (std::size_t t = 0; t < turns.size(); ++t) {
        auto& info = board->ProcessInformation;
        info.ComboSimultaneity = 0;
        info.CombinedTurn = false;
        info.FirstCombinedX = info.FirstCombinedY = -1;
        for (const Point& cell : turns[t]) services.CalculateCombine(cell);
        info.TurnScore = turnScores[t];
        board->CalculateComboAndNextUnit(board->ElementMap);
        // The turn advances between the combines and the report. The combine goal is therefore met
        // at turn 4 with 10 - 4 = 6 left, and the score goal at turn 5 with 5 left, as the two
        // action calls show.
        board->Turn = board->Turn + 1;
        board->CalculateTurnHurdle(board->ElementMap);
        services.OnReceiveGameTurn(board->MakeGameTurnReport());
        // Bonuses are dropped unpaid, which keeps the total at 10 and the turns left predictable.
        info.TurnBonusAnimation_Combo.clear();
    }
    // (a + m + d + 1) * 10 * p per turn; d is the grade of the turn before (0 before the first
    // turn, then 1 until the clear is graded): 20, (0.5 + 1 + 2) * 50 = 175, 0, 2 * 30 = 60,
    // (0.5 + 1 + 2) * 90 = 315.
    EXPECT_EQ(board->Score, 570);
    EXPECT_TRUE(monster.Hurdle[0].Complete);  // the sixth combine, in the fifth turn with 6 turns left
    EXPECT_TRUE(monster.Hurdle[1].Complete);  // 500 points reached on the last turn
    EXPECT_TRUE(board->StageClear);
    EXPECT_EQ(board->ClearTurn, 6);
    EXPECT_EQ(board->Star, 3);  // 6 turns left reach every threshold
    EXPECT_TRUE(services.Has("action 1 0 6 0"));
    EXPECT_TRUE(services.Has("action 1 1 5 0"));
    EXPECT_TRUE(monster.IsStageClear(true));
}

}  // namespace
}  // namespace game::test
