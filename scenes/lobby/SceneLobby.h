#pragma once
// SceneLobby is the lobby, the LOBBY scene object of "300. Game". What the player sees is the
// lobby world screen and the menus opened from it; the scene keeps that screen fed with the
// player's changes, announces the lobby entry to the server once per load of "300. Game", opens
// the popups other screens asked for through app flags once its entry fade has ended, runs the
// lobby banner, preloads the rewarded stamina advertisement and moves to the game room when the
// server opens one. A scene object of "300. Game", which owns it.
// Use: the room-open reply starts OnRequestRoom on the present lobby.

#include "data/json/JsonNode.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Handle.h"
#include "scenes/base/Scene.h"

namespace game {

class Menu;

class SceneLobby : public Scene {
  public:
    static constexpr std::string_view kClassName = "SceneLobby";
    static constexpr double POPUP_STEP_INTERVAL = 0.1;
    // endRoomType ROOM_TYPE_PRIVATE.
    static constexpr int ROOM_TYPE_PRIVATE = 10000;

    struct srdComponents {
        engine::Handle<engine::GameObject> TransformMainCamera;
    };

    SceneLobby();
    [[nodiscard]] bool IsClass(std::string_view className) const override {
        return className == kClassName || Scene::IsClass(className);
    }

    // --- scene hooks ---
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void LoadMenu() override;
    void PlayBGM() override;
    engine::Routine OnStart() override;
    void OnActivate() override;
    void OnDeactivating(endSceneType enNewType) override;
    void OnDeactivate(endSceneType /*enNewType*/) override {}
    void OnUpdate() override;
    void OnUpdatePlayerInfo() override;
    void OnUpdatePlayerStatus() override;
    void OnChangeAchievement() override;
    engine::Routine OnLogined() override;
    engine::Routine OnLoginFailure(CommWWWInstance* /*clInstance*/, std::any /*vaParameter*/) override {
        co_return;
    }

    // --- the lobby's own operations ---
    engine::Routine OnRequestRoom(JsonNode jsData);
    void UpdateChatTime();
    void UpdateChatRequestTime();
    void OnProcessPopup();
    void OnUpdateEnterLobby();
    void OnUpdatePlayerCloudStatus();
    void CheckAdsLoadingConditionAndLoadIfNeeded();
    // Until a lobby world screen is registered, the lobby's template carries a button that
    // starts the player's stage, so that a run can reach the room; the screen replaces it.
    void CoordinateStageStart();
    void OnClickStartStage();
    [[nodiscard]] static int StageToStart();

    // --- fields ---
    float LastChatRequestTime = 0.0f;
    float LastChatTime = 0.0f;
    srdComponents Components;
    engine::Handle<Menu> MenuLobbyInstance;

  private:
    // The lobby world screen, fetched again when it is not held.
    Menu* LobbyWorld();
};

}  // namespace game
