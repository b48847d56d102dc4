/*
 * Holds the one hook table, built on the first Main() call.
 */
#include "data/mine/DataHooks.h"

namespace game {

DataHooks& DataHooks::Main() {
    static DataHooks hooks;
    return hooks;
}

}  // namespace game
