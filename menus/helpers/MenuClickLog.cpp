/*
 * Writes one info line per click from the screen's name and the caller's path; a null caller is
 * accepted.
 */
#include "menus/helpers/MenuClickLog.h"

#include <string>

#include "core/platform/Debug.h"
#include "engine/objects/GameObject.h"

namespace game {

void MenuClickLog::Clicked(std::string_view stScreen, const engine::GameObject* goCaller) {
    Debug::Log("[안내] " + std::string(stScreen) +
               " 클릭 : " + (goCaller ? goCaller->Path() : std::string("(none)")));
}

}  // namespace game
