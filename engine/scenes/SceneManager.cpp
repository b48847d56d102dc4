/*
 * Switches scenes by destroying the old roots and running a registered builder. LoadScene does so
 * at once, while LoadSceneAsync fills the single pending_ slot that Update counts down; both end
 * in Activate.
 */
#include "engine/scenes/SceneManager.h"

#include "engine/log/Log.h"
#include "engine/objects/World.h"

namespace engine {

SceneManager& SceneManager::Main() {
    static SceneManager manager;
    return manager;
}

void SceneManager::Register(std::string name, Builder builder) {
    builders_[std::move(name)] = std::move(builder);
}

void SceneManager::Activate(const std::string& name) {
    World& world = World::Main();
    // The old roots go while their scene id is still the active one; the builder runs last, under
    // the new id and name.
    world.DestroySceneRoots(world.ActiveSceneId());
    world.SetActiveSceneId(nextSceneId_++);
    activeName_ = name;
    Log::Info("scene loaded: " + name);
    if (auto& build = builders_[name]) build();
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!Has(name)) {
        Log::Error("scene '" + name + "' is not registered; staying in '" + activeName_ + "'");
        return false;
    }
    Activate(name);
    return true;
}

uint64_t SceneManager::LoadSceneAsync(const std::string& name) {
    if (!Has(name)) {
        Log::Error("scene '" + name + "' is not registered; staying in '" + activeName_ + "'");
        return 0;
    }
    if (pending_.id != 0) Log::Warning("scene load of '" + pending_.name + "' replaced by '" + name + "'");
    pending_ = {nextLoad_++, name, kAsyncLoadFrames};
    return pending_.id;
}

bool SceneManager::IsLoadDone(uint64_t load) const {
    // Ids only grow, so a replaced load counts as done when a later one completes: if 5 replaced
    // 4, finishing 5 releases waiters on both.
    return load == 0 || load <= lastDone_;
}

float SceneManager::LoadProgress(uint64_t load) const {
    if (IsLoadDone(load)) return 1.0f;
    if (load != pending_.id) return 0.0f;
    // With 3 frames this gives 0, 0.3 and 0.6.
    return 0.9f * static_cast<float>(kAsyncLoadFrames - pending_.framesLeft) / kAsyncLoadFrames;
}

void SceneManager::Update() {
    if (pending_.id == 0) return;
    if (--pending_.framesLeft > 0) return;
    // The slot is emptied before the builder runs, so a load the builder requests is kept.
    PendingLoad done = pending_;
    pending_ = {};
    Activate(done.name);
    lastDone_ = done.id;
}

void SceneManager::Reset() {
    builders_.clear();
    activeName_.clear();
    pending_ = {};
    lastDone_ = nextLoad_ - 1;
}

}  // namespace engine
