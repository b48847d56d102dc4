#pragma once
// Server is the local scorer: the board's turn report hands it each turn record, it adds the
// turn's points to the board's score and recomputes the star grade; it also gives the result
// values, the clear bonus of a unit left on the board and the star grade after a goal report.
// Nothing here reaches the network. It works on the player's seat (board and monster), which
// the player state registers as a source; without a seat every call does nothing.
// Use: Server::SetSeatSource([] { return &seat; }); Server::Instance()->OnReceiveGameTurn(record);

#include <functional>

#include "board/model/BoardEnums.h"
#include "board/model/GameBoardTurnTypes.h"
#include "core/app/Singleton.h"

namespace game {

class GameBoard;
class GameMonster;
class GameSeat;

class Server : public Singleton<Server> {
  public:
    Server() = default;

    // Where the player's seat comes from (the player state); none detaches.
    static void SetSeatSource(std::function<GameSeat*()> source);

    void OnReceiveGameTurn(const srdGameTurnReport& record);
    void CalculateScore(const srdGameTurnReport& record);
    void CalculateStarCount();
    [[nodiscard]] int GetStarCountofTurn(int turns) const;
    [[nodiscard]] int GetStarCountofScore(int score) const;
    void SimulateClearBonusScore(int& outScore, int& outStars) const;
    [[nodiscard]] int GetClearBonusScoreOfUnit(endBoardUnitType unit) const;
    void OnHurdleComplete(int itIndex, int itTurnsLeft);
    void OnHurdleFailed(int itIndex, int itTurnsLeft);

    // Adds to a score, stopping at the 32-bit maximum instead of wrapping.
    [[nodiscard]] static int SaturatingAdd(int score, long long points);

  private:
    [[nodiscard]] static GameBoard* Board();
    [[nodiscard]] static GameMonster* Monster();
};

}  // namespace game
