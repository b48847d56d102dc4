#include "screens/cards/detail/CardDetailScreens.h"

#include "menus/base/MenuRegistry.h"
#include "screens/cards/detail/MenuCardEvolve.h"
#include "screens/cards/detail/MenuCardInfo.h"
#include "screens/cards/detail/MenuCardUpgrade.h"
#include "screens/cards/tiles/CardScreenHooks.h"

namespace game {

void ConnectCardDetailScreens() {
    MenuRegistry& menus = MenuRegistry::Main();
    menus.Register<MenuCardInfo>();
    menus.Register<MenuCardEvolve>();
    menus.Register<MenuCardUpgrade>();
    // The tiles of the collection, the choosers, the start popup and the reveal open the detail.
    CardScreenHooks::Main().MenuCardInfo_Show = [](const cldCardElement& card, int type) {
        MenuCardInfo::Show(&card, static_cast<MenuCardInfo::endCardInfoType>(type));
    };
}

}  // namespace game
