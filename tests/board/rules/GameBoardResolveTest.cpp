/*
 * Checks what lands, obstacles, covers and countdown units do to the board at the end of a step. A
 * test lays a design, runs one or more resolutions through Resolve, and reads the outcome in four
 * places: the cells of the element map, the elements behind them, the returned flags, and the
 * calls recorded by the services object. The map and the elements are separate, so some tests
 * apply and renew the map between two resolutions. In a design the leading number picks the layer,
 * and a 4 entry gives a parameter to the element laid just before it.
 */
#include "engine/log/Log.h"
#include "tests/board/BoardFixture.h"

namespace game::test {
namespace {

using U = endBoardUnitType;
using O = endBoardObstacleType;
using L = endBoardLandType;
using C = endBoardCoverType;
using M = endBoardElementMoveType;
using R = endReturnType;
using S = endBoardElementState;

class ResolveTest : public BoardFixture {
  protected:
    // One end-of-step resolution in a new processing step, as the turn machine runs it.
    R Resolve() {
        // The index has to move before the call, because effects note the step in which they
        // began: a unit covered with mud stores this number in UnitFlagParam.
        ++board.ProcessInformation.ProcIndex;
        return board.CalculateObstacleUnit(board.ElementMap);
    }
    // The cell got its unit in this turn.
    void Arrived(int x, int y) { Cell(x, y).MoveType = M::MOVE; }
    // Reaches the land element itself, since its remaining uses and its open or closed state are
    // read from there and not from the map cell.
    BoardElement& Land(int x, int y) { return *board.GetElement(endBoardType::BOARD_TYPE_LAND, x, y); }
    static bool Has(R flags, R bit) { return Code(flags & bit) != 0; }
};

TEST_F(ResolveTest, OperatorLandsActOnUnitsThatArrived) {
    struct Case {
        const char* unit;
        L land;
        int uses;
        bool arrived;
        const char* after;
        int usesAfter;
    };
    // Red stars run the other way: doubling turns r4 into r2 and removes r2, while dividing turns
    // r2 into r4. A 1 or an s2 vanishes when divided. Where a unit cannot change, as with 65536,
    // s128 or r128, it stays and no use is spent, so the count after equals the count before.
    const Case cases[] = {
        {"4", L::BOARD_LAND_TYPE_MULTIPLE, 1, true, "8", 0},
        {"4", L::BOARD_LAND_TYPE_MULTIPLE, 1, false, "4", 1},  // stood still
        {"65536", L::BOARD_LAND_TYPE_MULTIPLE, 1, true, "65536", 1},
        {"r2", L::BOARD_LAND_TYPE_MULTIPLE, 3, true, ".", 2},
        {"r4", L::BOARD_LAND_TYPE_MULTIPLE, 3, true, "r2", 2},
        {"s128", L::BOARD_LAND_TYPE_MULTIPLE, 3, true, "s128", 3},
        {"1", L::BOARD_LAND_TYPE_DIVIDE, 2, true, ".", 1},
        {"s2", L::BOARD_LAND_TYPE_DIVIDE, 2, true, ".", 1},
        {"r128", L::BOARD_LAND_TYPE_DIVIDE, 2, true, "r128", 2},
        {"r2", L::BOARD_LAND_TYPE_DIVIDE, 2, true, "r4", 1},
        {"#511", L::BOARD_LAND_TYPE_DIVIDE, 2, true, "#511", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.unit) + " on " + std::string(MemberName(c.land)));
        // The parameter entry must directly follow the land entry. Placed after the unit it would
        // no longer stand for the uses of the land.
        Lay("0 2 2 " + std::to_string(Code(c.land)) + "|4 2 2 " + std::to_string(c.uses) + "|2 2 2 " +
            std::to_string(UnitCodeOf(c.unit)));
        if (c.arrived) Arrived(2, 2);
        Resolve();
        EXPECT_EQ(UnitText(Cell(2, 2).Unit), c.after);
        EXPECT_EQ(Land(2, 2).GetParam(), c.usesAfter);
        if (c.usesAfter == 0) {
            EXPECT_EQ(Cell(2, 2).Land, L::BOARD_LAND_TYPE_NORMAL);
            EXPECT_TRUE(Cell(2, 2).AvoidNewBlock);
        }
    }
}

TEST_F(ResolveTest, OperatorLandReportsTheMadeUnit) {
    Lay("0 2 2 201|4 2 2 2|2 2 2 103");
    Arrived(2, 2);
    Resolve();
    EXPECT_TRUE(services.Has("goal ROOM_STAGE_HURDLE_MAKE_UNIT 104 0"));
    EXPECT_TRUE(services.Has("goal ROOM_STAGE_HURDLE_MAKE_HIGH_STAR 104 0"));
    EXPECT_TRUE(services.Has("achievement MAKE_DROP 104"));
    EXPECT_TRUE(services.Has("sound Effect/Action_Multiple 0.3"));
    Lay("0 2 2 201|2 2 2 103|1 2 2 151");  // an obstacle on the cell stops the land
    Arrived(2, 2);
    Resolve();
    EXPECT_EQ(Cell(2, 2).Unit, U::BOARD_UNIT_TYPE_4);
}

// The socket is made for 16 (unit code 105). The match consumes the number together with the
// socket, while an 8 (104) on the same kind of socket changes nothing.
TEST_F(ResolveTest, SocketTakesOnlyItsOwnNumber) {
    Lay("0 1 1 405|2 1 1 105|0 3 3 405|2 3 3 104");
    Resolve();
    EXPECT_EQ(Cell(1, 1).Unit, U::BOARD_UNIT_TYPE_NONE);
    EXPECT_EQ(Cell(1, 1).Land, L::BOARD_LAND_TYPE_NORMAL);
    EXPECT_TRUE(services.Has("achievement REMOVE_DISTURB 0/SOCKET_DROP"));
    EXPECT_EQ(Cell(3, 3).Unit, U::BOARD_UNIT_TYPE_8);
    EXPECT_EQ(Cell(3, 3).Land, L::BOARD_LAND_TYPE_UNIT_SOCKET_16);
}

TEST_F(ResolveTest, QuestionLandRevealsItsUnitAndWearsOut) {
    Lay("0 2 2 251|4 2 2 1|2 2 2 301");
    // The revealed unit is drawn at random, so one prepared answer makes it predictable: 10 gives
    // an 8 here.
    random.answers = {10};
    Resolve();
    EXPECT_EQ(Cell(2, 2).Unit, U::BOARD_UNIT_TYPE_8);
    EXPECT_EQ(Cell(2, 2).UnitParam, 0);
    EXPECT_EQ(Cell(2, 2).MoveType, M::APPEAR);
    EXPECT_EQ(Cell(2, 2).Land, L::BOARD_LAND_TYPE_NORMAL);
    EXPECT_TRUE(services.Has("goal ROOM_STAGE_HURDLE_MAKE_HIGH_UNIT 104 0"));
    EXPECT_TRUE(services.Has("achievement REMOVE_DISTURB 0/251"));
}

// Three holes of one colour are open, so two possible exits remain and the test accepts either.
// The exit closes after use, but the entry stays open because another open hole of its colour is
// left.
TEST_F(ResolveTest, NumberFallsThroughAnOpenHoleIntoAnother) {
    Lay("0 0 0 301|2 0 0 102|0 4 0 301|0 4 4 301");
    Resolve();
    EXPECT_EQ(Cell(0, 0).Unit, U::BOARD_UNIT_TYPE_NONE);
    const bool toCorner = Cell(4, 4).Unit == U::BOARD_UNIT_TYPE_2;
    // Inequality of the two conditions means that exactly one exit received the 2; both or neither
    // would fail.
    EXPECT_NE(toCorner, Cell(4, 0).Unit == U::BOARD_UNIT_TYPE_2);
    EXPECT_EQ(Land(0, 0).GetState(), S::IDLE);  // the entry stays open
    EXPECT_EQ(Land(toCorner ? 4 : 4, toCorner ? 4 : 0).GetState(), S::DISABLE);
    EXPECT_EQ(Cell(toCorner ? 4 : 4, toCorner ? 4 : 0).MoveType, M::APPEAR);
    EXPECT_TRUE(services.Has("sound Effect/Action_Hole 0.3"));
}

// With just two holes of this colour, closing the exit would leave the entry without a partner, so
// both close. The third hole has another colour and does not count as one.
TEST_F(ResolveTest, LastTwoOpenHolesCloseTogether) {
    Lay("0 0 0 302|2 0 0 102|0 4 4 302|0 2 2 301");
    Resolve();
    EXPECT_EQ(Cell(4, 4).Unit, U::BOARD_UNIT_TYPE_2);
    EXPECT_EQ(Land(0, 0).GetState(), S::DISABLE);
    EXPECT_EQ(Land(4, 4).GetState(), S::DISABLE);
    EXPECT_EQ(Land(2, 2).GetState(), S::IDLE);  // another colour
    EXPECT_TRUE(services.Has("sound Effect/Break_Fire 0.2"));
}

// Unlike an ordinary hole, this one leaves the 4 where it was and puts a second 4 into one of the
// exits. The entry closes even though three holes were open.
TEST_F(ResolveTest, SparkHoleCopiesTheUnitAndBothClose) {
    Lay("0 0 0 309|2 0 0 103|0 4 4 309|0 4 0 309");
    Resolve();
    EXPECT_EQ(Cell(0, 0).Unit, U::BOARD_UNIT_TYPE_4);
    const int copies = (Cell(4, 4).Unit == U::BOARD_UNIT_TYPE_4) + (Cell(4, 0).Unit == U::BOARD_UNIT_TYPE_4);
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(Land(0, 0).GetState(), S::DISABLE);
    EXPECT_TRUE(services.Has("goal ROOM_STAGE_HURDLE_MAKE_UNIT 103 0"));
}

TEST_F(ResolveTest, LoneOpenHoleClosesAndKeepsItsUnit) {
    Lay("0 1 1 303|2 1 1 102");
    Resolve();
    EXPECT_EQ(Cell(1, 1).Unit, U::BOARD_UNIT_TYPE_2);
    EXPECT_EQ(Land(1, 1).GetState(), S::DISABLE);
}

// Burning the 2 puts the stove out without touching its count of 2. The following resolutions
// count 2, 1, 0, and at 0 it is lit again.
TEST_F(ResolveTest, StoveBurnsNumbersGoesOutAndLightsAgain) {
    Lay("0 2 2 311|4 2 2 2|2 2 2 102");
    Resolve();
    EXPECT_EQ(Cell(2, 2).Unit, U::BOARD_UNIT_TYPE_NONE);
    EXPECT_EQ(Land(2, 2).GetState(), S::DISABLE);
    EXPECT_EQ(Land(2, 2).GetParam(), 2);
    // The changes sit in the map at first. They are applied to the elements and the map is
    // renewed, so the next step starts from the emptied cell.
    board.ApplyElementMap(board.ElementMap);
    board.RenewElementMap(true);
    Resolve();
    EXPECT_EQ(Land(2, 2).GetState(), S::DISABLE);
    EXPECT_EQ(Land(2, 2).GetParam(), 1);
    Resolve();
    EXPECT_EQ(Land(2, 2).GetState(), S::IDLE);
    EXPECT_TRUE(Cell(2, 2).AvoidNewBlock);
    EXPECT_TRUE(services.Has("sound Effect/Appear_Fire 0.8"));
}

TEST_F(ResolveTest, StoveDefusesABombForGood) {
    Lay("0 2 2 311|4 2 2 3|2 2 2 512");
    Resolve();
    EXPECT_EQ(Cell(2, 2).Unit, U::BOARD_UNIT_TYPE_BOMB_BLUE);
    EXPECT_EQ(Cell(2, 2).UnitParam, 0);
    EXPECT_EQ(Land(2, 2).GetState(), S::DISABLE);
    // Five rounds are more than the stove's count of 3, so the bomb also has to keep still after
    // the stove had time to light again.
    for (int i = 0; i < 5; ++i) Resolve();
    EXPECT_EQ(Cell(2, 2).Unit, U::BOARD_UNIT_TYPE_BOMB_BLUE);  // never goes off
}

// The web's parameter switches between 0 and 1, and the number is halved on the way back to 0: the
// 8 survives the first round, becomes 4 in the second, and is left alone in the third.
TEST_F(ResolveTest, PoisonWebHalvesEverySecondResolution) {
    Lay("1 1 1 202|5 1 1 0|2 1 1 104");
    Cell(1, 1).ObstacleParam = 0;
    Resolve();
    EXPECT_EQ(Cell(1, 1).Unit, U::BOARD_UNIT_TYPE_8);
    EXPECT_EQ(Cell(1, 1).ObstacleParam, 1);
    Resolve();
    EXPECT_EQ(Cell(1, 1).Unit, U::BOARD_UNIT_TYPE_4);
    EXPECT_EQ(Cell(1, 1).ObstacleParam, 0);
    EXPECT_EQ(board.GetElement(endBoardType::BOARD_TYPE_OBSTACLE, 1, 1)->GetParam(), 0);
    Resolve();
    EXPECT_EQ(Cell(1, 1).Unit, U::BOARD_UNIT_TYPE_4);
}

// Both neighbours along the arrow's axis must be free, or nothing happens. A 2 with free sides
// leaves a 1 on each side and an empty centre. The returned flag tells the caller that new units
// appeared and the turn has to go on.
TEST_F(ResolveTest, SplitArrowHalvesIntoTwoFreeNeighbours) {
    Lay("1 2 2 351|2 2 2 102|2 3 2 102");
    EXPECT_FALSE(Has(Resolve(), R::BACK_TO_PROGRESS_TURN_STATE));
    EXPECT_EQ(Row(2), ". . 2 2 .");
    Lay("1 2 2 351|2 2 2 102");
    EXPECT_TRUE(Has(Resolve(), R::BACK_TO_PROGRESS_TURN_STATE));
    EXPECT_EQ(Row(2), ". 1 . 1 .");
    EXPECT_EQ(Cell(1, 2).MoveType, M::APPEAR);
    Lay("1 2 2 352|2 2 2 103|0 2 1 0");  // a half never lands where there is no cell
    EXPECT_FALSE(Has(Resolve(), R::BACK_TO_PROGRESS_TURN_STATE));
    EXPECT_EQ(Column(2), ". . 4 . .");
    Lay("1 2 2 351|2 2 2 101");  // a 1 does not split
    Resolve();
    EXPECT_EQ(Row(2), ". . 1 . .");
}

TEST_F(ResolveTest, MultiSplitArrowMovesALoneOneWhole) {
    // Three free neighbours: the rest of the square holds units or has no cell.
    Lay("1 2 2 353|2 2 2 101|2 1 1 400|2 2 1 400|2 3 1 400|2 1 2 400|0 3 2 0|2 1 3 400");
    Resolve();
    EXPECT_EQ(Cell(2, 2).Unit, U::BOARD_UNIT_TYPE_NONE);
    // The design leaves just these two neighbours open. A sum of exactly one shows that the 1
    // moved as a whole and was not copied into both.
    const int ones = (Cell(2, 3).Unit == U::BOARD_UNIT_TYPE_1) + (Cell(3, 3).Unit == U::BOARD_UNIT_TYPE_1);
    EXPECT_EQ(ones, 1);
    Lay("1 2 2 353|2 2 2 103");
    Resolve();
    int twos = 0;
    for (int x = 1; x <= 3; ++x) {
        // The exit cells are random, so the whole square is counted instead of fixed positions:
        // one 4 must give exactly two 2s.
        for (int y = 1; y <= 3; ++y) twos += Cell(x, y).Unit == U::BOARD_UNIT_TYPE_2;
    }
    EXPECT_EQ(twos, 2);
}

TEST_F(ResolveTest, MudCoversANumberForFiveLaterResolutions) {
    Lay("1 0 0 501|2 0 0 103");
    const R first = Resolve();
    EXPECT_TRUE(Has(first, R::ELEMENT_FLAG_CHANGED));
    EXPECT_EQ(Cell(0, 0).UnitParam, 5);
    EXPECT_EQ(Cell(0, 0).UnitFlagParam, board.ProcessInformation.ProcIndex);
    Lay("2 0 0 103");  // moved off the mud
    Cell(0, 0).UnitFlag = endBoardElementFlag::COVER_WITH_MUD;
    Cell(0, 0).UnitParam = 5;
    // Marks the mud as put on in an earlier step, so the very next resolution counts: 5 falls to 1
    // in four rounds, and the fifth washes it off.
    Cell(0, 0).UnitFlagParam = 0;
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Has(Resolve(), R::ELEMENT_PARAM_CHANGED));
    EXPECT_EQ(Cell(0, 0).UnitFlag, endBoardElementFlag::COVER_WITH_MUD);
    EXPECT_TRUE(Has(Resolve(), R::ELEMENT_FLAG_CHANGED));
    EXPECT_EQ(Cell(0, 0).UnitFlag, endBoardElementFlag::NONE);
    EXPECT_TRUE(services.Has("effect UNIT_MUD_WASH 0,0"));
}

TEST_F(ResolveTest, CountdownUnitsTurnOrVanish) {
    // The counts cover the three cases. A count of 1 reaches 0 in this resolution and takes
    // effect, a count of 3 just drops to 2, and a count that starts at 0 means no countdown, so
    // that ghost stays.
    Lay("2 0 0 301|4 0 0 1|2 1 0 302|4 1 0 1|2 2 0 521|4 2 0 1|2 3 0 522|4 3 0 0|2 4 0 301|4 4 0 3");
    random.answers = {5};
    EXPECT_TRUE(Has(Resolve(), R::ELEMENT_PARAM_CHANGED));
    EXPECT_EQ(Cell(0, 0).Unit, U::BOARD_UNIT_TYPE_BLACK);
    EXPECT_EQ(Cell(1, 0).Unit, U::BOARD_UNIT_TYPE_RED_STAR_4);
    EXPECT_EQ(Cell(2, 0).Unit, U::BOARD_UNIT_TYPE_NONE);
    EXPECT_EQ(Cell(3, 0).Unit, U::BOARD_UNIT_TYPE_GHOST_ICE);  // countdown 0 stays for good
    EXPECT_EQ(Cell(4, 0).Unit, U::BOARD_UNIT_TYPE_QUESTION_UNIT);
    EXPECT_EQ(Cell(4, 0).UnitParam, 2);
    EXPECT_TRUE(services.Has("goal ROOM_STAGE_HURDLE_MAKE_UNIT 311 0"));
    EXPECT_TRUE(services.Has("achievement REMOVE_DISTURB 2/521"));
}

TEST_F(ResolveTest, DarkCloudMovesThenSplits) {
    // (0, 0) and (1, 0) are each other's only coverless neighbours with land.
    Lay("3 0 0 102|4 0 0 2|0 1 1 0|0 0 1 0|3 2 0 101|3 2 1 101");
    EXPECT_TRUE(Has(Resolve(), R::ELEMENT_PARAM_CHANGED));
    EXPECT_EQ(Cell(0, 0).Cover, C::BOARD_COVER_TYPE_NONE);
    EXPECT_EQ(Cell(1, 0).Cover, C::BOARD_COVER_TYPE_BLACK_CLOUD);
    // Moving takes the count from 2 to 1, and the new cell carries it on. The reference is used
    // again after the next resolution, where the count reaches 0, the cloud splits and both parts
    // start from 2.
    BoardElement& moved = *board.GetElement(endBoardType::BOARD_TYPE_COVER, 1, 0);
    EXPECT_EQ(moved.GetParam(), 1);
    board.ApplyElementMap(board.ElementMap);
    board.RenewElementMap(true);
    Resolve();  // at 0 it splits: both clouds stay with their base parameter
    EXPECT_EQ(Cell(1, 0).Cover, C::BOARD_COVER_TYPE_BLACK_CLOUD);
    EXPECT_EQ(Cell(0, 0).Cover, C::BOARD_COVER_TYPE_BLACK_CLOUD);
    EXPECT_EQ(moved.GetParam(), 2);
    EXPECT_EQ(board.GetElement(endBoardType::BOARD_TYPE_COVER, 0, 0)->GetParam(), 2);
}

TEST_F(ResolveTest, ColouredBombsGrowObstaclesAroundThem) {
    // The cell at 1,1 already has an obstacle under a cover and ends with high fog and no cover,
    // while the bare cell at 2,1 gets low fog. The stone at 3,3 and the missing cell at 1,3 show
    // where nothing grows.
    Lay("2 2 2 511|4 2 2 1|1 1 1 101|3 1 1 101|2 3 3 400|0 1 3 0");
    const R result = Resolve();
    EXPECT_TRUE(Has(result, R::ELEMENT_PARAM_CHANGED));
    EXPECT_EQ(Cell(2, 2).Unit, U::BOARD_UNIT_TYPE_NONE);
    EXPECT_EQ(Cell(1, 1).Obstacle, O::BOARD_OBSTACLE_TYPE_FOG_HIGH);
    EXPECT_EQ(Cell(1, 1).Cover, C::BOARD_COVER_TYPE_NONE);
    EXPECT_EQ(Cell(2, 1).Obstacle, O::BOARD_OBSTACLE_TYPE_FOG_LOW);
    EXPECT_TRUE(Cell(2, 1).AvoidNewBlock);
    EXPECT_EQ(Cell(3, 3).Obstacle, O::BOARD_OBSTACLE_TYPE_NONE);  // plain stone
    EXPECT_EQ(Cell(1, 3).Obstacle, O::BOARD_OBSTACLE_TYPE_NONE);  // no cell
    EXPECT_EQ(Cell(0, 0).Obstacle, O::BOARD_OBSTACLE_TYPE_NONE);  // outside the square
    EXPECT_TRUE(services.Has("reopen ROOM_STAGE_HURDLE_REMOVE_ALL_FOG"));
    EXPECT_TRUE(services.Has("shake 10 0.5"));

    // This bomb swaps ice for a white cloud at 0,1. The cell at 1,0 has the same ice but already
    // carries a cover, and that cover keeps its ice in place.
    Lay("2 0 0 514|4 0 0 1|3 1 0 101|1 1 0 151|1 0 1 151");
    Resolve();
    EXPECT_EQ(Cell(0, 1).Cover, C::BOARD_COVER_TYPE_WHITE_CLOUD);
    EXPECT_EQ(Cell(0, 1).Obstacle, O::BOARD_OBSTACLE_TYPE_NONE);     // the grey bomb's row clears it
    EXPECT_EQ(Cell(1, 0).Obstacle, O::BOARD_OBSTACLE_TYPE_ICE_LOW);  // a covered cell is left alone

    Lay("2 4 4 513|4 4 4 3");
    Resolve();
    EXPECT_EQ(Cell(4, 4).UnitParam, 2);
    EXPECT_EQ(Cell(4, 4).Unit, U::BOARD_UNIT_TYPE_BOMB_RED);
}

TEST_F(ResolveTest, EachColouredBombGrowsItsOwnObstacle) {
    struct Case {
        int bomb;
        O obstacle;
        const char* reopened;
    };
    const Case cases[] = {
        {511, O::BOARD_OBSTACLE_TYPE_FOG_LOW, "reopen ROOM_STAGE_HURDLE_REMOVE_ALL_FOG"},
        {512, O::BOARD_OBSTACLE_TYPE_ICE_LOW, "reopen ROOM_STAGE_HURDLE_REMOVE_ALL_ICE"},
        {513, O::BOARD_OBSTACLE_TYPE_WEB, "reopen ROOM_STAGE_HURDLE_REMOVE_ALL_WEB_NORMAL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bomb);
        // The explosion sound is the same for all three bombs, so a call left over from the
        // previous case would satisfy the check below.
        services.calls.clear();
        Lay("2 2 2 " + std::to_string(c.bomb) + "|4 2 2 1|3 3 3 101|1 1 1 152");
        Resolve();
        EXPECT_EQ(Cell(2, 2).Unit, U::BOARD_UNIT_TYPE_NONE);
        EXPECT_EQ(Cell(2, 2).Obstacle, c.obstacle);
        EXPECT_EQ(Cell(3, 3).Obstacle, c.obstacle);
        EXPECT_EQ(Cell(3, 3).Cover, C::BOARD_COVER_TYPE_NONE);
        EXPECT_EQ(Cell(1, 1).Obstacle, O::BOARD_OBSTACLE_TYPE_ICE_HIGH);  // an obstacle already there stays
        EXPECT_EQ(Cell(3, 3).MoveType, M::APPEAR);
        EXPECT_TRUE(services.Has(c.reopened));
        EXPECT_TRUE(services.Has("sound Effect/WaterBomb 0.7"));
    }
}

// The count of 2 needs two resolutions: the first leaves 1, and the second removes the unit along
// with its neighbour. Even the empty cell at 1,1 is then closed to new blocks.
TEST_F(ResolveTest, ExplosionCountsDownLikeABlackBomb) {
    Lay("2 0 0 601|4 0 0 2|2 1 0 102");
    Resolve();
    EXPECT_EQ(Cell(0, 0).Unit, U::BOARD_UNIT_TYPE_EXPLOSION);
    EXPECT_EQ(Cell(0, 0).UnitParam, 1);
    Resolve();
    EXPECT_EQ(Cell(0, 0).Unit, U::BOARD_UNIT_TYPE_NONE);
    EXPECT_EQ(Cell(1, 0).Unit, U::BOARD_UNIT_TYPE_NONE);
    EXPECT_TRUE(Cell(1, 1).AvoidNewBlock);
}

TEST_F(ResolveTest, BlackBombClearsTheSquareButSparesTheHardy) {
    // The neighbours hold one kind of content each, so every rule shows in a single blast. The
    // number 201 appears twice with different meanings: in the unit layer it is a star, in the
    // obstacle layer a web.
    Lay("2 1 1 515|4 1 1 1|2 0 0 400|2 1 0 213|2 2 0 104|1 2 0 152|2 0 1 453|2 2 2 521|2 0 2 201|1 1 2 201");
    Resolve();
    EXPECT_EQ(Cell(1, 1).Unit, U::BOARD_UNIT_TYPE_NONE);
    EXPECT_EQ(Cell(0, 0).Unit, U::BOARD_UNIT_TYPE_NONE);        // plain stone removed
    EXPECT_EQ(Cell(1, 0).Unit, U::BOARD_UNIT_TYPE_RED_STAR_8);  // red star survives
    EXPECT_EQ(Cell(2, 0).Unit, U::BOARD_UNIT_TYPE_NONE);
    EXPECT_EQ(Cell(2, 0).Obstacle, O::BOARD_OBSTACLE_TYPE_NONE);
    EXPECT_EQ(Cell(0, 1).Unit, U::BOARD_UNIT_TYPE_NONE);
    EXPECT_EQ(Cell(2, 2).Unit, U::BOARD_UNIT_TYPE_GHOST_FOG);     // ghost survives
    EXPECT_EQ(Cell(0, 2).Unit, U::BOARD_UNIT_TYPE_NONE);          // star removed
    EXPECT_EQ(Cell(1, 2).Obstacle, O::BOARD_OBSTACLE_TYPE_NONE);  // web removed
    EXPECT_TRUE(Cell(0, 0).AvoidNewBlock);
    EXPECT_TRUE(services.Has("shake 10 0.8"));
    EXPECT_TRUE(services.Has("sound Effect/Action_Bomb 1"));
}

TEST_F(ResolveTest, BoardWithoutElementsResolvesNothing) {
    engine::LogCapture log;
    // Built outside the fixture and never laid, so it has no elements. The call has to log that
    // and return NONE before it looks at a cell.
    GameBoard bare(nullptr, 5, 5);
    ElementMapGrid map{};
    EXPECT_EQ(bare.CalculateObstacleUnit(map), R::NONE);
    EXPECT_TRUE(log.Contains("the board has no elements"));
}

}  // namespace
}  // namespace game::test
