/*
 * Keeps one hook table, built on first use and emptied in place by Reset.
 */
#include "screens/play/PlayScreenHooks.h"

namespace game {

PlayScreenHooks& PlayScreenHooks::Main() {
    static PlayScreenHooks hooks;
    return hooks;
}

void PlayScreenHooks::Reset() {
    Main() = PlayScreenHooks{};
}

}  // namespace game
