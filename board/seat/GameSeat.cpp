#include "board/seat/GameSeat.h"

namespace game {

namespace {
std::function<int()>& PlayerSeatIndexSource() {
    static std::function<int()> source;
    return source;
}
}  // namespace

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
    Board->SetGoals(nullptr);
    goals_ = monster ? std::make_unique<MonsterGoals>(*Board, *monster) : nullptr;
    Board->SetGoals(goals_.get());
}

bool GameSeat::IsMine() const {
    const auto& source = PlayerSeatIndexSource();
    return SeatIndex == (source ? source() : 0);
}

void GameSeat::SetPlayerSeatIndexSource(std::function<int()> source) {
    PlayerSeatIndexSource() = std::move(source);
}

}  // namespace game
