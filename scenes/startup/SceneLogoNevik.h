#pragma once
// SceneLogoNevik is the studio's logo: it fades in over 0.5 s with the studio's sound, stays a
// second, fades out over 0.5 s and switches to the title 2.0 s after its creation. The alpha
// tween sits on the scene's own object (the template's). Owned by its engine scene.
// Use: the engine scene "102. Nevik Logo" carries it; nothing calls it.

#include "engine/objects/Handle.h"
#include "engine/tween/TweenAlpha.h"
#include "scenes/startup/SceneLogo.h"

namespace game {

class SceneLogoNevik : public SceneLogo {
  public:
    static constexpr std::string_view kClassName = "SceneLogoNevik";
    static constexpr float FADE_TIME = 0.5f;
    static constexpr float SHOW_TIME = 1.5f;

    struct srdComponents {
        engine::Handle<engine::TweenAlpha> TweenAlpha;
    };

    SceneLogoNevik();
    [[nodiscard]] bool IsClass(std::string_view className) const override {
        return className == kClassName || SceneLogo::IsClass(className);
    }
    void Awake() override;

    engine::Routine InitializeComponents();
    engine::Routine SceneFadeIn();
    engine::Routine SceneFadeOut();
    engine::Routine SceneChange();

    srdComponents Components;
};

}  // namespace game
