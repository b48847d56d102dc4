/*
 * Ties the switch mark to the routines of the switch that set it. BeginSwitch numbers each switch,
 * and a guard clears the mark only while it is armed and its number is the latest. Release is the
 * failure end and logs, Complete is the normal end; either disarms the guard, so later calls and
 * the destructor do nothing. A move passes the duty on and leaves the source unarmed.
 */
#include "scenes/base/SceneSwitchGuard.h"

#include <string>
#include <utility>

#include "core/platform/Debug.h"
#include "engine/scenes/SceneManager.h"
#include "engine/time/Clock.h"
#include "menus/base/Menu.h"
#include "net/reception/Reception.h"
#include "scenes/base/Scene.h"

namespace game {
namespace {

std::uint64_t& Generation() {
    static std::uint64_t generation = 0;
    return generation;
}

// Replies held for the switch must never stay held once it is over, whether it came up or not.
void ReleaseHeldReplies() {
    if (Reception::IsUsable()) Reception::Instance()->OnSceneSwitchEnded();
}

}  // namespace

SceneSwitchGuard::SceneSwitchGuard(endSceneType enTarget, std::uint64_t generation)
    : target_(enTarget), generation_(generation), armed_(true) {}

SceneSwitchGuard::SceneSwitchGuard(SceneSwitchGuard&& other) noexcept
    : target_(other.target_), generation_(other.generation_), armed_(std::exchange(other.armed_, false)) {}

SceneSwitchGuard& SceneSwitchGuard::operator=(SceneSwitchGuard&& other) noexcept {
    if (this != &other) {
        // The guard being overwritten may still owe a release, which would be lost with its old
        // generation.
        if (armed_) Release("다른 전환으로 바뀜");
        target_ = other.target_;
        generation_ = other.generation_;
        armed_ = std::exchange(other.armed_, false);
    }
    return *this;
}

SceneSwitchGuard::~SceneSwitchGuard() {
    if (armed_) Release("전환 루틴이 중단됨");
}

void SceneSwitchGuard::Release(std::string_view reason) {
    if (!armed_) return;
    armed_ = false;
    if (!IsHeldBy(generation_)) return;
    Debug::LogError("[에러] 신 전환이 완료되지 않아 전환 상태를 해제함 (NewScene : " +
                    std::string(MemberName(target_)) + ", Reason : " + std::string(reason) + ")");
    Menu::SetIsChangedScene(false);
    ReleaseHeldReplies();
}

void SceneSwitchGuard::Complete() {
    if (!armed_) return;
    armed_ = false;
    if (IsHeldBy(generation_)) Menu::SetIsChangedScene(false);
    // Unlike in Release, this runs even when the mark is no longer held by this switch, for
    // instance after an enable hook cleared it.
    ReleaseHeldReplies();
}

std::uint64_t SceneSwitchGuard::BeginSwitch() {
    // The first switch gets 1, so the 0 of a default guard stands for no switch.
    return ++Generation();
}

std::uint64_t SceneSwitchGuard::CurrentGeneration() {
    return Generation();
}

bool SceneSwitchGuard::IsHeldBy(std::uint64_t generation) {
    return Menu::IsChangedScene() && generation == Generation();
}

void SceneLoadWatch::Watch(std::uint64_t load, SceneSwitchGuard guard) {
    StartRoutine(WatchLoad(load, std::move(guard)), "WatchLoad");
}

engine::Routine SceneLoadWatch::WatchLoad(std::uint64_t load, SceneSwitchGuard guard) {
    co_await engine::WaitUntil{[load] { return engine::SceneManager::Main().IsLoadDone(load); }};
    Scene::ReleaseMemory();
    // Counted from the end of the load, not from the request: a load done at 12.0 gives 17.0.
    const double deadline = engine::Clock::Main().Time() + RELEASE_TIME;
    co_await engine::WaitUntil{
        [deadline] { return !Menu::IsChangedScene() || engine::Clock::Main().Time() >= deadline; }};
    // Also reached when the mark was cleared in time; IsHeldBy then fails and this only disarms,
    // without a log line.
    guard.Release("불러온 신에서 켜진 신 오브젝트가 없음");
}

}  // namespace game
