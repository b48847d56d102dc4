// Scene: the entry fade on the scene's fade board, and the black-out and white-out.

#include "engine/time/Clock.h"
#include "engine/ui/UIRect.h"
#include "scenes/base/Scene.h"

namespace game {
namespace {

constexpr float kDarkAlpha = 0.5f;
constexpr float kClearAlpha = 0.0f;
constexpr std::string_view kUpdateFade = "UpdateFade";

float Now() {
    return static_cast<float>(engine::Clock::Main().Time());
}

}  // namespace

engine::Routine Scene::FadeScene(srdSceneFadeElement srElement) {
    engine::UIRect* board = FadeComponents.Alpha.Get();
    // Only an armed fade starts. Moving to PROGRESS right after means a second call cannot start
    // another fade over this one.
    if (!board || FadeState() != endFadeStateType::READY) co_return;
    SetFadeState(endFadeStateType::PROGRESS);
    switch (srElement.FadeType) {
        // The fixed fades use their own alphas and ignore the row's values: the lobby row gives 0
        // and 0, yet its fade runs from 0.5 to 0. Only FADE_CUSTOM reads them.
        case endFadeType::FADE_IN:
            FadeComponents.FromValue = kDarkAlpha;
            FadeComponents.ToValue = kClearAlpha;
            board->SetAlpha(kDarkAlpha);
            break;
        case endFadeType::FADE_OUT:
            FadeComponents.FromValue = kClearAlpha;
            FadeComponents.ToValue = kDarkAlpha;
            board->SetAlpha(kClearAlpha);
            break;
        case endFadeType::FADE_CUSTOM:
            FadeComponents.FromValue = srElement.FromValue;
            FadeComponents.ToValue = srElement.ToValue;
            board->SetAlpha(srElement.FromValue);
            break;
        case endFadeType::NONE:
            break;
    }
    FadeComponents.Type = srElement.FadeType;
    // FinishRunningFade leaves this mark set, so it must be cleared before UpdateFade starts, or
    // the new fade would quit in its first step without reaching OnFinishFade.
    FadeComponents.ForceQuit = false;
    FadeComponents.Duration = srElement.Duration;
    StartRoutine(UpdateFade(srElement.Delay), std::string(kUpdateFade));
}

engine::Routine Scene::UpdateFade(float flDelay) {
    if (flDelay > 0) co_await engine::WaitForSeconds{flDelay};
    srdSceneFadeComponents& fade = FadeComponents;
    // The clock is read after the delay, so the delay does not eat into the duration.
    fade.TimeStart = Now();
    fade.TimeEnd = fade.TimeStart + fade.Duration;
    for (;;) {
        if (fade.ForceQuit) co_return;
        // Fetched again in each step because the board may be destroyed between frames; the fade
        // then still runs to its end and reports it.
        engine::UIRect* board = fade.Alpha.Get();
        const float now = Now();
        // A zero duration ends in the first step, without dividing by it.
        if (now >= fade.TimeEnd || fade.Duration <= 0) {
            // Sets the exact end value, since the last frame before the end usually falls short of
            // it.
            if (board) board->SetAlpha(fade.ToValue);
            OnFinishFade();
            co_return;
        }
        if (board) {
            const float progress = (now - fade.TimeStart) / fade.Duration;
            // Linear from start to end value: from 0.5 to 0 over 0.3 s, 0.15 s in gives progress
            // 0.5 and alpha 0.25.
            board->SetAlpha(fade.FromValue - (fade.FromValue - fade.ToValue) * progress);
        }
        co_await engine::WaitForEndOfFrame{};
    }
}

// The caller sets the alpha first; no later step overwrites it, as the routine is stopped and the
// mark would end it too. A state of READY is left as it is, so an armed fade can still play.
void Scene::FinishRunningFade() {
    FadeComponents.ForceQuit = true;
    StopRoutine(kUpdateFade);
    // Screens wait for the fade to finish; a fade cut short must not leave them waiting.
    if (FadeState() == endFadeStateType::PROGRESS) OnFinishFade();
}

void Scene::BlackOutScene() {
    if (engine::UIRect* board = FadeComponents.Alpha.Get()) board->SetAlpha(kDarkAlpha);
    FinishRunningFade();
}

void Scene::WhiteOutScene() {
    if (engine::UIRect* board = FadeComponents.Alpha.Get()) board->SetAlpha(kClearAlpha);
    FinishRunningFade();
}

}  // namespace game
