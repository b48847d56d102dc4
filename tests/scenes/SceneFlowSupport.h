#pragma once
// Shared set-up of the suites that run the game's real scenes: the packaged resources with the
// dialog and overlays (PackagedMenuTest), the player data and its seams, the animation
// components, the engine scenes as the game registers them, the scene commands recorded, and
// a wall clock that moves with engine time. Helpers load an engine scene, step seconds, press
// the back key and find the present scene.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/seat/Server.h"
#include "board/visual/CameraShake.h"
#include "board/visual/EffectManager.h"
#include "core/app/Main.h"
#include "data/mine/DataHooks.h"
#include "data/mine/DataStartup.h"
#include "data/mine/Mine.h"
#include "data/notice/Notice.h"
#include "data/stage/Stage.h"
#include "data/tutorial/Tutorial.h"
#include "engine/anim/AnimComponents.h"
#include "engine/app/Application.h"
#include "engine/scenes/SceneManager.h"
#include "engine/time/Clock.h"
#include "net/hooks/ScreenHooks.h"
#include "net/reception/Reception.h"
#include "scenes/base/SceneCommands.h"
#include "scenes/lobby/LobbyScreenHooks.h"
#include "scenes/room/RoomScreenHooks.h"
#include "tests/menus/PackagedMenuTest.h"

namespace game::scene_tests {

inline void ResetSceneFlow() {
    SceneCommands::Reset();
    RoomScreenHooks::Reset();
    LobbyScreenHooks::Reset();
    // A run-through connects the screens' hooks; the next suite starts without them.
    ScreenHooks::ResetForTests();
    DataHooks::ResetForTests();
    DisconnectDataServices();
    Mine::ResetForTests();
    Notice::ResetForTests();
    Tutorial::ResetForTests();
    Stage::ResetForTests();
    EffectManager::ResetForTests();
    CameraShake::ResetForTests();
    Server::ResetForTests();
    Reception::ResetForTests();
}

class SceneFlowTest : public menu_tests::PackagedMenuTest {
  protected:
    void SetUp() override {
        ResetSceneFlow();
        PackagedMenuTest::SetUp();
        engine::RegisterAnimComponents();
        engine::Clock::Main().UseManualWallClock(1'700'000'000'000);
        ConnectDataServices();
        // The app root's tick runs the present scene.
        (void)Main::Instance();
        Debug::SetDevelopmentBuild(true);  // the app root turns the log off for store installs
        SceneCommands& commands = SceneCommands::Main();
        commands.ServerLogin = [this](CommWWWCallBack onFailure) {
            sent.push_back("SERVER_LOGIN");
            loginFailure = std::move(onFailure);
        };
        commands.RoomLobby = [this] { sent.push_back("ROOM_LOBBY"); };
        commands.RoomRequestNew = [this](int stage) {
            sent.push_back("ROOM_REQUEST(" + std::to_string(stage) + ")");
        };
        commands.RoomClose = [this] { sent.push_back("ROOM_CLOSE"); };
        commands.GameResult = [this](endGameOverReason reason) {
            sent.push_back("GAME_RESULT(" + std::string(MemberName(reason)) + ")");
        };
    }
    void TearDown() override {
        // The room's seats go before the player state and the board's managers.
        engine::World::Main().Reset();
        PackagedMenuTest::TearDown();
        ResetSceneFlow();
    }

    // Loads an engine scene as a switch does and lets its objects come up.
    static void Load(const std::string& name) {
        ASSERT_TRUE(engine::SceneManager::Main().LoadScene(name)) << name;
        RunFrames(1);
    }
    static void PressBack() {
        engine::Application::Main().PushEvent(engine::KeyPressed{engine::KeyCode::Back});
        RunFrames(1);
    }
    [[nodiscard]] static std::string ActiveScene() { return engine::SceneManager::Main().ActiveSceneName(); }
    template <class T>
    [[nodiscard]] static T* Present() {
        return Scene::GetPresentScene<T>();
    }
    [[nodiscard]] bool Sent(const std::string& command) const {
        return std::find(sent.begin(), sent.end(), command) != sent.end();
    }

    std::vector<std::string> sent;
    CommWWWCallBack loginFailure;
};

}  // namespace game::scene_tests
