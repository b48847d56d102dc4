/*
 * Registers the two card making menus and fills two hook tables with functions that open them, so
 * callers elsewhere need only the hooks and not these menu classes.
 */
#include "screens/cards/making/CardMakingScreens.h"

#include "menus/base/MenuRegistry.h"
#include "net/hooks/ScreenHooks.h"
#include "screens/cards/making/MenuCardGacha.h"
#include "screens/cards/making/MenuCardReward.h"
#include "screens/cards/tiles/CardScreenHooks.h"

namespace game {

void ConnectCardMakingScreens() {
    MenuRegistry& menus = MenuRegistry::Main();
    menus.Register<MenuCardGacha>();
    menus.Register<MenuCardReward>();
    // The collection's buy buttons open the making popup.
    CardScreenHooks::Main().MenuCardGacha_Show = [](int type) {
        // The number is cast unchecked: 0 is coins and 1 is diamonds. With another value the popup
        // would hide all its offers.
        MenuCardGacha::Show(static_cast<MenuCardGacha::endCardGachaPriceType>(type));
    };
    ScreenHooks::Main().MenuCardReward_Show = [](ScreenHooks::endCardRewardType enType,
                                                 const JsonNode& entry) {
        // Translates the hook's own enum into the menu's; whatever is not EVOLUTION is shown as
        // MAKE.
        MenuCardReward::Show(enType == ScreenHooks::endCardRewardType::EVOLUTION
                                 ? MenuCardReward::endRewardType::EVOLUTION
                                 : MenuCardReward::endRewardType::MAKE,
                             entry);
    };
}

}  // namespace game
