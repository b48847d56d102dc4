#pragma once
// SeatServices is the part of the board's services that stays inside the seat: it routes the
// merge and turn-bonus hooks of the move engine and cell elements back to the board's combo
// rules. It is also where a listener of the seat's events starts: derived services (the player state's, the
// room's, test doubles) connect what they hear in Listen, and Attach and ListenTo call it for
// the board's and the monster's events; the connections end with the services or a new Attach.
// Neither the board nor the monster is owned; Attach them before play and detach before they die.
// Use: class RoomServices : public SeatServices { ... }; services.Attach(&board, &monster);

#include "board/model/BoardEvents.h"
#include "board/model/BoardServices.h"
#include "board/model/Signal.h"

namespace game {

class GameBoard;
class GameMonster;

class SeatServices : public BoardServices {
  public:
    // Both sources at once; listening to each starts afresh.
    void Attach(GameBoard* board, GameMonster* monster);
    // One source early, before the other exists (the room's monster is set up before its board).
    void ListenTo(GameBoard& board);
    void ListenTo(GameMonster& monster);
    [[nodiscard]] GameBoard* AttachedBoard() const { return board_; }
    [[nodiscard]] GameMonster* AttachedMonster() const { return monster_; }

    void CalculateCombine(Point cell) override;
    [[nodiscard]] int TurnBonusCloud(endBoardUnitType unit) const override;
    void ProcessTurnBonus(Point cell) override;

  protected:
    // Connects what this listener hears of one source's events (the board's or the monster's:
    // each emits only its own); a derived listener calls its base first.
    virtual void Listen(BoardEvents& /*events*/, Connections& /*into*/) {}

  private:
    Connections boardConnections_;
    Connections monsterConnections_;
    GameBoard* board_ = nullptr;
    GameMonster* monster_ = nullptr;
};

}  // namespace game
