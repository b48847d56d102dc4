#pragma once
// SceneLogoPlatform is the platform's logo: 0.6 s after its creation its logo "_txPlatformLogo"
// fades by its template's alpha range over 0.5 s, and the title follows 1.1 s after creation.
// Owned by its engine scene.
// Use: the engine scene "101. Platform Logo" carries it; nothing calls it.

#include "engine/objects/GameObject.h"
#include "engine/objects/Handle.h"
#include "engine/tween/TweenAlpha.h"
#include "scenes/startup/SceneLogo.h"

namespace game {

class SceneLogoPlatform : public SceneLogo {
  public:
    static constexpr std::string_view kClassName = "SceneLogoPlatform";
    static constexpr float WAIT_TIME = 0.6f;
    static constexpr float FADE_TIME = 0.5f;

    [[nodiscard]] bool IsClass(std::string_view className) const override {
        return className == kClassName || SceneLogo::IsClass(className);
    }
    void Awake() override;
    engine::Routine StartFadeScene();

    engine::Handle<engine::GameObject> PlatformLogo;
    engine::Handle<engine::TweenAlpha> PlatformLogoTweenAlpha;
};

}  // namespace game
