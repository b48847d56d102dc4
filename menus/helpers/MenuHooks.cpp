/*
 * Keeps one hook table, built at the first Main call; Reset assigns a new one over it, so
 * references from Main stay valid.
 */
#include "menus/helpers/MenuHooks.h"

namespace game {

MenuHooks& MenuHooks::Main() {
    static MenuHooks hooks;
    return hooks;
}

void MenuHooks::Reset() {
    Main() = MenuHooks{};
}

}  // namespace game
