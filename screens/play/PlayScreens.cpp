#include "screens/play/PlayScreens.h"

#include "engine/templates/ComponentRegistry.h"
#include "menus/base/MenuRegistry.h"
#include "menus/helpers/MenuHooks.h"
#include "net/hooks/ScreenHooks.h"
#include "net/transmission/Transmission.h"
#include "screens/play/PlayScreenHooks.h"
#include "screens/play/guides/MenuSubtitle.h"
#include "screens/play/guides/MenuTutorialBeginner.h"
#include "screens/play/pause/MenuPause.h"
#include "screens/play/quest/MenuQuest.h"
#include "screens/play/quest/MenuReadyGo.h"
#include "screens/play/ready/MenuGameReady.h"
#include "screens/play/widgets/MenuTargetDesc.h"
#include "screens/play/widgets/ObstacleInformation.h"
#include "screens/play/widgets/PrefabSlotTarget.h"
#include "screens/play/widgets/SlotObstacleEventGuide.h"

namespace game {

void ConnectPlayScreens() {
    MenuRegistry& menus = MenuRegistry::Main();
    menus.Register<MenuTargetDesc>();
    menus.Register<MenuSubtitle>();
    menus.Register<MenuTutorialBeginner>();
    menus.Register<MenuGameReady>();
    menus.Register<MenuQuest>();
    menus.Register<MenuReadyGo>();
    menus.Register<MenuPause>();

    engine::ComponentRegistry& components = engine::ComponentRegistry::Main();
    components.Register<PrefabSlotTarget>(PrefabSlotTarget::kComponentName);
    components.Register<ObstacleInformation>(ObstacleInformation::kComponentName);
    components.Register<SlotObstacleEventGuide>(SlotObstacleEventGuide::kComponentName);

    const auto showGameReady = [](Menu* opener, int stage) { MenuGameReady::Show(opener, stage); };
    MenuHooks::Main().ShowGameReady = showGameReady;

    ScreenHooks& screens = ScreenHooks::Main();
    screens.MenuGameReady_Show = showGameReady;
    // A booster bought from the popup's shop shows up in its slots.
    screens.MenuGameReady_CoordinateItems = [](endItemIndex item) {
        if (!Menu::IsActive<MenuGameReady>()) return;
        if (auto* popup = dynamic_cast<MenuGameReady*>(Menu::RegisteredMenu(MenuGameReady::kClassName)))
            popup->CoordinateItems(item);
    };

    PlayScreenHooks& commands = PlayScreenHooks::Main();
    commands.RoomRequest = [](endRoomRequestType type, int stage, const std::vector<int>& preItems,
                              CommWWWCallBack onFailure) {
        Transmission::Func_COMMAND_CTOS_ROOM_REQUEST(type, stage, preItems, std::move(onFailure));
    };
    commands.RoomClose = [] { Transmission::Func_COMMAND_CTOS_ROOM_CLOSE({}); };
}

}  // namespace game
