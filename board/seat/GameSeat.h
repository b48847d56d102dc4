#pragma once
// GameSeat is the room's one seat: its index, the stage's monster and the board it owns. Given
// its monster, the seat makes it its board's goals (MonsterGoals), so the board's goal reports
// and questions reach the monster directly.
// The room scene creates and owns the seat; the monster is not owned (the room keeps it).
// Use: GameSeat seat(0, 5, 5); seat.Initialize(); seat.GetBoard().ApplyLevelDesign("");

#include <memory>

#include "board/rules/GameBoard.h"
#include "board/seat/MonsterGoals.h"

namespace game {

class GameBackground;
class GameMonster;

class GameSeat {
  public:
    GameSeat(int seatIndex, int countX, int countY);
    ~GameSeat();
    GameSeat(const GameSeat&) = delete;
    GameSeat& operator=(const GameSeat&) = delete;

    void Initialize() { Board->Initialize(); }
    void Reinitialize() { Board->Reinitialize(); }
    void Uninitialize() { Board->Uninitialize(); }
    // The room scene drives the turn state machine through these once per tick and per reply.
    void OnUpdate() { Board->OnUpdate(); }
    void OnServerGameState(end_COMMAND_STOC_GAME_STATE enState, int itParam) {
        Board->OnServerGameState(enState, itParam);
    }
    void OnServerGameAction(const nlohmann::json& jsAction) { Board->OnServerGameAction(jsAction); }

    [[nodiscard]] GameMonster* GetMonster() const { return Monster; }
    // None leaves the board without goals.
    void SetMonster(GameMonster* monster);
    [[nodiscard]] int GetSeatIndex() const { return SeatIndex; }
    // The seat keeps no background; the call exists for the room scene's set-up order.
    void SetBackground(GameBackground* /*background*/) {}
    [[nodiscard]] GameBoard& GetBoard() const { return *Board; }

    // Whether this is the player's seat (PlayerSeat.h).
    [[nodiscard]] bool IsMine() const;

    int SeatIndex = 0;
    GameMonster* Monster = nullptr;
    std::unique_ptr<GameBoard> Board;

  private:
    std::unique_ptr<MonsterGoals> goals_;
};

}  // namespace game
