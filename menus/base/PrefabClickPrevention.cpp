/*
 * Steers the panel, background sprite and button message of one object, which Initialize looks up
 * and keeps as handles. It must run, normally through Awake, before the setters for these parts
 * have an effect, since each does nothing while its part is absent. A click goes to the target and
 * function last given to SetButtonMessageState, or to the empty OnClickFunc here when that names
 * this object and no function.
 */
#include "menus/base/PrefabClickPrevention.h"

#include "core/app/Main.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UIButtonMessage.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "menus/base/Menu.h"

namespace game {

PrefabClickPrevention::PrefabClickPrevention() {
    // Registered under the same name that SetButtonMessageState falls back to, so a default click
    // finds a handler and ends there.
    SetHandler(std::string(DEFAULT_FUNCTION_NAME),
               [this](const engine::Message&) { StartRoutine(OnClickFunc(nullptr)); });
}

void PrefabClickPrevention::Initialize() {
    Panel = engine::Handle<engine::UIPanel>(Owner()->GetComponent<engine::UIPanel>());
    if (engine::GameObject* group = Owner()->Find("_obGroup")) {
        SpriteBG = engine::Handle<engine::UISprite>(group->GetComponent<engine::UISprite>());
        ButtonMessage =
            engine::Handle<engine::UIButtonMessage>(group->GetComponent<engine::UIButtonMessage>());
    }
}

void PrefabClickPrevention::SetActive(bool blVisible) {
    Owner()->SetActive(blVisible);
}

bool PrefabClickPrevention::GetActive() const {
    return Owner()->ActiveSelf();
}

void PrefabClickPrevention::SetAlpha(float flAlpha) {
    if (auto* sprite = SpriteBG.Get()) sprite->SetAlpha(flAlpha);
}

void PrefabClickPrevention::SetPanelAlpha(float flAlpha) {
    if (auto* panel = Panel.Get()) panel->SetAlpha(flAlpha);
}

void PrefabClickPrevention::SetButtonMessageState(engine::GameObject* goTarget, bool blEnabled,
                                                  std::string_view stFunction, std::string_view stTag) {
    engine::UIButtonMessage* message = ButtonMessage.Get();
    if (!message) return;
    message->target = engine::Handle<engine::GameObject>(goTarget);
    message->SetEnabled(blEnabled);
    // With the function "OnClickClose" and an empty tag, the name is kept and the tag becomes
    // "DONT_SEND_MESSAGE".
    message->functionName = std::string(stFunction.empty() ? DEFAULT_FUNCTION_NAME : stFunction);
    message->tag = std::string(stTag.empty() ? DEFAULT_FUNCTION_TAG_STRING : stTag);
}

void PrefabClickPrevention::SetLayer(int itLayer) {
    Menu::ChangeChildrenLayer(Owner(), itLayer, false);
}

void PrefabClickPrevention::SetParent(engine::GameObject* goParent) {
    if (Main::IsSetFlag(Main::QUIT)) return;
    if (Owner()->Parent() == goParent) return;
    // Widgets find their panel when drawn, so the background follows its new panel by itself.
    Owner()->SetParent(goParent);
}

int PrefabClickPrevention::PanelDepth() const {
    const auto* panel = Panel.Get();
    return panel ? panel->Depth() : 0;
}

void PrefabClickPrevention::SetPanelDepth(int itDepth) {
    if (auto* panel = Panel.Get()) {
        panel->SetDepth(itDepth);
        panel->RebuildAllDrawCalls();
    }
}

bool PrefabClickPrevention::IsProcEscapeKey() const {
    const Menu* caller = CallerMenu();
    // Blocks the escape key only while the panel shows, its caller still exists and its depth is
    // strictly greater: depth 11 over a caller at 10 answers false, while 10 over 10 answers true.
    if (GetActive() && caller && PanelDepth() > caller->DataDepth) return false;
    return true;
}

Menu* PrefabClickPrevention::CallerMenu() const {
    return DataCallerMenu.Get();
}

void PrefabClickPrevention::SetCallerMenu(Menu* cmMenu) {
    DataCallerMenu = engine::Handle<Menu>(cmMenu);
}

engine::Routine PrefabClickPrevention::OnClickFunc(engine::GameObject* /*goCaller*/) {
    // The co_return makes this a coroutine that StartRoutine can take, though it has no work to
    // do.
    co_return;
}

}  // namespace game
