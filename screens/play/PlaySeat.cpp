/*
 * Resolves both pointers afresh on each call through Mine, with null when a link is missing; a
 * board set on Mine itself wins over the seat's.
 */
#include "screens/play/PlaySeat.h"

#include "board/seat/GameSeat.h"
#include "data/mine/Mine.h"

namespace game {

GameBoard* PlaySeat::Board() {
    Mine* mine = Mine::Existing();
    if (!mine) return nullptr;
    if (mine->Board) return mine->Board;
    return mine->Seat ? &mine->Seat->GetBoard() : nullptr;
}

GameMonster* PlaySeat::Monster() {
    Mine* mine = Mine::Existing();
    return mine && mine->Seat ? mine->Seat->GetMonster() : nullptr;
}

}  // namespace game
