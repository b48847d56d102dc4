/*
 * Registers two menus and one row component, then wraps the achievement-change callback so that
 * the handler already there and the achievement screen both respond.
 */
#include "screens/social/ProgressScreens.h"

#include <utility>

#include "data/mine/DataHooks.h"
#include "engine/templates/ComponentRegistry.h"
#include "menus/base/MenuRegistry.h"
#include "screens/social/achievements/MenuAchievement.h"
#include "screens/social/achievements/SlotAchievement.h"
#include "screens/social/attendance/MenuAttendanceBook.h"

namespace game {

void ConnectProgressScreens() {
    MenuRegistry& menus = MenuRegistry::Main();
    menus.Register<MenuAchievement>();
    menus.Register<MenuAttendanceBook>();
    engine::ComponentRegistry::Main().Register<SlotAchievement>(SlotAchievement::kComponentName);

    DataHooks& data = DataHooks::Main();
    // The capture takes the earlier handler before the assignment replaces it; without it the
    // scene's own reaction would be lost. It may be empty, hence the test.
    data.OnChangeAchievement = [scene = data.OnChangeAchievement.Target()] {
        if (scene) scene();
        auto* screen = dynamic_cast<MenuAchievement*>(Menu::RegisteredMenu(MenuAchievement::kClassName));
        if (screen && screen->GetVisible()) screen->OnChange_Achievement();
    };
}

}  // namespace game
