// The goal census of a laid-out board and the goal evaluation rules it drives.
#include "engine/log/Log.h"
#include "tests/board/GoalFixture.h"

namespace game::test {
namespace {

using H = endRoomStageHurdle;
using P = endRoomStageHurdlePriority;

// One goal on one small board, with the count and outcome expected after the census. Both outcomes
// false means that the goal is still open.
struct CensusCase {
    const char* name;
    const char* design;  // level-design records: layer x y value (0 land, 1 obstacle, 2 unit, 3 cover)
    H kind;
    // The kind decides what the two values mean: a limit alone, as in KEEP_UNIT_UNDER 3, or a code
    // and then a limit, as in 104 and 1 for at most one 8.
    int value1;
    int value2;
    // Matters to goals with a deadline: a limit on units is still open with 5 turns left and
    // complete with 0.
    int turnsLeft;
    int count;
    bool complete;
    bool failed;
};

// Fog and ice: 0,0 FOG_LOW, 1,1 FOG_HIGH, 2,2 ICE_LOW, 3,3 ICE_HIGH, 4,4 black cloud.
constexpr const char* kObstacles = "1 0 0 101|1 1 1 102|1 2 2 151|1 3 3 152|3 4 4 102";
// One plain and one poison web, each over a 2: the general goal counts both and each specific goal
// counts one.
constexpr const char* kWebs = "1 0 0 201|1 0 1 202|2 0 0 102|2 0 1 102";
// Three stones, two cookies and two black units, so a kind that took in its neighbours would show
// a wrong count.
constexpr const char* kSpecialUnits = "2 0 0 400|2 0 1 405|2 0 2 431|2 1 0 451|2 1 1 453|2 2 0 311|2 2 1 312";
// Two bombs, one red and one cyan; the third unit, 521, is there to stay uncounted.
constexpr const char* kBombs = "2 0 0 511|2 0 1 513|2 0 2 521";
// Seven lands that the goals divide into two sockets, three holes, one multiple and one divide
// land.
constexpr const char* kLands = "0 0 0 251|0 0 1 401|0 1 0 301|0 1 1 309|0 2 0 201|0 2 1 211|0 3 0 302";
// The sum is 2 + 2 + 1024 = 1028. A sum goal of 1000 shows a count of 1000, so the count stops at
// its target.
constexpr const char* kNumbers = "2 0 0 102|2 1 0 102|2 2 0 111";           // 2, 2 and 1024
// The sum is 8 + 8 + 4 + 4 = 24, which falls short of 1000, breaks a floor of 100 and exceeds a
// ceiling of 4.
constexpr const char* kEights = "2 0 0 104|2 1 0 104|2 2 0 103|2 3 0 103";  // two 8s, two 4s

// The rows sit close to the limits: three units under a limit of 3 are still allowed and four
// fail, two 8s fail a limit of 1 as well as a minimum of 3. Some outcomes are not obvious. Low ice
// counts alone for the ice goal, the mud goal stays open at a count of 0, and the kept sum with a
// floor of 4 is complete with 5 turns still to go.
const CensusCase kCases[] = {
    {"fog left", kObstacles, H::ROOM_STAGE_HURDLE_REMOVE_ALL_FOG, 0, 0, 5, 2, false, false},
    {"no fog", "2 0 0 102", H::ROOM_STAGE_HURDLE_REMOVE_ALL_FOG, 0, 0, 5, 0, true, false},
    {"low ice only", kObstacles, H::ROOM_STAGE_HURDLE_REMOVE_ALL_ICE, 0, 0, 5, 1, false, false},
    {"everything", kObstacles, H::ROOM_STAGE_HURDLE_REMOVE_ALL_DISTURB, 0, 0, 5, 5, false, false},
    {"dark cloud", kObstacles, H::ROOM_STAGE_HURDLE_REMOVE_ALL_DARKCLOUD, 0, 0, 5, 1, false, false},
    {"webs", kWebs, H::ROOM_STAGE_HURDLE_REMOVE_ALL_WEB, 0, 0, 5, 2, false, false},
    {"plain web", kWebs, H::ROOM_STAGE_HURDLE_REMOVE_ALL_WEB_NORMAL, 0, 0, 5, 1, false, false},
    {"poison web", kWebs, H::ROOM_STAGE_HURDLE_REMOVE_ALL_WEB_POISON, 0, 0, 5, 1, false, false},
    {"stones", kSpecialUnits, H::ROOM_STAGE_HURDLE_REMOVE_ALL_STONE, 0, 0, 5, 3, false, false},
    {"cookies", kSpecialUnits, H::ROOM_STAGE_HURDLE_REMOVE_ALL_COOKIE, 0, 0, 5, 2, false, false},
    {"black units", kSpecialUnits, H::ROOM_STAGE_HURDLE_REMOVE_ALL_BLACK_UNIT, 0, 0, 5, 2, false, false},
    {"bombs", kBombs, H::ROOM_STAGE_HURDLE_REMOVE_ALL_BOMB, 0, 0, 5, 2, false, false},
    {"red bomb", kBombs, H::ROOM_STAGE_HURDLE_REMOVE_ALL_BOMB_RED, 0, 0, 5, 1, false, false},
    {"cyan bomb", kBombs, H::ROOM_STAGE_HURDLE_REMOVE_ALL_BOMB_CYAN, 0, 0, 5, 1, false, false},
    {"no gray bomb", kBombs, H::ROOM_STAGE_HURDLE_REMOVE_ALL_BOMB_GRAY, 0, 0, 5, 0, true, false},
    {"sockets", kLands, H::ROOM_STAGE_HURDLE_REMOVE_ALL_SOCKET, 0, 0, 5, 2, false, false},
    {"holes", kLands, H::ROOM_STAGE_HURDLE_REMOVE_ALL_HOLE, 0, 0, 5, 3, false, false},
    {"multiple land", kLands, H::ROOM_STAGE_HURDLE_REMOVE_ALL_MULTIPLE_LAND, 0, 0, 5, 1, false, false},
    {"divide land", kLands, H::ROOM_STAGE_HURDLE_REMOVE_ALL_DIVIDE_LAND, 0, 0, 5, 1, false, false},
    {"mud has no rule", "1 0 0 501", H::ROOM_STAGE_HURDLE_REMOVE_ALL_MUD, 0, 0, 5, 0, false, false},
    {"too much fog", kObstacles, H::ROOM_STAGE_HURDLE_KEEP_FOG_OBSTACLE_UNDER, 1, 0, 5, 2, false, true},
    {"ice kept to the end", kObstacles, H::ROOM_STAGE_HURDLE_KEEP_ICE_OBSTACLE_UNDER, 1, 0, 0, 1, true,
     false},
    {"webs kept so far", kWebs, H::ROOM_STAGE_HURDLE_KEEP_WEB_OBSTACLE_UNDER, 2, 0, 5, 2, false, false},
    {"too many units", kEights, H::ROOM_STAGE_HURDLE_KEEP_UNIT_UNDER, 3, 0, 5, 4, false, true},
    {"units kept so far", kNumbers, H::ROOM_STAGE_HURDLE_KEEP_UNIT_UNDER, 3, 0, 5, 3, false, false},
    {"units kept to the end", kNumbers, H::ROOM_STAGE_HURDLE_KEEP_UNIT_UNDER, 3, 0, 0, 3, true, false},
    {"units made", kNumbers, H::ROOM_STAGE_HURDLE_MAKE_UNIT_UPPER, 3, 0, 5, 3, true, false},
    {"too many eights", kEights, H::ROOM_STAGE_HURDLE_KEEP_TARGET_UNIT_UNDER, 104, 1, 5, 2, false, true},
    {"too few eights", kEights, H::ROOM_STAGE_HURDLE_KEEP_TARGET_UNIT_UPPER, 104, 3, 5, 2, false, true},
    {"eights kept to the end", kEights, H::ROOM_STAGE_HURDLE_KEEP_TARGET_UNIT_UPPER, 104, 2, 0, 2, true,
     false},
    {"twos brought down", kNumbers, H::ROOM_STAGE_HURDLE_MAKE_TARGET_UNIT_UNDER, 102, 2, 5, 2, true, false},
    {"fours made", kEights, H::ROOM_STAGE_HURDLE_MAKE_TARGET_UNIT_UPPER, 103, 2, 5, 2, true, false},
    {"eight late", kEights, H::ROOM_STAGE_HURDLE_TARGET_UNIT_TURN, 104, 6, 5, 2, false, true},
    {"eight gone in time", kNumbers, H::ROOM_STAGE_HURDLE_TARGET_UNIT_TURN, 104, 5, 6, 0, true, false},
    {"stone removed", kNumbers, H::ROOM_STAGE_HURDLE_REMOVE_TARGET_UNIT, 400, 0, 5, 0, true, false},
    {"stone 16 left", kSpecialUnits, H::ROOM_STAGE_HURDLE_REMOVE_TARGET_STONE, 405, 0, 5, 1, false, false},
    {"sum reached", kNumbers, H::ROOM_STAGE_HURDLE_SUM, 1000, 0, 5, 1000, true, false},
    {"sum not reached", kEights, H::ROOM_STAGE_HURDLE_SUM, 1000, 0, 5, 24, false, false},
    {"sum brought down", "2 0 0 102|2 1 0 103", H::ROOM_STAGE_HURDLE_SUM_UNDER, 10, 0, 5, 6, true, false},
    {"sum fell low", kEights, H::ROOM_STAGE_HURDLE_KEEP_SUM_UPPER, 100, 0, 5, 24, false, true},
    {"last kept sum", kEights, H::ROOM_STAGE_HURDLE_KEEP_SUM_UPPER, 4, 0, 5, 24, true, false},
    {"sum rose high", kEights, H::ROOM_STAGE_HURDLE_KEEP_SUM_UNDER, 4, 0, 5, 24, false, true},
    {"low ice over the limit", kObstacles, H::ROOM_STAGE_HURDLE_KEEP_TARGET_OBSTACLE_UNDER, 151, 0, 5, 1,
     false, true},
    {"yellow hole left", kLands, H::ROOM_STAGE_HURDLE_REMOVE_TARGET_HOLE, 302, 0, 5, 1, false, false},
    {"alive", "2 0 0 102", H::ROOM_STAGE_HURDLE_ALIVE, 15, 0, 5, 15, true, false},
};

TEST(GoalCensusTable, EveryCountedKindOnItsFixtureBoard) {
    for (const CensusCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // Everything is built anew for each row, so no count carries over. The doubles and the
        // monster are declared before the seat, which therefore goes first and leaves no board
        // pointing at a dead object.
        GoalServices services;
        ScriptedRandom random;
        GameMonster monster;
        GameSeat seat(0, 5, 5);
        // The board finds the goals through its seat, so the monster has to be seated before the
        // census runs.
        seat.SetMonster(&monster);
        GameBoard& board = seat.GetBoard();
        board.SetServices(&services);
        board.SetRandom(&random);
        board.Initialize();
        monster.SetServices(&services);
        services.Attach(&board, &monster);
        monster.StageIndex = 2;
        board.TotalTurn = 20;
        // Gives the row its remaining turns: with 5 left the turn is 15. The "alive" row relies on
        // this, as its count of 15 is the number of turns played.
        board.Turn = 20 - c.turnsLeft;
        board.ApplyLevelDesign(c.design);
        board.RenewElementMap(true);
        // Entered after the design is laid, so the result comes from the three passes below alone.
        srdHurdle& goal = monster.Hurdle[0];
        goal.Priority = P::ROOM_STAGE_HURDLE_PRIORITY_MAIN;
        goal.Type = c.kind;
        goal.Value1 = c.value1;
        goal.Value2 = c.value2;
        monster.TotalHurdleCount = 1;

        // All three passes run for each row, whichever of them handles its kind; the other two
        // must leave the goal as it is.
        board.CalculateObstacleHurdle(board.ElementMap);
        board.CalculateUnitHurdle(board.ElementMap);
        board.CalculateTurnHurdle(board.ElementMap);

        EXPECT_EQ(goal.Count, c.count);
        EXPECT_EQ(static_cast<bool>(goal.Complete), c.complete);
        EXPECT_EQ(static_cast<bool>(goal.Failed), c.failed);
    }
}

class GoalCensusTest : public GoalFixture {};

TEST_F(GoalCensusTest, ObstacleCountersAndTotal) {
    // Adds a stone and a stove to the fog, ice and cloud, so the total takes in units and land
    // besides obstacles and covers.
    Lay(std::string(kObstacles) + "|2 1 2 400|0 2 3 311");
    ObstacleCounters counters{};
    const int total = board->GetTotalObstacleCount(board->ElementMap, counters);
    EXPECT_EQ(counters[Idx(ObstacleCounter::Fog)], 2);
    EXPECT_EQ(counters[Idx(ObstacleCounter::Ice)], 1);
    EXPECT_EQ(counters[Idx(ObstacleCounter::DarkCloud)], 1);
    EXPECT_EQ(counters[Idx(ObstacleCounter::Stone)], 1);
    // The four counters give 2 + 1 + 1 + 1 = 5, and the two objects without a counter of their own
    // bring it to 7.
    EXPECT_EQ(total, 7);  // the high ice and the stove count in the total only
    board->CalculateObstacleHurdle(board->ElementMap);
    EXPECT_EQ(board->ProcessInformation.ObstacleCount, 7);
}

TEST_F(GoalCensusTest, ComboConsecutionCountsAtEveryMultipleOfItsLength) {
    srdHurdle& three = SetGoal(0, H::ROOM_STAGE_HURDLE_COMBO_CONSECUTION, 3, 0, 10);
    srdHurdle& one = SetGoal(1, H::ROOM_STAGE_HURDLE_COMBO_CONSECUTION, 1, 0, 10);
    // Both goals have the same type, so each call reaches both. The eight combos from 2 to 9 are
    // all multiples of 1, but just three of them are multiples of 3.
    for (int combo = 2; combo <= 9; ++combo) monster.OnHurdleUpdate(*board, three.Type, combo, 0);
    EXPECT_EQ(three.Count, 3);  // at 3, 6 and 9
    EXPECT_EQ(one.Count, 8);

    engine::LogCapture log;
    // No combo is a multiple of 0, so this length is turned away with a message and its count
    // stays at 0.
    srdHurdle& zero = SetGoal(2, H::ROOM_STAGE_HURDLE_COMBO_CONSECUTION, 0, 0, 10);
    monster.OnHurdleUpdate(*board, zero.Type, 4, 0);
    EXPECT_EQ(zero.Count, 0);
    EXPECT_TRUE(log.Contains("a length of 0 or less is no goal"));
}

TEST_F(GoalCensusTest, CookieBreaksCountOncePerTurn) {
    srdHurdle& cookies = SetGoal(0, H::ROOM_STAGE_HURDLE_BREAK_COOKIES, 2, 0, 3);
    // The needed 2 is reached within the first turn and counted once; the further breaks up to 5
    // add nothing, because CookieBreakCountProc remembers that this turn has counted.
    for (int broken = 1; broken <= 5; ++broken) monster.OnHurdleUpdate(*board, cookies.Type, broken, 0);
    EXPECT_EQ(cookies.Count, 1);
    board->ProcessInformation.CookieBreakCountProc = false;  // the next turn
    monster.OnHurdleUpdate(*board, cookies.Type, 2, 0);
    EXPECT_EQ(cookies.Count, 2);
}

TEST_F(GoalCensusTest, EventGoalsCountToTheirTotal) {
    srdHurdle& never = SetGoal(0, H::ROOM_STAGE_HURDLE_MAKE_UNIT, 105, 0, 0);
    srdHurdle& high = SetGoal(1, H::ROOM_STAGE_HURDLE_MAKE_HIGH_UNIT, 105, 0, 2);
    srdHurdle& star = SetGoal(2, H::ROOM_STAGE_HURDLE_COMBINE_STAR_HIGH, 104, 202, 5);
    // The event matches the goal's unit exactly, but a goal with a total of 0 takes no count.
    monster.OnHurdleUpdate(*board, never.Type, 105, 0);
    // 105 is the lowest code that counts. Three of the four events qualify, yet the count stops at
    // the total of 2.
    for (int code : {104, 105, 107, 108}) monster.OnHurdleUpdate(*board, high.Type, code, 0);
    // Here the second argument matters too: 201 lies below the required 202 and is ignored, while
    // 203 counts.
    monster.OnHurdleUpdate(*board, star.Type, 104, 201);
    monster.OnHurdleUpdate(*board, star.Type, 104, 203);
    EXPECT_EQ(never.Count, 0);
    EXPECT_EQ(high.Count, 2);
    EXPECT_TRUE(high.Complete);
    EXPECT_EQ(star.Count, 1);
}

TEST_F(GoalCensusTest, StarGoalsRestWhileStarsAreHeld) {
    srdHurdle& score = SetGoal(0, H::ROOM_STAGE_HURDLE_SCORE, 100, 0, 0, P::ROOM_STAGE_HURDLE_PRIORITY_STAR);
    board->SetFlag(endBoardFlag::NO_PROC_STAR);
    // Points that arrive while stars are held are lost to the goal and not made up later; the
    // second event completes it by itself, 500 against 100.
    monster.OnHurdleUpdate(*board, score.Type, 500, 0);
    EXPECT_EQ(score.Count, 0);
    board->UnsetFlag(endBoardFlag::NO_PROC_STAR);
    monster.OnHurdleUpdate(*board, score.Type, 500, 0);
    EXPECT_TRUE(score.Complete);
}

TEST_F(GoalCensusTest, ATargetCodeOutsideTheArraysLeavesTheGoalAlone) {
    engine::LogCapture log;
    // Target codes are used as array positions: one of these lies past the end, the other below
    // zero. No such unit is on the board, and a count of 0 would complete a removal goal, so the
    // goal has to be left alone and not treated as met.
    srdHurdle& target = SetGoal(0, H::ROOM_STAGE_HURDLE_REMOVE_TARGET_UNIT, 99999);
    srdHurdle& negative = SetGoal(1, H::ROOM_STAGE_HURDLE_KEEP_TARGET_OBSTACLE_UNDER, -4);
    Lay("2 0 0 102");
    board->CalculateUnitHurdle(board->ElementMap);
    EXPECT_FALSE(target.Complete);
    EXPECT_FALSE(negative.Failed);
    EXPECT_TRUE(log.Contains("names the code 99999, outside the census array of 9002 codes"));
}

TEST_F(GoalCensusTest, FailedTargetTurnGoalCanStillBeCompleted) {
    srdHurdle& goal = SetGoal(0, H::ROOM_STAGE_HURDLE_TARGET_UNIT_TURN, 104, 5);
    // A second goal that stays out of reach here, so the first is not the only one on the stage.
    SetGoal(1, H::ROOM_STAGE_HURDLE_ALIVE, 99);
    Lay("2 0 0 104");
    board->Turn = 16;  // 4 left
    board->CalculateUnitHurdle(board->ElementMap);
    // The 8 had to be gone with at least 5 turns left, and it is still there at 4.
    EXPECT_TRUE(goal.Failed);
    Lay("2 0 0 102");
    // The bonus turns move the deadline: 22 - 16 leaves 6, which is enough again. Completion is
    // granted then, but the earlier failure stays recorded, so both flags can be set at once.
    board->TotalTurn = 22;  // bonus turns: 6 left
    board->CalculateUnitHurdle(board->ElementMap);
    EXPECT_TRUE(goal.Complete);
    EXPECT_TRUE(goal.Failed);
}

}  // namespace
}  // namespace game::test
