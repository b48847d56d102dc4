/*
 * Answers whether a seat index is the player's own by calling the registered source on each query,
 * with seat 0 when none is set.
 */
#include "board/model/PlayerSeat.h"

#include <utility>

namespace game {
namespace {

std::function<int()>& PlayerSeatIndexSource() {
    static std::function<int()> source;
    return source;
}

}  // namespace

void SetPlayerSeatIndexSource(std::function<int()> source) {
    PlayerSeatIndexSource() = std::move(source);
}

bool IsPlayerSeat(int seatIndex) {
    const auto& source = PlayerSeatIndexSource();
    return seatIndex == (source ? source() : 0);
}

}  // namespace game
