// The lobby: the lobby entry announced once per load of the shared engine scene, the popups
// asked for by app flags opened once after the entry fade, and the room-open reply moving the
// player to the room for a single-player room only.

#include <gtest/gtest.h>

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "menus/confirm/MenuConfirm.h"
#include "net/hooks/ScreenHooks.h"
#include "scenes/lobby/SceneLobby.h"
#include "scenes/room/SceneRoomPrivate.h"
#include "tests/scenes/SceneFlowSupport.h"

namespace game::scene_tests {
namespace {

class SceneLobbyTest : public SceneFlowTest {
  protected:
    void SetUp() override {
        SceneFlowTest::SetUp();
        ScreenHooks::Main().MenuLobbyWorld_RepeatActiveMenuAttendanceBook = [this](Scene&) {
            popups.push_back("attendance");
        };
        LobbyScreenHooks& hooks = LobbyScreenHooks::Main();
        hooks.MenuFriendSelection_Show = [this](Menu*, int type, const std::string& parameter) {
            popups.push_back("friends(" + std::to_string(type) + "," + parameter + ")");
        };
        // The lobby world screen stands in as a plain menu of the scene.
        MakeMenu(std::string(Menu::TypeMenuLobbyWorld));
    }
    SceneLobby* EnterLobby() {
        Load("300. Game");
        return Present<SceneLobby>();
    }
    static JsonNode RoomOpen(int type) {
        return JsonNode(
            engine::OrderedJson{{"Type", type}, {"ThemeIndex", 2}, {"WorldIndex", 1}, {"StageIndex", 3}},
            "ROOM_OPEN");
    }
    static int Count(const std::vector<std::string>& list, const std::string& entry) {
        return static_cast<int>(std::count(list.begin(), list.end(), entry));
    }

    std::vector<std::string> popups;
};

TEST_F(SceneLobbyTest, TheLobbyEntryGoesOutOncePerLoadOfTheSharedScene) {
    Main::SetFlag(Main::LOGINED);
    SceneLobby* lobby = EnterLobby();
    ASSERT_NE(lobby, nullptr);
    RunFrames(2);
    EXPECT_EQ(Count(sent, "ROOM_LOBBY"), 1);
    EXPECT_TRUE(lobby->IsSetFlag(endSceneFlag::PROCESSED_ROOM_LOBBY));

    // To the room and back: the same lobby object, no second announcement.
    lobby->ChangeScene(endSceneType::ROOM_PRIVATE, true, Main::NONE);
    Advance(2.0);
    ASSERT_NE(Present<SceneRoomPrivate>(), nullptr);
    Present<SceneRoomPrivate>()->ChangeScene(endSceneType::LOBBY, true, Main::NONE);
    Advance(2.0);
    ASSERT_EQ(Present<SceneLobby>(), lobby);
    EXPECT_EQ(Count(sent, "ROOM_LOBBY"), 1);

    // A new load of the engine scene (after a return to the title) announces again.
    SceneServices::SetPlayerSceneType(endSceneType::NONE);
    EnterLobby();
    RunFrames(2);
    EXPECT_EQ(Count(sent, "ROOM_LOBBY"), 2);
}

TEST_F(SceneLobbyTest, WithoutALoginTheLobbyAnnouncesNothingUntilTheLoginReplyComes) {
    SceneLobby* lobby = EnterLobby();
    RunFrames(2);
    EXPECT_EQ(Count(sent, "ROOM_LOBBY"), 0);
    Main::SetFlag(Main::LOGINED);
    lobby->StartRoutine(lobby->OnLogined(), "OnLogined");
    lobby->StartRoutine(lobby->OnLogined(), "OnLogined");
    EXPECT_EQ(Count(sent, "ROOM_LOBBY"), 1);
}

TEST_F(SceneLobbyTest, RequestedPopupsOpenTogetherOnceTheEntryFadeHasEnded) {
    Main::SetFlag(Main::REQUESTED_ATTENDANCE);
    Main::SetFlag(Main::REQUESTED_REBATEID);
    Main::SetFlag(Main::REQUESTED_REWARD);
    EnterLobby();
    Advance(0.15);
    EXPECT_TRUE(popups.empty()) << "nothing during the entry fade";
    EXPECT_NE(Scene::FadeState(), endFadeStateType::FINISH);
    Advance(0.4);
    EXPECT_EQ(popups, (std::vector<std::string>{"attendance", "friends(4,)"}));
    EXPECT_FALSE(
        Main::IsSetFlag(Main::REQUESTED_ATTENDANCE | Main::REQUESTED_REBATEID | Main::REQUESTED_REWARD));

    // The step has stopped: a flag raised now waits for the next start of the lobby.
    Main::SetFlag(Main::REQUESTED_REBATEID);
    Advance(1.0);
    EXPECT_EQ(popups.size(), 2u);
    EXPECT_TRUE(Main::IsSetFlag(Main::REQUESTED_REBATEID));
}

TEST_F(SceneLobbyTest, ASwitchThatKeptNoReplyHistoryEndsInTheInternetErrorDialog) {
    Main::SetFlag(Main::NO_PROCESSED_PACKET_HISTORY);
    EnterLobby();
    Advance(0.6);
    auto* dialog = dynamic_cast<MenuConfirm*>(Menu::RegisteredMenu(Menu::TypeMenuConfirm));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsShowing());
    EXPECT_TRUE(dialog->IsCurrentConfirmType(endConfirmType::DIALOG_GENERAL_INTERNET_ERROR));
    EXPECT_FALSE(Main::IsSetFlag(Main::NO_PROCESSED_PACKET_HISTORY));
}

TEST_F(SceneLobbyTest, ASingleRoomOpenTakesThePlayerToTheRoomAndAnyOtherRoomTypeStays) {
    SceneLobby* lobby = EnterLobby();
    Advance(0.5);
    lobby->StartRoutine(lobby->OnRequestRoom(RoomOpen(20000)), "OnRequestRoom");
    Advance(2.0);
    EXPECT_EQ(Present<SceneLobby>(), lobby);

    lobby->StartRoutine(lobby->OnRequestRoom(RoomOpen(10000)), "OnRequestRoom");
    const Mine* mine = Mine::Instance();
    EXPECT_EQ(mine->SceneInformation.ThemeIndex, 2);
    EXPECT_EQ(mine->SceneInformation.WorldIndex, 1);
    EXPECT_EQ(mine->SceneInformation.StageIndex, 3);
    Advance(2.0);
    EXPECT_NE(Present<SceneRoomPrivate>(), nullptr);
    EXPECT_FALSE(lobby->IsActiveAndEnabled());
}

// Until the stage start popup exists, the lobby's own button, or a stage the world map chose,
// asks for the room at once.
TEST_F(SceneLobbyTest, WithoutTheStageStartPopupAChosenStageIsRequestedAtOnce) {
    SceneLobby* lobby = EnterLobby();
    Mine::Instance()->Information.Stage = 4;
    engine::LogCapture log;
    lobby->OnClickStartStage();
    ScreenHooks::Main().MenuGameReady_Show(nullptr, 7);
    EXPECT_EQ(sent, (std::vector<std::string>{"ROOM_REQUEST(4)", "ROOM_REQUEST(7)"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[경고] 스테이지 시작 팝업이 없어 바로 스테이지를 요청함 (Stage : 7)"));
}

}  // namespace
}  // namespace game::scene_tests
