#include <random>

#include "tests/board/BoardFixture.h"
#include "tests/board/HeadlessGame.h"

namespace game::test {
namespace {

using U = endBoardUnitType;
using D = endDirectionType;

class SeededRandom : public BoardRandom {
  public:
    explicit SeededRandom(unsigned seed) : engine_(seed) {}
    int Random(int minimum, int maximum) override {
        if (maximum <= minimum) return minimum;
        return std::uniform_int_distribution<int>(minimum, maximum)(engine_);
    }

  private:
    std::mt19937 engine_;
};

// A random stage of every layer kind: lands (some missing), obstacles, units, covers and cell
// parameters, drawn from `seed`.
std::string RandomDesign(unsigned seed) {
    const std::vector<int> lands = {101, 101, 101, 0, 102, 201, 211, 251, 301, 302, 309, 311, 403, 404};
    const std::vector<int> obstacles = {0,   0,   0,   101, 102, 151, 152, 201, 202,
                                        301, 302, 303, 304, 305, 351, 352, 353, 501};
    const std::vector<int> units = {0,   0,   101, 102, 103, 104, 117, 201, 203, 207,
                                    211, 213, 301, 302, 311, 400, 402, 431, 451, 452,
                                    453, 501, 511, 512, 513, 514, 515, 521, 522, 523};
    const std::vector<int> covers = {0, 0, 0, 0, 101, 102};
    std::mt19937 pick(seed * 7919u);
    const auto any = [&pick](const std::vector<int>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(pick)];
    };
    std::string design;
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 5; ++y) {
            const std::string at = " " + std::to_string(x) + " " + std::to_string(y) + " ";
            design += "0" + at + std::to_string(any(lands)) + "|1" + at + std::to_string(any(obstacles)) +
                      "|2" + at + std::to_string(any(units)) + "|3" + at + std::to_string(any(covers)) +
                      "|4" + at + std::to_string(std::uniform_int_distribution<int>(-1, 4)(pick)) + "|";
        }
    }
    return design;
}

// No cell without land holds a unit, obstacle or cover.
::testing::AssertionResult LandlessCellsEmpty(const ElementMapGrid& map) {
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) {
            const cldElementMap& cell = map[x][y];
            if (cell.Land != endBoardLandType::BOARD_LAND_TYPE_NONE) continue;
            if (cell.Unit != U::BOARD_UNIT_TYPE_NONE ||
                cell.Obstacle != endBoardObstacleType::BOARD_OBSTACLE_TYPE_NONE ||
                cell.Cover != endBoardCoverType::BOARD_COVER_TYPE_NONE)
                return ::testing::AssertionFailure()
                       << "the cell " << x << "," << y << " has no land but holds something";
        }
    return ::testing::AssertionSuccess();
}

// Random stages of every layer kind, played turn by turn through every rule: no cell without
// land ever holds a unit, obstacle or cover, and nothing reaches outside the board.
TEST(BoardInvariantTest, CellsWithoutLandStayEmptyThroughWholeTurns) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SeededRandom random(seed);
        std::mt19937 pick(seed * 7919u + 1);
        const std::string design = RandomDesign(seed);
        RecordingServices services;
        GameBoard board(nullptr, 5, 5);
        board.SetServices(&services);
        board.SetGoals(&services);
        board.SetRandom(&random);
        board.Initialize();
        board.ApplyLevelDesign(design);
        board.ProcessInformation.RandomKey = static_cast<int>(seed);
        GameBoard::MoveList moves;
        for (int turn = 1; turn <= 25; ++turn) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " turn " << turn);
            board.Turn = turn;
            board.RenewElementMap(true);
            ++board.ProcessInformation.ProcIndex;
            const auto direction = static_cast<D>(std::uniform_int_distribution<int>(0, 3)(pick));
            board.ProcessInformation.MovingDirection = direction;
            board.CalculateMovableElementList(direction, board.ElementMap, moves, false);
            for (int depth = 0; depth < 30 && board.CalculatePostMovableElementList(board.ElementMap) > 0;
                 ++depth) {
                board.CalculateMovableElementList(D::NONE, board.ElementMap, moves, false);
            }
            board.CalculateObstacleUnit(board.ElementMap);
            const srdAppearPosition next = board.CalculateNewBlock();
            if (next.Unit != U::BOARD_UNIT_TYPE_NONE) {
                ASSERT_TRUE(board.IsOnBoard(next.X, next.Y));
                cldElementMap& cell = board.ElementMap[next.X][next.Y];
                ASSERT_NE(cell.Land, endBoardLandType::BOARD_LAND_TYPE_NONE);
                ASSERT_EQ(cell.Unit, U::BOARD_UNIT_TYPE_NONE);
                cell.Unit = next.Unit;
            }
            ASSERT_TRUE(LandlessCellsEmpty(board.ElementMap));
            board.ApplyElementMap(board.ElementMap);
            if (turn % 7 == 0) board.CalculateRemixBoard(board.ElementMap, true);
        }
    }
}

// The same stages played through the board's own turn (the swipe request and the turn machine in
// the order a game runs them), so a fault in that order is caught too.
TEST(BoardInvariantTest, CellsWithoutLandStayEmptyThroughTheRealTurnOrder) {
    int played = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        HeadlessGame game(static_cast<int>(seed));
        // A goal no stage here meets, so the game lasts its turns.
        FakeGoal never;
        never.Priority = 0;
        never.Kind = endRoomStageHurdle::ROOM_STAGE_HURDLE_MAKE_UNIT_UPPER;
        never.Value1 = Code(U::BOARD_UNIT_TYPE_65536);
        never.Count = never.TotalCount = 1;
        game.services.goals = {never};
        game.Start(StageReply(RandomDesign(seed), 25, static_cast<int>(seed)));
        std::mt19937 pick(seed * 104729u);
        for (int turn = 1; turn <= 25 && !game.Over(); ++turn) {
            SCOPED_TRACE(testing::Message() << "turn " << turn);
            game.Swipe(static_cast<D>(std::uniform_int_distribution<int>(0, 3)(pick)));
            ElementMapGrid map;
            game.board.MakeElementMap(map, true);
            ASSERT_TRUE(LandlessCellsEmpty(map));
        }
        played += static_cast<int>(game.board.Turn);
    }
    // Most of the random stages play many turns (some have no move at all).
    EXPECT_GT(played, 40 * 5);
}

}  // namespace
}  // namespace game::test
