#pragma once
// RoomScreenHooks are the calls of the game room into play screens that go beyond opening and
// closing them by class: the goal popup's closing animation and the result screen's monster
// figure (its progress state is the reply handlers' ScreenHooks.MenuGameEnd_SetState). The play
// screens fill them when they start; a call with nothing connected does nothing. Class-wide;
// tests fill them with recording doubles and call Reset.
// Use: RoomScreenHooks::Main().MenuQuest_OnStartDeactivate = [](Menu& quest) { ... };

#include <functional>

#include "core/app/Hook.h"
#include "menus/base/Menu.h"

namespace engine {
class SkeletonData;
}

namespace game {

struct RoomScreenHooks : HookTable {
    RoomScreenHooks() : HookTable("RoomScreenHooks") {}

    // Starts the goal popup's closing animation.
    HOOK(MenuQuest_OnStartDeactivate, void(Menu& quest));
    // Builds the result screen's monster figure.
    HOOK(MenuGameEnd_OnLoadMonser, void(const engine::SkeletonData* skeleton));

    static RoomScreenHooks& Main();
    static void Reset() { Main().DisconnectAll(); }
};

}  // namespace game
