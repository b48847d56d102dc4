#include "screens/cards/detail/CardDetailScreens.h"

#include "menus/base/MenuRegistry.h"
#include "screens/cards/detail/MenuCardEvolve.h"
#include "screens/cards/detail/MenuCardInfo.h"
#include "screens/cards/detail/MenuCardUpgrade.h"

namespace game {

void ConnectCardDetailScreens() {
    MenuRegistry& menus = MenuRegistry::Main();
    menus.Register<MenuCardInfo>();
    menus.Register<MenuCardEvolve>();
    menus.Register<MenuCardUpgrade>();
}

}  // namespace game
