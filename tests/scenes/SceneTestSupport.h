#pragma once
// Shared set-up of the scene suite: FakeScene, a scene object of any scene class that writes its
// hooks into the journal with the engine time, and the engine scenes of a run: "300. Game" with
// its lobby, room, loading, launcher and test objects (all switched off), and a title scene
// whose one object makes itself present. The clock's wall clock moves with engine time.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/scenes/SceneManager.h"
#include "engine/time/Clock.h"
#include "engine/ui/UISprite.h"
#include "scenes/base/SceneList.h"
#include "tests/menus/MenuTestSupport.h"

namespace game::scene_tests {

using menu_tests::Journal;
using menu_tests::TestMenu;

inline std::string Stamp(const std::string& entry) {
    char time[32];
    std::snprintf(time, sizeof time, "@%.2f", engine::Clock::Main().Time());
    return entry + time;
}

class FakeScene : public Scene {
  public:
    FakeScene(std::string className, endSceneType type, std::string baseClass = {})
        : className_(std::move(className)), baseClass_(std::move(baseClass)) {
        DataSceneType = type;
    }

    [[nodiscard]] bool IsClass(std::string_view name) const override {
        return name == className_ || (!baseClass_.empty() && name == baseClass_) || Scene::IsClass(name);
    }
    [[nodiscard]] const std::string& Name() const { return className_; }

    // As the lobby, room and title do: present and activated when switched on (the loading and
    // launcher objects never make themselves present).
    void OnEnable() override {
        Journal().push_back(Stamp(className_ + ".OnEnable"));
        if (DataSceneType != endSceneType::LOADING && DataSceneType != endSceneType::LAUNCHER) {
            SetPresentSceneType(DataSceneType);
            if (!IsSetFlag(endSceneFlag::ACTIVATED)) OnActivate();
        }
        Scene::OnEnable();
    }
    void OnDisable() override { Journal().push_back(Stamp(className_ + ".OnDisable")); }
    void OnDeactivating(endSceneType type) override {
        Journal().push_back(Stamp(className_ + ".OnDeactivating(" + std::string(MemberName(type)) + ")"));
        Scene::OnDeactivating(type);
    }
    void OnDeactivate(endSceneType type) override {
        Journal().push_back(Stamp(className_ + ".OnDeactivate(" + std::string(MemberName(type)) + ")"));
        layerAtDeactivate = GetMenuCameraLayer();
        Scene::OnDeactivate(type);
    }
    void OnInitialzeScene(bool activeNow) override {
        Journal().push_back(Stamp(className_ + ".OnInitialzeScene(" + (activeNow ? "true" : "false") + ")"));
        Scene::OnInitialzeScene(activeNow);
    }
    void OnRestart() override {
        Journal().push_back(Stamp(className_ + ".OnRestart"));
        Scene::OnRestart();
    }
    engine::Routine OnStart() override {
        Journal().push_back(Stamp(className_ + ".OnStart"));
        return Scene::OnStart();
    }
    void OnUpdate() override { Journal().push_back(className_ + ".OnUpdate"); }
    void OnUpdatePlayerInfo() override { Journal().push_back(className_ + ".OnUpdatePlayerInfo"); }
    void OnUpdatePlayerStatus() override { Journal().push_back(className_ + ".OnUpdatePlayerStatus"); }
    void OnChangeAchievement() override { Journal().push_back(className_ + ".OnChangeAchievement"); }
    void OnChangeFrindsData() override { Journal().push_back(className_ + ".OnChangeFrindsData"); }
    void OnTurnGameBoard(const Controller::srdLastTurn& turn) override {
        Journal().push_back(className_ + ".OnTurnGameBoard(" + std::string(MemberName(turn.Direction)) + ")");
    }
    void OnPressGameBoard(const Controller::srdLastPress& press) override {
        Journal().push_back(className_ + ".OnPressGameBoard(" + (press.IsPress ? "true" : "false") + ")");
    }
    void OnPressSelectUnit(const Controller::srdLastPress& press) override {
        Journal().push_back(className_ + ".OnPressSelectUnit(" +
                            std::to_string(static_cast<int>(press.Position.x)) + "," +
                            std::to_string(static_cast<int>(press.Position.y)) + ")");
    }

    int layerAtDeactivate = 0;

  private:
    std::string className_;
    std::string baseClass_;
};

class SceneTest : public menu_tests::MenuTest {
  public:
    void SetUp() override {
        MenuTest::SetUp();
        engine::Clock::Main().UseManualWallClock(1'700'000'000'000);
        // Only the fake engine scenes below: the game's own ones are registered at start-up.
        engine::SceneManager::Main().Reset();
        engine::SceneManager::Main().Register(std::string(SceneList::GAME_SCENE_NAME),
                                              [this] { BuildGameScene(); });
        engine::SceneManager::Main().Register("200. Title", [] {
            engine::GameObject* object = engine::GameObject::Create("SceneTitle");
            object->AddComponent<FakeScene>("SceneTitle", endSceneType::TITLE);
        });
    }

    // The shared engine scene, every scene object switched off; with a fade board on the lobby.
    void BuildGameScene() {
        lobby = MakeSceneObject("SceneLobby", endSceneType::LOBBY);
        engine::GameObject* board =
            engine::GameObject::Create(std::string(Scene::FADE_BOARD_NAME), lobby->Owner());
        board->AddComponent<engine::UISprite>();
        room = MakeSceneObject("SceneRoomPrivate", endSceneType::ROOM_PRIVATE, "SceneRoom");
        loading = MakeSceneObject("SceneLoading", endSceneType::LOADING);
        launcher = MakeSceneObject("SceneGame", endSceneType::LAUNCHER);
        test = MakeSceneObject("SceneTest", endSceneType::TEST);
    }

    static FakeScene* MakeSceneObject(const std::string& className, endSceneType type,
                                      std::string base = {}) {
        engine::GameObject* object = engine::GameObject::Create(className);
        object->SetActive(false);
        auto* scene = object->AddComponent<FakeScene>(className, type, std::move(base));
        scene->SetEnabled(false);
        return scene;
    }

    // Loads "300. Game" and switches the lobby on as the launcher would; unless asked not to, lets
    // its entry fade finish and forgets the journal.
    void EnterLobby(bool settle = true) {
        ASSERT_TRUE(engine::SceneManager::Main().LoadScene(std::string(SceneList::GAME_SCENE_NAME)));
        SceneServices::SetPlayerSceneType(endSceneType::LOBBY);
        launcher->SetEnabled(true);
        launcher->Owner()->SetActive(true);
        launcher->StartRoutine(launcher->InitializeSceneObject(endSceneType::LOBBY, 0));
        ASSERT_TRUE(lobby->IsActiveAndEnabled());
        if (!settle) return;
        RunFrames(30);  // past the lobby's entry fade
        Journal().clear();
    }

    [[nodiscard]] static bool IsOn(const Scene* scene) { return scene && scene->IsActiveAndEnabled(); }

    FakeScene* lobby = nullptr;
    FakeScene* room = nullptr;
    FakeScene* loading = nullptr;
    FakeScene* launcher = nullptr;
    FakeScene* test = nullptr;
};

}  // namespace game::scene_tests
