#pragma once
// The figures of one goal census of a board: the obstacle counters in the order the obstacle
// count hands them out, and the per-code unit list. Plain values shared by the board's census,
// the monster's goal evaluation and the tests.
// Use: ObstacleCounters c{}; int total = board.GetTotalObstacleCount(map, c); c[Idx(ObstacleCounter::Fog)];

#include <array>
#include <cstddef>
#include <vector>

#include "board/model/BoardEnums.h"

namespace game {

enum class ObstacleCounter : int {
    Fog,
    Ice,
    Web,
    WebNormal,
    WebPoison,
    Mud,
    Stone,
    BlackUnit,
    WhiteCloud,
    DarkCloud,
    Cookie,
    MultipleLand,
    DivideLand,
    Socket,
    GhostFog,
    GhostWeb,
    GhostIce,
    Bomb,
    BombCyan,
    BombBlue,
    BombRed,
    BombGray,
    BombBlack,
    Hole,
    Count
};

inline constexpr std::size_t kObstacleCounterCount = static_cast<std::size_t>(ObstacleCounter::Count);
using ObstacleCounters = std::array<int, kObstacleCounterCount>;

[[nodiscard]] constexpr std::size_t Idx(ObstacleCounter counter) {
    return static_cast<std::size_t>(counter);
}

// Per-code counts of the units, obstacles and lands a target goal can name, and the sum of the
// number units' values. The arrays are sized by the enumerations' count members.
struct srdDropUnitList {
    std::vector<int> Units = std::vector<int>(Code(endBoardUnitType::MAX_COUNT_BOARD_UNIT), 0);
    std::vector<int> Obstacles = std::vector<int>(Code(endBoardObstacleType::MAX_COUNT_BOARD_OBSTACLE), 0);
    std::vector<int> Lands = std::vector<int>(Code(endBoardLandType::MAX_COUNT_BOARD_LAND), 0);
    int Sum = 0;
};

}  // namespace game
