/*
 * Holds the single hook table and disconnects it on request.
 */
#include "menus/base/MenuServices.h"

namespace game {

MenuServices& MenuServices::Main() {
    static MenuServices services;
    return services;
}

void MenuServices::Reset() {
    Main().DisconnectAll();
}

}  // namespace game
