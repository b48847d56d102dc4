/*
 * Draws one card tile and turns its clicks into actions. Coordinate stores the card, clears the
 * tick, equip and active flags and runs the drawing helpers, which choose what to show from the
 * slot type, the slot state and the card. The setters change one field and redraw only what
 * depends on it, except SetSlotState, which just stores, so the state has to be set before the
 * redraw that should show it. A click goes from the handler set in Awake to OnClickFunc, which
 * picks the action by the button's tag and then by slot type and state.
 */
#include "screens/cards/tiles/PrefabSlotCard.h"

#include <algorithm>
#include <any>
#include <string>

#include "board/rules/GameBoard.h"
#include "core/media/ResourceManager.h"
#include "core/media/Sound.h"
#include "data/mine/Mine.h"
#include "data/shop/Shop.h"
#include "engine/objects/GameObject.h"
#include "engine/tween/TweenAlpha.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIButtonMessage.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITouchArea.h"
#include "menus/base/Menu.h"
#include "menus/confirm/MenuConfirm.h"
#include "screens/cards/CardUi.h"
#include "screens/cards/collection/MenuCardSelection.h"
#include "screens/cards/tiles/CardEquipChange.h"
#include "screens/cards/tiles/CardScreenHooks.h"

namespace game {

namespace {

using Type = PrefabSlotCard::endSlotType;
using State = PrefabSlotCard::endSlotState;
using Button = PrefabSlotCard::endButtonType;

// The same id is used to look up the price and to buy, so the price confirmed belongs to the
// product purchased.
constexpr std::string_view kProductEquipSlot = "card.slot.1";
constexpr const char* kFrame = "_wgDatum";
constexpr const char* kIcon = "_spIcon";
constexpr const char* kName = "_lbName";
constexpr const char* kEquipDesc = "_lbDesc_Equip";
constexpr const char* kGrade = "_obGrade";
constexpr const char* kGradeValue = "_obGrade/_spValue";
constexpr const char* kCheck = "_spCheck";
constexpr const char* kEquipped = "_spEquipped";
constexpr const char* kNew = "_spNew";
constexpr const char* kActive = "_spActive";
constexpr const char* kOperating = "_obOperating";
constexpr const char* kOperatingSprite = "_obOperating/_spOperating";
constexpr const char* kOperatingValue = "_obOperating/_lbValue";
constexpr const char* kLevel = "_spLevel";
constexpr const char* kLevelValue = "_spLevel/_lbValue";
constexpr const char* kGauge = "_spGauge";
constexpr const char* kGaugeBar = "_spGauge/_spBar";

// The node names in the template must match the enum's member names: EQUIP gives
// "_obButton/_bt_EQUIP". Renaming a member breaks the lookup of its node.
std::string ButtonPath(Button enButton) {
    return "_obButton/_bt_" + std::string(MemberName(enButton));
}

void PlayClick() {
    if (Sound* sound = Sound::Instance())
        sound->PlayEffect("Effect/Click", 0.7f, static_cast<int>(Sound::endSoundFlag::PLAY_ONE_SOURCE));
}

// The tween is rewound before it plays, so the blink starts from its first frame even when it was
// already running or had finished.
void Blink(engine::GameObject* goObject) {
    if (!goObject) return;
    if (auto* tween = goObject->GetComponent<engine::TweenAlpha>()) {
        tween->ResetToBeginning();
        tween->PlayForward();
    }
}

}  // namespace

PrefabSlotCard* PrefabSlotCard::CloneInto(engine::GameObject* goMount) {
    if (!goMount) return nullptr;
    // An existing tile is reused, so calling this again for the same mount does not stack a second
    // one; its old fields stay until the caller sets them.
    if (auto* tile = goMount->GetComponentInChildren<PrefabSlotCard>(true)) return tile;
    ResourceManager* resources = ResourceManager::Instance();
    engine::GameObject* clone =
        resources ? resources->ClonePrefab(kPrefabName, goMount, true, true) : nullptr;
    return clone ? clone->GetComponent<PrefabSlotCard>() : nullptr;
}

void PrefabSlotCard::Awake() {
    SetHandler("OnClickFunc", [this](const engine::Message& m) {
        StartRoutine(OnClickFunc(engine::ClickCaller(m)), "OnClickFunc");
    });
}

void PrefabSlotCard::Initialize() {
    if (Data_IsInitialize) return;
    // Set before the work, and the body runs once only. That matters for the colours gathered
    // below: taken again while the tile is disabled, the darkened colours would be remembered as
    // the normal ones.
    Data_IsInitialize = true;
    engine::GameObject* root = Owner();
    for (const char* hidden : {kOperating, kActive, kNew}) CardUi::Show(root, hidden, false);
    for (Button button : {Button::EQUIP, Button::EXPAND, Button::EXPAND_DISABLE, Button::CHANGE})
        CardUi::Show(root, ButtonPath(button), false);
    // The locked place's button only marks the place; it never answers a click.
    if (engine::GameObject* disabled = CardUi::Child(root, ButtonPath(Button::EXPAND_DISABLE))) {
        if (auto* button = disabled->GetComponent<engine::UIButton>()) button->SetEnabledState(false, true);
        if (auto* area = disabled->GetComponent<engine::UITouchArea>()) area->SetEnabled(false);
        if (auto* message = disabled->GetComponent<engine::UIButtonMessage>()) message->SetEnabled(false);
    }
    Array_Widget.clear();
    Array_Widget_Color.clear();
    // The two lists run in parallel: the colour at an index belongs to the widget at the same
    // index. Widgets are held by handle because one may be gone by the time
    // Coordinate_Enable_Collider walks the list.
    for (engine::UIWidget* widget : root->GetComponentsInChildren<engine::UIWidget>(true)) {
        Array_Widget.emplace_back(widget);
        Array_Widget_Color.push_back(widget->GetColor());
    }
}

void PrefabSlotCard::Coordinate(std::optional<cldCardElement> card) {
    Initialize();
    // The card comes in by value, so SetSlotType can pass Data_CardElement itself: it is copied
    // first and then moved back.
    Data_CardElement = std::move(card);
    Data_IsChoice = false;
    CardUi::Show(Owner(), kCheck, false);
    // Callers that want a tick or an active mark must set it after Coordinate, since both are
    // cleared here. The equip flag is cleared as well, but Coordinate_BG reads it again from Mine
    // for a depot tile with a card. OperatingTurn is left as it was.
    Data_IsEquipped = false;
    Coordinate_Equipped();
    Data_IsActive = false;
    Coordinate_Active();
    // The background comes before the icon because it sets the height of the root sprite, and
    // Coordinate_Icon places the picture and the level badge by that height.
    Coordinate_BG();
    Coordinate_Icon();
    Coordinate_Grade();
    Coordinate_Name();
    Coordinate_Level();
    Coordinate_Button();
    Coordinate_New();
    Coordinate_Gauge(false);
}

void PrefabSlotCard::Coordinate_Reward(int itCardIndex, int itType, int itGrade, endCardAbility enAbility,
                                       int itAbilityX) {
    Coordinate(cldCardElement(itCardIndex, itType, itGrade, 0, 0, 0, 0, enAbility, itAbilityX, 0, 0));
}

// The monster's name from the text tables, keyed by its type; bound as a key so that it
// follows a language change.
void PrefabSlotCard::Coordinate_Name() {
    // The small room tile shows no name. On the others a card of Type 12 uses the key
    // "Text_Monster_12_NAME".
    const bool shown = Data_CardElement.has_value() && !IsRoomForm();
    CardUi::Show(Owner(), kName, shown);
    if (shown)
        CardUi::SetTextKey(Owner(), kName,
                           "Text_Monster_" + std::to_string(Data_CardElement->Type) + "_NAME");
}

void PrefabSlotCard::Coordinate_Anchor(engine::GameObject* goContainer, float flX, float flY) {
    Initialize();
    engine::GameObject* root = Owner();
    // The parent is changed only when it differs, so a repeated call just moves the tile. An
    // offset of -1 means "keep": 40 and -1 set x to 40 and leave y alone, which also means that -1
    // itself cannot be asked for.
    if (goContainer && root->Parent() != goContainer) root->SetParent(goContainer, false);
    engine::Vec3 at = root->LocalPosition();
    if (flX != -1) at.x = flX;
    if (flY != -1) at.y = flY;
    root->SetLocalPosition(at);
}

void PrefabSlotCard::OnChange_Card_Information() {
    if (!Data_CardElement) return;
    const Mine* mine = Mine::Instance();
    cldCardElement owned;
    // A missing Mine counts as not owned. Both branches go through Coordinate, so the tick and the
    // active mark are lost on this refresh.
    if (mine && mine->GetCardInformation(Data_CardElement->Index, owned))
        Coordinate(owned);
    else
        Coordinate(std::nullopt);  // sold or spent: an empty place, never the old card
}

void PrefabSlotCard::SetSlotType(endSlotType enType) {
    Data_TypeSlot = enType;
    Coordinate(Data_CardElement);
}

void PrefabSlotCard::SetIsChoice(bool blChoice) {
    Data_IsChoice = blChoice;
    CardUi::Show(Owner(), kCheck, blChoice);
}

void PrefabSlotCard::SetIsEquipped(bool blEquipped) {
    // On a depot tile with a card this value holds only until the next Coordinate_BG, which takes
    // it from Mine again.
    Data_IsEquipped = blEquipped;
    Coordinate_Equipped();
}

void PrefabSlotCard::SetIsActive(bool blActive) {
    // Type and state are checked at this moment only, so both must be set before this call;
    // locking the place afterwards does not clear the flag.
    Data_IsActive = blActive && IsRoomForm() && Data_State != State::STATE_LOCK;
    Coordinate_Active();
}

void PrefabSlotCard::SetOperatingTurn(int itTurn) {
    // This is the board turn at which the effect ends, not a number of turns. Nothing here watches
    // the board, so the caller has to call again when the turn moves on to refresh the number left
    // and to take the mark away.
    Data_OperatingTurn = itTurn;
    Coordinate_Operating();
}

void PrefabSlotCard::SetIsEnable_Collider(bool blEnabled) {
    Data_IsEnable_Collider = blEnabled;
    Coordinate_Enable_Collider();
}

bool PrefabSlotCard::IsOperating() const {
    // 0 stands for no effect. With an OperatingTurn of 8 the effect runs on turn 5 and is over on
    // turn 8 itself. Without a board the turn counts as 0, so a positive value reads as running.
    if (Data_OperatingTurn == 0) return false;
    const Mine* mine = Mine::Instance();
    const int turn = mine && mine->Board ? static_cast<int>(mine->Board->Turn) : 0;
    return turn < Data_OperatingTurn;
}

void PrefabSlotCard::SetActive(bool blShown) {
    Owner()->SetActive(blShown);
}

bool PrefabSlotCard::GetActive() const {
    return Owner()->ActiveSelf();
}

void PrefabSlotCard::ResetTween() {
    Blink(CardUi::Child(Owner(), kActive));
    Blink(CardUi::Child(Owner(), kOperatingSprite));
}

engine::GameObject* PrefabSlotCard::GetButtonObject(endButtonType enType) const {
    switch (enType) {
        case Button::EQUIP:
        case Button::EXPAND:
        case Button::EXPAND_DISABLE:
        case Button::CHANGE:
            return CardUi::Child(Owner(), ButtonPath(enType));
        default:
            return nullptr;
    }
}

bool PrefabSlotCard::IsDepotForm() const {
    return Data_TypeSlot == Type::TYPE_DEPOT_OF_MANAGEMENT ||
           Data_TypeSlot == Type::TYPE_DEPOT_OF_SELECTION_MATERIAL ||
           Data_TypeSlot == Type::TYPE_DEPOT_OF_SELECTION_EQUIP;
}

// ---- drawing ----

void PrefabSlotCard::Coordinate_BG() {
    const Mine* mine = Mine::Instance();
    const bool equipPlace = Data_TypeSlot == Type::TYPE_EQUIP_OF_MANAGEMENT ||
                            Data_TypeSlot == Type::TYPE_EQUIP_OF_SELECTION ||
                            Data_TypeSlot == Type::TYPE_GAME_READY;
    std::string frame;
    int height = HEIGHT_NORMAL;
    if (Data_CardElement) {
        const std::string grade = std::to_string(Data_CardElement->Grade);
        if (IsDepotForm()) {
            // The equip state of a depot card is taken from Mine on each background redraw, and
            // the note is redrawn with it, so the screens need not set it for these tiles.
            Data_IsEquipped = mine && mine->IsEquipCard(Data_CardElement->Index);
            Coordinate_Equipped();
            frame = "Image_BG_Card_Normal_" + grade;
        } else if (IsRoomForm()) {
            // An active or operating card uses one frame for all grades; otherwise grade 3 gives
            // "Image_BG_SmallCard_Normal_3".
            frame = Data_IsActive || IsOperating() ? "Image_BG_SmallCard_Active"
                                                   : "Image_BG_SmallCard_Normal_" + grade;
            height = HEIGHT_SMALL;
        } else {
            frame = "Image_BG_Card_Normal_" + grade;
        }
    } else if (IsDepotForm()) {
        frame = "Image_BG_Card_Empty";
    } else if (equipPlace || IsRoomForm()) {
        // Without a card the state chooses the frame: a locked room place becomes
        // "Image_BG_SmallCard_Lock", an empty equip place "Image_BG_Card_Empty". A depot place has
        // been handled above and ignores the state.
        const std::string prefix = IsRoomForm() ? "Image_BG_SmallCard_" : "Image_BG_Card_";
        if (Data_State == State::STATE_EMPTY)
            frame = prefix + "Empty";
        else if (Data_State == State::STATE_LOCK)
            frame = prefix + "Lock";
        else
            frame = "Image_BG_Card_Normal_1";
        if (IsRoomForm()) height = HEIGHT_SMALL;
    } else {
        frame = "Image_BG_Card_Normal_1";
    }
    if (auto* sprite = Owner()->GetComponent<engine::UISprite>()) {
        sprite->SetSpriteName(frame);
        sprite->SetHeight(height);
    }
    // The inner node gets the same height as the root sprite, so both switch together between 211
    // and 182.
    if (engine::UISprite* datum = CardUi::Sprite(Owner(), kFrame)) datum->SetHeight(height);
}

void PrefabSlotCard::Coordinate_Icon() {
    engine::GameObject* icon = CardUi::Child(Owner(), kIcon);
    if (!Data_CardElement) {
        if (icon) icon->SetActive(false);
        return;
    }
    // The picture and the level badge sit at shares of the frame's size; the picture stands clear
    // of the name under it.
    const auto* frame = Owner()->GetComponent<engine::UISprite>();
    // The numbers after the colons stand in when the root has no sprite. At 116 by 211 the normal
    // picture sits at y 25.3 and the level badge at about 35, 72. On a small tile 182 high the
    // picture is centred and the grade badge sits at -91 + 15 = -76, below the gauge at -54.6.
    const float width = frame ? static_cast<float>(frame->Width()) : 116.0f;
    const float height = frame ? static_cast<float>(frame->Height()) : static_cast<float>(HEIGHT_NORMAL);
    const bool small = IsRoomForm();
    if (icon) icon->SetLocalPosition({0, (small ? 0.0f : 0.12f) * height, 0});
    if (engine::GameObject* level = CardUi::Child(Owner(), kLevel))
        level->SetLocalPosition({(small ? 0.32f : 0.30f) * width, (small ? 0.32f : 0.34f) * height, 0});
    // The game tile's gauge sits higher; the grade badge keeps below it.
    if (engine::GameObject* grade = CardUi::Child(Owner(), kGrade))
        grade->SetLocalPosition({0, small ? -height / 2 + 15 : GRADE_Y, 0});
    const Mine* mine = Mine::Instance();
    if (mine) CardUi::SetSprite(Owner(), kIcon, mine->CardDefinition.GetCardImageName(*Data_CardElement));
    if (icon) icon->SetActive(true);
}

void PrefabSlotCard::Coordinate_Grade() {
    // Grade 0 means that there is no grade to show, so the badge is hidden instead of asking for a
    // sprite ending in 0.
    const bool shown = Data_CardElement && Data_CardElement->Grade != 0;
    CardUi::Show(Owner(), kGrade, shown);
    if (shown)
        CardUi::SetSprite(Owner(), kGradeValue,
                          "Image_Card_Grade_" + std::to_string(Data_CardElement->Grade));
}

void PrefabSlotCard::Coordinate_Level() {
    const bool shown = Data_CardElement && Data_CardElement->Level > 0;
    CardUi::Show(Owner(), kLevel, shown);
    if (shown) CardUi::SetText(Owner(), kLevelValue, std::to_string(Data_CardElement->Level));
}

void PrefabSlotCard::Coordinate_Equipped() {
    // The _spEquipped node is kept hidden; the text note alone marks an equipped card.
    CardUi::Show(Owner(), kEquipped, false);
    if (Data_IsEquipped && Data_CardElement && IsDepotForm()) {
        const Mine* mine = Mine::Instance();
        const int slot = mine ? mine->GetEquipSlotIndexByCardIndex(Data_CardElement->Index) : -1;
        // Slot indices start at 0 and the note counts from 1, so index 0 reads as slot 1. On tiles
        // outside the depots the text is left as it is and only its visibility follows the flag.
        CardUi::SetTextKey(Owner(), kEquipDesc, "Text_Card_Desc_Equip_Slot", FormatArgs{slot + 1});
    }
    CardUi::Show(Owner(), kEquipDesc, Data_IsEquipped);
}

void PrefabSlotCard::Coordinate_Active() {
    engine::GameObject* glow = CardUi::Child(Owner(), kActive);
    if (!glow) return;
    // A running effect has its own overlay, so the glow gives way to it and returns when the
    // effect is over, as long as the active flag is still set.
    const bool shown = Data_IsActive && !IsOperating();
    // Only the change from hidden to shown restarts the blink; a redraw of a tile that already
    // glows leaves the tween running undisturbed.
    if (shown && !glow->ActiveSelf()) {
        if (auto* sprite = glow->GetComponent<engine::UISprite>())
            sprite->SetHeight(IsRoomForm() ? 211 : HEIGHT_GLOW);
        glow->SetActive(true);
        Blink(glow);
    } else if (!shown) {
        glow->SetActive(false);
    }
    // The frame depends on the active flag and on the running effect, so it is chosen again here.
    // Coordinate_BG must not call back into this method, or the two would never end.
    Coordinate_BG();
}

void PrefabSlotCard::Coordinate_Operating() {
    // The gauge's fill is renewed even when the tile has no overlay node, which is why this comes
    // before the check.
    Coordinate_Gauge(true);
    engine::GameObject* frame = CardUi::Child(Owner(), kOperating);
    if (!frame) return;
    const Mine* mine = Mine::Instance();
    const int turn = mine && mine->Board ? static_cast<int>(mine->Board->Turn) : 0;
    const std::string left = std::to_string(Data_OperatingTurn - turn);
    if (IsOperating()) {
        // While the overlay is already up only the number changes, such as from 3 to 2 when the
        // board goes from turn 5 to 6 with an OperatingTurn of 8. Returning here keeps the blink
        // from starting over.
        if (frame->ActiveSelf()) {
            CardUi::SetText(Owner(), kOperatingValue, left);
            return;
        }
        frame->SetActive(true);
        if (engine::UISprite* sprite = CardUi::Sprite(Owner(), kOperatingSprite))
            sprite->SetHeight(IsRoomForm() ? 211 : HEIGHT_GLOW);
        Blink(CardUi::Child(Owner(), kOperatingSprite));
        CardUi::SetText(Owner(), kOperatingValue, left);
    } else {
        frame->SetActive(false);
    }
    // Reached when the overlay has just appeared or is hidden: the glow and the frame must then be
    // chosen again, since both depend on IsOperating.
    Coordinate_Active();
}

void PrefabSlotCard::Coordinate_Enable_Collider() {
    Initialize();
    if (auto* area = Owner()->GetComponent<engine::UITouchArea>()) area->SetEnabled(Data_IsEnable_Collider);
    const engine::GameObject* glow = CardUi::Child(Owner(), kActive);
    const engine::GameObject* running = CardUi::Child(Owner(), kOperatingSprite);
    for (std::size_t i = 0; i < Array_Widget.size(); ++i) {
        engine::UIWidget* widget = Array_Widget[i].Get();
        // The two blinking sprites are skipped because SetColor also writes alpha and would
        // disturb the value their tween is animating.
        if (!widget || widget->Owner() == glow || widget->Owner() == running) continue;
        // The shade is worked out from the remembered colour, not from the present one, so
        // disabling twice does not darken twice and enabling restores it exactly. A channel of 1.0
        // becomes 0.8, and one of 0.1 stops at 0.
        engine::Color colour = Array_Widget_Color[i];
        if (!Data_IsEnable_Collider) {
            colour.r = std::max(0.0f, colour.r - DISABLE_COLOR.r);
            colour.g = std::max(0.0f, colour.g - DISABLE_COLOR.g);
            colour.b = std::max(0.0f, colour.b - DISABLE_COLOR.b);
        }
        widget->SetColor(colour);
    }
}

void PrefabSlotCard::Coordinate_Button() {
    std::optional<Button> shown;
    if (Data_TypeSlot == Type::TYPE_EQUIP_OF_MANAGEMENT || Data_TypeSlot == Type::TYPE_EQUIP_OF_SELECTION) {
        if (Data_State == State::STATE_EMPTY)
            shown = Button::EQUIP;
        else if (Data_State == State::STATE_FILL)
            shown = Button::CHANGE;
        else if (Data_State == State::STATE_LOCK)
            shown = Data_TypeSlot == Type::TYPE_EQUIP_OF_MANAGEMENT ? Button::EXPAND : Button::EXPAND_DISABLE;
    }
    // An empty optional equals none of the buttons, so the other slot types hide all four.
    for (Button button : {Button::EQUIP, Button::EXPAND, Button::EXPAND_DISABLE, Button::CHANGE})
        CardUi::Show(Owner(), ButtonPath(button), shown == button);
}

void PrefabSlotCard::Coordinate_New() {
    const bool shown = Data_TypeSlot == Type::TYPE_DEPOT_OF_MANAGEMENT && Data_CardElement &&
                       Mine::IsNewCard(&*Data_CardElement);
    CardUi::Show(Owner(), kNew, shown);
}

void PrefabSlotCard::Coordinate_Gauge(bool blGaugeOnly) {
    engine::GameObject* gauge = CardUi::Child(Owner(), kGauge);
    if (!gauge) return;
    const Mine* mine = Mine::Instance();
    // The gauge is for cards of grade 3 and up whose definition gives an activated turn above 0;
    // reward and information tiles leave it out.
    const bool shown =
        Data_CardElement && Data_TypeSlot != Type::TYPE_REWARD && Data_TypeSlot != Type::TYPE_INFORMATION &&
        mine && mine->CardDefinition.GetActivatedTurn(*Data_CardElement) > 0 && Data_CardElement->Grade >= 3;
    gauge->SetActive(shown);
    if (!shown) return;
    // Coordinate passes false to lay the gauge out as well; a turn update passes true and changes
    // only the fill. The small tile's gauge lands at -91 + 36.4 = -54.6.
    if (!blGaugeOnly && IsRoomForm()) {
        const float height = static_cast<float>(HEIGHT_SMALL);
        gauge->SetLocalPosition({0, -height / 2 + 0.2f * height, 0});
        if (auto* sprite = gauge->GetComponent<engine::UISprite>()) sprite->SetDimensions(120, 16);
        if (engine::UISprite* bar = CardUi::Sprite(Owner(), kGaugeBar)) bar->SetDimensions(116, 11);
    }
    const int maxTurn = Data_CardElement->RegenMaxTurn;
    // The bar fills as RegenTurn counts down: with a RegenMaxTurn of 5, a RegenTurn of 5 gives 0,
    // 2 gives 0.6 and 0 gives a full bar. The test on maxTurn also keeps a maximum of 0 from being
    // divided by.
    const int left = maxTurn - static_cast<int>(Data_CardElement->RegenTurn);
    const float value =
        left >= 1 && maxTurn >= 1 ? static_cast<float>(left) / static_cast<float>(maxTurn) : 0.0f;
    if (engine::UISprite* bar = CardUi::Sprite(Owner(), kGaugeBar)) bar->SetFillAmount(value);
}

// ---- clicks ----

engine::Routine PrefabSlotCard::OnClickFunc(engine::GameObject* goCaller) {
    auto* message = goCaller ? goCaller->GetComponent<engine::UIButtonMessage>() : nullptr;
    // A caller without a message component, or a tag that names no member, becomes NONE and ends
    // in the default case, which only plays the click.
    const Button button = message ? ParseMember<Button>(message->tag).value_or(Button::NONE) : Button::NONE;
    switch (button) {
        case Button::SELECT:
            // This is the one case that plays no sound here: OnClickFunc_Select plays it itself,
            // and stays silent when the tile has nothing to answer with.
            OnClickFunc_Select();
            break;
        case Button::SELECT_ITEM:
            // The click is handed on to the private room's menu with the same caller, and the
            // routine is started on that menu, not on this tile.
            if (Menu* room = Menu::RegisteredMenu(Menu::TypeMenuRoomPrivate))
                room->StartRoutine(room->OnClickFunc(goCaller));
            PlayClick();
            break;
        case Button::EQUIP:
        case Button::CHANGE:
            OnClickFunc_Equip();
            PlayClick();
            break;
        case Button::EXPAND:
            OnClickFunc_Expand();
            PlayClick();
            break;
        default:
            PlayClick();
            break;
    }
    // Nothing above waits; this statement makes the function a coroutine, which StartRoutine
    // needs.
    co_return;
}

bool PrefabSlotCard::OnClickFunc_Select() {
    const Mine* mine = Mine::Instance();
    switch (Data_TypeSlot) {
        case Type::TYPE_DEPOT_OF_MANAGEMENT:
        case Type::TYPE_GAME_READY:
            if (!Data_CardElement) return false;
            PlayClick();
            CardScreenHooks::ShowCardInfo(*Data_CardElement, CardScreenHooks::SHOW_DEFAULT);
            return true;
        case Type::TYPE_DEPOT_OF_SELECTION_MATERIAL:
            if (!Data_CardElement) return false;
            PlayClick();
            // The tick is flipped first, and its new value decides whether the index joins or
            // leaves the selection. Coordinate clears the tick without touching that selection, so
            // a screen that redraws a chosen card has to set the tick again.
            SetIsChoice(!Data_IsChoice);
            if (Data_IsChoice)
                MenuCardSelection::AddChoiceIndex(Data_CardElement->Index);
            else
                MenuCardSelection::RemoveChoiceIndex(Data_CardElement->Index);
            return true;
        case Type::TYPE_DEPOT_OF_SELECTION_EQUIP:
            if (!Data_CardElement) return false;
            PlayClick();
            OnClickFunc_Select_Equip();
            return true;
        case Type::TYPE_EQUIP_OF_MANAGEMENT:
            if (Data_State == State::STATE_NONE) break;
            if (Data_State == State::STATE_EMPTY) {
                // The empty place answers as its Equip button does: it opens the card chooser.
                PlayClick();
                OnClickFunc_Equip();
                return true;
            }
            // A locked place does nothing here; buying it goes through the EXPAND button.
            if (Data_State != State::STATE_FILL || !Data_CardElement) return false;
            PlayClick();
            CardScreenHooks::ShowCardInfo(*Data_CardElement, CardScreenHooks::SHOW_DEFAULT);
            return true;
        case Type::TYPE_EQUIP_OF_SELECTION:
        case Type::TYPE_INFORMATION:
            return false;
        case Type::TYPE_REWARD: {
            cldCardElement owned;
            // A reward tile may hold only the few values given to Coordinate_Reward, so the detail
            // is opened with the owned card of the same index. If it is not owned, the click is
            // ignored.
            if (!Data_CardElement || !mine || !mine->GetCardInformation(Data_CardElement->Index, owned))
                return false;
            PlayClick();
            CardScreenHooks::ShowCardInfo(owned, CardScreenHooks::SHOW_DEFAULT);
            return true;
        }
        default:
            break;
    }
    PlayClick();
    return true;
}

void PrefabSlotCard::OnClickFunc_Select_Equip() {
    // Param changes its meaning with the slot type. On an equip place it is the card to put in and
    // the slot is the tile's own; on a depot tile it is the target slot and the card is the tile's
    // own. A depot tile with Param 2 and card index 57 requests slot 2, card 57.
    int slot = -1;
    int card = -1;
    if (Data_TypeSlot == Type::TYPE_EQUIP_OF_SELECTION) {
        slot = Data_SlotIndex;
        card = Data_Param;
    } else if (Data_TypeSlot == Type::TYPE_DEPOT_OF_SELECTION_EQUIP && Data_CardElement) {
        slot = Data_Param;
        card = Data_CardElement->Index;
    }
    // The choosers close when the server has set the slots (CardEquipChange::OnReply).
    CardEquipChange::Request(slot, card);
}

void PrefabSlotCard::OnClickFunc_Equip() {
    // EQUIP, CHANGE and a click on an empty management place all come here. No sound is played in
    // this method, because each of those callers plays it.
    if (Data_State == State::STATE_LOCK) return;
    if (Data_TypeSlot == Type::TYPE_EQUIP_OF_SELECTION) {
        OnClickFunc_Select_Equip();
    } else if (Data_TypeSlot == Type::TYPE_EQUIP_OF_MANAGEMENT) {
        // The slot index travels with the chooser, so that the card picked there can be matched to
        // this place.
        MenuCardSelection::Show(MenuCardSelection::endSeletionType::EQUIP_CARD, cldCardSortCondition{},
                                {Data_SlotIndex});
    }
}

void PrefabSlotCard::OnClickFunc_Expand() {
    if (Data_TypeSlot != Type::TYPE_EQUIP_OF_MANAGEMENT || Data_State != State::STATE_LOCK) return;
    const Shop* shop = Shop::Instance();
    srdProductElement product;
    // Without the shop or the product there is no price to show, so no confirmation opens.
    if (!shop || !shop->TryGetProductInfo(kProductEquipSlot, product)) return;
    MenuConfirm::ShowWithPriceType(
        Menu::HighestMenu(), endConfirmType::BUY_CARD_INCREASE_EQUIP_SLOT,
        MenuConfirm::srdPriceProperty::FromProduct(product), false,
        [](bool blYes, ConfirmTypes::endButtonType) {
            if (blYes)
                Shop::PurchaseProduct(end_COMMAND_CTOS_ITEM_PURCHASE::ACTION_CTOS_ITEM_PURCHASE_NORMAL,
                                      kProductEquipSlot, 0, "", nullptr, nullptr);
            return ConfirmTypes::endConfirmReturnType::CLOSE;
        });
}

}  // namespace game
