/*
 * Hands out the one shared hook table, constructed on first use.
 */
#include "screens/world/WorldMapHooks.h"

namespace game {

WorldMapHooks& WorldMapHooks::Main() {
    static WorldMapHooks hooks;
    return hooks;
}

}  // namespace game
