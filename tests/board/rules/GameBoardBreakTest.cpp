/*
 * Lays small boards from design strings, makes merges beside or on top of breakable things and
 * checks which layer gives way, what is left and what is reported. A design entry reads "layer x y
 * code", with layers 0 land, 1 obstacle, 2 unit, 3 cover and 4 parameter, and the merge is set off
 * by a real swipe. A simulated step must make the same changes on a copied map without any report.
 * The last tests rearrange a board and compare the answer with a trial of each swipe.
 */
#include "tests/board/BoardFixture.h"

namespace game::test {
namespace {

using U = endBoardUnitType;
using O = endBoardObstacleType;
using L = endBoardLandType;
using C = endBoardCoverType;
using D = endDirectionType;

class BreakTest : public BoardFixture {
  protected:
    // A merge of two 2s into (2, 2) from (3, 2), swiped LEFT, with `design` laid around it;
    // something standing at (1, 2) holds the target (a plain stone unless the design puts a unit there).
    void MergeAtCentre(const std::string& design, bool addStone = true) {
        // The blocker at (1, 2) is essential: without it the 2 at (2, 2) would slide left instead
        // of waiting for the one from (3, 2).
        Lay(Join({"2 2 2 102|2 3 2 102", addStone ? "2 1 2 400" : "", design}));
        Swipe(D::LEFT);
        // A failed ASSERT returns from this helper only, so the calling test goes on with its own
        // checks.
        ASSERT_EQ(Cell(2, 2).Unit, U::BOARD_UNIT_TYPE_4);
    }
};

TEST_F(BreakTest, MergeBreaksTheFirstLayerThatApplies) {
    struct Case {
        const char* design;
        C cover;
        O obstacle;
        L land;
        const char* achievement;
    };
    // Layers are tried in the order cover, obstacle, land, and one merge takes one step. In the
    // first case the cover 101 goes while fog and land stay; in the second the high fog drops to
    // low. High ice (152) does not break, so the merge passes it by and breaks the land 201
    // beneath.
    const Case cases[] = {
        {"3 2 2 101|1 2 2 102|0 2 2 201", C::BOARD_COVER_TYPE_NONE, O::BOARD_OBSTACLE_TYPE_FOG_HIGH,
         L::BOARD_LAND_TYPE_MULTIPLE, "achievement REMOVE_DISTURB 3/101"},
        {"1 2 2 102", C::BOARD_COVER_TYPE_NONE, O::BOARD_OBSTACLE_TYPE_FOG_LOW, L::BOARD_LAND_TYPE_NORMAL,
         "achievement REMOVE_DISTURB 1/102"},
        {"1 2 2 152|0 2 2 201", C::BOARD_COVER_TYPE_NONE, O::BOARD_OBSTACLE_TYPE_ICE_HIGH,
         L::BOARD_LAND_TYPE_NORMAL, "achievement REMOVE_DISTURB 0/201"},
        {"1 2 2 151", C::BOARD_COVER_TYPE_NONE, O::BOARD_OBSTACLE_TYPE_NONE, L::BOARD_LAND_TYPE_NORMAL,
         "achievement REMOVE_DISTURB 1/151"},
        {"1 2 2 202", C::BOARD_COVER_TYPE_NONE, O::BOARD_OBSTACLE_TYPE_NONE, L::BOARD_LAND_TYPE_NORMAL,
         "achievement REMOVE_DISTURB 1/202"},
        {"1 2 2 501", C::BOARD_COVER_TYPE_NONE, O::BOARD_OBSTACLE_TYPE_NONE, L::BOARD_LAND_TYPE_NORMAL,
         "achievement REMOVE_DISTURB 1/501"},
        {"0 2 2 211", C::BOARD_COVER_TYPE_NONE, O::BOARD_OBSTACLE_TYPE_NONE, L::BOARD_LAND_TYPE_NORMAL,
         "achievement REMOVE_DISTURB 0/211"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.design);
        // Without clearing, a report from an earlier case could satisfy the achievement check of a
        // later one.
        services.calls.clear();
        MergeAtCentre(c.design);
        EXPECT_EQ(Cell(2, 2).Cover, c.cover);
        EXPECT_EQ(Cell(2, 2).Obstacle, c.obstacle);
        EXPECT_EQ(Cell(2, 2).Land, c.land);
        EXPECT_TRUE(services.Has(c.achievement));
    }
}

TEST_F(BreakTest, CookiesAroundAMergeLoseALayerEach) {
    // Cookies left, below and right of the merge; the right one is the mover's old cell's
    // neighbour too but each merge breaks a neighbour once.
    MergeAtCentre("3 2 2 101|2 1 2 453|2 2 3 452|2 2 1 451", false);
    EXPECT_EQ(Cell(2, 2).Cover, C::BOARD_COVER_TYPE_NONE);  // the cloud went, the cookies still broke
    EXPECT_EQ(Cell(1, 2).Unit, U::BOARD_UNIT_TYPE_COOKIE_2);
    EXPECT_EQ(Cell(2, 3).Unit, U::BOARD_UNIT_TYPE_COOKIE_1);
    EXPECT_EQ(Cell(2, 1).Unit, U::BOARD_UNIT_TYPE_NONE);
    // The cell of the used-up cookie is empty but closed to moving units and new blocks, so
    // nothing fills it at once.
    EXPECT_TRUE(Cell(2, 1).AvoidMove && Cell(2, 1).AvoidNewBlock);
    // The count is of layers, one from each of the three cookies, not of cookies destroyed.
    EXPECT_EQ(board.ProcessInformation.CookieBreakCount, 3);
    EXPECT_TRUE(services.Has("goal ROOM_STAGE_HURDLE_BREAK_COOKIES 3 0"));
    EXPECT_TRUE(services.Has("achievement REMOVE_DISTURB 2/453"));
}

TEST_F(BreakTest, EveryMergeNextToACookieTakesALayer) {
    Lay(UnitRow(0, "2 2 #453 . ."));
    Swipe(D::RIGHT);  // the cookie holds the 2 before it, the merge lands next to it
    EXPECT_EQ(Cell(2, 0).Unit, U::BOARD_UNIT_TYPE_COOKIE_2);
    // A fresh three-layer cookie now loses two layers in one swipe, one per merge, and ends as
    // COOKIE_1.
    Lay("2 1 0 102|2 1 1 102|2 3 0 102|2 3 1 102|2 2 0 453");
    Swipe(D::UP);  // merges at (1, 0) and (3, 0), both next to the cookie
    EXPECT_EQ(Cell(2, 0).Unit, U::BOARD_UNIT_TYPE_COOKIE_1);
    // The counter runs on across Lay and both swipes: 1 + 2 = 3.
    EXPECT_EQ(board.ProcessInformation.CookieBreakCount, 3);
}

TEST_F(BreakTest, LastCookieLayerRevealsItsHiddenUnit) {
    // The hidden unit's code travels in the flag parameter and surfaces in the parameter.
    MergeAtCentre("2 1 2 451|4 1 2 103|5 1 2 103", false);
    EXPECT_EQ(Cell(1, 2).Unit, U::BOARD_UNIT_TYPE_4);
    EXPECT_EQ(Cell(1, 2).MoveType, endBoardElementMoveType::APPEAR);
    // The revealed 4 sits right beside the newly merged 4; the flag keeps it from moving in the
    // step that uncovered it.
    EXPECT_TRUE(Cell(1, 2).AvoidMove);
    EXPECT_TRUE(services.Has("sound Effect/Break_Cookie 1 after 0.2"));
    EXPECT_TRUE(services.Has("effect OBSTACLE_COOKIE_BREAK 1,2 after 0.2"));
    EXPECT_TRUE(services.Has("reopen-unit 103"));
}

TEST_F(BreakTest, CookieOnAPoisonWebStartsItsCountOneLater) {
    // The cookie 452 stands on the obstacle 202. Breaking its layer puts the web's count at -1
    // instead of 0, so one extra step is needed to reach any given value.
    MergeAtCentre("2 1 2 452|1 1 2 202|5 1 2 0", false);
    EXPECT_EQ(Cell(1, 2).ObstacleParam, -1);
}

TEST_F(BreakTest, SimulatedBreakChangesTheMapButReportsNothing) {
    Lay("2 2 2 102|2 3 2 102|2 1 2 453|3 2 2 101");  // the cookie holds the target
    ElementMapGrid copy = board.ElementMap;
    // The final true marks a simulation: the copy loses the cookie layer and the cover, while
    // services and counters stay untouched.
    board.CalculateMovableElementList(D::LEFT, copy, moves, true);
    EXPECT_EQ(copy[1][2].Unit, U::BOARD_UNIT_TYPE_COOKIE_2);
    EXPECT_EQ(copy[2][2].Cover, C::BOARD_COVER_TYPE_NONE);
    EXPECT_TRUE(services.calls.empty());
    EXPECT_EQ(board.ProcessInformation.CookieBreakCount, 0);
}

TEST(BreakPredicateTest, OffsetTablesListNeighboursAndLines) {
    EXPECT_EQ(GameBoard::Position4Ways[0], (Point{-1, 0}));
    EXPECT_EQ(GameBoard::Position4Ways[3], (Point{0, 1}));
    // Lines are stored as five rows, five columns and two diagonals: entry 2 is row 2, entry 7 is
    // column 7 - 5 = 2, and entries 10 and 11 are the diagonals.
    EXPECT_EQ(GameBoard::PositionLineWays[2][4], (Point{4, 2}));
    EXPECT_EQ(GameBoard::PositionLineWays[7][1], (Point{2, 1}));
    EXPECT_EQ(GameBoard::PositionLineWays[10][3], (Point{3, 3}));
    EXPECT_EQ(GameBoard::PositionLineWays[11][0], (Point{4, 0}));
    EXPECT_EQ(GameBoard::PositionLineWays[11][4], (Point{0, 4}));
    endBoardLandType land{};
    EXPECT_FALSE(GameBoard::IsBreakableBoardLandWhenCombine(L::BOARD_LAND_TYPE_STOVE, land));
    EXPECT_EQ(land, L::BOARD_LAND_TYPE_NORMAL);
    U unit{};
    // The second argument is the code of the hidden unit; -5 names none, so the cookie breaks to
    // an empty cell.
    EXPECT_TRUE(GameBoard::IsBreakableBoard4WayUnitWhenCombine(U::BOARD_UNIT_TYPE_COOKIE_1, -5, unit));
    EXPECT_EQ(unit, U::BOARD_UNIT_TYPE_NONE);
}

class RemixTest : public BoardFixture {};

TEST_F(RemixTest, BoardOfStonesAndCookiesNeverFindsAMerge) {
    Lay("2 0 0 404|2 1 0 451|2 2 0 400|2 3 3 431");
    // With nothing but stones and cookies there is no unit to rearrange, so the call must answer
    // false and leave the whole map equal to this copy.
    const ElementMapGrid before = board.ElementMap;
    EXPECT_FALSE(board.CalculateRemixBoard(board.ElementMap, false));
    EXPECT_EQ(board.ElementMap, before);
}

TEST_F(RemixTest, RemixKeepsFixedCellsAndFindsAMerge) {
    // Only the two 2s are free to change places: the stone, the 4 under the web and the 8 in its
    // hole must stay. Finding exactly two 2s afterwards shows that none was lost or doubled.
    Lay(Join({"2 0 0 102|2 4 4 102|2 2 2 404|2 1 1 103|1 1 1 201|0 3 3 301|2 3 3 104"}));
    const bool merges = board.CalculateRemixBoard(board.ElementMap, true);
    EXPECT_EQ(Cell(2, 2).Unit, U::BOARD_UNIT_TYPE_STONE_8);
    EXPECT_EQ(Cell(1, 1).Unit, U::BOARD_UNIT_TYPE_4);  // held by the web
    EXPECT_EQ(Cell(3, 3).Unit, U::BOARD_UNIT_TYPE_8);  // in a hole
    int twos = 0;
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 5; ++y) twos += Cell(x, y).Unit == U::BOARD_UNIT_TYPE_2;
    }
    EXPECT_EQ(twos, 2);
    // The answer tells whether some swipe of the applied arrangement merges.
    bool found = false;
    for (D d : {D::UP, D::DOWN, D::LEFT, D::RIGHT}) {
        // A step changes the map it is given, so each direction needs a fresh copy to start from
        // the same arrangement.
        ElementMapGrid copy = board.ElementMap;
        board.CalculateMovableElementList(d, copy, moves, true);
        for (const auto& m : moves) found |= m.Type == endBoardElementMoveType::COMBINE;
    }
    EXPECT_EQ(found, merges);
    // The elements show the applied arrangement.
    ElementMapGrid shown{};
    // This map is rebuilt from the board's elements, so the comparison catches a remix that
    // changed ElementMap but not the elements.
    board.MakeElementMap(shown, true);
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 5; ++y) EXPECT_EQ(shown[x][y].Unit, Cell(x, y).Unit);
    }
}

}  // namespace
}  // namespace game::test
