/*
 * Ties a board to its seat and swaps the goals adapter whenever the monster changes.
 */
#include "board/seat/GameSeat.h"

#include "board/model/PlayerSeat.h"

namespace game {

GameSeat::GameSeat(int seatIndex, int countX, int countY)
    : SeatIndex(seatIndex), Board(std::make_unique<GameBoard>(this, countX, countY)) {
    Board->SeatIndex = seatIndex;
}

GameSeat::~GameSeat() {
    // The board goes after the goals it points at.
    if (Board) Board->SetGoals(nullptr);
}

void GameSeat::SetMonster(GameMonster* monster) {
    Monster = monster;
    // The assignment below destroys the old goals, so the board must let go of them first or it
    // would keep a dangling pointer.
    Board->SetGoals(nullptr);
    goals_ = monster ? std::make_unique<MonsterGoals>(*Board, *monster) : nullptr;
    Board->SetGoals(goals_.get());
}

bool GameSeat::IsMine() const {
    return IsPlayerSeat(SeatIndex);
}

}  // namespace game
