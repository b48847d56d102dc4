#pragma once
// SceneTest is the test scene object of "300. Game": the scene base's creation hook only, and a
// helper that hides every loaded menu object ("Menu_..."), which nothing calls.
// SceneWorldMap is a world map scene object with a quit button; it has no scene-list row.
// Owned by the engine scene that holds them.
// Use: test->DisableAllMenu();

#include "scenes/base/Scene.h"

namespace game {

class SceneTest : public Scene {
  public:
    static constexpr std::string_view kClassName = "SceneTest";
    SceneTest() { DataSceneType = endSceneType::TEST; }
    [[nodiscard]] bool IsClass(std::string_view className) const override {
        return className == kClassName || Scene::IsClass(className);
    }
    void DisableAllMenu();
};

class SceneWorldMap : public Scene {
  public:
    static constexpr std::string_view kClassName = "SceneWorldMap";
    // The button whose integer tag is this quits the app.
    static constexpr int QUIT_TAG = 2;
    SceneWorldMap();
    [[nodiscard]] bool IsClass(std::string_view className) const override {
        return className == kClassName || Scene::IsClass(className);
    }
    engine::Routine OnClickFunc(engine::GameObject* goCaller);
};

}  // namespace game
