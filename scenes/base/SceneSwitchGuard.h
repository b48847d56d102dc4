#pragma once
// SceneSwitchGuard keeps a scene switch from holding the switch mark (Menu::IsChangedScene) for
// good. Each switch takes a new generation; the guard travels with the switch's routines and,
// when they end or are stopped before a scene object came up, releases the mark with a log line,
// unless a later switch holds it by then. An engine-scene load is watched by SceneLoadWatch,
// which outlives the scene that asked for it.
// Use: SceneSwitchGuard guard(endSceneType::LOBBY, SceneSwitchGuard::BeginSwitch()); ... guard.Disarm();

#include <cstdint>
#include <string_view>

#include "core/app/SceneTypes.h"
#include "core/app/Singleton.h"
#include "engine/routines/Routine.h"

namespace game {

class SceneSwitchGuard {
  public:
    // A guard of nothing (activations outside a switch).
    SceneSwitchGuard() = default;
    SceneSwitchGuard(endSceneType enTarget, std::uint64_t generation);
    SceneSwitchGuard(SceneSwitchGuard&& other) noexcept;
    SceneSwitchGuard& operator=(SceneSwitchGuard&& other) noexcept;
    SceneSwitchGuard(const SceneSwitchGuard&) = delete;
    SceneSwitchGuard& operator=(const SceneSwitchGuard&) = delete;
    ~SceneSwitchGuard();

    // The switch handed over; nothing more to release.
    void Disarm() { armed_ = false; }
    // Releases the mark now when this switch still holds it; logs why. Disarms.
    void Release(std::string_view reason);
    // The switch ended as it should: releases the mark when this switch still holds it. Disarms.
    void Complete();
    [[nodiscard]] bool IsArmed() const { return armed_; }

    // A new switch begins; returns its generation.
    static std::uint64_t BeginSwitch();
    [[nodiscard]] static std::uint64_t CurrentGeneration();
    // True while the mark is set by the switch of that generation.
    [[nodiscard]] static bool IsHeldBy(std::uint64_t generation);

  private:
    endSceneType target_ = endSceneType::NONE;
    std::uint64_t generation_ = 0;
    bool armed_ = false;
};

// Watches an engine-scene load of a switch from a persistent object: releases memory once the
// scene is loaded and, when no scene object of the new scene has cleared the switch mark within
// RELEASE_TIME seconds, releases it with a log line.
class SceneLoadWatch : public Singleton<SceneLoadWatch> {
  public:
    static constexpr double RELEASE_TIME = 5.0;

    void Watch(std::uint64_t load, SceneSwitchGuard guard);

  private:
    engine::Routine WatchLoad(std::uint64_t load, SceneSwitchGuard guard);
};

}  // namespace game
