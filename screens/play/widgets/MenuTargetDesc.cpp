/*
 * Opens a popup for one goal and fills it from plain values, so it needs no link to the slot that
 * asked for it. Show opens the menu, places it and calls Coordinate. Awake finds the icon once and
 * sets up closing, while the two labels are looked up again on each fill.
 */
#include "screens/play/widgets/MenuTargetDesc.h"

#include <charconv>

#include "engine/objects/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "scenes/base/Scene.h"
#include "screens/play/PlayLabels.h"

namespace game {
namespace {

// The whole text must be one number: "0" and "00" pass, while "0/20" stops at the slash and an
// empty text is a parse error, so both of those count as ordinary text.
bool IsIntegerZero(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && at == end && value == 0;
}

engine::UILabel* LabelAt(engine::GameObject* root, const char* path) {
    engine::GameObject* object = root->Find(path);
    return object ? object->GetComponent<engine::UILabel>() : nullptr;
}

}  // namespace

MenuTargetDesc* MenuTargetDesc::Show(Menu* cmOpener, const std::string& stIcon, const std::string& stValue,
                                     const std::string& stDesc, float flIconScale) {
    auto* menu = OpenMenu<MenuTargetDesc>(cmOpener, Scene::GetMenuCameraLayer());
    // A popup that could not be opened is passed on as null, so callers must check before using
    // the result.
    if (!menu) return nullptr;
    menu->Owner()->SetLocalPosition({0, 100, 0});
    menu->Coordinate(stIcon, stValue, stDesc, flIconScale);
    return menu;
}

void MenuTargetDesc::Coordinate(const std::string& stIcon, const std::string& stValue,
                                const std::string& stDesc, float flIconScale) {
    engine::UILabel* value = LabelAt(Owner(), "05. Contents/_lbItemCount");
    if (IsIntegerZero(stValue))
        PlayLabels::SetKey(value, "TEXT_TARGET_COMPLETED");
    else
        PlayLabels::SetText(value, stValue);
    // Without an icon node the number and the sentence are still filled in.
    if (engine::UISprite* icon = Icon.Get()) {
        icon->SetSpriteName(stIcon);
        icon->Owner()->SetLocalScale({flIconScale, flIconScale, 1.0f});
    }
    PlayLabels::SetText(LabelAt(Owner(), "05. Contents/_lbExplanation"), stDesc);
}

void MenuTargetDesc::Awake() {
    Menu::Awake();
    UsePreventPanelClickClose = true;
    PreventPanelClickCloseFunctionName = "OnClickClose";
    if (engine::GameObject* object = Owner()->Find("05. Contents/_spUnitBox/_spUnit"))
        Icon = engine::Handle<engine::UISprite>(object->GetComponent<engine::UISprite>());
}

}  // namespace game
