#include "screens/play/PlayScreens.h"

#include "engine/templates/ComponentRegistry.h"
#include "menus/base/MenuRegistry.h"
#include "menus/helpers/MenuHooks.h"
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

    MenuHooks::Main().ShowGameReady = [](Menu* opener, int stage) { MenuGameReady::Show(opener, stage); };
}

}  // namespace game
