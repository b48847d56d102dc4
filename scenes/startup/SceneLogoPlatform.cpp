/*
 * Awake looks up the logo and its tween, then a single routine times the wait, the fade and the
 * switch to the title. The lookups come before the routine starts because it reads the tween
 * handle.
 */
#include "scenes/startup/SceneLogoPlatform.h"

#include "core/app/Main.h"
#include "core/platform/API.h"

namespace game {

void SceneLogoPlatform::Awake() {
    DataSceneType = endSceneType::LOGO_PLATFORM;
    SetPresentSceneType(endSceneType::LOGO_PLATFORM);
    PlatformLogo = engine::Handle<engine::GameObject>(API::GetFirstNamedObjectInScene("_txPlatformLogo"));
    if (engine::GameObject* logo = PlatformLogo.Get())
        PlatformLogoTweenAlpha = engine::Handle<engine::TweenAlpha>(logo->GetComponent<engine::TweenAlpha>());
    StartRoutine(StartFadeScene(), "StartFadeScene");
    Scene::Awake();
}

engine::Routine SceneLogoPlatform::StartFadeScene() {
    co_await engine::WaitForSeconds{WAIT_TIME};
    if (engine::TweenAlpha* tween = PlatformLogoTweenAlpha.Get()) {
        tween->duration = FADE_TIME;
        tween->ResetToBeginning();
        tween->SetEnabled(true);
    }
    // Waits as long as the tween runs, and also without a tween, so a missing logo object doesn't
    // stop the switch.
    co_await engine::WaitForSeconds{FADE_TIME};
    ChangeScene(endSceneType::TITLE, false, Main::NONE);
}

}  // namespace game
