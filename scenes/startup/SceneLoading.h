#pragma once
// SceneLoading is the loading scene object of "300. Game", shown with the loading overlay
// during a switch inside that engine scene; the scene base and the overlay switch it on and off.
// It never makes itself present. Owned by "300. Game".
// Use: Scene::GetPresentScene()->ActiveLoadingScene(true);

#include "scenes/base/Scene.h"

namespace game {

class SceneLoading : public Scene {
  public:
    static constexpr std::string_view kClassName = "SceneLoading";
    SceneLoading() { DataSceneType = endSceneType::LOADING; }
    [[nodiscard]] bool IsClass(std::string_view className) const override {
        return className == kClassName || Scene::IsClass(className);
    }
    // The loading camera fits the design screen through the letterbox; the scene base's
    // creation hook (menus, memory) is not run for this object.
    void Awake() override {}
};

}  // namespace game
