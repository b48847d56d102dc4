#pragma once
// WorldMapHooks are the calls the world map makes out of its own area: the command builders
// (world ready and open, review answer; ConnectWorldScreens points them at Transmission), the
// lobby screen's tutorial trigger, the minimap of the lobby's top bar and the achievement
// screen's refresh, which their screens fill in when they start. An empty member does nothing, and where that
// drops what the player asked for (a command) the map logs it. Class-wide; tests fill them with recording
// doubles. Use: WorldMapHooks::Main().Func_COMMAND_CTOS_ROOM_WORLD_READY =
// &Transmission::Func_COMMAND_CTOS_ROOM_WORLD_READY;

#include <functional>

namespace game {

class Menu;

struct WorldMapHooks {
    // ROOM_WORLD_READY for a world; its reply opens the world-unlocking popup.
    std::function<void(int itWorldIndex, bool blForceOpenByAds)> Func_COMMAND_CTOS_ROOM_WORLD_READY;
    // ROOM_WORLD_OPEN: the server opens the next world when its condition holds.
    std::function<void()> Func_COMMAND_CTOS_ROOM_WORLD_OPEN;
    // FUNC_REVIEW with the player's answer to the review question.
    std::function<void(bool blAnswer)> Func_COMMAND_CTOS_FUNC_REVIEW;
    // The lobby screen's tutorial trigger: condition NONE, the stage, turn -1, check flag NONE.
    std::function<void(Menu& lobby, int itStage)> CheckTutorial;
    // The minimap: follow the world in view, fold or unfold, and open a world's tile.
    std::function<void()> MinimapSetDisplayCurrentMap;
    std::function<void(bool blDisplay)> MinimapDisplayScroll;
    std::function<void(int itWorldIndex)> MinimapSetUnlockMinimap;

    // The achievement screen's refresh when an achievement changes while it is open.
    std::function<void(Menu& achievements)> MenuAchievement_OnChange_Achievement;

    static WorldMapHooks& Main();
    static void Reset() { Main() = WorldMapHooks{}; }
};

}  // namespace game
