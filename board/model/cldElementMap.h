#pragma once
// cldElementMap is the logical record of one cell, the thing every board rule reads and writes:
// the four layer values, the obstacle's and unit's states and parameters, the unit's flag and
// the move marks of the current step. A whole map is a plain 5 x 5 value array indexed [X][Y],
// so copying it is the deep copy simulations run on.
// Use: ElementMapGrid copy = board.ElementMap; copy[x][y].Unit = endBoardUnitType::BOARD_UNIT_TYPE_2;

#include <array>

#include "board/model/BoardEnums.h"
#include "board/model/DEFINE_BOARD.h"

namespace game {

class cldElementMap {
  public:
    endBoardLandType Land = endBoardLandType::BOARD_LAND_TYPE_NONE;
    endBoardObstacleType Obstacle = endBoardObstacleType::BOARD_OBSTACLE_TYPE_NONE;
    endBoardUnitType Unit = endBoardUnitType::BOARD_UNIT_TYPE_NONE;
    endBoardCoverType Cover = endBoardCoverType::BOARD_COVER_TYPE_NONE;
    endBoardElementState ObstacleState = endBoardElementState::IDLE;
    int ObstacleParam = 0;
    endBoardElementState UnitState = endBoardElementState::IDLE;
    int UnitParam = 0;
    endBoardElementFlag UnitFlag = endBoardElementFlag::NONE;
    int UnitFlagParam = 0;
    endBoardElementMoveType MoveType = endBoardElementMoveType::NONE;
    endDirectionType MoveVelocity = endDirectionType::NONE;
    bool MoveFinish = false;
    bool LateMove = false;
    bool AvoidMove = false;
    bool AvoidNewBlock = false;
    int LastProcIndex = 0;

    [[nodiscard]] cldElementMap Clone() const { return *this; }

    friend bool operator==(const cldElementMap&, const cldElementMap&) = default;
};

// The cell map of a board, indexed [X][Y]. Always the full 5 x 5; a board's CountX/CountY bound it.
using ElementMapGrid =
    std::array<std::array<cldElementMap, DEFINE_BOARD::MAX_GAME_BOARD_Y>, DEFINE_BOARD::MAX_GAME_BOARD_X>;

}  // namespace game
