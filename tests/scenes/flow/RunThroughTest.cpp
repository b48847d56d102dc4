// A whole run as `make play` makes it, headless: the logo, the title's guest login, the lobby,
// a stage started from the lobby's button, swipes on the board until the game is over, and the
// way back to the lobby, through the real scenes, transport, builders and reply handlers against
// the local server on an ephemeral port. The game's own menus and the play screens (the in-game
// display, the goal popup, the tutorial overlay) are registered as the app registers them; the
// screens still missing (the lobby world) are logged and stood in for; the result screen leads
// back.

#include <gtest/gtest.h>

#include "menus/base/MenuRegistry.h"
#include "scenes/lobby/SceneLobby.h"
#include "scenes/room/RoomDisplay.h"
#include "scenes/room/SceneRoomPrivate.h"
#include "screens/play/result/MenuGameEnd.h"
#include "tests/scenes/flow/RunThroughFixture.h"

namespace game::scene_tests {
namespace {

using RunThroughTest = RunThroughFixture;

TEST_F(RunThroughTest, FromTheLogoThroughALoginAndAStageBackToTheLobby) {
    engine::LogCapture log;
    Load("102. Nevik Logo");
    ASSERT_TRUE(FramesUntil([] { return Scene::GetPresentScene<SceneTitle>() != nullptr; })) << Logged(log);

    // The guest login goes out by itself and the title enters the lobby.
    ASSERT_TRUE(FramesUntil([] {
        return Scene::GetPresentScene<SceneLobby>() != nullptr && Main::IsSetFlag(Main::LOGINED);
    })) << Logged(log);
    SceneLobby* lobby = Present<SceneLobby>();
    ASSERT_TRUE(FramesUntil([&] { return lobby->IsSetFlag(endSceneFlag::PROCESSED_ROOM_LOBBY); }));
    const int stage = Mine::Instance()->Information.Stage;
    ASSERT_GT(stage, 0);
    const int cloudsBefore = static_cast<int>(Mine::Instance()->Property.Cloud);

    // Without a lobby world screen the lobby's own button starts the player's stage.
    engine::GameObject* start = lobby->Owner()->Find("_pnBoard/01. Camera/_btStartStage");
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return lobby->FadeState() == endFadeStateType::FINISH; }));
    ASSERT_TRUE(start->ActiveInHierarchy());
    Tap(DesignPointOf(*start));

    // The goal popup shows the stage's goals until a tap sends it away.
    ASSERT_TRUE(FramesUntil([] { return Menu::IsActive(Menu::TypeMenuQuest); })) << Logged(log);
    EXPECT_FALSE(Scene::IsAbleProgressTurn());
    Tap({384, 683});

    SceneRoomPrivate* room = nullptr;
    ASSERT_TRUE(FramesUntil([&] {
        room = Present<SceneRoomPrivate>();
        return room && Mine::Instance()->Board &&
               Mine::Instance()->Board->IsSetFlag(endBoardFlag::GAME_BOARD_RECEIVED) &&
               Scene::IsAbleProgressTurn() && Mine::Instance()->Board->GetState() == endBoardState::IDLE;
    })) << Logged(log);
    GameBoard& board = *Mine::Instance()->Board;
    EXPECT_NE(RoomDisplay::Of(room->MenuRoomInstance.Get()), nullptr)
        << "the board plays under the real display";
    EXPECT_EQ(room->Monster->StageIndex, stage);
    EXPECT_EQ(static_cast<int>(Mine::Instance()->Property.Cloud),
              cloudsBefore - Mine::Instance()->Room.UsedCloud);

    // The mouse plays the board until the game is over.
    engine::GameObject* input = room->Owner()->Find("03. Unit/01. Camera/01. Unit/_obInput");
    ASSERT_NE(input, nullptr);
    const engine::Vec2 centre = DesignPointOf(*input);
    const engine::Vec2 moves[] = {{-160, 0}, {0, 160}, {160, 0}, {0, -160}};
    int swipes = 0;
    for (; swipes < 200 && board.GetState() != endBoardState::PREPARE_FINISH &&
           board.GetState() != endBoardState::FINISH && Present<SceneRoomPrivate>();
         ++swipes) {
        const int turn = static_cast<int>(board.Turn);
        Swipe(centre, moves[swipes % 4]);
        (void)FramesUntil(
            [&] {
                return board.GetState() == endBoardState::IDLE ||
                       board.GetState() == endBoardState::PREPARE_FINISH ||
                       board.GetState() == endBoardState::FINISH;
            },
            10);
        EXPECT_GE(static_cast<int>(board.Turn), turn) << "a swipe never takes a turn back";
    }
    EXPECT_GT(static_cast<int>(board.Turn), 0) << "the swipes were played";

    // The result goes out and the result screen shows the tab of the outcome; its way on leaves
    // for the lobby: the failed tab's close sends the room close, a clear's continue buys the
    // continue, which the server answers with the room close.
    MenuGameEnd* screen = nullptr;
    ASSERT_TRUE(FramesUntil(
        [&] {
            screen = dynamic_cast<MenuGameEnd*>(Menu::RegisteredMenu(MenuGameEnd::kClassName));
            return screen && screen->GetActive() && screen->GetIsFadeIn();
        },
        60))
        << Logged(log);
    const bool cleared = screen->GetPresentTab() == MenuGameEnd::endTabType::RESULT;
    const std::string wayOn =
        cleared ? (screen->ButtonActive()[static_cast<int>(MenuGameEnd::endButtonType::CONTINUE)]
                       ? "MainObject/02. ResultContents/_obResult/_bt_CONTINUE"
                       : "MainObject/02. ResultContents/_obResult/_bt_STAR_CONTINUE")
                : "MainObject/02. ResultContents/_obFailed/_bt_CLOSE";
    engine::GameObject* button = screen->Owner()->Find(wayOn);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->ActiveInHierarchy());
    Tap(DesignPointOf(*button));
    ASSERT_TRUE(FramesUntil([] { return Scene::GetPresentScene<SceneLobby>() != nullptr; }, 60))
        << Logged(log);
    ASSERT_TRUE(FramesUntil([] { return Comm::Instance()->GetRegisteredCount() == 0; }));
    EXPECT_FALSE(Menu::IsActive(Menu::TypeMenuGameEnd));

    // In order, pings aside; back in the lobby the stage's achievement progress goes up.
    EXPECT_EQ(Received(),
              (std::vector<std::string>{"SERVER_LOGIN", "ROOM_LOBBY", "ROOM_REQUEST", "GAME_RESULT",
                                        cleared ? "ITEM_PURCHASE" : "ROOM_CLOSE", "ACHIEVEMENT_UPDATE"}));

    // The player state is what the server holds.
    const Mine* mine = Mine::Instance();
    EXPECT_EQ(Held("COUNT(*)", "stage_record", "stage = " + std::to_string(stage)), 1);
    EXPECT_EQ(mine->Information.Stage, Held("stage", "progress"));
    EXPECT_EQ(static_cast<int>(mine->Property.Cloud), Held("cloud", "stamina"));
    EXPECT_EQ(static_cast<int>(mine->Property.Coin), Held("coin", "wallet"));
    EXPECT_EQ(static_cast<int>(mine->Property.Diamond), Held("diamond", "wallet"));
    EXPECT_FALSE(Main::IsSetFlag(Main::HOLD_PACKET));
}

}  // namespace
}  // namespace game::scene_tests
