/*
 * Plays single steps on a five by five board and checks which units move, what meeting units turn
 * into and which effects follow. A swipe moves each unit by at most one cell; ice, arrows and
 * ghosts then ask for further steps, which run with the direction NONE until nothing is due.
 * Results are read from the board's map, from the move list of the last step and from the calls
 * recorded by the services. Rows and columns are written as text, with "." for an empty cell, "s"
 * and "r" before stars and red stars, and "#" before a plain unit code.
 */
#include "engine/log/Log.h"
#include "tests/board/BoardFixture.h"

namespace game::test {
namespace {

using U = endBoardUnitType;
using O = endBoardObstacleType;
using M = endBoardElementMoveType;
using D = endDirectionType;

class MoveTest : public BoardFixture {
  protected:
    // Runs post-move steps as the turn machine does, up to its game-over limit; returns the steps.
    int RunPostMoves() {
        // Each round has two halves: the post-move call marks the units that are due and returns
        // their number, then a step without a swipe direction carries them out. The limit matters
        // because a unit pushed against a wall stays due forever.
        int steps = 0;
        while (steps < DEFINE_BOARD::UNIT_GAME_OVER_LOOP_DEPTH &&
               board.CalculatePostMovableElementList(board.ElementMap) > 0) {
            board.CalculateMovableElementList(D::NONE, board.ElementMap, moves, false);
            ++steps;
        }
        return steps;
    }
};

// Every row of the combine table, through a real step: the mover at (1, 0) swiped LEFT into
// the target at (0, 0), which the wall holds.
TEST_F(MoveTest, CombineTableDecidesWhatMeetingUnitsBecome) {
    struct Case {
        const char* mover;
        int moverParam;
        const char* target;
        int targetParam;
        M type;
        const char* result;  // unit left at the target cell
        int resultParam;
    };
    // The number behind each row is its group in the table. Stars multiply a parameter and red
    // stars divide it, so s4 on 3 gives 12, r4 on 8 gives 2, and r2 on 1 stays at 1. Numbers wear
    // a 431 down by their value: 10 - 8 = 2, and 2 - 2 removes it. A star meeting a larger red
    // star leaves the remainder, so s2 into r4 becomes r2.
    const Case cases[] = {
        {"2", 0, "2", 0, M::COMBINE, "4", 0},                         // 1
        {"32768", 0, "32768", 0, M::COMBINE, "65536", 0},             // 1
        {"65536", 0, "65536", 0, M::NONE, "65536", 0},                // 1: the top number never merges
        {"4", 0, "s2", 0, M::MULTIPLE, "8", 0},                       // 2
        {"s4", 0, "2", 0, M::MULTIPLE, "8", 0},                       // 2
        {"32768", 0, "s128", 0, M::MULTIPLE, "65536", 0},             // 2: capped
        {"65536", 0, "s2", 0, M::NONE, "s2", 0},                      // 2: 65536 is not multiplied
        {"4", 0, "r2", 0, M::DIVIDE, "2", 0},                         // 3
        {"r2", 0, "1", 0, M::DIVIDE, ".", 0},                         // 3: 1 halved is gone
        {"65536", 0, "r2", 0, M::DIVIDE, "32768", 0},                 // 3
        {"s8", 0, "r2", 0, M::DIVIDE, "s4", 0},                       // 4
        {"s2", 0, "r2", 0, M::DIVIDE, ".", 0},                        // 4
        {"s2", 0, "r4", 0, M::DIVIDE, "r2", 0},                       // 4: a smaller star turns red
        {"#311", 0, "r2", 0, M::DIVIDE, ".", 0},                      // 5
        {"r8", 0, "#312", 0, M::DIVIDE, ".", 0},                      // 5
        {"s64", 0, "s64", 0, M::COMBINE_MULTIPLE, "s128", 0},         // 6: capped
        {"s2", 0, "s4", 0, M::COMBINE_MULTIPLE, "s8", 0},             // 6: unequal stars merge
        {"s128", 0, "s2", 0, M::NONE, "s2", 0},                       // 6: the top star merges with none
        {"s4", 0, "#511", 3, M::COMBINE_MULTIPLE_PARAM, "#511", 12},  // 7
        {"#521", 5, "s2", 0, M::COMBINE_MULTIPLE_PARAM, "#521", 10},  // 7: the parameterised unit ends there
        {"r64", 0, "r64", 0, M::COMBINE_DIVIDE, "r128", 0},           // 8: capped
        {"r4", 0, "#521", 8, M::COMBINE_DIVIDE_PARAM, "#521", 2},     // 9
        {"r2", 0, "#431", 1, M::COMBINE_DIVIDE_PARAM, "#431", 1},     // 9: never below 1
        {"8", 0, "#404", 0, M::COMBINE_STONE, ".", 0},                // 10
        {"4", 0, "#404", 0, M::NONE, "#404", 0},                      // 10: wrong number
        {"8", 0, "#431", 10, M::COMBINE_STONE_DEVIL, "#431", 2},      // 11
        {"2", 0, "#431", 2, M::COMBINE_STONE_DEVIL, ".", 0},          // 11: strength used up
        {"#511", 2, "#511", 4, M::COMBINE_BOMB, ".", 0},              // 12
        {"#511", 2, "#512", 4, M::NONE, "#512", 4},                   // 12: different bombs
        {"#501", 0, "2", 0, M::COMBINE_WATER_BOMB, "2", 0},           // 13: the target stays
        {"s4", 0, "#501", 0, M::COMBINE_WATER_BOMB, "s4", 0},         // 13: the mover stays
        {"#501", 0, "#511", 0, M::NONE, "#511", 0},                   // 14
        {"2", 0, "#453", 0, M::NONE, "#453", 0},                      // 14
        {"2", 0, "4", 0, M::NONE, "4", 0},                            // 14
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mover) + " into " + c.target);
        // The table is asked directly first, so a failure here points at the lookup and a failure
        // further down at the step that applies it.
        EXPECT_EQ(GameBoard::GetCombineType(UnitOf(UnitCodeOf(c.mover)), UnitOf(UnitCodeOf(c.target))),
                  c.type);
        // Layer 2 places the two units and layer 4 their parameters.
        Lay("2 1 0 " + std::to_string(UnitCodeOf(c.mover)) + "|4 1 0 " + std::to_string(c.moverParam) +
            "|2 0 0 " + std::to_string(UnitCodeOf(c.target)) + "|4 0 0 " + std::to_string(c.targetParam));
        const int results = Swipe(D::LEFT);
        if (c.type == M::NONE) {
            EXPECT_EQ(results, 0);
            // When nothing happens, only the target cell is compared. The added blank makes the
            // match exact, so a result "2" cannot be mistaken for the start of "256".
            EXPECT_EQ(Row(0).substr(0, 1 + std::string(c.result).size()), std::string(c.result) + " ");
            continue;
        }
        ASSERT_EQ(results, 1);
        EXPECT_EQ(moves[0].Type, c.type);
        EXPECT_EQ(moves[0].OldPosition, (Point{1, 0}));
        EXPECT_EQ(moves[0].NewPosition, (Point{0, 0}));
        EXPECT_EQ(moves[0].Direction, D::LEFT);
        EXPECT_EQ(UnitText(Cell(0, 0).Unit), c.result);
        EXPECT_EQ(Cell(0, 0).UnitParam, c.resultParam);
        // The mover's old cell is empty after a merge, even where the mover is the unit that
        // survives, as with s4 hitting the water bomb 501.
        EXPECT_EQ(Cell(1, 0).Unit, U::BOARD_UNIT_TYPE_NONE);
    }
}

TEST_F(MoveTest, StepExamplesMoveEveryUnitAtMostOneCell) {
    struct Case {
        const char* row;
        D direction;
        const char* after;
        int results;
    };
    // The wall side is settled first and a merge result does not merge again in the same step. In
    // "2 2 2 2 ." the first pair becomes 4, and the other two each follow by one cell, which makes
    // 3 results. In "4 2 2 . ." the new 4 stops beside the old one and has to wait for another
    // swipe.
    const Case cases[] = {
        {"2 2 2 2 .", D::LEFT, "4 2 2 . .", 3},      {". 2 2 2 2", D::RIGHT, ". . 2 2 4", 3},
        {"4 2 2 . .", D::LEFT, "4 4 . . .", 1},      {"2 4 8 16 .", D::RIGHT, ". 2 4 8 16", 4},
        {"2 4 8 16 32", D::RIGHT, "2 4 8 16 32", 0}, {"2 4 8 16 32", D::LEFT, "2 4 8 16 32", 0},
        {". . . . 2", D::LEFT, ". . . 2 .", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.row) + " -> " + c.after);
        Lay(UnitRow(2, c.row));
        EXPECT_EQ(Swipe(c.direction), c.results);
        EXPECT_EQ(Row(2), c.after);
        // The same line is laid as a column, where LEFT becomes UP and RIGHT becomes DOWN, so both
        // axes must follow the same rules.
        Lay(UnitColumn(2, c.row));
        EXPECT_EQ(Swipe(c.direction == D::LEFT ? D::UP : D::DOWN), c.results);
        EXPECT_EQ(Column(2), c.after);
    }
}

// The unit at x = 4 is held by the wall and gives no entry. The one at x = 3 merges into it first,
// which frees its cell for x = 2, and that in turn frees one for x = 1; the list has to keep this
// order.
TEST_F(MoveTest, MoveListIsInDecisionOrder) {
    Lay(UnitRow(0, ". 2 2 2 2"));
    Swipe(D::RIGHT);
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_EQ(moves[0].OldPosition, (Point{3, 0}));
    EXPECT_EQ(moves[0].Type, M::COMBINE);
    EXPECT_EQ(moves[1].OldPosition, (Point{2, 0}));
    EXPECT_EQ(moves[2].OldPosition, (Point{1, 0}));
}

TEST_F(MoveTest, ACellWithoutLandBlocksAndTheUnitBehindMergesOrStays) {
    // The land at (1, 0) is missing, so the 2 at x = 2 is held as if by a wall and the 2 behind it
    // merges into it.
    Lay(Join({"0 1 0 0", UnitRow(0, ". . 2 2 .")}));
    EXPECT_EQ(Swipe(D::LEFT), 1);
    EXPECT_EQ(Row(0), ". . 4 . .");
    // A held 4 followed by a 2 cannot merge, so both stay and the step has no results.
    Lay(Join({"0 0 1 0", UnitRow(1, ". 4 2 . .")}));
    EXPECT_EQ(Swipe(D::LEFT), 0);
    EXPECT_EQ(Row(1), ". 4 2 . .");
}

TEST_F(MoveTest, WebHoldsUnitsButNotGhosts) {
    // Both units stand on webs, 201 and 202. The 2 stays, while the ghost 521 leaves its web and
    // moves one cell left.
    Lay(Join({UnitRow(0, ". 2 . #521 ."), "1 1 0 201|1 3 0 202"}));
    EXPECT_EQ(Swipe(D::LEFT), 1);
    EXPECT_EQ(Row(0), ". 2 #521 . .");
}

TEST_F(MoveTest, MergeScoresTheTurnAndReportsTheCombine) {
    Lay(UnitRow(0, "8 8 . . ."));
    Swipe(D::LEFT);
    EXPECT_EQ(board.ProcessInformation.TurnScore, 9);  // trunc(1.75^4) for the 16
    EXPECT_TRUE(services.Has("combine 0,0"));
}

TEST_F(MoveTest, DivisionMarksTheCellAndReportsTheRedStar) {
    Lay(UnitRow(0, "2 r2 . . ."));
    Swipe(D::LEFT);
    EXPECT_EQ(Row(0), "1 . . . .");
    // The cell of a division is closed to new blocks, just as an emptied cookie cell is.
    EXPECT_TRUE(Cell(0, 0).AvoidNewBlock);
    EXPECT_TRUE(services.Has("achievement REMOVE_DISTURB 2/211"));
    // The goal gets both codes of the meeting: the red star 211 and the 2 it halved, 102.
    EXPECT_TRUE(services.Has("goal ROOM_STAGE_HURDLE_COMBINE_STAR 211 102"));
    EXPECT_TRUE(services.Has("sound Effect/Action_RedStar 0.7 after 0.1"));
}

TEST_F(MoveTest, MergingAMudUnitWashesTheMudOff) {
    Lay(UnitRow(0, "2 2 . . ."));
    // Only the mover is muddy. The merged unit takes over neither the flag nor the parameter 3
    // that came with it.
    Cell(1, 0).UnitFlag = endBoardElementFlag::COVER_WITH_MUD;
    Cell(1, 0).UnitParam = 3;
    Swipe(D::LEFT);
    EXPECT_EQ(Cell(0, 0).UnitFlag, endBoardElementFlag::NONE);
    EXPECT_EQ(Cell(0, 0).UnitParam, 0);
}

TEST_F(MoveTest, PlainMoveKeepsParamAndFlag) {
    // Unlike a merge, a plain move must carry parameter, flag and flag parameter along unchanged;
    // losing one would reset a bomb or clean a muddy unit on its way.
    Lay(UnitRow(0, ". #511 . . ."));
    Cell(1, 0).UnitParam = 4;
    Cell(1, 0).UnitFlag = endBoardElementFlag::COVER_WITH_MUD;
    Cell(1, 0).UnitFlagParam = 7;
    Swipe(D::LEFT);
    EXPECT_EQ(Cell(0, 0).UnitParam, 4);
    EXPECT_EQ(Cell(0, 0).UnitFlag, endBoardElementFlag::COVER_WITH_MUD);
    EXPECT_EQ(Cell(0, 0).UnitFlagParam, 7);
    EXPECT_EQ(Cell(0, 0).MoveType, M::MOVE);
}

TEST_F(MoveTest, WaterBombBreaksOnlyTheSquareAroundItAtACorner) {
    // The bomb at (1, 0) runs into the 2 at (0, 0) and goes off there. The three by three area
    // around that corner keeps four cells on the board: (0, 0), (1, 0), (0, 1) and (1, 1). The
    // cookie in the area loses a layer and the fog drops from high to low.
    Lay(Join({UnitRow(0, "2 #501 #453 . ."), UnitRow(1, "#453 . . . ."), "1 1 1 102"}));
    Swipe(D::LEFT);
    EXPECT_EQ(Row(0), "2 . #453 . .");  // (2, 0) is next to the area, not in it
    EXPECT_EQ(Cell(0, 1).Unit, U::BOARD_UNIT_TYPE_COOKIE_2);
    EXPECT_EQ(Cell(1, 1).Obstacle, O::BOARD_OBSTACLE_TYPE_FOG_LOW);
    // Four area cells plus the appearance of the cookie's next layer.
    EXPECT_EQ(services.CountStartingWith("effect UNIT_BOMB"), 5);
    EXPECT_TRUE(services.Has("effect UNIT_BOMB 1,1 after 0.2"));
    EXPECT_EQ(random.calls, 1);  // one diagonal cell on the board
}

TEST_F(MoveTest, BrokenCookieKeepsUnitsOutForTheRestOfTheStep) {
    // The merge at (0, 0) breaks the cookie below it at (0, 1). The 4 at (1, 1) is swiped toward
    // that cell and would slip in if the emptied cell were treated as free.
    Lay(Join({UnitRow(0, "2 2 . . ."), UnitRow(1, "#451 4 . . .")}));
    Swipe(D::LEFT);
    EXPECT_EQ(Row(0), "4 . . . .");
    EXPECT_EQ(Row(1), ". 4 . . .");  // the emptied cookie cell stays closed
    EXPECT_TRUE(Cell(0, 1).AvoidMove);
    EXPECT_TRUE(Cell(0, 1).AvoidNewBlock);
}

TEST_F(MoveTest, UnitOnIceSlidesOnUntilBlocked) {
    Lay(Join({UnitRow(0, "2 . . . ."), "1 1 0 151|1 2 0 152"}));
    Swipe(D::RIGHT);
    // The swipe brings the 2 from x = 0 onto the ice at 1. The first extra step takes it to the
    // ice at 2 and the second to 3, where there is no ice and it rests.
    EXPECT_EQ(RunPostMoves(), 2);
    EXPECT_EQ(Row(0), ". . . 2 .");
    Lay(Join({UnitRow(0, ". 2 . . ."), "1 1 0 151"}));  // did not move: stays
    // The 2 stands in the top row, so swiping up cannot move it. Ice only carries on a unit that
    // has just moved.
    Swipe(D::UP);
    EXPECT_EQ(RunPostMoves(), 0);
    EXPECT_EQ(Row(0), ". 2 . . .");
}

TEST_F(MoveTest, ArrowsPushUnitsEveryStepUnlessDisabled) {
    // The swipe brings the 2 onto the arrow at (2, 2), and code 301 pushes it up to (2, 1). There
    // is no arrow on that cell, so a single step is enough.
    Lay(Join({UnitRow(2, ". . . 2 ."), "1 2 2 301"}));
    Swipe(D::LEFT);
    EXPECT_EQ(RunPostMoves(), 1);
    EXPECT_EQ(Cell(2, 1).Unit, U::BOARD_UNIT_TYPE_2);

    Lay(Join({UnitRow(2, ". . . 2 ."), "1 2 2 301"}));
    // The state is set on the element, not in the map, and must be set after Lay has placed the
    // arrow.
    board.GetElement(endBoardType::BOARD_TYPE_OBSTACLE, 2, 2)->SetState(endBoardElementState::DISABLE);
    Swipe(D::LEFT);
    EXPECT_EQ(RunPostMoves(), 0);
    EXPECT_EQ(Cell(2, 2).Unit, U::BOARD_UNIT_TYPE_2);

    // A blocked unit on an arrow is retried every step until the loop limit.
    Lay(Join({UnitRow(0, ". . 2 . ."), "1 2 0 301"}));
    Swipe(D::UP);
    EXPECT_EQ(RunPostMoves(), DEFINE_BOARD::UNIT_GAME_OVER_LOOP_DEPTH);
}

TEST_F(MoveTest, SplitArrowPushesTowardTheOpenSide) {
    // The 4 closes the left side and the right is empty, so the 2 goes right. In the second layout
    // the 8 closes the right, while the equal 2 on the left can be merged into, which counts as
    // open.
    Lay(Join({UnitRow(0, ". 4 2 . ."), "1 2 0 351"}));
    EXPECT_EQ(Swipe(D::UP), 0);  // only the arrow acts
    RunPostMoves();
    EXPECT_EQ(Row(0), ". 4 . 2 .");
    Lay(Join({UnitRow(4, ". 2 2 8 ."), "1 2 4 351"}));
    Swipe(D::DOWN);
    RunPostMoves();
    EXPECT_EQ(Row(4), ". 4 . 8 .");  // the side holding the same unit is open
}

TEST_F(MoveTest, GhostMovesOnLeavingItsObstacleBehind) {
    Lay(UnitRow(2, ". . . . #521"));
    Swipe(D::LEFT);
    RunPostMoves();
    EXPECT_EQ(Row(2), "#521 . . . .");
    // The fog lies on the four cells the ghost reached, including cell 0 where it now stands. The
    // start cell 4 stays clear, since the swipe itself took the ghost away from there.
    for (int x = 0; x < 4; ++x) EXPECT_EQ(Cell(x, 2).Obstacle, O::BOARD_OBSTACLE_TYPE_FOG_LOW) << x;
    EXPECT_EQ(Cell(4, 2).Obstacle, O::BOARD_OBSTACLE_TYPE_NONE);
    EXPECT_TRUE(services.Has("effect OBSTACLE_FOG_APPEAR 3,2"));
    EXPECT_TRUE(services.Has("sound Effect/Action_Ghost 0.5"));
    Lay(Join({UnitRow(0, ". #523 . . ."), "1 1 0 152"}));  // an obstacle already there stays
    Swipe(D::RIGHT);
    // Only the marking half of a round runs here, without the step that follows; the web at (2, 0)
    // is already laid by then.
    board.CalculatePostMovableElementList(board.ElementMap);
    EXPECT_EQ(Cell(2, 0).Obstacle, O::BOARD_OBSTACLE_TYPE_WEB);
    EXPECT_EQ(Cell(1, 0).Obstacle, O::BOARD_OBSTACLE_TYPE_ICE_HIGH);
}

TEST_F(MoveTest, FacingArrowsWaitUntilTheLastSweep) {
    // Each unit waits on the other; at sweep 10 the first in visiting order is decided.
    Lay(Join({UnitRow(0, ". 2 2 . ."), "1 1 0 304|1 2 0 303"}));
    Swipe(D::UP);
    ASSERT_EQ(board.CalculatePostMovableElementList(board.ElementMap), 2);
    EXPECT_EQ(board.CalculateMovableElementList(D::NONE, board.ElementMap, moves, false), 1);
    EXPECT_EQ(moves[0].OldPosition, (Point{1, 0}));
    EXPECT_EQ(Row(0), ". . 4 . .");

    // With different numbers the first decision finds its way blocked, which blocks the other as
    // well. Both are counted as due, yet the step has no results and the units do not change
    // places.
    Lay(Join({UnitRow(0, ". 2 4 . ."), "1 1 0 304|1 2 0 303"}));
    Swipe(D::UP);
    ASSERT_EQ(board.CalculatePostMovableElementList(board.ElementMap), 2);
    EXPECT_EQ(board.CalculateMovableElementList(D::NONE, board.ElementMap, moves, false), 0);
    EXPECT_EQ(Row(0), ". 2 4 . .");
}

TEST_F(MoveTest, SimulatedStepChangesOnlyItsCopy) {
    // The layout mixes a water bomb, cookies, a red star, stones, a cover, fog and special land,
    // so that many branches able to report or roll are reached during the simulation.
    Lay(Join({UnitRow(0, "2 #501 #453 . ."), UnitRow(1, "#451 8 8 r2 4"), UnitRow(2, "8 #404 16 16 ."),
              "3 0 2 101|1 2 1 102|0 4 4 201|2 3 4 103|2 4 4 103|2 2 4 431|4 2 4 10|2 1 4 104"}));
    const ElementMapGrid before = board.ElementMap;
    std::vector<int> elementValues;
    for (int layer = 0; layer < 4; ++layer) {
        for (int x = 0; x < 5; ++x) {
            for (int y = 0; y < 5; ++y) {
                const BoardElement* e = board.GetElement(static_cast<endBoardType>(layer), x, y);
                // Value and parameter are packed into one number, so a change in either one shows
                // up in a single comparison.
                elementValues.push_back(e->GetValueCode() * 1000 + e->GetParam());
            }
        }
    }
    for (D direction : {D::LEFT, D::RIGHT, D::UP, D::DOWN}) {
        ElementMapGrid copy = board.ElementMap;
        EXPECT_GT(board.CalculateMovableElementList(direction, copy, moves, true), 0);
        // The copy has to differ from the start; a step that did nothing would pass the checks
        // below without proving anything.
        EXPECT_NE(copy, before);
    }
    EXPECT_EQ(board.ElementMap, before);
    // The message after the macro is evaluated only on failure, so front() is not called on an
    // empty list.
    EXPECT_TRUE(services.calls.empty()) << services.calls.front();
    EXPECT_EQ(random.calls, 0);
    EXPECT_EQ(board.ProcessInformation.TurnScore, 0);
    EXPECT_EQ(board.ProcessInformation.CookieBreakCount, 0);
    int index = 0;
    for (int layer = 0; layer < 4; ++layer) {
        for (int x = 0; x < 5; ++x) {
            // The index advances with the innermost loop, so the layers, columns and cells must be
            // visited in the same order as when the values were stored.
            for (int y = 0; y < 5; ++y, ++index) {
                const BoardElement* e = board.GetElement(static_cast<endBoardType>(layer), x, y);
                EXPECT_EQ(e->GetValueCode() * 1000 + e->GetParam(), elementValues[index]);
            }
        }
    }
}

TEST_F(MoveTest, MoveOffTheBoardIsIgnoredAndLogged) {
    // The capture has to exist before the move, or the message would be missed.
    engine::LogCapture log;
    Lay(UnitRow(0, "2 . . . ."));
    // The move procedure is called directly with the target (-1, 0), which lies left of the board.
    // It must reject the move before touching either cell, so the 2 stays at (0, 0).
    board.CalculateElementMoveProc(board.ElementMap, {M::MOVE, D::LEFT, {0, 0}, {-1, 0}, false}, false);
    EXPECT_EQ(Cell(0, 0).Unit, U::BOARD_UNIT_TYPE_2);
    EXPECT_TRUE(log.Contains("leaves the board; move ignored"));
}

}  // namespace
}  // namespace game::test
