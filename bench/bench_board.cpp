// The board's rules per turn: one swipe step with its post moves, the end-of-step resolution and
// the new-unit placement on a crowded board, and the can-move test (four simulated swipes).
#include <benchmark/benchmark.h>

#include "board/rules/GameBoard.h"

namespace {

using game::endDirectionType;

// A crowded board: numbers, stars, a stone, ice, an arrow and a few gaps.
constexpr const char* kCrowded =
    "2 0 0 102|2 1 0 103|2 2 0 104|2 3 0 102|2 0 1 103|2 2 1 102|2 3 1 201|2 4 1 104|2 1 2 105|2 3 2 103|"
    "2 4 2 102|2 0 3 104|2 1 3 404|2 2 3 103|2 4 3 106|2 1 4 102|2 2 4 211|2 3 4 106|2 4 4 103|1 0 2 151|"
    "1 3 3 301|0 2 2 201|4 2 2 3";

struct Board {
    game::GameBoard board{nullptr, 5, 5};
    game::ElementMapGrid laid{};
    Board() {
        board.Initialize();
        board.ApplyLevelDesign(kCrowded);
        board.MakeElementMap(laid, true);
        board.ProcessInformation.RandomKey = 12345;
        board.Turn = 17;
    }
};

void BM_TurnRules(benchmark::State& state) {
    Board b;
    game::GameBoard::MoveList moves;
    moves.reserve(25);
    int direction = 0;
    for (auto _ : state) {
        game::GameBoard& board = b.board;
        board.ElementMap = b.laid;
        const auto swipe = static_cast<endDirectionType>(direction++ & 3);
        board.ProcessInformation.MovingDirection = swipe;
        board.CalculateMovableElementList(swipe, board.ElementMap, moves, false);
        for (int depth = 0; depth < game::DEFINE_BOARD::UNIT_GAME_OVER_LOOP_DEPTH &&
                            board.CalculatePostMovableElementList(board.ElementMap) > 0;
             ++depth) {
            board.CalculateMovableElementList(endDirectionType::NONE, board.ElementMap, moves, false);
        }
        benchmark::DoNotOptimize(board.CalculateObstacleUnit(board.ElementMap));
        benchmark::DoNotOptimize(board.CalculateNewBlock());
        board.ProcessInformation.TurnScore = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TurnRules);

void BM_NewBlock(benchmark::State& state) {
    Board b;
    b.board.ElementMap = b.laid;
    for (auto _ : state) benchmark::DoNotOptimize(b.board.CalculateNewBlock());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NewBlock);

// The placement's worst case: nearly every cell is free, so every cell and both units are simulated.
void BM_NewBlockSparse(benchmark::State& state) {
    Board b;
    b.board.ApplyLevelDesign("2 1 1 102|2 3 3 103");
    b.board.MakeElementMap(b.board.ElementMap, true);
    for (auto _ : state) benchmark::DoNotOptimize(b.board.CalculateNewBlock());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NewBlockSparse);

void BM_CanMove(benchmark::State& state) {
    Board b;
    game::GameBoard::MoveList moves;
    moves.reserve(25);
    for (auto _ : state) {
        bool canMove = false;
        for (int d = 0; d < 4 && !canMove; ++d) {
            game::ElementMapGrid copy = b.laid;
            canMove =
                b.board.CalculateMovableElementList(static_cast<endDirectionType>(d), copy, moves, true) > 0;
        }
        // All four directions, as when nothing moves.
        for (int d = 0; d < 4; ++d) {
            game::ElementMapGrid copy = b.laid;
            benchmark::DoNotOptimize(
                b.board.CalculateMovableElementList(static_cast<endDirectionType>(d), copy, moves, true));
        }
        benchmark::DoNotOptimize(canMove);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CanMove);

}  // namespace

BENCHMARK_MAIN();
