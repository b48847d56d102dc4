#pragma once
// Which seat of the room is the player's own. The player state registers where its seat index
// comes from; until it does, seat 0 is the player's. The seat and its board both ask here, so
// the board needs no seat to know whether it plays for the player.
// Use: SetPlayerSeatIndexSource([] { return Mine::GetSeatIndex(); });  if (IsPlayerSeat(index)) ...

#include <functional>

namespace game {

void SetPlayerSeatIndexSource(std::function<int()> source);
[[nodiscard]] bool IsPlayerSeat(int seatIndex);

}  // namespace game
