/*
 * Gives a new screen and a new screen part their default steps: clicks run as routines, and the
 * part's visibility is its object's own active flag.
 */
#include "menus/popups/MenuTemplate.h"

#include "core/platform/Debug.h"
#include "engine/objects/GameObject.h"

namespace game {

engine::Routine MenuTemplate::OnClickFunc(engine::GameObject* goCaller) {
    Debug::Log("[안내] MenuTemplate 클릭 (Caller : " + (goCaller ? goCaller->Name() : std::string("none")) +
               ")");
    // Awaited, so this routine ends after the base step.
    co_await Menu::OnClickFunc(goCaller);
}

void PrefabTemplate::SetActive(bool blVisible) {
    Owner()->SetActive(blVisible);
}

bool PrefabTemplate::GetActive() const {
    return Owner()->ActiveSelf();
}

engine::Routine PrefabTemplate::OnClickFunc(engine::GameObject* /*goCaller*/) {
    co_return;
}

}  // namespace game
