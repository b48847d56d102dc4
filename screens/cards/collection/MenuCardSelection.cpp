/*
 * Runs the card chooser in one of two modes, equip or material, on top of a depot list. Show puts
 * the mode, the parameters and the sort condition on the menu before opening it, then sizes the
 * background, fills the list and sets the tile type. The card capacity picks between a short and a
 * tall layout. The material choice lives outside the menu in one static list, which the add and
 * remove methods edit.
 */
#include "screens/cards/collection/MenuCardSelection.h"

#include <algorithm>

#include "data/mine/Mine.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UIButtonMessage.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "scenes/base/Scene.h"
#include "screens/cards/CardUi.h"
#include "screens/cards/collection/CardPanelLayout.h"
#include "screens/cards/tiles/PrefabCardDepotInformation.h"
#include "screens/cards/tiles/PrefabSlotCard_Depot.h"

namespace game {
namespace {

constexpr const char* kDepot = "_spBG/02. Content/Pre_Card_Depot";
constexpr const char* kHeader = "_spBG/02. Content/Pre_Card_Depot_Information";
constexpr const char* kDesc = "_spBG/02. Content/_obDesc";

// The depot window of the short (capacity 8) and the tall layout.
struct DepotWindow {
    int PanelBG;
    int ScrollBar;
    int Clip;
    float ListY;
};
constexpr DepotWindow kShort{368, 310, 310, -205};
constexpr DepotWindow kTall{523, 460, 465, -283};

}  // namespace

// The list is created on the first call and handed out by reference, so callers change the shared
// list itself, and it outlives the menu.
std::vector<int>& MenuCardSelection::List_SelectCardIndex() {
    static std::vector<int> list;
    return list;
}

// Duplicates are not checked: adding 7 twice stores it twice.
void MenuCardSelection::AddChoiceIndex(int itCardIndex) {
    List_SelectCardIndex().push_back(itCardIndex);
}

void MenuCardSelection::RemoveChoiceIndex(int itCardIndex) {
    std::vector<int>& list = List_SelectCardIndex();
    // Removes the first match only, so removing 7 from {7, 9, 7} leaves {9, 7}. An index that is
    // not in the list changes nothing.
    if (auto it = std::find(list.begin(), list.end(), itCardIndex); it != list.end()) list.erase(it);
}

MenuCardSelection::srdBackground MenuCardSelection::BackgroundOf(int itCapacity, endSeletionType enMode) {
    // Only a capacity of exactly 8 is short; any other number, 0 included, gets the tall layout.
    const bool small = itCapacity == 8;
    switch (enMode) {
        case endSeletionType::EQUIP_CARD:
            return small ? srdBackground{494, -210, false} : srdBackground{647, -160, false};
        case endSeletionType::CHOICE_MATERIAL_CARD:
            // Material mode is 118 taller than equip mode in both sizes (612 against 494, 765
            // against 647) and is the one that shows the description.
            return small ? srdBackground{612, -175, true} : srdBackground{765, -125, true};
        default:
            return {};
    }
}

MenuCardSelection* MenuCardSelection::Show(endSeletionType enMode,
                                           std::optional<cldCardSortCondition> condition,
                                           std::vector<int> aitParams) {
    // The instance is fetched before it is opened so the fields below can be set first;
    // OnBeforeVisible fills the list from the stored condition and would otherwise use the old
    // one.
    auto* menu = dynamic_cast<MenuCardSelection*>(InstanceMenu(kClassName, Scene::GetMenuCameraLayer()));
    if (!menu) return nullptr;
    menu->Data_SeletionType = enMode;
    menu->DataParams = std::move(aitParams);
    if (condition)
        menu->Data_CardSortCondition = *condition;
    else
        menu->Data_CardSortCondition.Reset();
    OpenMenu(kClassName, HighestMenu(), Scene::GetMenuCameraLayer());
    menu->CoordinateBackground();
    menu->depotList_.Coordinate(menu->Data_CardSortCondition, true);
    // Equip mode takes the slot from the first parameter, so {2} gives slot 2. Material mode or an
    // empty list gives 0.
    const int slot =
        enMode == endSeletionType::EQUIP_CARD && !menu->DataParams.empty() ? menu->DataParams[0] : 0;
    menu->depotList_.SetParam(slot);
    if (PrefabCardDepotInformation* header = menu->depotList_.Header()) {
        if (enMode == endSeletionType::EQUIP_CARD || enMode == endSeletionType::CHOICE_MATERIAL_CARD)
            header->IsActiveIncreaseCaseButton(false);
        header->Coordinate();
    }
    // Awake bound the list with the material tile type, so equip mode relies on this call to
    // switch its tiles.
    menu->CoordinateTileType();
    return menu;
}

void MenuCardSelection::Awake() {
    Menu::Awake();
    engine::GameObject* root = Owner();
    depotList_.Bind(*this, root->Find(kDepot), root->Find(kHeader),
                    PrefabSlotCard::endSlotType::TYPE_DEPOT_OF_SELECTION_MATERIAL, kClassName);
    Object_Desc = engine::Handle<engine::GameObject>(root->Find(kDesc));
    Sprite_BG = engine::Handle<engine::GameObject>(root->Find("_spBG"));
    SetActive(false, true);
}

void MenuCardSelection::CoordinatePanelDepth() {
    Menu::CoordinatePanelDepth();
    if (engine::UIPanel* list = depotList_.ListPanel()) list->SetDepth(DataDepth + 1);
    if (engine::UIPanel* bar = depotList_.ScrollBarPanel()) bar->SetDepth(DataDepth + 2);
}

void MenuCardSelection::OnBeforeVisible() {
    Menu::OnBeforeVisible();
    // The shared setting is taken before the list is filled, so that the fill comes after it.
    depotList_.TakeSharedSetting();
    depotList_.Coordinate(Data_CardSortCondition, true);
}

int MenuCardSelection::BackgroundHeight() const {
    return CardPanelLayout::BackgroundHeight(Sprite_BG.Get());
}

void MenuCardSelection::CoordinateBackground() {
    const Mine* mine = Mine::Instance();
    // Without a Mine the capacity counts as 0, which leads to the tall layout.
    const int capacity = mine ? mine->CardDepotMax() : 0;
    const srdBackground look = BackgroundOf(capacity, Data_SeletionType);
    CardPanelLayout::SetBackground(Sprite_BG.Get(), look.Height, look.OffsetY);
    if (engine::GameObject* desc = Object_Desc.Get()) desc->SetActive(look.Description);
    // This test must agree with the one in BackgroundOf, or a tall list window would sit on a
    // short background.
    const DepotWindow& window = capacity == 8 ? kShort : kTall;
    depotList_.SetWindow(window.PanelBG, window.ScrollBar, window.Clip, window.ListY);
}

void MenuCardSelection::CoordinateTileType() {
    // Any mode other than material, NONE included, gets the equip tiles.
    depotList_.SetSlotType(Data_SeletionType == endSeletionType::CHOICE_MATERIAL_CARD
                               ? PrefabSlotCard::endSlotType::TYPE_DEPOT_OF_SELECTION_MATERIAL
                               : PrefabSlotCard::endSlotType::TYPE_DEPOT_OF_SELECTION_EQUIP);
}

engine::Routine MenuCardSelection::OnClickFunc(engine::GameObject* goCaller) {
    auto* message = goCaller ? goCaller->GetComponent<engine::UIButtonMessage>() : nullptr;
    const endButtonType button = message
                                     ? ParseMember<endButtonType>(message->tag).value_or(endButtonType::NONE)
                                     : endButtonType::NONE;
    switch (button) {
        case endButtonType::SORT_GRADE:
        case endButtonType::SORT_OBTAIN:
        case endButtonType::SORT_CATERORY:
        case endButtonType::SORT_NAME:
            depotList_.ChooseSort(CardDepotList::SortOfButton(message->tag));
            // The tile type is set again after each sort, in the same order as in Show, where it
            // also follows the filling of the list.
            CoordinateTileType();
            break;
        default:
            break;
    }
    // The base handling runs for every click, after the sort and also for tags that match no case
    // here.
    co_await Menu::OnClickFunc(goCaller);
}

}  // namespace game
