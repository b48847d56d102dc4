/*
 * Runs the logo as a chain of short routines, each of which sets up its step and books the next
 * one by name through NextEvent. The steps share the tween handle in Components.
 */
#include "scenes/startup/SceneLogoNevik.h"

#include "core/app/Main.h"
#include "core/media/Sound.h"
#include "engine/objects/GameObject.h"

namespace game {

SceneLogoNevik::SceneLogoNevik() {
    // NextEvent gets just a name and a delay, so the strings here must match the ones passed to it
    // below.
    SetNamedRoutine("SceneFadeOut", [this] { return SceneFadeOut(); });
    SetNamedRoutine("SceneChange", [this] { return SceneChange(); });
}

void SceneLogoNevik::Awake() {
    DataSceneType = endSceneType::LOGO_NEVIK;
    SetPresentSceneType(endSceneType::LOGO_NEVIK);
    // Started ahead of SceneFadeIn, which reads the handle this fills; with an empty handle the
    // fade is skipped.
    StartRoutine(InitializeComponents(), "InitializeComponents");
    StartRoutine(SceneFadeIn(), "SceneFadeIn");
    Scene::Awake();
}

engine::Routine SceneLogoNevik::InitializeComponents() {
    Components.TweenAlpha = engine::Handle<engine::TweenAlpha>(Owner()->GetComponent<engine::TweenAlpha>());
    co_return;
}

engine::Routine SceneLogoNevik::SceneFadeIn() {
    if (engine::TweenAlpha* tween = Components.TweenAlpha.Get()) {
        tween->from = 0.0f;
        tween->to = 1.0f;
        tween->duration = FADE_TIME;
        tween->ResetToBeginning();
        tween->SetEnabled(true);
    }
    if (Sound::IsUsable()) Sound::Instance()->PlayEffect("Misc/CI", 1.0f, Sound::CHECK_ALL_OPTION);
    // SHOW_TIME counts from the start of the fade-in: 1.5 s less the 0.5 s fade leaves 1.0 s at
    // full alpha.
    StartRoutine(NextEvent("SceneFadeOut", SHOW_TIME), "NextEvent");
    co_return;
}

engine::Routine SceneLogoNevik::SceneFadeOut() {
    if (engine::TweenAlpha* tween = Components.TweenAlpha.Get()) {
        tween->ResetToBeginning();
        tween->from = 1.0f;
        tween->to = 0.0f;
        tween->duration = FADE_TIME;
        tween->PlayForward();
    }
    // Booked outside the tween check, so the title still follows when there is no tween.
    StartRoutine(NextEvent("SceneChange", FADE_TIME), "NextEvent");
    co_return;
}

engine::Routine SceneLogoNevik::SceneChange() {
    ChangeScene(endSceneType::TITLE, false, Main::NONE);
    co_return;
}

}  // namespace game
