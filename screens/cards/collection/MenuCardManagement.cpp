/*
 * Runs the collection screen, where Awake binds the strip, the depot list and the header to the
 * menu's objects and the later methods work through those bindings. Show stores the sort condition
 * and then calls Coordinate, which sets the background and the button row and redraws the cards
 * and the prices. OnBeforeVisible repeats that with the stored type, while Refresh redraws the
 * cards alone. Clicks are told apart by the tag on the button's message, and tutorial steps get
 * their targets filled in before the base menu shows them.
 */
#include "screens/cards/collection/MenuCardManagement.h"

#include "core/platform/API.h"
#include "data/mine/Mine.h"
#include "data/shop/Shop.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UIButtonMessage.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "menus/confirm/MenuConfirm.h"
#include "screens/cards/CardParts.h"
#include "screens/cards/CardUi.h"
#include "screens/cards/collection/CardPanelLayout.h"
#include "screens/cards/tiles/CardScreenHooks.h"
#include "screens/cards/tiles/PrefabCardDepotInformation.h"

namespace game {
namespace {

constexpr const char* kStrip = "_spBG/02. Content/_spEquip";
constexpr const char* kDepot = "_spBG/02. Content/Pre_Card_Depot";
constexpr const char* kHeader = "_spBG/02. Content/Pre_Card_Depot_Information";
constexpr const char* kButtons = "_spBG/02. Content/_obButton";

}  // namespace

// Height, vertical offset and button row visibility belong together for each type. A value outside
// the two named types gets a height and offset of 0 with the buttons left on.
MenuCardManagement::srdBackground MenuCardManagement::BackgroundOf(endMenuCardManagementType enType) {
    switch (enType) {
        case endMenuCardManagementType::NORMAL:
            return {870, -100, true};
        case endMenuCardManagementType::WITH_OUT_BUTTON:
            return {765, -127, false};
        default:
            return {0, 0, true};
    }
}

// Returns null when the opened menu is not of this class, so callers must check the result.
// Without a condition the stored one is reset, so a sort left from before does not carry over.
MenuCardManagement* MenuCardManagement::Show(Menu* cmOpener, int itLayer, endMenuCardManagementType enType,
                                             std::optional<cldCardSortCondition> condition) {
    auto* menu = dynamic_cast<MenuCardManagement*>(OpenMenu(kClassName, cmOpener, itLayer));
    if (!menu) return nullptr;
    if (condition)
        menu->Data_CardSortCondition = *condition;
    else
        menu->Data_CardSortCondition.Reset();
    // Must follow the lines above, because Coordinate hands the stored condition to the depot
    // list.
    menu->Coordinate(enType);
    return menu;
}

// Finds the parts by their paths under the menu's own object, so renaming or moving one of them in
// the prefab means changing the path constants too. The menu ends up inactive and waits to be
// opened.
void MenuCardManagement::Awake() {
    Menu::Awake();
    engine::GameObject* root = Owner();
    equipStrip_.Bind(root->Find(kStrip), PrefabSlotCard::endSlotType::TYPE_EQUIP_OF_MANAGEMENT);
    depotList_.Bind(*this, root->Find(kDepot), root->Find(kHeader),
                    PrefabSlotCard::endSlotType::TYPE_DEPOT_OF_MANAGEMENT, kClassName);
    // The header can only be asked for after Bind has received its object, and it may still be
    // null.
    if (PrefabCardDepotInformation* header = depotList_.Header()) header->IsActiveIncreaseCaseButton(false);
    Object_Button = engine::Handle<engine::GameObject>(root->Find(kButtons));
    Sprite_BG = engine::Handle<engine::GameObject>(root->Find("_spBG"));
    SetActive(false, true);
}

void MenuCardManagement::CoordinatePanelDepth() {
    Menu::CoordinatePanelDepth();
    // The depths are counted from the menu's own: with DataDepth 10 the list gets 11 and the
    // scroll bar 12, which keeps the bar above the cards.
    if (engine::UIPanel* list = depotList_.ListPanel()) list->SetDepth(DataDepth + 1);
    if (engine::UIPanel* bar = depotList_.ScrollBarPanel()) bar->SetDepth(DataDepth + 2);
}

void MenuCardManagement::OnBeforeVisible() {
    Menu::OnBeforeVisible();
    // Opened by class name (the lobby), the screen still shows its present layout.
    Coordinate(TypeCardManagement);
    depotList_.TakeSharedSetting();
}

int MenuCardManagement::BackgroundHeight() const {
    return CardPanelLayout::BackgroundHeight(Sprite_BG.Get());
}

// The type is stored first, so that a later OnBeforeVisible lays the screen out the same way.
// WITH_OUT_BUTTON, for example, gives a height of 765 at offset -127 and turns the button row off;
// the cards and prices are redrawn for either type.
void MenuCardManagement::Coordinate(endMenuCardManagementType enType) {
    TypeCardManagement = enType;
    const srdBackground look = BackgroundOf(enType);
    CardPanelLayout::SetBackground(Sprite_BG.Get(), look.Height, look.OffsetY);
    if (engine::GameObject* buttons = Object_Button.Get()) buttons->SetActive(look.Buttons);
    // No card is passed here, unlike in the equip-slot chooser, which hands the strip the card to
    // be placed.
    equipStrip_.Coordinate(std::nullopt);
    depotList_.Coordinate(Data_CardSortCondition, false);
    if (PrefabCardDepotInformation* header = depotList_.Header()) header->Coordinate();
    CoordinatePrices();
}

// Leaves the background, the button row and the prices as they are, since a change of cards or
// slots affects none of them. The depot keeps the stored sort condition.
void MenuCardManagement::Refresh() {
    equipStrip_.Coordinate(std::nullopt);
    depotList_.Coordinate(Data_CardSortCondition, false);
    if (PrefabCardDepotInformation* header = depotList_.Header()) header->Coordinate();
}

void MenuCardManagement::CoordinatePrices() {
    const Shop* shop = Shop::Instance();
    // Pairs each button's object name with the product whose price it shows; a further priced
    // button needs an entry here and a "_wgPrice" child.
    const std::pair<const char*, std::string_view> buttons[] = {{"_btBuy", PRODUCT_PICK_NORMAL},
                                                                {"_btBuy_Premium", PRODUCT_PICK_PREMIUM}};
    engine::GameObject* row = Object_Button.Get();
    if (!row) return;
    for (const auto& [name, product] : buttons) {
        engine::GameObject* price = row->Find(std::string(name) + "/_wgPrice");
        if (!price) continue;
        // A product missing from the catalogue shows "0".
        const float value = shop ? shop->GetProductPrice(product) : 0.0f;
        // The text has to be set before PrintedSize is read below, or the layout would use the
        // width of the previous price.
        CardUi::SetText(price, "_lbValue", API::FloatToStr(value, false));
        engine::UILabel* label = CardUi::Label(price, "_lbValue");
        engine::GameObject* icon = CardUi::Child(price, "_spIcon");
        auto* frame = price->GetComponent<engine::UIWidget>();
        const auto* iconWidget = icon ? icon->GetComponent<engine::UIWidget>() : nullptr;
        // By now the price text is written, so a missing icon or frame costs only the centring,
        // not the number.
        if (!label || !iconWidget || !frame) continue;
        // Icon and value centred together inside the frame.
        const float labelWidth = label->PrintedSize().x;
        const float iconWidth = static_cast<float>(iconWidget->Width());
        const float gap = label->Owner()->LocalPosition().x - icon->LocalPosition().x - iconWidth / 2;
        const float width = labelWidth + iconWidth + std::max(0.0f, gap);
        frame->SetWidth(static_cast<int>(width));
        icon->SetLocalPosition({-width / 2 + iconWidth / 2, icon->LocalPosition().y, 0});
        label->Owner()->SetLocalPosition({-width / 2 + iconWidth + std::max(0.0f, gap) + labelWidth / 2,
                                          label->Owner()->LocalPosition().y, 0});
    }
}

void MenuCardManagement::Update() {
    Menu::Update();
    CardParts::CheckTutorialOnTop(*this);
}

// Serves both tutorial overrides. It works on a copy because the incoming step is const, and
// writes the found objects into the copy's highlights.
Menu* MenuCardManagement::PointTutorial(const srdTutorialElement& srElement) {
    srdTutorialElement step = srElement;
    engine::GameObject* buttons = Object_Button.Get();
    for (srdTutorialHeighlight& highlight : step.ArrayHighlightElement) {
        engine::GameObject* target = nullptr;
        // The first parameter is the slot number, and a highlight without parameters means slot 0.
        // The buy button cases ignore the slot.
        PrefabSlotCard* slot = equipStrip_.Slot(highlight.Param.empty() ? 0 : highlight.Param[0]);
        switch (highlight.TypeHighlight) {
            case endTutorialHighlightType::CARD_BUTTON_MAKE_NORMAL:
                target = CardUi::Child(buttons, "_btBuy");
                break;
            case endTutorialHighlightType::CARD_BUTTON_MAKE_PREMIUM:
                target = CardUi::Child(buttons, "_btBuy_Premium");
                break;
            case endTutorialHighlightType::CARD_LOBBY_EQUIP_SLOT:
                target = slot ? slot->Owner() : nullptr;
                break;
            case endTutorialHighlightType::CARD_LOBBY_EQUIP_SLOT_BUTTON_EQUIP:
                target = slot ? slot->GetButtonObject(PrefabSlotCard::endButtonType::EQUIP) : nullptr;
                break;
            default:
                // Highlights of other kinds keep whatever targets they came with.
                continue;
        }
        // A target that was not found leaves its highlight untouched, and the step is still shown.
        if (!target) continue;
        highlight.Object_Highlight_Target = engine::Handle<engine::GameObject>(target);
        // The same object is both marked and set as the event object, in description steps as well
        // as click steps.
        highlight.Object_Event = engine::Handle<engine::GameObject>(target);
    }
    // The step's own type decides, not which override was called. The explicit Menu:: matters: a
    // plain virtual call would come back into PointTutorial without end.
    return step.TypeTutorial == endTutorialType::CLICK ? Menu::CoordinateTutorialForClick(step)
                                                       : Menu::CoordinateTutorialForDesc(step);
}

Menu* MenuCardManagement::CoordinateTutorialForDesc(const srdTutorialElement& srElement) {
    return PointTutorial(srElement);
}

Menu* MenuCardManagement::CoordinateTutorialForClick(const srdTutorialElement& srElement) {
    return PointTutorial(srElement);
}

engine::Routine MenuCardManagement::OnClickFunc(engine::GameObject* goCaller) {
    auto* message = goCaller ? goCaller->GetComponent<engine::UIButtonMessage>() : nullptr;
    // A null caller, a button without a message and a tag that names no member all become NONE,
    // which does nothing.
    const endButtonType button = message
                                     ? ParseMember<endButtonType>(message->tag).value_or(endButtonType::NONE)
                                     : endButtonType::NONE;
    switch (button) {
        case endButtonType::INCREASE_CASE: {
            const Shop* shop = Shop::Instance();
            srdProductElement product;
            // Without a shop, or with the product missing from it, the click ends here and no
            // confirm popup opens.
            if (!shop || !shop->TryGetProductInfo(PRODUCT_INCREASE_CASE, product)) break;
            MenuConfirm::ShowWithPriceType(
                HighestMenu(), endConfirmType::BUY_CARD_INCREASE_CASE,
                MenuConfirm::srdPriceProperty::FromProduct(product), false,
                [](bool blYes, ConfirmTypes::endButtonType) {
                    // Only a yes starts the purchase, while either answer closes the popup. The
                    // lambda captures nothing, so it does not depend on this menu still existing
                    // when the answer comes.
                    if (blYes)
                        Shop::PurchaseProduct(
                            end_COMMAND_CTOS_ITEM_PURCHASE::ACTION_CTOS_ITEM_PURCHASE_NORMAL,
                            PRODUCT_INCREASE_CASE, 0, "", nullptr, nullptr);
                    return ConfirmTypes::endConfirmReturnType::CLOSE;
                });
            break;
        }
        case endButtonType::BUY:
            CardScreenHooks::ShowCardGacha(CardScreenHooks::PRICE_COIN);
            break;
        case endButtonType::BUY_PREMIUM:
            CardScreenHooks::ShowCardGacha(CardScreenHooks::PRICE_DIAMOND);
            break;
        case endButtonType::SORT_GRADE:
        case endButtonType::SORT_OBTAIN:
        case endButtonType::SORT_CATERORY:
        case endButtonType::SORT_NAME:
            // The message cannot be null here, since a sort value can only have come from its tag.
            depotList_.ChooseSort(CardDepotList::SortOfButton(message->tag));
            break;
        default:
            break;
    }
    // Unlike the choosers, the collection runs no base click handling, so no click sound plays.
    co_return;
}

}  // namespace game
