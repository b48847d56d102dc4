#pragma once
// RoomScreenHooks are the calls of the game room into play screens that go beyond opening and
// closing them by class: the goal popup's closing animation, the result screen's monster figure
// and its progress state. The play screens fill them when they start; an empty member does
// nothing and logs it. Class-wide; tests fill them with recording doubles and call Reset.
// Use: RoomScreenHooks::Main().MenuQuest_OnStartDeactivate = [](Menu& quest) { ... };

#include <functional>

#include "menus/base/Menu.h"

namespace engine {
class SkeletonData;
}

namespace game {

struct RoomScreenHooks {
    // Starts the goal popup's closing animation.
    std::function<void(Menu& quest)> MenuQuest_OnStartDeactivate;
    // Builds the result screen's monster figure.
    std::function<void(const engine::SkeletonData* skeleton)> MenuGameEnd_OnLoadMonser;
    // The result screen's progress state.
    std::function<void(Menu::endProgressState enState)> MenuGameEnd_SetState;

    static RoomScreenHooks& Main();
    static void Reset() { Main() = RoomScreenHooks{}; }
};

}  // namespace game
