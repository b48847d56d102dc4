#pragma once
// SceneLogo is the base of the logo scenes shown before the title: each is an engine scene of
// its own, makes itself present at creation and ignores the back key. SceneLogoPublisher is the
// publisher's logo, which starts nothing and switches nowhere. Owned by their engine scenes.
// Use: class SceneLogoPlatform : public SceneLogo { ... };

#include "scenes/base/Scene.h"

namespace game {

class SceneLogo : public Scene {
  public:
    static constexpr std::string_view kClassName = "SceneLogo";
    [[nodiscard]] bool IsClass(std::string_view className) const override {
        return className == kClassName || Scene::IsClass(className);
    }
    // The logos run to their end whatever the player presses.
    void UpdatePushEscapeKey() override {}
};

class SceneLogoPublisher : public SceneLogo {
  public:
    static constexpr std::string_view kClassName = "SceneLogoPublisher";
    [[nodiscard]] bool IsClass(std::string_view className) const override {
        return className == kClassName || SceneLogo::IsClass(className);
    }
    void Awake() override {
        DataSceneType = endSceneType::LOGO_PUBLISHER;
        SetPresentSceneType(endSceneType::LOGO_PUBLISHER);
        Scene::Awake();
    }
};

}  // namespace game
