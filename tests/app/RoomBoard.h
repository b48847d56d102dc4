#pragma once
// What the room's board holds now, read for end-to-end checks (never changed from here): the
// player's board in the present room, whether it takes a swipe, and its units as text;
// and the swipe a greedy player chooses from it.
// Use: if (RoomBoardIdle()) Swipe(ChooseSwipe()); EXPECT_EQ(RoomBoardText(), "...");

#include <string>

#include "board/rules/GameBoard.h"
#include "scenes/room/SceneRoom.h"
#include "tools/playbot/SwipeChooser.h"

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

// The greedy player's next swipe (the play pack's own bot, its ties broken the same way each time).
inline endDirectionType ChooseSwipe() {
    playbot::SwipeChooser bot{1};
    return bot.Choose(*RoomBoard());
}
// A swipe that moves but merges as little as it can, to lose a stage on purpose.
inline endDirectionType LosingSwipe() {
    return playbot::SwipeChooser::Worst(*RoomBoard()).value_or(ChooseSwipe());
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
