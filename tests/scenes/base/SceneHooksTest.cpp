// The hooks other subsystems call on the present scene, wired as the app wires them: the app
// root's tick, the board's input controller (with the tutorial gate, the aiming board and the
// UI camera's last hit point), the camera shake's menus; and the base hooks' own work.

#include <gtest/gtest.h>

#include <algorithm>

#include "core/app/Main.h"
#include "data/mine/DataHooks.h"
#include "data/mine/Mine.h"
#include "data/tutorial/Tutorial.h"
#include "engine/log/Log.h"
#include "engine/ui/UIRoot.h"
#include "menus/base/MenuCameraShake.h"
#include "scenes/base/SceneServices.h"
#include "tests/scenes/SceneTestSupport.h"

namespace game::scene_tests {
namespace {

// Calls the entry points through which other subsystems reach the present scene and checks what
// arrives there. The fake scenes and the replaced hooks write to one shared journal, so comparing
// it as a whole checks the order of the calls as well as their presence. Other tests read flags,
// counters, the log or the shake's list instead. Replacement hooks have to be in place before the
// step that triggers them, which is why some are set ahead of EnterLobby.
TEST_F(SceneTest, TheTickUpdatesThePresentSceneAfterTheRepliesAndTheTransport) {
    MainHooks& hooks = Main::Hooks();
    hooks.InitializeAds = nullptr;
    hooks.InitializeLocalization = nullptr;
    hooks.ReceptionUpdate = [] { Journal().push_back("Reception.OnUpdate"); };
    hooks.CommUpdate = [] { Journal().push_back("Comm.OnUpdate"); };
    Main* main = Main::Instance();
    main->OnTick();  // no present scene yet: nothing to update
    // Called without an argument, this leaves the journal empty. The two entries of the tick above
    // are gone, and the list below holds one tick only.
    EnterLobby();

    main->OnTick();

    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"Reception.OnUpdate", "Comm.OnUpdate", "SceneLobby.OnUpdate"}));
}

TEST_F(SceneTest, ThePlayerStateKeepsTheSwitchTargetAndTellsThePresentSceneOfItsChanges) {
    EnterLobby();
    SceneServices::SetPlayerSceneType(endSceneType::ROOM_PRIVATE);
    EXPECT_EQ(Mine::Instance()->SceneInformation.SceneType, endSceneType::ROOM_PRIVATE);
    EXPECT_EQ(Scene::GetMenuCameraLayer(), 15) << "menus follow the player state's type";
    // Now the other direction: the first check wrote through the service and read the field, this
    // one writes the field and reads through the service. Both must work on the same value.
    Mine::Instance()->SceneInformation.SceneType = endSceneType::LOBBY;
    EXPECT_EQ(SceneServices::PlayerSceneType(), endSceneType::LOBBY);
    Tutorial::SetPhaseIndex(3);
    SceneServices::ResetTutorial();
    EXPECT_EQ(Tutorial::PhaseIndex(), 0);

    // The scene type changes above are not part of the check, so the journal starts afresh for the
    // four data hooks.
    Journal().clear();
    DataHooks::Main().OnUpdatePlayerInfo();
    DataHooks::Main().OnUpdatePlayerStatus();
    DataHooks::Main().OnChangeAchievement();
    DataHooks::Main().OnChangeFrindsData();
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"SceneLobby.OnUpdatePlayerInfo", "SceneLobby.OnUpdatePlayerStatus",
                                        "SceneLobby.OnChangeAchievement", "SceneLobby.OnChangeFrindsData"}));
}

// Builds a board controller whose three targets are all the lobby's object, each with its own
// function name. What a press or turn sends can then be read from the lobby's journal entries.
class BoardInputTest : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        EnterLobby();
        engine::GameObject* area = engine::GameObject::Create("01. Board");
        controller = area->AddComponent<Controller>();
        const engine::Handle<engine::GameObject> target(lobby->Owner());
        controller->OnPressTarget = target;
        controller->OnPressFunction = "OnPressGameBoard";
        controller->OnPressTargetForHoldingState = target;
        controller->OnPressFunctionForHoldingState = "OnPressSelectUnit";
        controller->OnTurnTarget = target;
        controller->OnTurnFunction = "OnTurnGameBoard";
    }
    Controller* controller = nullptr;
};

TEST_F(BoardInputTest, SwipesReachTheSceneUnlessTheTutorialHoldsThem) {
    controller->OnTurn(endDirectionType::UP);
    bool allowed = false;
    // The gate captures the flag by reference, so changing it later is enough. The first swipe ran
    // before this gate was set and passes; LEFT is refused and must not turn up later, once DOWN
    // is let through.
    MenuServices::Main().IsTutorialInputAllowed = [&] { return allowed; };
    controller->OnTurn(endDirectionType::LEFT);
    allowed = true;
    controller->OnTurn(endDirectionType::DOWN);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"SceneLobby.OnTurnGameBoard(UP)",
                                                   "SceneLobby.OnTurnGameBoard(DOWN)"}));
}

TEST_F(BoardInputTest, APressWhileTheBoardAimsCarriesTheLastHitPoint) {
    engine::Application::Main().PushEvent(engine::TouchBegan{0, {504, 723}});
    // The touch is already over when the frame ends. The press further down must therefore use the
    // remembered hit point and not a finger still on the screen.
    engine::Application::Main().PushEvent(engine::TouchEnded{0, {504, 723}});
    RunFrames(1);
    const engine::Vec2 hit = engine::UIRoot::DesignToWorld({504, 723});
    controller->OnPress(true);
    // From here the board counts as aiming. The press before this gives one entry and the press
    // after it two, with OnPressGameBoard ahead of OnPressSelectUnit.
    SceneServices::Main().IsBoardHolding = [] { return true; };
    controller->OnPress(true);
    // The position is journaled in whole numbers, so the expected world coordinates are cut to int
    // in the same way.
    EXPECT_EQ(Journal(), (std::vector<std::string>{
                             "SceneLobby.OnPressGameBoard(true)", "SceneLobby.OnPressGameBoard(true)",
                             "SceneLobby.OnPressSelectUnit(" + std::to_string(static_cast<int>(hit.x)) + "," +
                                 std::to_string(static_cast<int>(hit.y)) + ")"}));
}

TEST_F(SceneTest, TheCameraShakeRecordsWhatTheMenusClassAsksFor) {
    EXPECT_EQ(CameraShakeTargetsOf(MakeMenu("MenuRoomPrivate")), CameraShake::Targets::RoomDisplay);
    EXPECT_EQ(CameraShakeTargetsOf(MakeMenu("MenuPause")), CameraShake::Targets::Other);
    // Null is a permitted argument and falls into the same group as a menu without special
    // targets.
    EXPECT_EQ(CameraShakeTargetsOf(nullptr), CameraShake::Targets::Other);
    TestMenu* reward = MakeMenu("MenuCardReward");
    ASSERT_EQ(CameraShakeTargetsOf(reward), CameraShake::Targets::CardReward);

    CameraShake* shake = CameraShake::Instance();
    InitializeCameraShake(reward);
    ASSERT_TRUE(shake->ObjectList.has_value());
    ASSERT_EQ(shake->ObjectList->size(), 1u);
    EXPECT_EQ(shake->ObjectList->front().first.Get(), reward->Owner());
    // The shake is a single shared instance, so the recorded menu would otherwise stay in its list
    // for later tests.
    CameraShake::ResetForTests();
}

TEST_F(SceneTest, TheBaseHooksKeepTheFlagsAndPutTheTutorialBackToItsFirstPhase) {
    int tutorialResets = 0;
    // Set before the lobby comes up, because making it present already causes the first reset.
    SceneServices::Main().ResetTutorialPhase = [&] { ++tutorialResets; };
    EnterLobby();
    EXPECT_TRUE(lobby->IsSetFlag(endSceneFlag::AWAKED));
    EXPECT_TRUE(lobby->IsSetFlag(static_cast<std::uint32_t>(endSceneFlag::ACTIVATED) |
                                 static_cast<std::uint32_t>(endSceneFlag::STARTED)));
    EXPECT_EQ(tutorialResets, 1);  // made present once

    // With false the hook clears ACTIVATED and STARTED and leaves the tutorial alone; with true it
    // also resets the phase, so the count goes from 1 to 2.
    lobby->OnInitialzeScene(false);
    EXPECT_FALSE(lobby->IsSetFlag(endSceneFlag::ACTIVATED));
    EXPECT_FALSE(lobby->IsSetFlag(endSceneFlag::STARTED));
    EXPECT_EQ(tutorialResets, 1);
    lobby->OnInitialzeScene(true);
    EXPECT_EQ(tutorialResets, 2);
}

TEST_F(SceneTest, ANamedEventStartsAfterItsDelayAndAnUnknownOneIsLogged) {
    EnterLobby();
    int started = 0;
    lobby->SetNamedRoutine("OnShowPopup", [&]() -> engine::Routine {
        ++started;
        co_return;
    });
    lobby->StartRoutine(lobby->NextEvent("OnShowPopup", 0.5f));
    // 20 frames are 0.33 s, short of the 0.5 s delay; the next 15 bring it to 0.58 s, just past
    // it.
    RunFrames(20);
    EXPECT_EQ(started, 0);
    RunFrames(15);
    EXPECT_EQ(started, 1);

    // The capture begins after the known event has run, so the message found below belongs to the
    // missing one.
    engine::LogCapture log;
    lobby->StartRoutine(lobby->NextEvent("OnMissing", 0.0f));
    RunFrames(1);
    EXPECT_TRUE(log.Contains("[경고] 신에 없는 루틴 (Scene : SceneLobby, Routine : OnMissing)"));
}

TEST_F(SceneTest, AScenesCreationRunsTheShowProtocolOfTheHighestMenuAgain) {
    // The loading overlay is up while "300. Game" comes in.
    TestMenu* loading = MakeMenu("MenuLoading");
    loading->Owner()->SetActive(true);
    ASSERT_EQ(Menu::HighestMenu(), loading);
    Journal().clear();

    // Passing false keeps the journal entries written while the scene comes up, which the count
    // below needs, and leaves the entry fade at its first value.
    EnterLobby(false);

    // Two scene objects come up, the launcher and the lobby; each shows the overlay again by its
    // enable hook and runs its before-visible hook once more.
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "MenuLoading.OnBeforeVisible"), 4);
    EXPECT_EQ(Menu::HighestMenu(), loading);
    EXPECT_TRUE(loading->GetActive());
    // The lobby bound its fade board and darkened it for its entry fade.
    ASSERT_NE(lobby->FadeComponents.Alpha.Get(), nullptr);
    EXPECT_FLOAT_EQ(lobby->FadeComponents.Alpha->Alpha(), 0.5f);
}

}  // namespace
}  // namespace game::scene_tests
