// A player's session with every screen wired as the app wires it, driven by taps and swipes
// against the local server: the lobby's start sign, a stage played out of moves and given up, a
// clear left by its continue, and a stage left open by quitting the game.

#include <gtest/gtest.h>

#include <algorithm>

#include "board/monster/GameMonster.h"
#include "board/rules/GameBoard.h"
#include "data/shop/Shop.h"
#include "engine/prefs/PreferenceStore.h"
#include "scenes/room/SceneRoomPrivate.h"
#include "screens/play/ready/MenuGameReady.h"
#include "screens/play/result/MenuGameEnd.h"
#include "screens/world/stage/PrefabStage.h"
#include "tests/scenes/flow/ServerFlowTest.h"

namespace game::scene_tests {
namespace {

constexpr const char* kFailedClose = "MainObject/02. ResultContents/_obFailed/_bt_CLOSE";

class SessionPlayTest : public AppWiredFlowTest {
  protected:
    void SetUp() override {
        PrefabStage::ResetForTests();
        AppWiredFlowTest::SetUp();
    }
    void TearDown() override {
        AppWiredFlowTest::TearDown();
        PrefabStage::ResetForTests();
    }

    static engine::GameObject* StartSign() {
        Menu* world = Menu::RegisteredMenu(Menu::TypeMenuLobbyWorld);
        return world ? world->Owner()->Find("01. WorldList/_spStartWorld/_spSign") : nullptr;
    }
    static MenuGameReady* StartPopup() {
        auto* popup = dynamic_cast<MenuGameReady*>(Menu::RegisteredMenu(Menu::TypeMenuGameReady));
        return popup && popup->GetActive() ? popup : nullptr;
    }
    static MenuGameEnd* ResultScreen() {
        auto* screen = dynamic_cast<MenuGameEnd*>(Menu::RegisteredMenu(MenuGameEnd::kClassName));
        return screen && screen->GetActive() && screen->GetIsFadeIn() ? screen : nullptr;
    }

    // The start sign, then the popup's start: the room of that stage, its goal popup tapped
    // away, the board ready for a swipe.
    GameBoard* EnterStageBySign(int expectedStage) {
        engine::GameObject* sign = StartSign();
        EXPECT_TRUE(sign && sign->ActiveInHierarchy()) << "the start sign is not shown";
        if (!sign) return nullptr;
        TapObject(*sign);
        MenuGameReady* popup = nullptr;
        EXPECT_TRUE(FramesUntil([&] { return (popup = StartPopup()) != nullptr; }, 5))
            << "the start sign opened no stage start";
        if (!popup) return nullptr;
        EXPECT_EQ(popup->Data_Stage_Index, expectedStage);
        engine::GameObject* start = popup->Owner()->Find("04. Content/_btStart");
        if (!start) return nullptr;
        TapObject(*start);
        EXPECT_TRUE(FramesUntil([] { return Menu::IsActive(Menu::TypeMenuQuest); })) << "no goal popup";
        Tap({384, 683});
        GameBoard* board = nullptr;
        const bool ready = FramesUntil([&] {
            board =
                Present<SceneRoomPrivate>() && Mine::Instance()->Board ? Mine::Instance()->Board : nullptr;
            return board && board->IsSetFlag(endBoardFlag::GAME_BOARD_RECEIVED) &&
                   Scene::IsAbleProgressTurn() && board->GetState() == endBoardState::IDLE;
        });
        EXPECT_TRUE(ready) << "the board did not come up";
        return ready ? board : nullptr;
    }
    engine::Vec2 BoardCentre() {
        engine::GameObject* input =
            Present<SceneRoomPrivate>()->Owner()->Find("03. Unit/01. Camera/01. Unit/_obInput");
        return input ? DesignPointOf(*input) : engine::Vec2{384, 683};
    }
    bool Over(const GameBoard& board) {
        return board.GetState() == endBoardState::PREPARE_FINISH || board.GetState() == endBoardState::FINISH;
    }
    void TapResultButton(MenuGameEnd& screen, const std::string& path) {
        engine::GameObject* button = screen.Owner()->Find(path);
        ASSERT_TRUE(button && button->ActiveInHierarchy()) << path;
        TapObject(*button);
    }
    bool BackInLobby() {
        return FramesUntil([] { return Present<SceneLobby>() != nullptr; }, 60) && Idle();
    }
    std::int64_t Count(const std::string& command) {
        const std::vector<std::string> got = Received();
        return std::count(got.begin(), got.end(), command);
    }

    // A new run of the game on the same device, against the same server: the client starts from
    // nothing but its device id.
    void RestartClient() {
        const std::string device = engine::PreferenceStore::Main().GetString("UniqueIdentifier");
        TearDownClient();
        PrefabStage::ResetForTests();
        SceneFlowTest::SetUp();
        WireClient();
        engine::PreferenceStore::Main().SetString("UniqueIdentifier", device);
    }
};

TEST_F(SessionPlayTest, TheStartSignOpensTheStageStartOfTheNextOrChosenStage) {
    engine::LogCapture log;
    ASSERT_NE(LogInToLobby(), nullptr) << Logged(log);
    ASSERT_EQ(AnswerLobbyPopups(), "");
    const int next = Mine::Instance()->Information.Stage;
    ASSERT_GT(next, 0);

    // Nothing chosen: the next stage.
    engine::GameObject* sign = StartSign();
    ASSERT_TRUE(sign && sign->ActiveInHierarchy());
    TapObject(*sign);
    ASSERT_TRUE(FramesUntil([] { return StartPopup() != nullptr; }, 5)) << Logged(log);
    EXPECT_EQ(StartPopup()->Data_Stage_Index, next);
    TapObject(*StartPopup()->Owner()->Find("01. Title/_btClose"));
    ASSERT_TRUE(FramesUntil([] { return StartPopup() == nullptr; }, 5));

    // A stage chosen on the map and its popup closed: the sign starts that one.
    engine::GameObject* node = PrefabStage::GetStageObject(next);
    ASSERT_NE(node, nullptr);
    engine::GameObject* nodeButton = PrefabStage::Nodes().front()->Object_Button.Get();
    for (PrefabStage* stage : PrefabStage::Nodes())
        if (stage->StageIndex() == next) nodeButton = stage->Object_Button.Get();
    ASSERT_TRUE(nodeButton && nodeButton->ActiveInHierarchy());
    TapObject(*nodeButton);
    ASSERT_TRUE(FramesUntil([] { return StartPopup() != nullptr; }, 5));
    TapObject(*StartPopup()->Owner()->Find("01. Title/_btClose"));
    ASSERT_TRUE(FramesUntil([] { return StartPopup() == nullptr; }, 5));
    EXPECT_EQ(PrefabStage::ChosenStage(), next);

    ASSERT_NE(EnterStageBySign(next), nullptr) << Logged(log);
    EXPECT_EQ(Count("ROOM_REQUEST"), 1);
    EXPECT_EQ(HeldText("state", "room"), "PLAYING");
}

TEST_F(SessionPlayTest, GivingUpOutOfMovesSendsTheFailedResultAndShowsTheFailedTab) {
    engine::LogCapture log;
    ASSERT_NE(LogInToLobby(), nullptr) << Logged(log);
    ASSERT_EQ(AnswerLobbyPopups(), "");
    GameBoard* board = EnterStageBySign(Mine::Instance()->Information.Stage);
    ASSERT_NE(board, nullptr) << Logged(log);

    // One move left: the next swipe runs the turns out.
    board->TotalTurn = static_cast<int>(board->Turn) + 1;
    Swipe(BoardCentre(), {-160, 0});
    MenuGameEnd* screen = nullptr;
    ASSERT_TRUE(FramesUntil([&] { return (screen = ResultScreen()) != nullptr; }, 30)) << Logged(log);
    EXPECT_EQ(screen->GetResultData().Reason, endGameOverReason::GAME_OVER_TURN);
    EXPECT_EQ(screen->GetPresentTab(), MenuGameEnd::endTabType::FAILED);
    EXPECT_EQ(Count("GAME_RESULT"), 1) << "the failed result goes out before the tab shows";
    EXPECT_EQ(Held("fails", "stage_record"), 1);

    TapResultButton(*screen, kFailedClose);
    ASSERT_TRUE(BackInLobby()) << Logged(log);
    const std::vector<std::string> got = Received();
    EXPECT_EQ(std::vector<std::string>(got.end() - 2, got.end()),
              (std::vector<std::string>{"ROOM_CLOSE", "ACHIEVEMENT_UPDATE"}));
    EXPECT_EQ(Count("ITEM_PURCHASE"), 0);
    EXPECT_EQ(HeldText("state", "room"), "CLOSED");
}

// Right after the last move the result is on its way: the pause, by the back key or by its
// button, is not offered to leave the stage before the failed result has come and shown.
TEST_F(SessionPlayTest, TheStageIsNotLeftBetweenTheLastMoveAndItsResult) {
    engine::LogCapture log;
    ASSERT_NE(LogInToLobby(), nullptr) << Logged(log);
    ASSERT_EQ(AnswerLobbyPopups(), "");
    GameBoard* board = EnterStageBySign(Mine::Instance()->Information.Stage);
    ASSERT_NE(board, nullptr) << Logged(log);
    Menu* display = Menu::RegisteredMenu(Menu::TypeMenuRoomPrivate);
    ASSERT_NE(display, nullptr);
    engine::GameObject* pauseButton = display->Owner()->Find("03. BottomPanel/_btPause");
    ASSERT_NE(pauseButton, nullptr);

    board->TotalTurn = static_cast<int>(board->Turn) + 1;
    Swipe(BoardCentre(), {-160, 0});
    ASSERT_TRUE(FramesUntil([&] { return board->IsGameOverRequested(); }, 10));
    engine::Application::Main().PushEvent(engine::KeyPressed{engine::KeyCode::Back});
    Wait(0.1);
    EXPECT_FALSE(Menu::IsActive(Menu::TypeMenuPause)) << "the back key";
    TapObject(*pauseButton);
    Wait(0.1);
    EXPECT_FALSE(Menu::IsActive(Menu::TypeMenuPause)) << "the pause button";

    MenuGameEnd* screen = nullptr;
    ASSERT_TRUE(FramesUntil([&] { return (screen = ResultScreen()) != nullptr; }, 30)) << Logged(log);
    EXPECT_EQ(screen->GetPresentTab(), MenuGameEnd::endTabType::FAILED);
    TapResultButton(*screen, kFailedClose);
    ASSERT_TRUE(BackInLobby()) << Logged(log);
    const std::vector<std::string> got = Received();
    const auto result = std::find(got.begin(), got.end(), "GAME_RESULT");
    const auto close = std::find(got.begin(), got.end(), "ROOM_CLOSE");
    ASSERT_NE(result, got.end());
    EXPECT_LT(result, close) << "the result goes out before the room close";
    EXPECT_EQ(Held("fails", "stage_record"), 1);
}

TEST_F(SessionPlayTest, AClearLeftByItsContinueBuysNothing) {
    engine::LogCapture log;
    ASSERT_NE(LogInToLobby(), nullptr) << Logged(log);
    ASSERT_EQ(AnswerLobbyPopups(), "");
    GameBoard* board = EnterStageBySign(Mine::Instance()->Information.Stage);
    ASSERT_NE(board, nullptr) << Logged(log);

    // The stage's goals all but met: the next swipe clears it.
    GameMonster* monster = Present<SceneRoomPrivate>()->Monster.get();
    ASSERT_NE(monster, nullptr);
    for (auto& hurdle : monster->Hurdle)
        if (hurdle.Priority == endRoomStageHurdlePriority::ROOM_STAGE_HURDLE_PRIORITY_MAIN)
            hurdle.Complete = true;
    Swipe(BoardCentre(), {-160, 0});
    MenuGameEnd* screen = nullptr;
    ASSERT_TRUE(FramesUntil([&] { return (screen = ResultScreen()) != nullptr; }, 60)) << Logged(log);
    ASSERT_EQ(screen->GetPresentTab(), MenuGameEnd::endTabType::RESULT);
    ForgetReceived();

    const bool plain = screen->ButtonActive()[static_cast<int>(MenuGameEnd::endButtonType::CONTINUE)];
    TapResultButton(*screen, plain ? "MainObject/02. ResultContents/_obResult/_bt_CONTINUE"
                                   : "MainObject/02. ResultContents/_obResult/_bt_STAR_CONTINUE");
    ASSERT_TRUE(BackInLobby()) << Logged(log);
    EXPECT_EQ(Received(), (std::vector<std::string>{"ROOM_CLOSE", "ACHIEVEMENT_UPDATE"}))
        << "nothing was bought";
    EXPECT_EQ(HeldText("state", "room"), "CLOSED");
}

// A stage is left by closing the game (its room close goes out as it quits) or by the game
// being killed (nothing goes out; the next login ends it). Either way the next session's lobby
// sells a card draw, which a stage still open would refuse.
TEST_F(SessionPlayTest, AStageLeftByQuittingOrAKilledGameIsClosedAndCardsAreSoldAgain) {
    for (const bool quit : {true, false}) {
        SCOPED_TRACE(quit ? "the window closed" : "the game killed");
        if (!quit) RestartClient();
        engine::LogCapture log;
        ASSERT_NE(LogInToLobby(), nullptr) << Logged(log);
        ASSERT_EQ(AnswerLobbyPopups(), "");
        const std::int64_t account = Held("account_id", "stamina");
        const std::int64_t fails = Held("fails", "stage_record");
        ASSERT_NE(EnterStageBySign(Mine::Instance()->Information.Stage), nullptr) << Logged(log);
        Swipe(BoardCentre(), {-160, 0});

        if (quit) {
            ForgetReceived();
            engine::Application::Main().PushEvent(engine::QuitRequested{});
            ASSERT_TRUE(FramesUntil([] { return Main::IsSetFlag(Main::QUIT); }, 1));
            ASSERT_TRUE(Idle());
            ASSERT_FALSE(Received().empty());
            EXPECT_EQ(Received().front(), "ROOM_CLOSE");
            EXPECT_EQ(HeldText("state", "room"), "CLOSED") << "closed as the game quits";
        } else {
            EXPECT_EQ(HeldText("state", "room"), "PLAYING");
        }

        RestartClient();
        ASSERT_NE(LogInToLobby(), nullptr) << Logged(log);
        ASSERT_EQ(AnswerLobbyPopups(), "");
        ASSERT_EQ(Held("account_id", "stamina"), account) << "the same player came back";
        EXPECT_EQ(HeldText("state", "room"), "CLOSED");
        EXPECT_EQ(Held("fails", "stage_record"), std::max<std::int64_t>(fails, 0) + 1)
            << "the stage left counts as given up";

        // The lobby's card draw goes through: the first is free, a later one paid in coins.
        const std::int64_t cards = Held("COUNT(*)", "card");
        ForgetReceived();
        (void)Shop::PurchaseProduct(end_COMMAND_CTOS_ITEM_PURCHASE::ACTION_CTOS_ITEM_PURCHASE_NORMAL,
                                    "card.pick.normal.1", 0, cards == 0 ? "FREE" : "", nullptr, nullptr);
        ASSERT_TRUE(Idle());
        EXPECT_EQ(Held("COUNT(*)", "card"), cards + 1) << Logged(log);
        EXPECT_EQ(Count("ITEM_PURCHASE"), 1);
    }
}

}  // namespace
}  // namespace game::scene_tests
