#include "screens/world/WorldScreens.h"

#include "data/mine/DataHooks.h"
#include "engine/objects/GameObject.h"
#include "engine/templates/ComponentRegistry.h"
#include "menus/base/Menu.h"
#include "menus/base/MenuRegistry.h"
#include "net/transmission/Transmission.h"
#include "screens/world/WorldMapHooks.h"
#include "screens/world/lobby/MenuLobbyWorld.h"
#include "screens/world/map/LobbyWorldList.h"
#include "screens/world/map/PrefabWorld.h"
#include "screens/world/map/TweenGroupPlayer.h"
#include "screens/world/stage/PrefabStage.h"
#include "screens/world/stage/StageProfile.h"

namespace game {
namespace {

StageProfile* ProfileOf(engine::GameObject* badge) {
    return badge ? badge->GetComponent<StageProfile>() : nullptr;
}

}  // namespace

void ConnectWorldScreens() {
    MenuRegistry::Main().Register<MenuLobbyWorld>();
    engine::ComponentRegistry& components = engine::ComponentRegistry::Main();
    components.Register<LobbyWorldList>(std::string(LobbyWorldList::kComponentName));
    components.Register<PrefabWorld>(std::string(PrefabWorld::kComponentName));
    components.Register<PrefabStage>(std::string(PrefabStage::kComponentName));
    components.Register<StageProfile>(std::string(StageProfile::kComponentName));
    components.Register<TweenGroupPlayer>(std::string(TweenGroupPlayer::kComponentName));

    DataHooks& hooks = DataHooks::Main();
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
    hooks.LobbyWorldOnUnlockingWorld = [] {
        Menu* lobby = Menu::InstanceMenu(Menu::TypeMenuLobbyWorld);
        LobbyWorldList* list = lobby ? lobby->Owner()->GetComponent<LobbyWorldList>() : nullptr;
        if (list) list->OnUnlockingWorld();
    };

    WorldMapHooks& map = WorldMapHooks::Main();
    map.Func_COMMAND_CTOS_ROOM_WORLD_READY = &Transmission::Func_COMMAND_CTOS_ROOM_WORLD_READY;
    map.Func_COMMAND_CTOS_FUNC_REVIEW = &Transmission::Func_COMMAND_CTOS_FUNC_REVIEW;
}

}  // namespace game
