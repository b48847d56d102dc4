/*
 * Connects the world screens to the tables other code calls through, so that code handles only
 * base types such as Menu and GameObject. ConnectWorldScreens registers the menus and components
 * first, then fills DataHooks and WorldMapHooks, and ends with ConnectLobbyShell for the lobby,
 * reply and menu-helper hooks. The lambdas that need a live screen or component look it up when
 * they are called and do nothing if it is absent. Connecting therefore needs no screen to exist
 * yet, and no pointer to one is kept here.
 */
#include "screens/world/WorldScreens.h"

#include "data/mine/DataHooks.h"
#include "engine/objects/GameObject.h"
#include "engine/templates/ComponentRegistry.h"
#include "menus/base/Menu.h"
#include "menus/base/MenuRegistry.h"
#include "menus/helpers/MenuHooks.h"
#include "net/hooks/ScreenHooks.h"
#include "net/transmission/Transmission.h"
#include "scenes/base/Scene.h"
#include "scenes/lobby/LobbyScreenHooks.h"
#include "screens/world/WorldMapHooks.h"
#include "screens/world/lobby/MenuLobbyWorld.h"
#include "screens/world/map/LobbyWorldList.h"
#include "screens/world/map/PrefabWorld.h"
#include "screens/world/map/TweenGroupPlayer.h"
#include "screens/world/minimap/WorldMinimap.h"
#include "screens/world/rank/MenuWorldRankReward.h"
#include "screens/world/rank/PrefabSlotWorldRankReward.h"
#include "screens/world/stage/PrefabStage.h"
#include "screens/world/stage/StageProfile.h"
#include "screens/world/unlock/MenuUnlockWorld.h"

namespace game {
namespace {

// A null badge and a badge without the component both give null, so the StageProfile hooks below
// need just one test.
StageProfile* ProfileOf(engine::GameObject* badge) {
    return badge ? badge->GetComponent<StageProfile>() : nullptr;
}

// The lobby world screen when it exists (the lobby clones it once).
MenuLobbyWorld* LobbyWorld() {
    // dynamic_cast of null gives null, so a menu that is not registered and one of another class
    // look the same to the caller.
    return dynamic_cast<MenuLobbyWorld*>(Menu::RegisteredMenu(Menu::TypeMenuLobbyWorld));
}

// Null while the lobby world screen is missing or has no minimap. The three minimap hooks ask
// again on each call, because the screen may be created after they are connected.
WorldMinimap* Minimap() {
    MenuLobbyWorld* lobby = LobbyWorld();
    return lobby ? lobby->Minimap() : nullptr;
}

void ConnectLobbyShell() {
    LobbyScreenHooks& lobby = LobbyScreenHooks::Main();
    // The hook hands over a base Menu. Casting its address gives null for another class, where a
    // reference cast would throw std::bad_cast.
    lobby.MenuLobbyWorld_OnChangeCloud = [](Menu& world) {
        if (auto* screen = dynamic_cast<MenuLobbyWorld*>(&world)) screen->OnChangeCloud();
    };
    lobby.MenuLobbyWorld_OnChange_Achievement = [](Menu& world) {
        if (auto* screen = dynamic_cast<MenuLobbyWorld*>(&world)) screen->OnChange_Achievement();
    };
    // The lobby scene and the attendance reply start the same repetition on the same screen.
    ScreenHooks& screens = ScreenHooks::Main();
    // The scene argument is unused: the target is found in the menu registry, so the caller needs
    // no pointer to the screen.
    screens.MenuLobbyWorld_RepeatActiveMenuAttendanceBook = [](Scene& /*lobby*/) {
        if (auto* screen = dynamic_cast<MenuLobbyWorld*>(Menu::RegisteredMenu(Menu::TypeMenuLobbyWorld)))
            screen->RepeatActiveMenuAttendanceBook();
    };
    screens.MenuUnlockWorld_Show = [](Menu* opener, const JsonNode& entry) {
        MenuUnlockWorld::Show(opener, entry);
    };
    screens.MenuWorldRankReward_Show = [](Menu* opener, const JsonNode& entry) {
        MenuWorldRankReward::Show(opener, entry);
    };
    MenuHooks::Main().SetWhisper = [](Menu& world, const std::string& id, const std::string& nick) {
        if (auto* screen = dynamic_cast<MenuLobbyWorld*>(&world)) screen->SetWhisper(id, nick);
    };
}

}  // namespace

void ConnectWorldScreens() {
    MenuRegistry::Main().Register<MenuLobbyWorld>();
    MenuRegistry::Main().Register<MenuUnlockWorld>();
    MenuRegistry::Main().Register<MenuWorldRankReward>();
    engine::ComponentRegistry& components = engine::ComponentRegistry::Main();
    // Name and type come from the same class on each line, so a renamed component stays registered
    // under its current constant.
    components.Register<LobbyWorldList>(std::string(LobbyWorldList::kComponentName));
    components.Register<PrefabWorld>(std::string(PrefabWorld::kComponentName));
    components.Register<PrefabStage>(std::string(PrefabStage::kComponentName));
    components.Register<StageProfile>(std::string(StageProfile::kComponentName));
    components.Register<TweenGroupPlayer>(std::string(TweenGroupPlayer::kComponentName));
    components.Register<WorldMinimap>(std::string(WorldMinimap::kComponentName));
    components.Register<PrefabSlotWorldRankReward>(std::string(PrefabSlotWorldRankReward::kComponentName));

    DataHooks& hooks = DataHooks::Main();
    // False means either no profile on the badge or a failed Initialize; the caller cannot tell
    // the two apart.
    hooks.StageProfileInitialize = [](engine::GameObject* badge, bool mine) {
        StageProfile* profile = ProfileOf(badge);
        return profile && profile->Initialize(mine);
    };
    hooks.StageProfileCoordinate = [](engine::GameObject* badge, const std::string& id, int stage, bool mine,
                                      int overlap) {
        if (StageProfile* profile = ProfileOf(badge)) profile->Coordinate(id, stage, mine, overlap);
    };
    hooks.StageProfileSetMove_ByVector = [](engine::GameObject* badge, int from, int to, bool locked) {
        if (StageProfile* profile = ProfileOf(badge)) profile->SetMove_ByVector(from, to, locked);
    };
    // A badge without a profile reads as not moving, so a caller that waits for movement to end is
    // not held up by it.
    hooks.StageProfileIsMovingData = [](engine::GameObject* badge) {
        const StageProfile* profile = ProfileOf(badge);
        return profile && profile->IsMoving();
    };
    hooks.StageProfileSetIsMovingData = [](engine::GameObject* badge, bool moving) {
        if (StageProfile* profile = ProfileOf(badge)) profile->SetIsMoving(moving);
    };
    hooks.StageProfileSetStageIndex = [](engine::GameObject* badge, int stage) {
        if (StageProfile* profile = ProfileOf(badge)) profile->SetStageIndex(stage);
    };
    // The world list is a component on the screen's root object, so Owner() reaches it without a
    // cast to MenuLobbyWorld.
    hooks.LobbyWorldOnUnlockingWorld = [] {
        Menu* lobby = Menu::InstanceMenu(Menu::TypeMenuLobbyWorld);
        LobbyWorldList* list = lobby ? lobby->Owner()->GetComponent<LobbyWorldList>() : nullptr;
        if (list) list->OnUnlockingWorld();
    };

    WorldMapHooks& map = WorldMapHooks::Main();
    // These three are plain function addresses: a builder must stay callable with the arguments
    // its hook declares, and a default argument on the builder does not carry over through the
    // pointer.
    map.Func_COMMAND_CTOS_ROOM_WORLD_READY = &Transmission::Func_COMMAND_CTOS_ROOM_WORLD_READY;
    map.Func_COMMAND_CTOS_ROOM_WORLD_OPEN = &Transmission::Func_COMMAND_CTOS_ROOM_WORLD_OPEN;
    map.Func_COMMAND_CTOS_FUNC_REVIEW = &Transmission::Func_COMMAND_CTOS_FUNC_REVIEW;
    map.CheckTutorial = [](Menu& lobby, int stage) {
        lobby.CheckTutorial(endTutorialConditionType::NONE, stage, -1, MenuTutorialCheck::NONE);
    };
    map.MinimapSetDisplayCurrentMap = [] {
        if (WorldMinimap* minimap = Minimap()) minimap->SetDisplayCurrentMap();
    };
    map.MinimapDisplayScroll = [](bool display) {
        if (WorldMinimap* minimap = Minimap()) minimap->DisplayScroll(display);
    };
    map.MinimapSetUnlockMinimap = [](int world) {
        if (WorldMinimap* minimap = Minimap()) minimap->SetUnlockMinimap(world);
    };
    ConnectLobbyShell();
}

}  // namespace game
