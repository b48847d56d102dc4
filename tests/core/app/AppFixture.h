#pragma once
// The fixture of the app root tests: a fresh engine, preference store, audio service, package
// root and every core manager around each case, and a journal of the calls the app root makes
// through its hooks into the subsystems above it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app/Main.h"
#include "core/app/Push.h"
#include "core/media/Ease.h"
#include "core/media/ResourceManager.h"
#include "core/media/Sound.h"
#include "core/platform/API.h"
#include "core/platform/Debug.h"
#include "engine/app/Application.h"
#include "engine/app/EngineReset.h"
#include "engine/audio/AudioService.h"
#include "engine/device/Device.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/Resources.h"

namespace game::testing {

inline void ResetCore() {
    engine::ResetEngineState();
    Main::ResetForTests();
    Push::ResetForTests();
    ResourceManager::ResetForTests();
    Sound::ResetForTests();
    Ease::ResetForTests();
    engine::PreferenceStore::ResetForTests();
    engine::AudioService::ResetForTests();
    engine::Resources::ResetForTests();
    engine::Device::ResetForTests();
    API::ResetForTests();
    Debug::ResetForTests();
}

class AppTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetCore(); }
    void TearDown() override { ResetCore(); }

    // Hooks that write their name into `calls` (the cooperation hook with its arguments).
    void RecordHooks() {
        MainHooks& hooks = Main::Hooks();
        hooks.ReceptionUpdate = [this] { calls.push_back("Reception.OnUpdate"); };
        hooks.CommUpdate = [this] { calls.push_back("Comm.OnUpdate"); };
        hooks.PresentSceneUpdate = [this] { calls.push_back("Scene.OnUpdate"); };
        hooks.PresentScenePlayBGM = [this] { calls.push_back("Scene.PlayBGM"); };
        hooks.AddPlayTimeAchievementPoint = [this] {
            calls.push_back("Mine.AddAchievementPoint(PLAY_TIME)");
        };
        hooks.SendServerPing = [this] { calls.push_back("SERVER_PING"); };
        hooks.SendServerLogin = [this] { calls.push_back("SERVER_LOGIN"); };
        hooks.SendReviewAnswer = [this](bool yes) {
            calls.push_back(yes ? "FUNC_REVIEW(1)" : "FUNC_REVIEW(0)");
        };
        hooks.SendFriendCooperation = [this](const std::string& id, const std::string& world) {
            calls.push_back("FRIEND_COOPERATION(" + id + "," + world + ")");
        };
        hooks.InitializeGameData = [this] { calls.push_back("GameData.Initialize"); };
        hooks.InitializeDemoFriend = [this] { calls.push_back("Friend.InitializeDemoFriend"); };
        hooks.SetLoginPlatform = [this](int p) { calls.push_back("Mine.Platform=" + std::to_string(p)); };
        hooks.InitializeAds = [this](bool test) {
            calls.push_back(test ? "AdMob.Initialize(test)" : "AdMob.Initialize");
        };
        hooks.InitializeLocalization = [this] { calls.push_back("DepotLocalization.Initialize"); };
    }

    // Makes the app root as the first scene does, then lets the log facade print again (the
    // start-up turns it off for store installs) so log lines can be checked.
    Main* StartMain() {
        Main* main = Main::Instance();
        Debug::SetDevelopmentBuild(true);
        return main;
    }

    static engine::PreferenceStore& Prefs() { return engine::PreferenceStore::Main(); }

    std::vector<std::string> calls;
};

}  // namespace game::testing
