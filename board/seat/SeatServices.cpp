// SeatServices: the board's combo hooks routed inside the seat, and the start of its listeners.
#include "board/seat/SeatServices.h"

#include "board/monster/GameMonster.h"
#include "board/rules/GameBoard.h"

namespace game {

// Old connections are cleared before listening again, otherwise attaching the same source twice
// would deliver each event twice. Null for either source detaches it.
void SeatServices::Attach(GameBoard* board, GameMonster* monster) {
    board_ = board;
    monster_ = monster;
    boardConnections_.Clear();
    monsterConnections_.Clear();
    if (board) Listen(board->Events(), boardConnections_);
    if (monster) Listen(monster->Events(), monsterConnections_);
}

// Only connects events: board_ stays as it was, so the combo hooks below do nothing until Attach
// has set a board.
void SeatServices::ListenTo(GameBoard& board) {
    boardConnections_.Clear();
    Listen(board.Events(), boardConnections_);
}

void SeatServices::ListenTo(GameMonster& monster) {
    monsterConnections_.Clear();
    Listen(monster.Events(), monsterConnections_);
}

void SeatServices::CalculateCombine(Point cell) {
    if (board_) board_->CalculateCombine(cell.X, cell.Y);
}

// Asks a static function of GameBoard, so it answers without an attached board.
int SeatServices::TurnBonusCloud(endBoardUnitType unit) const {
    return GameBoard::TurnBonusCloudOf(unit);
}

void SeatServices::ProcessTurnBonus(Point cell) {
    if (board_) board_->ProcessTurnBonus(cell.X, cell.Y);
}

}  // namespace game
