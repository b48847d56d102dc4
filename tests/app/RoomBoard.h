#pragma once
// What the room's board holds now, read for end-to-end checks (never changed from here): the
// player's board in the present room, whether it takes a swipe, and its units as text;
// and the swipe a greedy player chooses from it.
// Use: if (RoomBoardIdle()) Swipe(ChooseSwipe()); EXPECT_EQ(RoomBoardText(), "...");

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "board/rules/GameBoard.h"
#include "scenes/room/SceneRoom.h"

namespace game::app_tests {

inline GameBoard* RoomBoard() {
    SceneRoom* room = Scene::GetPresentScene<SceneRoom>();
    if (!room || room->Seat.empty() || !room->Seat[0]) return nullptr;
    return &room->Seat[0]->GetBoard();
}

inline bool RoomBoardIdle() {
    GameBoard* board = RoomBoard();
    return board && board->GetState() == endBoardState::IDLE;
}

// The board's units row by row ("." for none, else the code less 100); empty without a board.
inline std::string RoomBoardText() {
    GameBoard* board = RoomBoard();
    if (!board) return {};
    ElementMapGrid map;
    board->MakeElementMap(map, false);
    std::string text;
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            const int u = static_cast<int>(map[x][y].Unit);
            text += u == 0 ? "." : std::to_string(u - 100);
            text += ' ';
        }
        text += "| ";
    }
    return text;
}

// Merges of one step in a direction and the distance left between equal units after it.
inline int SwipeValue(GameBoard& board, ElementMapGrid map, endDirectionType dir, int depth) {
    std::vector<srdBoardElementMoveResult> moves;
    const int count = board.CalculateMovableElementList(dir, map, moves, true);
    if (count == 0) return -100000;
    int merges = 0, best = 0;
    for (const auto& m : moves)
        if (m.Type != endBoardElementMoveType::MOVE) {
            ++merges;
            best = std::max(best, static_cast<int>(map[m.NewPosition.X][m.NewPosition.Y].Unit));
        }
    int score = merges * 1000 + best * 10;
    if (depth > 0) {
        int next = -100000;
        for (int d = 0; d < 4; ++d)
            next = std::max(next, SwipeValue(board, map, static_cast<endDirectionType>(d), depth - 1));
        if (next > -100000) score += next / 2;
    }
    // Equal units close together merge sooner.
    int distance = 0;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) {
            const int u = static_cast<int>(map[x][y].Unit);
            if (u < 101 || u > 116) continue;
            int nearest = 10;
            for (int a = 0; a < 5; ++a)
                for (int b = 0; b < 5; ++b)
                    if ((a != x || b != y) && static_cast<int>(map[a][b].Unit) == u)
                        nearest = std::min(nearest, std::abs(a - x) + std::abs(b - y));
            distance += nearest;
        }
    return score - distance;
}

// The greedy player's next swipe: most merges now and two steps on, equal units kept close.
inline endDirectionType ChooseSwipe() {
    GameBoard& board = *RoomBoard();
    ElementMapGrid map;
    board.MakeElementMap(map, false);
    int best = -1000000;
    endDirectionType pick = endDirectionType::DOWN;
    for (int d = 0; d < 4; ++d) {
        const int v = SwipeValue(board, map, static_cast<endDirectionType>(d), 2);
        if (v > best) {
            best = v;
            pick = static_cast<endDirectionType>(d);
        }
    }
    return pick;
}

// A swipe that moves something but merges as little as it can: the monster's schedule counts
// turns without a merge, and a stage is lost on purpose this way.
inline endDirectionType LosingSwipe() {
    GameBoard& board = *RoomBoard();
    ElementMapGrid map;
    board.MakeElementMap(map, false);
    int fewest = 1 << 30;
    endDirectionType pick = ChooseSwipe();
    for (int d = 0; d < 4; ++d) {
        std::vector<srdBoardElementMoveResult> moves;
        if (board.CalculateMovableElementList(static_cast<endDirectionType>(d), map, moves, true) == 0)
            continue;
        const int merges = static_cast<int>(std::count_if(moves.begin(), moves.end(), [](const auto& m) {
            return m.Type != endBoardElementMoveType::MOVE;
        }));
        if (merges < fewest) {
            fewest = merges;
            pick = static_cast<endDirectionType>(d);
        }
    }
    return pick;
}

// A swipe drawn across the board's centre, in design coordinates.
constexpr engine::Vec2 kBoardCentre{384, 737};
inline engine::Vec2 SwipeEnd(endDirectionType dir) {
    constexpr float reach = 250;
    switch (dir) {
        case endDirectionType::UP:
            return {kBoardCentre.x, kBoardCentre.y - reach};
        case endDirectionType::DOWN:
            return {kBoardCentre.x, kBoardCentre.y + reach};
        case endDirectionType::LEFT:
            return {kBoardCentre.x - reach, kBoardCentre.y};
        default:
            return {kBoardCentre.x + reach, kBoardCentre.y};
    }
}

}  // namespace game::app_tests
