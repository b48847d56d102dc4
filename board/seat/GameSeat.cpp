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

bool GameSeat::IsMine() const {
    const auto& source = PlayerSeatIndexSource();
    return SeatIndex == (source ? source() : 0);
}

void GameSeat::SetPlayerSeatIndexSource(std::function<int()> source) {
    PlayerSeatIndexSource() = std::move(source);
}

}  // namespace game
