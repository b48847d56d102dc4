#pragma once
// StagePlayHarness plays a stage as a player would, by swipes on the drawn board: each swipe is
// the direction that merges most, looking two swipes ahead, with equal units kept close; the
// tutorial's messages are tapped. It stops at the result screen, cleared or failed.
// Use: class MyTest : public StagePlayHarness {}; ... ASSERT_TRUE(PlayToResult(log));

#include <algorithm>
#include <string>
#include <vector>

#include "board/rules/GameBoard.h"
#include "scenes/room/SceneRoom.h"
#include "tests/app/GameHarness.h"

namespace game::app_tests {

class StagePlayHarness : public GameHarness {
  protected:
    static GameBoard* Board() {
        SceneRoom* room = Scene::GetPresentScene<SceneRoom>();
        if (!room || room->Seat.empty() || !room->Seat[0]) return nullptr;
        return &room->Seat[0]->GetBoard();
    }
    static bool Idle() {
        GameBoard* board = Board();
        return board && board->GetState() == endBoardState::IDLE;
    }
    // Merges of one step in a direction and the distance left between equal units after it.
    static int Value(GameBoard& board, ElementMapGrid map, endDirectionType dir, int depth) {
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
                next = std::max(next, Value(board, map, static_cast<endDirectionType>(d), depth - 1));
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
    static endDirectionType Choose() {
        GameBoard& board = *Board();
        ElementMapGrid map;
        board.MakeElementMap(map, false);
        int best = -1000000;
        endDirectionType pick = endDirectionType::DOWN;
        for (int d = 0; d < 4; ++d) {
            const int v = Value(board, map, static_cast<endDirectionType>(d), 2);
            if (v > best) {
                best = v;
                pick = static_cast<endDirectionType>(d);
            }
        }
        return pick;
    }
    // The board's units row by row ("." for none, else the code less 100).
    static std::string BoardText() {
        ElementMapGrid map;
        Board()->MakeElementMap(map, false);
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
    void Swipe(endDirectionType dir) {
        const engine::Vec2 centre{384, 737};
        engine::Vec2 to = centre;
        switch (dir) {
            case endDirectionType::UP:
                to.y -= 250;
                break;
            case endDirectionType::DOWN:
                to.y += 250;
                break;
            case endDirectionType::LEFT:
                to.x -= 250;
                break;
            default:
                to.x += 250;
                break;
        }
        Drag(centre, to);
    }
    // Plays the stage whose start popup is open: the goal popup tapped away, the tutorial's
    // messages tapped, swipes chosen from the board until the result screen shows.
    ::testing::AssertionResult PlayToResult(std::vector<std::string>& log, bool start = true) {
        if (start) {
            auto started = ClickWithin("Menu_Game_Ready/04. Content/_btStart");
            if (!started) return started;
            auto quest = ClickWithin("Menu_Quest/_obAnimator/01. Main/_lbTapToStart", 900);
            if (!quest) return quest;
        }
        for (int frame = 0; frame < 60 * 90; ++frame) {
            if (ClickableWithin("Menu_Game_End/MainObject/02. ResultContents/_obResult/_bt_CONTINUE") ||
                ClickableWithin("Menu_Game_End/MainObject/02. ResultContents/_obFailed/_bt_RESTART") ||
                ClickableWithin("Menu_Game_End/MainObject/02. ResultContents/_obFailed/_bt_ADD_FREE_TURN"))
                return ::testing::AssertionSuccess();
            if (auto tutorial = TutorialMessage(); tutorial && TapsTutorial(*tutorial)) {
                log.push_back("tutorial: " + tutorial->text);
                ClickAt(tutorial->Center());
                Frames(30);
            } else if (Idle() && !FindWithin("Menu_Quest/")) {
                const auto dir = Choose();
                log.push_back("swipe " + std::to_string(static_cast<int>(dir)) + " on " + BoardText());
                Swipe(dir);
                Frames(10);
            } else {
                Frame();
            }
        }
        std::string played;
        for (const auto& line : log) played += "  " + line + "\n";
        return ::testing::AssertionFailure() << "no result screen after:\n"
                                             << played << "visible:\n"
                                             << Describe();
    }
};

}  // namespace game::app_tests
