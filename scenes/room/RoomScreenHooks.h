#pragma once
// RoomScreenHooks are the calls of the game room into play screens that go beyond opening and
// closing them by class: the result screen opened with the stage's result, the pause popup
// opened for the stage, the result screen's monster figure (its progress state is the reply
// handlers' ScreenHooks.MenuGameEnd_SetState) and the goal popup's closing animation. The play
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

struct srd_COMMAND_STOC_GAME_RESULT;

struct RoomScreenHooks : HookTable {
    RoomScreenHooks() : HookTable("RoomScreenHooks") {}

    // Starts the goal popup's closing animation.
    HOOK(MenuQuest_OnStartDeactivate, void(Menu& quest));
    // Opens the result screen over the highest menu with the stage's result; none when it
    // cannot be made.
    HOOK(MenuGameEnd_ShowResult, Menu*(const srd_COMMAND_STOC_GAME_RESULT& result));
    // Opens the pause popup over the opener for the stage; none when it cannot be made.
    HOOK(MenuPause_Show, Menu*(Menu* opener, int itStageIndex));
    // Builds the result screen's monster figure.
    HOOK(MenuGameEnd_OnLoadMonser, void(const engine::SkeletonData* skeleton));

    static RoomScreenHooks& Main();
    static void Reset() { Main().DisconnectAll(); }
};

}  // namespace game
