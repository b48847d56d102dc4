/*
 * Lets EQUIP clicks through to the base handling; a null caller, a missing message or another tag
 * ends with one log line, so goCaller is known to be set afterwards.
 */
#include "screens/cards/reward/MenuMateInfo.h"

#include "core/platform/Debug.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UIButtonMessage.h"

namespace game {

engine::Routine MenuMateInfo::OnClickFunc(engine::GameObject* goCaller) {
    auto* message = goCaller ? goCaller->GetComponent<engine::UIButtonMessage>() : nullptr;
    if (!message || message->tag != "EQUIP") {
        Debug::Log("[안내] 등록되지 않는 버튼이 클릭되었습니다.");
        co_return;
    }
    Debug::Log("[안내] 카드 정보 클릭 (" + goCaller->Name() + ")", goCaller);
    co_await Menu::OnClickFunc(goCaller);
}

}  // namespace game
