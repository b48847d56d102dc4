/*
 * Keeps the ids of the hooks that Install adds to the application and the render system, so that
 * Uninstall can remove exactly those.
 */
#include "engine/ui/UiKit.h"

#include "engine/app/Application.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/iTween.h"
#include "engine/ui/ImageFetcher.h"
#include "engine/ui/SpriteSource.h"
#include "engine/ui/UIDrawer.h"
#include "engine/ui/UIInputRouter.h"

namespace engine {
namespace {
// 0 means not installed; Uninstall tests for it, so calling it twice or before any Install does
// nothing.
int g_input = 0, g_tweens = 0, g_draw = 0;
}

void UiKit::Install() {
    // Drops earlier hooks first; otherwise a second Install would handle input and tick tweens
    // twice per frame.
    Uninstall();
    Application& app = Application::Main();
    g_input = app.AddInputHandler([](const InputEvent& e) { UIInputRouter::Main().Handle(e); });
    g_tweens = app.AddPhaseHook(FramePhase::TweensAndTimers, [] {
        TweenRunner::Main().Tick();
        iTween::Tick();
    });
    g_draw = RenderSystem::Main().AddPass(kUiPassOrder, [](Renderer& r) { UIDrawer::Draw(r); });
    RenderSystem::Main().SetWorldSkip(&UIDrawer::DrawsInPanel);
}

void UiKit::Uninstall() {
    Application& app = Application::Main();
    if (g_input) app.RemoveInputHandler(g_input);
    if (g_tweens) app.RemovePhaseHook(g_tweens);
    if (g_draw) {
        RenderSystem::Main().RemovePass(g_draw);
        // Goes together with the pass: the skip test belongs to UIDrawer, which no longer draws
        // from here on.
        RenderSystem::Main().SetWorldSkip(nullptr);
    }
    g_input = g_tweens = g_draw = 0;
}

void UiKit::Reset() {
    Uninstall();
    UIInputRouter::Main().Reset();
    TweenRunner::Main().Reset();
    iTween::Reset();
    UIDrawer::SetRenderer(nullptr);
    SpriteSource::SetCurrent(nullptr);
    ImageFetcher::SetCurrent(nullptr);
}

}  // namespace engine
