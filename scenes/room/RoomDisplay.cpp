/*
 * Finds a menu's display side by a cross-cast, null when it has none, and holds the shared
 * RoomScreenHooks.
 */
#include "scenes/room/RoomDisplay.h"

#include "menus/base/Menu.h"
#include "scenes/room/RoomScreenHooks.h"

namespace game {

RoomDisplay* RoomDisplay::Of(Menu* menu) {
    return dynamic_cast<RoomDisplay*>(menu);
}

RoomScreenHooks& RoomScreenHooks::Main() {
    static RoomScreenHooks hooks;
    return hooks;
}

}  // namespace game
