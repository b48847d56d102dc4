#pragma once
// SceneGame is the launcher of the shared engine scene "300. Game": when that engine scene has
// loaded, it holds the reply queue, switches the lobby, room and test objects off and brings up
// the scene object of the type the player state is switching to (or the template's default,
// recorded as that type). The lobby and the room release the hold when they come up.
// Owned by "300. Game"; it acts once, at its creation.
// Use: the template sets "defaultScene" ("LOBBY", "GAMEROOM" or "NONE") and "defaultStage".

#include "scenes/base/Scene.h"

namespace game {

#define GAME_LAUNCHABLE_SCENE_TYPE_LIST(X) X(NONE, 0) X(LOBBY, 7) X(GAMEROOM, 8)
GAME_DECLARE_ENUM(endLaunchableSceneType, GAME_LAUNCHABLE_SCENE_TYPE_LIST)

class SceneGame : public Scene {
  public:
    static constexpr std::string_view kClassName = "SceneGame";
    static constexpr std::string_view DEFAULT_STAGE_SETTING = "DefaultStage";

    SceneGame() { DataSceneType = endSceneType::LAUNCHER; }
    [[nodiscard]] bool IsClass(std::string_view className) const override {
        return className == kClassName || Scene::IsClass(className);
    }
    void Awake() override;
    void ApplyFields(const engine::TemplateFields& fields) override;

    endLaunchableSceneType DefaultScene = endLaunchableSceneType::NONE;
    int DefaultStage = 0;
};

}  // namespace game
