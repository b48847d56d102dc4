/*
 * Resets the engine's shared services one after another, starting with the world's objects and
 * going on to the loop, the caches and the clock. It takes no arguments and reports nothing.
 */
#include "engine/app/EngineReset.h"

#include "engine/ads/AdOverlayView.h"
#include "engine/anim/AnimDataCache.h"
#include "engine/app/Application.h"
#include "engine/objects/Message.h"
#include "engine/objects/World.h"
#include "engine/render/AtlasLibrary.h"
#include "engine/render/RenderSystem.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scenes/SceneManager.h"
#include "engine/store/SimulatedStore.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/time/Clock.h"
#include "engine/ui/UiKit.h"

namespace engine {

void ResetEngineState() {
    World::Main().Reset();
    AdOverlayView::Uninstall();
    SimulatedStore::ResetForTests();
    UiKit::Reset();
    RoutineScheduler::Main().Reset();
    SceneManager::Main().Reset();
    // This drops all phase hooks and input handlers, so an object that lives on across the reset
    // must add its own again.
    Application::Main().Reset();
    TemplateLibrary::Main().ClearCache();
    RenderSystem::Main().Reset();
    AtlasLibrary::Main().ClearCache();
    AnimDataCache::Main().ClearCache();
    Clock::Main().Reset();
    MessageStats::misses = 0;
    MessageStats::lastMiss.clear();
}

}  // namespace engine
