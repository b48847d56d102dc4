/*
 * Connects the social screens at start-up: menus and row components go into their registries, then
 * callbacks are installed for the lower layers that need these screens. The callbacks fetch their
 * screen or manager at the time of the call and do nothing, or return zero, when it is absent. The
 * achievement, attendance, mail and settings screens are connected by two further functions called
 * from here.
 */
#include "screens/social/SocialScreens.h"

#include "data/friend/Friend.h"
#include "data/mine/DataHooks.h"
#include "data/mine/Mine.h"
#include "engine/templates/ComponentRegistry.h"
#include "menus/base/MenuRegistry.h"
#include "menus/helpers/MenuHooks.h"
#include "net/hooks/ScreenHooks.h"
#include "scenes/lobby/LobbyScreenHooks.h"
#include "screens/social/MailSettingsScreens.h"
#include "screens/social/ProgressScreens.h"
#include "screens/social/boast/MenuBoast.h"
#include "screens/social/boast/PrefabSlotBoast.h"
#include "screens/social/chooser/MenuFriendSelection.h"
#include "screens/social/events/MenuEventList.h"
#include "screens/social/invite/MenuFriendInvite.h"
#include "screens/social/invite/PrefabInvitePurpose.h"
#include "screens/social/profile/MenuProfile.h"
#include "screens/social/ranking/MenuFriendManagement.h"
#include "screens/social/ranking/PrefabSlotRanking.h"

namespace game {

void ConnectSocialScreens() {
    MenuRegistry& menus = MenuRegistry::Main();
    menus.Register<MenuFriendManagement>();
    menus.Register<MenuFriendInvite>();
    menus.Register<MenuFriendSelection>();
    menus.Register<MenuProfile>();
    menus.Register<MenuEventList>();
    menus.Register<MenuBoast>();

    engine::ComponentRegistry& components = engine::ComponentRegistry::Main();
    components.Register<PrefabSlotRanking>(PrefabSlotRanking::kComponentName);
    components.Register<PrefabInvitePurpose>(PrefabInvitePurpose::kComponentName);
    components.Register<PrefabSlotBoast>(PrefabSlotBoast::kComponentName);

    ScreenHooks::Main().MenuProfile_Show = [](const JsonNode& entry) { MenuProfile::Show(entry); };
    // The lobby asks for a recommender through the friend chooser.
    static_assert(static_cast<int>(MenuFriendSelection::endSelectionType::SELECT_RECOMMENDER) ==
                  LobbyScreenHooks::SELECTION_SELECT_RECOMMENDER);
    // The selection type crosses this hook as a plain int and is cast back here, so the two sides
    // must agree on the number; the assertion above stops the build if the recommender value
    // drifts.
    LobbyScreenHooks::Main().MenuFriendSelection_Show = [](Menu* opener, int selectionType,
                                                           const std::string& parameter) {
        (void)MenuFriendSelection::Show(
            opener, static_cast<MenuFriendSelection::endSelectionType>(selectionType), parameter);
    };

    DataHooks& data = DataHooks::Main();
    // Without a ranking screen the count is 0, so a caller looping over the slots has nothing to
    // visit.
    data.FriendManagementSlotCount = [] {
        const auto* screen = Menu::InstanceMenu<MenuFriendManagement>();
        return screen ? screen->Data_Slot_Count : 0;
    };
    data.FriendManagementRefresh_Slot = [](int slot) {
        if (auto* screen = Menu::InstanceMenu<MenuFriendManagement>()) screen->Refresh_Slot(slot);
    };
    ConnectProgressScreens();

    MenuHooks& hooks = MenuHooks::Main();
    // An empty ID is turned down before the comparison, so it never counts as the player's own,
    // even if GetID were to return an empty one too.
    hooks.IsMineID = [](const std::string& id) { return !id.empty() && id == Mine::GetID(true); };
    hooks.RequestPlayerInfo = [](const std::string& id) {
        // The request is dropped without an answer when there is no Friend object.
        if (Friend* friends = Friend::Existing()) friends->RequestPlayerInfo(id);
    };

    ConnectMailSettingsScreens();
}

}  // namespace game
