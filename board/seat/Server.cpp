// Server: the local scorer of turns, star grades and clear bonuses.
#include "board/seat/Server.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "board/monster/GameMonster.h"
#include "board/rules/GameBoard.h"
#include "board/seat/GameSeat.h"
#include "engine/log/Log.h"

namespace game {

namespace {
// One source shared by all servers, created on first use and empty until SetSeatSource is called.
std::function<GameSeat*()>& SeatSource() {
    static std::function<GameSeat*()> source;
    return source;
}
}  // namespace

void Server::SetSeatSource(std::function<GameSeat*()> source) {
    SeatSource() = std::move(source);
}

// The seat is fetched anew on each call, so no pointer is kept across a change of seat. Null when
// there is no source, seat or board; callers check for it.
GameBoard* Server::Board() {
    GameSeat* seat = SeatSource() ? SeatSource()() : nullptr;
    return seat && seat->Board ? seat->Board.get() : nullptr;
}

GameMonster* Server::Monster() {
    GameSeat* seat = SeatSource() ? SeatSource()() : nullptr;
    return seat ? seat->GetMonster() : nullptr;
}

int Server::SaturatingAdd(int score, long long points) {
    // Widened before adding, so the sum can pass the int range and be compared: 2147483600 + 100
    // stops at 2147483647 instead of wrapping.
    const long long sum = static_cast<long long>(score) + points;
    if (sum > INT_MAX || sum < INT_MIN) {
        engine::Log::Warning("Server: the score " + std::to_string(score) + " + " + std::to_string(points) +
                             " leaves the 32-bit range; the score stops at its limit");
        return sum > INT_MAX ? INT_MAX : INT_MIN;
    }
    return static_cast<int>(sum);
}

void Server::OnReceiveGameTurn(const srdGameTurnReport& record) {
    CalculateScore(record);
}

void Server::CalculateScore(const srdGameTurnReport& record) {
    GameBoard* board = Board();
    if (!board) return;
    const int c = record.ComboConsecution;
    const int s = record.ComboSimultaneity;
    const int p = record.TurnScore;
    // Consecutive combos add 0.5 each after the first, simultaneous ones add 1 each after the
    // first. With c = 3, s = 2, two stars and p = 10 the points are (1 + 1 + 2 + 1) * 10 * 10 =
    // 500.
    const float a = c > 0 ? static_cast<float>(c - 1) * 0.5f : 0.0f;
    const float m = s > 0 ? static_cast<float>(s - 1) : 0.0f;
    float d = static_cast<float>(static_cast<int>(board->Star));
    // Up to StarBonusTurn the star part grows by a percentage: weight 50 turns 2 stars into 3, and
    // the example above into 600. Star is still the grade from before the refresh below.
    if (board->Star > 0 && board->Turn <= board->ProcessInformation.StarBonusTurn) {
        d = static_cast<float>(static_cast<int>(board->ProcessInformation.StarBonusWeight)) / 100.0f * d + d;
    }
    const float points = (a + m + d + 1.0f) * 10.0f * static_cast<float>(p);
    // Float points beyond the 64-bit range cannot occur from 32-bit inputs; trunc toward zero.
    board->Score =
        SaturatingAdd(board->Score, static_cast<long long>(std::trunc(static_cast<double>(points))));
    CalculateStarCount();
    const endBoardState state = board->GetState();
    // A finished board still gets its score and stars, but the monster hears no more score reports
    // from here. The state was read before the report, so a change the report causes does not
    // affect the log line below.
    if (state == endBoardState::FINISH) return;
    if (GameMonster* monster = Monster()) {
        monster->OnHurdleUpdate(*board, endRoomStageHurdle::ROOM_STAGE_HURDLE_SCORE, board->Score, 0);
    }
    if (state == endBoardState::PREPARE_FINISH) engine::Log::Info("[안내] 게임 종료 처리");
}

// Grades by ClearTurn, not by score, and clears StarFailed each time.
void Server::CalculateStarCount() {
    GameBoard* board = Board();
    if (!board) return;
    board->Star = GetStarCountofTurn(board->ClearTurn);
    board->StarFailed = 0;
}

// Counts the thresholds reached, with a minimum of one star: for 5, 10 and 15, 12 turns give 2 and
// 3 turns give 1. Without a board the thresholds are 0, so any non-negative count gives 3.
int Server::GetStarCountofTurn(int turns) const {
    GameBoard* board = Board();
    int count = 0;
    for (int i = 0; i < 3; ++i) {
        const int threshold = board ? static_cast<int>(board->StarScore[i]) : 0;
        if (turns >= threshold) ++count;
    }
    return count < 1 ? 1 : count;
}

// Same count over the same thresholds, but without the minimum, so 0 is possible.
int Server::GetStarCountofScore(int score) const {
    GameBoard* board = Board();
    int count = 0;
    for (int i = 0; i < 3; ++i) {
        const int threshold = board ? static_cast<int>(board->StarScore[i]) : 0;
        if (score >= threshold) ++count;
    }
    return count;
}

// The bonus score is always 0 here; only the stars are worked out, and the board is not changed.
void Server::SimulateClearBonusScore(int& outScore, int& outStars) const {
    GameBoard* board = Board();
    outScore = 0;
    outStars = GetStarCountofTurn(board ? static_cast<int>(board->ClearTurn) : 0);
}

int Server::GetClearBonusScoreOfUnit(endBoardUnitType unit) const {
    GameBoard* board = Board();
    if (!board) return 0;
    const int total = board->TotalTurn;
    int left = board->TotalTurn - board->Turn;
    // Keeps the turns left between 0 and the total, so a turn counter past the limit cannot push
    // the factor below 3.
    left = std::max(0, std::min(left, total));
    float factor = 3.0f;
    if (total > 0) {
        // Runs from 3 with no turns left to 20 with all left. Half of 20 turns gives 10 * 17 / 20
        // + 3 = 11.5, and with exponent 4 the result is 5.0625 * 11.5, cut to 58.
        factor = static_cast<float>(left) * 17.0f / static_cast<float>(total) + 3.0f;
    } else {
        engine::Log::Warning("Server::GetClearBonusScoreOfUnit: the stage has TotalTurn " +
                             std::to_string(total) + "; the clear bonus uses the factor 3 for no turns left");
    }
    // The exponent is the unit's power of two (rank - 101), so 25 cells of the top unit stay
    // far inside the score's range. Only numbers and stars rank; red stars and the rest get f.
    const int code = Code(unit);
    int exponent = 0;
    if (GameBoard::IsDropBoardUnit(unit, false)) {
        exponent = code - 101;
    } else if (code >= 201 && code <= 209) {
        // Each code in this range other than STAR_2 and STAR_4 gets exponent 10.
        exponent = unit == endBoardUnitType::BOARD_UNIT_TYPE_STAR_2   ? 107 - 101
                   : unit == endBoardUnitType::BOARD_UNIT_TYPE_STAR_4 ? 109 - 101
                                                                      : 111 - 101;
    }
    return static_cast<int>(std::trunc(std::pow(1.5, exponent) * static_cast<double>(factor)));
}

// The index is checked because it addresses the monster's array directly. The regrade depends on
// ClearTurn and the thresholds, not on the flag just set.
void Server::OnHurdleComplete(int itIndex, int) {
    GameMonster* monster = Monster();
    if (!monster || itIndex < 0 || itIndex >= DEFINE_MONSTER::MAX_COUNT_HURDLE) return;
    monster->Hurdle[itIndex].Complete = true;
    CalculateStarCount();
}

void Server::OnHurdleFailed(int itIndex, int) {
    GameMonster* monster = Monster();
    if (!monster || itIndex < 0 || itIndex >= DEFINE_MONSTER::MAX_COUNT_HURDLE) return;
    monster->Hurdle[itIndex].Failed = true;
    CalculateStarCount();
}

}  // namespace game
