/*
 * Shows one card in full and starts the actions its buttons stand for. Show stores the display
 * type and calls Coordinate, which keeps a copy of the card and fills the tile, texts, buttons and
 * prices from that copy. Clicks change nothing in the copy: they open another menu, ask a question
 * or send a request, and Update later notices the result in the player's card list and lays the
 * card out again or closes the detail. While a game runs in the private room, selling, upgrading
 * and evolving are refused with a dialog.
 */
#include "screens/cards/detail/MenuCardInfo.h"

#include <string>

#include "core/define/DEFINE_CARD.h"
#include "core/platform/API.h"
#include "core/platform/Debug.h"
#include "core/text/TextFormat.h"
#include "data/mine/Mine.h"
#include "data/shop/Shop.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/objects/GameObject.h"
#include "engine/tween/TweenScale.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIButtonMessage.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "menus/confirm/MenuConfirm.h"
#include "net/transmission/Transmission.h"
#include "scenes/base/Scene.h"
#include "screens/cards/CardParts.h"
#include "screens/cards/CardTileSeat.h"
#include "screens/cards/CardUi.h"
#include "screens/cards/collection/MenuCardSelection.h"
#include "screens/cards/collection/MenuCardSelection_Equip.h"
#include "screens/cards/detail/MenuCardEvolve.h"
#include "screens/cards/detail/MenuCardUpgrade.h"

namespace game {
namespace {

using B = MenuCardInfo::endButtonType;

// Background height and offset by display type: with buttons, and without.
constexpr int kBackHeight[] = {560, 472};
constexpr float kBackOffset[] = {-225, -250};

bool InGameRoom() {
    return Scene::GetPresentSceneType() == endSceneType::ROOM_PRIVATE;
}

// A game is being played: the room is up and its board has not reached its end.
bool GameRunning() {
    if (!InGameRoom()) return false;
    // Without player data the board's state is unknown, and a room that is up then counts as a
    // running game, so the actions that depend on this are refused.
    const Mine* mine = Mine::Existing();
    return !(mine && (mine->IsBoardState(endBoardState::PREPARE_FINISH) ||
                      mine->IsBoardState(endBoardState::FINISH)));
}

// Decides whether Update lays the card out again. A field added to the texts or prices has to be
// compared here too, or a change in it alone would leave the old value on screen.
bool SameShown(const cldCardElement& a, const cldCardElement& b) {
    return a.Index == b.Index && a.Level == b.Level && a.Grade == b.Grade && a.Type == b.Type &&
           a.Ability == b.Ability && a.Ability_X == b.Ability_X && a.Ability_Y == b.Ability_Y &&
           a.Ability_Z == b.Ability_Z && a.ScoreBonus == b.ScoreBonus;
}

std::string Whole(float value) {
    return API::FloatToStr(value, false);
}

}  // namespace

bool MenuCardInfo::Show(const cldCardElement* pclCard, endCardInfoType enType) {
    if (!pclCard) return false;
    auto* detail = OpenMenu<MenuCardInfo>(HighestMenu(), Scene::GetMenuCameraLayer());
    if (!detail) return false;
    // The display type has to be set before Coordinate, which picks the background size and the
    // set of buttons from it.
    detail->TypeCardInfo = enType;
    detail->Coordinate(*pclCard);
    return true;
}

void MenuCardInfo::Awake() {
    Menu::Awake();
    engine::GameObject* root = Owner();
    engine::GameObject* main = CardUi::Child(root, "01. Main");
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        // Buttons are looked up by member name, such as "_bt_EQUIP" for index 0, so the enum and
        // the object names in the layout must stay in step.
        engine::GameObject* button = CardUi::Child(main, "_bt_" + std::string(MemberName(static_cast<B>(i))));
        Array_Object_Button[static_cast<std::size_t>(i)] = engine::Handle<engine::GameObject>(button);
    }
    Sprite_BG = engine::Handle<engine::GameObject>(CardUi::Child(main, "_spBack"));
    slotCard_ = engine::Handle<engine::GameObject>(CardUi::Child(main, "_obSlotCard"));
    info_ = engine::Handle<engine::GameObject>(main);
    // The names cross over on purpose of the lookups below: CoordinateTexts writes the score bonus
    // into "_spInfo_Skill" and the ability text into "_spInfo_Bonus", so Object_Bonus is the score
    // bonus panel and Object_Skill the ability panel. The tutorial highlights rely on this
    // pairing.
    Object_Bonus = engine::Handle<engine::GameObject>(CardUi::Child(main, "_spInfo_Skill"));
    Object_Skill = engine::Handle<engine::GameObject>(CardUi::Child(main, "_spInfo_Bonus"));
    Object_Activated_Odds = engine::Handle<engine::GameObject>(CardUi::Child(main, "_spInfo_Activated_Odds"));
    if (engine::GameObject* level = CardUi::Child(main, "_spInfo_Level/_lbValue"))
        Tween_Scale_Level = engine::Handle<engine::TweenScale>(level->GetComponent<engine::TweenScale>());
    if (engine::GameObject* effect = CardUi::Child(root, "03. Effect")) {
        Panel_Effect = engine::Handle<engine::UIPanel>(effect->GetComponent<engine::UIPanel>());
        if (engine::GameObject* fireworks = effect->Find("_psFireworkLevelUp"))
            Particle_Firework_LevelUp =
                engine::Handle<engine::ParticleSystem>(fireworks->GetComponent<engine::ParticleSystem>());
    }
    CardUi::Show(main, "_spInfo_Activated_Odds/_sdSkillGauge", false);
    // EVOLVE_MAX is disabled once here; later layouts only show or hide it.
    if (engine::GameObject* evolveMax = Button(B::EVOLVE_MAX))
        if (auto* button = evolveMax->GetComponent<engine::UIButton>()) button->SetEnabledState(false, true);
    SetActive(false, true);
}

void MenuCardInfo::CoordinatePanelDepth() {
    Menu::CoordinatePanelDepth();
    // The effect panel sits one step above the menu's own depth, so the fireworks are drawn over
    // the card. It has to follow whenever the menu's depth is set anew.
    if (engine::UIPanel* effect = Panel_Effect.Get()) effect->SetDepth(Depth() + 1);
}

engine::GameObject* MenuCardInfo::Button(endButtonType enButton) const {
    // NONE is -1 and MAX_COUNT equals BUTTON_COUNT, so both fall outside the range and give null.
    const int i = static_cast<int>(enButton);
    return i >= 0 && i < BUTTON_COUNT ? Array_Object_Button[static_cast<std::size_t>(i)].Get() : nullptr;
}

void MenuCardInfo::Coordinate(const cldCardElement& clCard) {
    // Has to be worked out before the stored card is overwritten. The same index going from level
    // 4 to 5 is a level-up; a different card with a higher level is not, and neither is the first
    // card shown, as hasCard_ is still false.
    const bool levelUp =
        hasCard_ && Data_Card_Element.Index == clCard.Index && Data_Card_Element.Level < clCard.Level;
    Data_Card_Element = clCard;
    hasCard_ = true;
    if (levelUp) PlayLevelUp();
    // Picks the entry of kBackHeight and kBackOffset: 0 with buttons (560 high at y -225), 1
    // without (472 high at y -250). The sprite's width and its other coordinates are kept.
    const int type = TypeCardInfo == endCardInfoType::WITH_OUT_BUTTON ? 1 : 0;
    if (engine::GameObject* back = Sprite_BG.Get()) {
        if (auto* sprite = back->GetComponent<engine::UISprite>())
            sprite->SetDimensions(sprite->Width(), kBackHeight[type]);
        engine::Vec3 at = back->LocalPosition();
        at.y = kBackOffset[type];
        back->SetLocalPosition(at);
    }
    CardTileSeat::ShowOwned(slotCard_.Get(), clCard, CardTileSeat::TYPE_INFORMATION);
    CoordinateTexts();
    CoordinateButtons();
    CoordinatePrices();
}

void MenuCardInfo::CoordinateTexts() {
    engine::GameObject* main = info_.Get();
    const cldCardElement& card = Data_Card_Element;
    // The same percentage goes into both the skill and the score panel.
    const std::string bonus = Whole(card.ScoreBonus) + " %";
    CardUi::SetText(main, "_spInfo_Skill/_lbValue", bonus);
    CardUi::SetText(main, "_spInfo_Score/_lbValue", bonus);
    const std::string value = CardInfoRules::AbilityValue(card, CardUi::LanguageText);
    // The three raw parameters come first and the computed value last; the translated texts
    // address them by that order, so it must not change.
    CardUi::SetTextKey(main, "_spInfo_Bonus/_lbValue", CardInfoRules::AbilityKey(card),
                       FormatArgs{card.Ability_X, card.Ability_Y, card.Ability_Z, value});

    const Mine* mine = Mine::Existing();
    // A result of 0, which is also what missing player data gives, switches the panel from the
    // number of turns to its "none" description.
    const int turns = mine ? mine->CardDefinition.GetActivatedTurn(card) : 0;
    engine::GameObject* odds = Object_Activated_Odds.Get();
    CardUi::Show(odds, "_lbNoneDesc", turns <= 0);
    CardUi::Show(odds, "_wgValue", turns > 0);
    if (turns > 0) {
        CardUi::SetText(odds, "_wgValue/_lbValue", API::IntToStr(turns, false));
        CardParts::AlignLine(odds, "_wgValue");
    }
    CardUi::SetSprite(main, "_spInfo_Level/_spGrade", "Image_Card_Grade_" + std::to_string(card.Grade));
    CardUi::SetText(main, "_spInfo_Level/_lbValue", std::to_string(card.Level));
}

void MenuCardInfo::CoordinateButtons() {
    // Hiding the whole set first means a detail without buttons can simply stop after this line,
    // and nothing remains from a card shown earlier with buttons.
    for (const auto& button : Array_Object_Button) CardUi::Show(button.Get(), "", false);
    if (TypeCardInfo != endCardInfoType::DEFAULT) return;
    const Mine* mine = Mine::Existing();
    // Without player data the card counts as not equipped.
    const bool equipped = mine && mine->IsEquipCard(Data_Card_Element.Index);
    // The server keeps equipped cards and cards of the higher grades; neither is offered for sale.
    const bool sellable = !equipped && Data_Card_Element.Grade < DEFINE_CARD::SELL_CHECK_GRADE;
    const CardInfoRules::srdButtons plan = CardInfoRules::Buttons(Data_Card_Element, equipped, sellable);
    for (int i = 0; i < BUTTON_COUNT; ++i)
        CardUi::Show(Button(static_cast<B>(i)), "", plan.Shown[static_cast<std::size_t>(i)]);
}

void MenuCardInfo::CoordinatePrices() {
    const Mine* mine = Mine::Existing();
    const Shop* shop = Shop::Instance();
    // Writes text and icon into one button's price line and aligns it last, once both are in
    // place. A button without a "_wdPrice" child is skipped.
    const auto price = [&](B which, const std::string& text, const std::string& icon) {
        engine::GameObject* button = Button(which);
        if (!CardUi::Child(button, "_wdPrice")) return;
        CardUi::SetText(button, "_wdPrice/_lbValue", text);
        CardUi::SetSprite(button, "_wdPrice/_spIcon", icon);
        CardParts::AlignLine(button, "_wdPrice");
    };
    // Kept in a public member as well as shown; it is 0 without player data.
    Data_Card_Upgrade_Price = mine ? mine->CardDefinition.GetPriceUpgrade(Data_Card_Element) : 0;
    // The card tables' prices are paid and paid out in coins.
    const std::string coin = GetIconImageName(endIconType::COIN);
    price(B::UPGRADE, API::IntToStr(Data_Card_Upgrade_Price, false), coin);
    // The evolution is a shop product chosen by the card's present grade, so its price and
    // currency come from the shop and not from the card tables.
    const std::string evolution =
        TextFormat::Format(Shop::PRODUCT_ID_CARD_EVOLUTION_NORMAL, {Data_Card_Element.Grade});
    srdProductElement product;
    // An unlisted product shows price 0 with the coin icon.
    const bool listed = shop && shop->TryGetProductInfo(evolution, product);
    price(B::EVOLVE, Whole(listed ? product.PaymentPrice : 0.0f),
          GetIconImageName(listed && product.PaymentType == endPaymentType::PAYMENT_TYPE_DIAMOND
                               ? endIconType::DIAMOND
                               : endIconType::COIN));
    // The plus sign marks the amount as one the player receives, unlike the other prices here.
    price(B::SELL,
          "+" + API::IntToStr(mine ? mine->CardDefinition.GetPriceSellMana(Data_Card_Element) : 0, false),
          coin);
    price(B::PICK_BONUS_SKILL,
          Whole(shop ? shop->GetProductPrice(Shop::PRODUCT_ID_CARD_UPGRADE_BONUS) : 0.0f),
          GetIconImageName(endIconType::DIAMOND));
}

void MenuCardInfo::PlayLevelUp() {
    ++levelUpCount_;
    if (engine::TweenScale* pulse = Tween_Scale_Level.Get()) {
        // Rewinding first lets the pulse run from its start again when a second level-up follows
        // the first.
        pulse->ResetToBeginning();
        pulse->PlayForward();
    }
    if (engine::ParticleSystem* fireworks = Particle_Firework_LevelUp.Get()) {
        fireworks->SetRenderQueue(3001);
        fireworks->Play();
    }
}

void MenuCardInfo::Update() {
    Menu::Update();
    // Before the first Coordinate there is no card to look up in the list.
    if (!GetActive() || !hasCard_) return;
    CardParts::CheckTutorialOnTop(*this);
    const Mine* mine = Mine::Existing();
    if (!mine) return;
    // Upgrades, evolutions and sales come back as a new card list.
    cldCardElement present;
    // The card has left the list, for example after its sale, so there is nothing left to show.
    if (!mine->GetCardInformation(Data_Card_Element.Index, present)) {
        SetActive(false, true);
        return;
    }
    // Coordinate stores the present card, so the next update finds both equal and the layout runs
    // once for a change. A level that has risen also starts the level-up effect there.
    if (!SameShown(present, Data_Card_Element)) Coordinate(present);
}

// ---- clicks ----

bool MenuCardInfo::RefusedDuringGame(endConfirmType enRefusal) {
    // True means the refusal dialog has been opened and the caller must not go on with its action.
    if (!GameRunning()) return false;
    MenuConfirm::Show(HighestMenu(), enRefusal, false, nullptr);
    return true;
}

void MenuCardInfo::Release() {
    Mine* mine = Mine::Existing();
    // A slot of -1 stands for a card that is in no slot, or for missing player data; there is
    // nothing to release then.
    const int slot = mine ? mine->GetEquipSlotIndexByCardIndex(Data_Card_Element.Index) : -1;
    if (slot == -1) return;
    if (InGameRoom()) {
        // In the room the slots are the game's own copy, sent with the next room request.
        mine->SetEquipSlotCardInformation_RoomPrivate(slot, 0);
        // The change is made locally in the room, so no reply will close the detail; it is closed
        // here.
        SetActive(false, true);
        return;
    }
    // The reply carries the new slots and closes the detail.
    std::array<int, 3> slots{};
    // The request carries the three slots together, so the other two have to be sent unchanged.
    // With cards 11, 12 and 13 equipped, releasing slot 1 sends 11, 0, 13, where 0 empties a slot.
    for (int i = 0; i < 3; ++i)
        slots[static_cast<std::size_t>(i)] = i == slot ? 0 : mine->GetEquipSlotCardIndex(i);
    Transmission::Func_COMMAND_CTOS_CARD_EQUIPMENT(slots[0], slots[1], slots[2]);
}

void MenuCardInfo::Sell() {
    if (RefusedDuringGame(endConfirmType::CARD_CANNOT_SELL_GAMESCENE)) return;
    // The index is copied for the callback, so the answer sells the card the question was about
    // and does not touch this menu, which may be gone by then.
    const int index = Data_Card_Element.Index;
    const Mine* mine = Mine::Existing();
    // Used only for the amount named in the question; the sell request sends just the card's
    // index.
    const int mana = mine ? mine->CardDefinition.GetPriceSellMana(Data_Card_Element) : 0;
    MenuConfirm::Show(
        this, endConfirmType::CARD_SELL_CARD, false,
        [index](bool blAnswer, ConfirmTypes::endButtonType) {
            if (blAnswer) Transmission::Func_COMMAND_CTOS_CARD_SELL(index);
            return ConfirmTypes::endConfirmReturnType::CLOSE;
        },
        FormatArgs{mana});
}

engine::Routine MenuCardInfo::OnClickFunc(engine::GameObject* goCaller) {
    auto* message = goCaller ? goCaller->GetComponent<engine::UIButtonMessage>() : nullptr;
    // A caller without a message component or with an unknown tag becomes NONE and ends in the
    // default case.
    const B button = message ? ParseMember<B>(message->tag).value_or(B::NONE) : B::NONE;
    Mine* mine = Mine::Existing();
    const int index = Data_Card_Element.Index;
    switch (button) {
        case B::EQUIP:
            MenuCardSelection_Equip::Show(MenuCardSelection_Equip::endSeletionType::EQUIP_SLOT, {index});
            break;
        case B::EQUIP_OTHER_CARD:
            // The chooser needs the slot this card occupies, so that another card can take its
            // place; a card in no slot opens nothing.
            if (const int slot = mine ? mine->GetEquipSlotIndexByCardIndex(index) : -1; slot != -1)
                MenuCardSelection::Show(MenuCardSelection::endSeletionType::EQUIP_CARD, std::nullopt, {slot});
            break;
        case B::RELEASE:
            Release();
            break;
        case B::UPGRADE:
            // The upgrade popup gets the card as it is now; once the card list brings the new
            // level, both menus follow it in their own Update.
            if (!RefusedDuringGame(endConfirmType::CARD_CANNOT_UPGRADE_GAMESCENE))
                MenuCardUpgrade::Show(Data_Card_Element);
            break;
        case B::EVOLVE:
            if (!RefusedDuringGame(endConfirmType::CARD_CANNOT_EVOLVE_GAMESCENE))
                MenuCardEvolve::Show(Data_Card_Element);
            break;
        case B::SELL:
            Sell();
            break;
        default:
            Debug::Log("[안내] 등록되지 않는 버튼이 클릭되었습니다.");
            break;
    }
    // Reached after the switch whatever the button was, so refused and unknown clicks are logged
    // and handed to the base menu as well.
    CardParts::LogClick(*this, goCaller);
    co_await Menu::OnClickFunc(goCaller);
}

// ---- tutorial ----

Menu* MenuCardInfo::PointTutorial(const srdTutorialElement& srElement) {
    // The step is const, so the targets are filled into a copy, and that copy goes to the base
    // menu.
    srdTutorialElement step = srElement;
    for (srdTutorialHeighlight& highlight : step.ArrayHighlightElement) {
        engine::GameObject* target = nullptr;
        switch (highlight.TypeHighlight) {
            case endTutorialHighlightType::CARD_INFO_BONUS:
                target = Object_Bonus.Get();
                break;
            case endTutorialHighlightType::CARD_INFO_SKILL:
                target = Object_Skill.Get();
                break;
            case endTutorialHighlightType::CARD_INFO_ACTIVATED_ODDS:
                target = Object_Activated_Odds.Get();
                break;
            case endTutorialHighlightType::CARD_INFO_EQUIP:
                target = Button(B::EQUIP);
                // The equip highlight points at a real button, so it also becomes the object that
                // takes the event; the panel highlights only get a target.
                if (target) highlight.Object_Event = engine::Handle<engine::GameObject>(target);
                break;
            default:
                break;
        }
        // A highlight of another type, or one whose object was not found, keeps the target it came
        // with.
        if (target) highlight.Object_Highlight_Target = engine::Handle<engine::GameObject>(target);
    }
    return Menu::CoordinateTutorialForDesc(step);
}

Menu* MenuCardInfo::CoordinateTutorialForDesc(const srdTutorialElement& srElement) {
    return PointTutorial(srElement);
}

// Click and description steps resolve their targets in the same way; PointTutorial passes both to
// the base menu's description layout.
Menu* MenuCardInfo::CoordinateTutorialForClick(const srdTutorialElement& srElement) {
    return PointTutorial(srElement);
}

}  // namespace game
