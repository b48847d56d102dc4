/*
 * Passes clicks to the shared menu click log under the menu's class name, and writes a fixed line
 * for an unregistered button.
 */
#include "screens/play/PlayScreenLog.h"

#include <string>

#include "core/platform/Debug.h"
#include "engine/objects/GameObject.h"
#include "menus/base/Menu.h"
#include "menus/helpers/MenuClickLog.h"

namespace game {

void PlayScreenLog::Clicked(const Menu& menu, const engine::GameObject* goCaller) {
    MenuClickLog::Clicked(menu.ClassName(), goCaller);
}

void PlayScreenLog::UnknownButton() {
    Debug::Log("[안내] 등록되지 않는 버튼이 클릭되었습니다.");
}

}  // namespace game
