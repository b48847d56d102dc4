#pragma once
// WorldMapHooks are the calls the world map makes out of its own area: the command builders
// (world ready and open, review answer; ConnectWorldScreens points them at Transmission), the
// lobby screen's tutorial trigger, the minimap of the lobby's top bar and the achievement
// screen's refresh, which their screens fill in when they start. An empty member does nothing, and where that
// drops what the player asked for (a command) the map logs it. Class-wide; tests fill them with recording
// doubles. Use: WorldMapHooks::Main().Func_COMMAND_CTOS_ROOM_WORLD_READY =
// &Transmission::Func_COMMAND_CTOS_ROOM_WORLD_READY;

#include <functional>

#include "core/app/Hook.h"

namespace game {

class Menu;

struct WorldMapHooks : HookTable {
    WorldMapHooks() : HookTable("WorldMapHooks") {}

    // ROOM_WORLD_READY for a world; its reply opens the world-unlocking popup.
    HOOK(Func_COMMAND_CTOS_ROOM_WORLD_READY, void(int itWorldIndex, bool blForceOpenByAds));
    // ROOM_WORLD_OPEN: the server opens the next world when its condition holds.
    HOOK(Func_COMMAND_CTOS_ROOM_WORLD_OPEN, void());
    // FUNC_REVIEW with the player's answer to the review question.
    HOOK(Func_COMMAND_CTOS_FUNC_REVIEW, void(bool blAnswer));
    // The lobby screen's tutorial trigger: condition NONE, the stage, turn -1, check flag NONE.
    HOOK(CheckTutorial, void(Menu& lobby, int itStage));
    // The minimap: follow the world in view, fold or unfold, and open a world's tile.
    HOOK(MinimapSetDisplayCurrentMap, void());
    HOOK(MinimapDisplayScroll, void(bool blDisplay));
    HOOK(MinimapSetUnlockMinimap, void(int itWorldIndex));

    // The achievement screen's refresh when an achievement changes while it is open.
    HOOK(MenuAchievement_OnChange_Achievement, void(Menu& achievements));

    static WorldMapHooks& Main();
    static void Reset() { Main().DisconnectAll(); }
};

}  // namespace game
