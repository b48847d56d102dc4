// Friend: the picture badges of the player and of the friends on the world map's stage nodes.
#include "core/media/ResourceManager.h"
#include "core/platform/Debug.h"
#include "core/text/TextFormat.h"
#include "data/friend/Friend.h"
#include "data/mine/Mine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/World.h"
#include "menus/base/Menu.h"

namespace game {

// Returns null both without the lobby and when the prefab cannot be cloned, so callers check the
// result. The badge is stored nowhere here; the caller keeps the handle.
engine::GameObject* Friend::CloneProfile(bool blIsMine) {
    // A badge lives under the lobby world screen, which takes it down with the map; without the
    // screen no badge is made (one at the root would never be cleaned up).
    Menu* lobby = Menu::InstanceMenu(Menu::TypeMenuLobbyWorld);
    if (lobby == nullptr) {
        Debug::LogWarning(TextFormat::Format("[경고] 로비 월드 화면이 없어 프로필을 만들지 않음 (Mine : {0})",
                                             {blIsMine ? "True" : "False"}));
        return nullptr;
    }
    ResourceManager* resources = ResourceManager::Instance();
    engine::GameObject* badge =
        resources ? resources->ClonePrefab(PROFILE_PREFAB_NAME, lobby->Owner(), true, true) : nullptr;
    if (badge == nullptr) return nullptr;
    if (DataHooks::Main().StageProfileInitialize) DataHooks::Main().StageProfileInitialize(badge, blIsMine);
    return badge;
}

// Places the player's badge on itStageIndex and, when itToStageIndex differs, starts its walk
// there. A badge that is gone is cloned again first, and if that fails the ID and stage below are
// still remembered.
void Friend::CoordinateMineProfile(int itStageIndex, int itToStageIndex, bool blIsLockWorld) {
    const DataHooks& hooks = DataHooks::Main();
    engine::GameObject* badge = Components.MineProfile.Get();
    // While the badge walks to its new stage, it still stands where it set off.
    if (badge && hooks.StageProfileIsMovingData && hooks.StageProfileIsMovingData(badge))
        itStageIndex = MineStageIndex;

    // MineID is what RemoveProfile compares with to recognise the player's badge. MineStageIndex
    // keeps the starting stage, not the target: after a call with 5 and 6 it holds 5, so a call
    // with 6 and 6 during the walk is turned back to 5 and starts the walk from 5 to 6 again.
    MineID = Mine::GetID(true);
    MineStageIndex = itStageIndex;
    if (badge == nullptr) {
        badge = CloneProfile(true);
        Components.MineProfile = engine::Handle<engine::GameObject>(badge);
        if (badge == nullptr) return;
    }

    // A stage of 0 or less has no node to stand on, so the badge goes to stage 1 and no walk
    // starts, whatever the target is.
    if (itStageIndex <= 0) {
        if (hooks.StageProfileCoordinate) hooks.StageProfileCoordinate(badge, MineID, 1, true, 0);
        return;
    }
    if (hooks.StageProfileCoordinate) hooks.StageProfileCoordinate(badge, MineID, itStageIndex, true, 0);
    if (itToStageIndex != itStageIndex) {
        if (hooks.StageProfileSetIsMovingData) hooks.StageProfileSetIsMovingData(badge, true);
        if (hooks.StageProfileSetMove_ByVector)
            hooks.StageProfileSetMove_ByVector(badge, itStageIndex, itToStageIndex, blIsLockWorld);
    }
}

// Returns false for the player's own ID, whose badge is kept apart in MineProfile, and when no
// badge could be made.
bool Friend::CoordinateProfile(std::string_view stID, int itStageIndex, int itOverlapCount) {
    if (stID == Mine::GetID(true)) return false;
    engine::GameObject* badge = GetStageProfile(stID);
    if (badge == nullptr) return false;
    if (DataHooks::Main().StageProfileCoordinate)
        DataHooks::Main().StageProfileCoordinate(badge, std::string(stID), itStageIndex, false,
                                                 itOverlapCount);
    Components.MapProfile.insert_or_assign(std::string(stID), engine::Handle<engine::GameObject>(badge));
    return true;
}

// Finds the friend's badge or clones one. A stored handle whose object is gone counts as not
// found, and insert_or_assign then overwrites it, where a plain insert would keep the dead handle.
engine::GameObject* Friend::GetStageProfile(std::string_view stID) {
    const auto it = Components.MapProfile.find(stID);
    engine::GameObject* badge = it == Components.MapProfile.end() ? nullptr : it->second.Get();
    if (badge == nullptr) {
        Debug::Log(
            "if(false == Components.MapProfile.TryGetValue(stID, out csProfile) || null == csProfile) { "
            "NULL");
        badge = CloneProfile(false);
        if (badge)
            Components.MapProfile.insert_or_assign(std::string(stID),
                                                   engine::Handle<engine::GameObject>(badge));
    }
    if (badge == nullptr) {
        Debug::Log("public StageProfile GetStageProfile(string stID) { NULL");
        return nullptr;
    }
    // New or found, the badge is handed back hidden.
    badge->SetActive(false);
    return badge;
}

// Only forgets the handles; the badge objects are not destroyed here. The empty ID is turned away
// first because it would match a MineID that is still empty and drop the player's handle.
void Friend::RemoveProfile(std::string_view stID) {
    if (stID.empty()) return;
    if (stID == MineID) Components.MineProfile = {};
    const auto it = Components.MapProfile.find(stID);
    if (it != Components.MapProfile.end()) Components.MapProfile.erase(it);
}

void Friend::SetProfileStageIndex(int stageIndex) {
    engine::GameObject* badge = Components.MineProfile.Get();
    if (badge && DataHooks::Main().StageProfileSetStageIndex)
        DataHooks::Main().StageProfileSetStageIndex(badge, stageIndex);
}

// Uses Existing() so that a teardown does not create the Friend object. The player's badge is left
// alone, and the map entries stay: GetStageProfile clones anew once a handle yields null.
void Friend::DestroyProfile() {
    Friend* friends = Existing();
    if (friends == nullptr) return;
    for (const auto& [id, handle] : friends->Components.MapProfile)
        if (engine::GameObject* badge = handle.Get()) engine::World::Main().Destroy(badge);
}

}  // namespace game
