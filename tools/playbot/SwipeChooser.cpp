#include "tools/playbot/SwipeChooser.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace playbot {

namespace {

using game::ElementMapGrid;
using game::endDirectionType;
using game::GameBoard;

constexpr int kNoMove = -100000;

[[nodiscard]] int UnitCode(const game::cldElementMap& cell) {
    return static_cast<int>(cell.Unit);
}

[[nodiscard]] bool Hinders(const game::cldElementMap& cell) {
    return static_cast<int>(cell.Obstacle) != 0 || static_cast<int>(cell.Cover) != 0;
}

// How far apart equal number units stand, summed: near pairs merge sooner.
[[nodiscard]] int Spread(const ElementMapGrid& map) {
    int distance = 0;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) {
            const int u = UnitCode(map[x][y]);
            if (u < 101 || u > 117) continue;
            int nearest = 10;
            for (int a = 0; a < 5; ++a)
                for (int b = 0; b < 5; ++b)
                    if ((a != x || b != y) && UnitCode(map[a][b]) == u)
                        nearest = std::min(nearest, std::abs(a - x) + std::abs(b - y));
            distance += nearest;
        }
    return distance;
}

// Merges of one swipe, those on a cell with an obstacle or a cover and the highest unit made,
// then half the best of the plies after it, less the spread of equal units and what still stands
// in the way on the board.
int Value(GameBoard& board, ElementMapGrid map, endDirectionType dir, int depth) {
    std::vector<game::srdBoardElementMoveResult> moves;
    const ElementMapGrid before = map;
    if (board.CalculateMovableElementList(dir, map, moves, true) == 0) return kNoMove;
    int merges = 0, best = 0, breaks = 0;
    for (const auto& m : moves) {
        if (m.Type == game::endBoardElementMoveType::MOVE) continue;
        ++merges;
        const int x = m.NewPosition.X, y = m.NewPosition.Y;
        best = std::max(best, UnitCode(map[x][y]));
        // A merge on a cell breaks what lies on it.
        if (Hinders(before[x][y])) ++breaks;
    }
    int score = merges * 1000 + breaks * 1500 + best * 10;
    if (depth > 0) {
        int next = kNoMove;
        for (int d = 0; d < 4; ++d)
            next = std::max(next, Value(board, map, static_cast<endDirectionType>(d), depth - 1));
        if (next > kNoMove) score += next / 2;
    }
    // Whatever stands in the way and is gone after the swipe is a step toward the goals.
    int hindrances = 0;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) hindrances += Hinders(map[x][y]) ? 1 : 0;
    return score - Spread(map) - hindrances * 600;
}

}  // namespace

std::uint64_t SwipeChooser::Next() {
    std::uint64_t x = (state_ += 0x9E3779B97F4A7C15ULL);
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

endDirectionType SwipeChooser::Choose(GameBoard& board) {
    ElementMapGrid map;
    board.MakeElementMap(map, false);
    int best = kNoMove - 1;
    endDirectionType pick = endDirectionType::DOWN;
    for (int d = 0; d < 4; ++d) {
        int v = Value(board, map, static_cast<endDirectionType>(d), plies_);
        // A little noise, so a seed's runs part ways where swipes are nearly as good.
        if (v > kNoMove) v += static_cast<int>(Next() % 300);
        if (v > best) {
            best = v;
            pick = static_cast<endDirectionType>(d);
        }
    }
    return pick;
}

std::optional<endDirectionType> SwipeChooser::Worst(GameBoard& board) {
    ElementMapGrid map;
    board.MakeElementMap(map, false);
    std::optional<endDirectionType> pick;
    std::size_t fewest = 1000;
    for (int d = 0; d < 4; ++d) {
        ElementMapGrid copy = map;
        std::vector<game::srdBoardElementMoveResult> moves;
        if (board.CalculateMovableElementList(static_cast<endDirectionType>(d), copy, moves, true) == 0)
            continue;
        const auto merges =
            static_cast<std::size_t>(std::count_if(moves.begin(), moves.end(), [](const auto& m) {
                return m.Type != game::endBoardElementMoveType::MOVE;
            }));
        if (merges < fewest) {
            fewest = merges;
            pick = static_cast<endDirectionType>(d);
        }
    }
    return pick;
}

}  // namespace playbot
