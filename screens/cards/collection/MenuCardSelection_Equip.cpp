/*
 * Lets the player pick an equip slot for a card whose index arrives as the first parameter. Awake
 * binds the slot strip and the background, and Show opens the menu before it hands the card to the
 * strip and lays out the fixed-size background. Both tutorial overrides go through one method that
 * points the highlights at slots or their buttons and then opens the tutorial menu.
 */
#include "screens/cards/collection/MenuCardSelection_Equip.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/UISprite.h"
#include "scenes/base/Scene.h"
#include "screens/cards/CardParts.h"
#include "screens/cards/collection/CardPanelLayout.h"
#include "screens/play/tutorial/MenuTutorial.h"

namespace game {

MenuCardSelection_Equip* MenuCardSelection_Equip::Show(endSeletionType enMode, std::vector<int> aitParams) {
    auto* menu = dynamic_cast<MenuCardSelection_Equip*>(
        OpenMenu(kClassName, HighestMenu(), Scene::GetMenuCameraLayer()));
    if (!menu) return nullptr;
    menu->Data_SeletionType = enMode;
    menu->DataParams = std::move(aitParams);
    // Parameters {42} in slot mode give card 42; another mode or an empty list gives -1, meaning
    // no card.
    const int card =
        enMode == endSeletionType::EQUIP_SLOT && !menu->DataParams.empty() ? menu->DataParams[0] : -1;
    menu->equipStrip_.Coordinate(card);
    CardPanelLayout::SetBackground(menu->Sprite_BG.Get(), BACKGROUND_HEIGHT, BACKGROUND_OFFSET_Y);
    if (engine::GameObject* desc = menu->Object_Desc.Get()) desc->SetActive(false);
    // Applied after the strip has been coordinated with the card, so the type is set on the slots
    // as they now stand.
    menu->equipStrip_.SetUnlockedSlotType(PrefabSlotCard::endSlotType::TYPE_EQUIP_OF_SELECTION);
    return menu;
}

void MenuCardSelection_Equip::Awake() {
    Menu::Awake();
    engine::GameObject* root = Owner();
    equipStrip_.Bind(root->Find("_spBG/02. Content/_spEquip"),
                     PrefabSlotCard::endSlotType::TYPE_EQUIP_OF_SELECTION);
    Object_Desc = engine::Handle<engine::GameObject>(root->Find("_spBG/02. Content/_obDesc"));
    Sprite_BG = engine::Handle<engine::GameObject>(root->Find("_spBG"));
    SetActive(false, true);
}

void MenuCardSelection_Equip::Update() {
    Menu::Update();
    CardParts::CheckTutorialOnTop(*this);
}

engine::Routine MenuCardSelection_Equip::OnClickFunc(engine::GameObject* goCaller) {
    // Its own buttons do nothing; the slots handle their clicks themselves.
    co_await Menu::OnClickFunc(goCaller);
}

// The flag tells a click step from a description step and matters only for highlights on a whole
// slot. The copy is needed because the incoming step is const.
Menu* MenuCardSelection_Equip::CoordinateTutorialTargets(const srdTutorialElement& srElement,
                                                         bool blClickStep) {
    srdTutorialElement step = srElement;
    for (srdTutorialHeighlight& highlight : step.ArrayHighlightElement) {
        // A missing parameter becomes -1 here, not slot 0 as in the collection screen, so such a
        // highlight does not name the first slot.
        const int slot = highlight.Param.empty() ? -1 : highlight.Param[0];
        PrefabSlotCard* tile = equipStrip_.Slot(slot);
        engine::GameObject* target = nullptr;
        bool tileOnly = false;
        switch (highlight.TypeHighlight) {
            case endTutorialHighlightType::CARD_SELETION_EQUIP_SLOT:
                target = tile ? tile->Owner() : nullptr;
                tileOnly = blClickStep;
                break;
            case endTutorialHighlightType::CARD_SELETION_EQUIP_SLOT_BUTTON_EQUIP:
                target = tile ? tile->GetButtonObject(PrefabSlotCard::endButtonType::EQUIP) : nullptr;
                break;
            case endTutorialHighlightType::CARD_SELETION_EQUIP_SLOT_BUTTON_EXPAND_DISABLE:
                target =
                    tile ? tile->GetButtonObject(PrefabSlotCard::endButtonType::EXPAND_DISABLE) : nullptr;
                break;
            default:
                // Other highlight kinds keep the targets they came with, as do those whose slot or
                // button is not found below.
                continue;
        }
        if (!target) continue;
        highlight.Object_Highlight_Target = engine::Handle<engine::GameObject>(target);
        // In a click step the slot itself is only pointed at; its buttons take the click.
        if (!tileOnly) highlight.Object_Event = engine::Handle<engine::GameObject>(target);
    }
    // Opens the tutorial menu directly with this menu as the second argument, without going
    // through the base class versions of the two overrides.
    return MenuTutorial::Show(step, this);
}

Menu* MenuCardSelection_Equip::CoordinateTutorialForDesc(const srdTutorialElement& srElement) {
    return CoordinateTutorialTargets(srElement, false);
}

Menu* MenuCardSelection_Equip::CoordinateTutorialForClick(const srdTutorialElement& srElement) {
    return CoordinateTutorialTargets(srElement, true);
}

}  // namespace game
