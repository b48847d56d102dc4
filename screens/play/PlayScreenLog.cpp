#include "screens/play/PlayScreenLog.h"

#include <string>

#include "core/platform/Debug.h"
#include "engine/objects/GameObject.h"
#include "menus/base/Menu.h"

namespace game {

void PlayScreenLog::Clicked(const Menu& menu, const engine::GameObject* goCaller) {
    Debug::Log("[안내] " + std::string(menu.ClassName()) +
               " 클릭 : " + (goCaller ? goCaller->Path() : std::string("(none)")));
}

void PlayScreenLog::UnknownButton() {
    Debug::Log("[안내] 등록되지 않는 버튼이 클릭되었습니다.");
}

}  // namespace game
