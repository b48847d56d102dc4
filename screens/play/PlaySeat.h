#pragma once
// The game of the player's seat as the play screens reach it: the running board and the stage's
// monster, both none while no game room is set up. Neither is owned.
// Use: if (GameMonster* monster = PlaySeat::Monster()) count = monster->MainHurdleCount;

namespace game {

class GameBoard;
class GameMonster;

struct PlaySeat {
    [[nodiscard]] static GameBoard* Board();
    [[nodiscard]] static GameMonster* Monster();
};

}  // namespace game
