/*
 * Shows one stage goal as an icon with a number and opens an explaining popup when it is clicked.
 * DescribeLook turns a goal record into sprite, text, scale and font size without touching the
 * scene; CoordinateTargetLook applies that to the nodes and remembers the goal in PresentHurdle.
 * Value updates and clicks work from that remembered goal and do nothing while there is none. The
 * nodes are looked up once, on first need, so the display methods can be called before any
 * explicit setup. The owner of the slot is written into the button's tag2 and read back on a
 * click.
 */
#include "screens/play/widgets/PrefabSlotTarget.h"

#include "board/rules/GameBoard.h"
#include "core/media/ResourceManager.h"
#include "core/platform/Debug.h"
#include "data/stage/Stage.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIButtonMessage.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "menus/base/Menu.h"
#include "scenes/base/Scene.h"
#include "screens/play/PlaySeat.h"
#include "screens/play/widgets/ClearConditionIconScale.h"
#include "screens/play/widgets/MenuTargetDesc.h"

namespace game {
namespace {

using H = endRoomStageHurdle;
using Scale = ClearConditionIconScale;

// The kinds of picture a goal shows, which decide its icon scale.
enum class IconKind { UNIT, OBSTACLE, FOG, TARGET, STAR, NONE };

// Sorts goals by the scale their picture needs, not by how they are counted: the black unit goal
// is a removal goal, yet its picture is scaled as a unit. Fog is apart from the other obstacles
// because GetIconSize shrinks it further.
IconKind IconKindOf(H enType) {
    switch (enType) {
        case H::ROOM_STAGE_HURDLE_COMBINE_UPPER:
        case H::ROOM_STAGE_HURDLE_COMBO_CONSECUTION:
        case H::ROOM_STAGE_HURDLE_COMBO_SIMULTANEITY:
        case H::ROOM_STAGE_HURDLE_KEEP_SUM_UPPER:
        case H::ROOM_STAGE_HURDLE_KEEP_SUM_UNDER:
            return IconKind::TARGET;
        case H::ROOM_STAGE_HURDLE_MAKE_UNIT:
        case H::ROOM_STAGE_HURDLE_REMOVE_ALL_BLACK_UNIT:
            return IconKind::UNIT;
        case H::ROOM_STAGE_HURDLE_MAKE_STAR:
        case H::ROOM_STAGE_HURDLE_MAKE_RED_STAR:
            return IconKind::STAR;
        case H::ROOM_STAGE_HURDLE_REMOVE_ALL_FOG:
            return IconKind::FOG;
        case H::ROOM_STAGE_HURDLE_REMOVE_ALL_WEB:
        case H::ROOM_STAGE_HURDLE_REMOVE_ALL_WEB_NORMAL:
        case H::ROOM_STAGE_HURDLE_REMOVE_ALL_WEB_POISON:
        case H::ROOM_STAGE_HURDLE_REMOVE_ALL_ICE:
        case H::ROOM_STAGE_HURDLE_REMOVE_ALL_STONE:
        case H::ROOM_STAGE_HURDLE_REMOVE_ALL_COOKIE:
        case H::ROOM_STAGE_HURDLE_REMOVE_ALL_BOMB:
        case H::ROOM_STAGE_HURDLE_REMOVE_ALL_BOMB_CYAN:
        case H::ROOM_STAGE_HURDLE_REMOVE_ALL_BOMB_GRAY:
        case H::ROOM_STAGE_HURDLE_REMOVE_ALL_BOMB_RED:
        case H::ROOM_STAGE_HURDLE_REMOVE_ALL_BOMB_BLUE:
        case H::ROOM_STAGE_HURDLE_REMOVE_ALL_BOMB_BLACK:
            return IconKind::OBSTACLE;
        default:
            return IconKind::NONE;
    }
}

// The obstacle kinds: the number is their count on the board, shown only in the game room.
const char* RemovalIcon(H enType) {
    // The result also serves as a test: CoordinateTargetValue takes a non-null icon to mean a
    // removal goal, so a kind added here changes how its number is updated too.
    switch (enType) {
        case H::ROOM_STAGE_HURDLE_REMOVE_ALL_FOG:
            return "Unit_BOARD_OBSTACLE_TYPE_FOG";
        case H::ROOM_STAGE_HURDLE_REMOVE_ALL_WEB:
        case H::ROOM_STAGE_HURDLE_REMOVE_ALL_WEB_NORMAL:
            return "Unit_BOARD_OBSTACLE_TYPE_WEB";
        case H::ROOM_STAGE_HURDLE_REMOVE_ALL_WEB_POISON:
            return "Unit_BOARD_OBSTACLE_TYPE_WEB_POISON";
        case H::ROOM_STAGE_HURDLE_REMOVE_ALL_ICE:
            return "Unit_BOARD_OBSTACLE_TYPE_ICE";
        case H::ROOM_STAGE_HURDLE_REMOVE_ALL_STONE:
            return "Unit_BOARD_UNIT_TYPE_STONE";
        case H::ROOM_STAGE_HURDLE_REMOVE_ALL_BLACK_UNIT:
            return "Unit_BOARD_UNIT_TYPE_BLACK";
        case H::ROOM_STAGE_HURDLE_REMOVE_ALL_COOKIE:
            return "Unit_BOARD_UNIT_TYPE_COOKIE";
        case H::ROOM_STAGE_HURDLE_REMOVE_ALL_BOMB:
        // The general bomb goal borrows the black bomb's picture.
        case H::ROOM_STAGE_HURDLE_REMOVE_ALL_BOMB_BLACK:
            return "Unit_BOARD_UNIT_TYPE_BOMB_BLACK";
        case H::ROOM_STAGE_HURDLE_REMOVE_ALL_BOMB_CYAN:
            return "Unit_BOARD_UNIT_TYPE_BOMB_CYAN";
        case H::ROOM_STAGE_HURDLE_REMOVE_ALL_BOMB_GRAY:
            return "Unit_BOARD_UNIT_TYPE_BOMB_GRAY";
        case H::ROOM_STAGE_HURDLE_REMOVE_ALL_BOMB_RED:
            return "Unit_BOARD_UNIT_TYPE_BOMB_RED";
        case H::ROOM_STAGE_HURDLE_REMOVE_ALL_BOMB_BLUE:
            return "Unit_BOARD_UNIT_TYPE_BOMB_BLUE";
        default:
            // Null leaves the sprite empty in DescribeLook, which marks the goal as unsupported.
            return nullptr;
    }
}

// These goals count down: their label shows what is still to be done, not what has been reached.
bool IsRemainingKind(H enType) {
    switch (enType) {
        case H::ROOM_STAGE_HURDLE_COMBINE_UPPER:
        case H::ROOM_STAGE_HURDLE_MAKE_UNIT:
        case H::ROOM_STAGE_HURDLE_MAKE_STAR:
        case H::ROOM_STAGE_HURDLE_MAKE_RED_STAR:
        case H::ROOM_STAGE_HURDLE_COMBO_CONSECUTION:
        case H::ROOM_STAGE_HURDLE_COMBO_SIMULTANEITY:
            return true;
        default:
            return false;
    }
}

bool IsSumKind(H enType) {
    return enType == H::ROOM_STAGE_HURDLE_KEEP_SUM_UPPER || enType == H::ROOM_STAGE_HURDLE_KEEP_SUM_UNDER;
}

// "Unit_" and the unit's member name, for a numbered, star or red-star unit; empty otherwise.
std::string UnitIcon(int itUnit) {
    const auto unit = static_cast<endBoardUnitType>(itUnit);
    // The number comes from goal data, so it is checked to be a member of the enum before the unit
    // is tested or its name is looked up.
    if (!IsMemberValue<endBoardUnitType>(itUnit)) return {};
    if (!GameBoard::IsDropBoardUnit(unit, false) && !GameBoard::IsStarBoardUnit(unit, false) &&
        !GameBoard::IsRedStarBoardUnit(unit, false))
        return {};
    return "Unit_" + std::string(MemberName(unit));
}

// The text is set even when the label is hidden, so hiding with an empty text also removes the old
// number.
void SetLabel(engine::UILabel* label, const std::string& text, bool shown) {
    if (!label) return;
    label->SetText(text);
    label->Owner()->SetActive(shown);
}

}  // namespace

// An empty IconSprite is the sign for a goal that cannot be shown. IsSupported and
// CoordinateTargetLook both rely on it, so a new kind must set a sprite to be accepted. An empty
// ValueText beside a sprite is valid and just means that no number is shown.
PrefabSlotTarget::srdTargetLook PrefabSlotTarget::DescribeLook(const cldHurdleElement& clHurdle,
                                                               bool blGameRoom) {
    const auto type = static_cast<H>(clHurdle.TypeHurdle);
    srdTargetLook look;
    look.IconScale = GetIconSize(type, blGameRoom);
    look.ValueFontSize = IsSumKind(type) ? VALUE_FONT_SIZE_SUM : VALUE_FONT_SIZE;
    const std::string count = std::to_string(clHurdle.Count);
    switch (type) {
        case H::ROOM_STAGE_HURDLE_COMBINE_UPPER:
            look.IconSprite = "Unit_BOARD_TARGET_COMBINE";
            look.ValueText = count;
            break;
        case H::ROOM_STAGE_HURDLE_COMBO_CONSECUTION:
            // Only positive multiples of five have a picture: 10 gives
            // "Unit_BOARD_TARGET_COMBO_10", while 7 leaves the look empty. The test for > 0 is
            // needed because 0 % 5 is 0 as well.
            if (clHurdle.Value1 > 0 && clHurdle.Value1 % 5 == 0) {
                look.IconSprite = "Unit_BOARD_TARGET_COMBO_" + std::to_string(clHurdle.Value1);
                look.ValueText = count;
            }
            break;
        case H::ROOM_STAGE_HURDLE_COMBO_SIMULTANEITY:
            // Values from 2 to 5 have a picture; others leave the look empty.
            if (clHurdle.Value1 >= 2 && clHurdle.Value1 <= 5) {
                look.IconSprite = "Unit_BOARD_TARGET_MULTI_COMBINE_" + std::to_string(clHurdle.Value1);
                look.ValueText = count;
            }
            break;
        case H::ROOM_STAGE_HURDLE_MAKE_UNIT:
        case H::ROOM_STAGE_HURDLE_MAKE_STAR:
        case H::ROOM_STAGE_HURDLE_MAKE_RED_STAR:
            look.IconSprite = UnitIcon(clHurdle.Value1);
            // The number is set only with a valid unit, so an unsupported goal has neither picture
            // nor text.
            if (!look.IconSprite.empty()) look.ValueText = count;
            break;
        case H::ROOM_STAGE_HURDLE_KEEP_SUM_UPPER:
            look.IconSprite = "Unit_BOARD_TARGET_SUM_HIGH";
            // For the sum goals the number to show is the limit in Value1, not Count.
            look.ValueText = std::to_string(clHurdle.Value1);
            break;
        case H::ROOM_STAGE_HURDLE_KEEP_SUM_UNDER:
            look.IconSprite = "Unit_BOARD_TARGET_SUM_LOW";
            look.ValueText = std::to_string(clHurdle.Value1);
            break;
        default:
            if (const char* icon = RemovalIcon(type)) {
                look.IconSprite = icon;
                // Outside the room the board's count is not known yet.
                if (blGameRoom) look.ValueText = count;
            }
            break;
    }
    return look;
}

// The room flag may be false here because it affects the scale and the text, not the choice of
// sprite.
bool PrefabSlotTarget::IsSupported(const cldHurdleElement& clHurdle) {
    return !DescribeLook(clHurdle, false).IconSprite.empty();
}

// Writes type, Value1, Value2 and Count joined by colons, so that the faulty goal can be found in
// the stage data.
void PrefabSlotTarget::LogUnsupported(const cldHurdleElement& clHurdle) {
    Debug::LogError("[에러] 지원하지 않거나 문제가 있는 클리어 조건 : " +
                    std::to_string(clHurdle.TypeHurdle) + ":" + std::to_string(clHurdle.Value1) + ":" +
                    std::to_string(clHurdle.Value2) + ":" + std::to_string(clHurdle.Count));
}

float PrefabSlotTarget::GetIconSize(endRoomStageHurdle enType, bool blGameRoom) {
    switch (IconKindOf(enType)) {
        case IconKind::UNIT:
            return blGameRoom ? Scale::CLEAR_CONDITION_ICON_DEFAULT_SCALE_GAMEROOM_UNIT
                              : Scale::CLEAR_CONDITION_ICON_DEFAULT_SCALE_MENU_UNIT;
        case IconKind::STAR:
            // There is no separate menu scale for stars, so they share the one for units.
            return blGameRoom ? Scale::CLEAR_CONDITION_ICON_DEFAULT_SCALE_GAMEROOM_STAR
                              : Scale::CLEAR_CONDITION_ICON_DEFAULT_SCALE_MENU_UNIT;
        case IconKind::OBSTACLE:
            return blGameRoom ? Scale::CLEAR_CONDITION_ICON_DEFAULT_SCALE_GAMEROOM_OBSTACLE
                              : Scale::CLEAR_CONDITION_ICON_DEFAULT_SCALE_MENU_OBSTACLE;
        case IconKind::FOG:
            // Fog is drawn a tenth smaller than other obstacles: 0.75 * 0.9 = 0.675 in the room
            // and 0.9 * 0.9 = 0.81 in the menus.
            return (blGameRoom ? Scale::CLEAR_CONDITION_ICON_DEFAULT_SCALE_GAMEROOM_OBSTACLE
                               : Scale::CLEAR_CONDITION_ICON_DEFAULT_SCALE_MENU_OBSTACLE) *
                   0.9f;
        case IconKind::TARGET:
            return blGameRoom ? Scale::CLEAR_CONDITION_ICON_DEFAULT_SCALE_GAMEROOM_TARGET
                              : Scale::CLEAR_CONDITION_ICON_DEFAULT_SCALE_MENU_TARGET;
        case IconKind::NONE:
            break;
    }
    // Goals without a known picture get this scale in the menus too, as no menu value exists for
    // them.
    return Scale::CLEAR_CONDITION_ICON_DEFAULT_SCALE_GAMEROOM_NONE;
}

// Gives a place its slot, reusing one that is already there, so repeated calls do not stack
// clones. The parent is set again on reuse, and null comes back when the place is missing or no
// slot could be made.
PrefabSlotTarget* PrefabSlotTarget::Attach(engine::GameObject* goPlace, endSlotParent enParent) {
    if (!goPlace) return nullptr;
    auto* slot = goPlace->GetComponentInChildren<PrefabSlotTarget>(true);
    if (!slot) {
        engine::GameObject* clone =
            ResourceManager::Instance()->ClonePrefab(kTemplateName, goPlace, true, false);
        slot = clone ? clone->GetComponent<PrefabSlotTarget>() : nullptr;
    }
    if (!slot) {
        Debug::LogError("[에러] 목표 슬롯을 만들 수 없음 (" + goPlace->Path() + ")");
        return nullptr;
    }
    slot->SetSlotParent(enParent);
    return slot;
}

PrefabSlotTarget::PrefabSlotTarget() {
    // Registered under the name the button sends. The click runs as a routine of this component,
    // with the clicked object taken from the message.
    SetHandler("OnClickFunc", [this](const engine::Message& message) {
        StartRoutine(OnClickFunc(engine::ClickCaller(message)), "OnClickFunc");
    });
}

engine::UISprite* PrefabSlotTarget::IconSprite() const {
    return Icon.Get();
}

engine::UILabel* PrefabSlotTarget::ValueLabel() const {
    return Value.Get();
}

void PrefabSlotTarget::InitializeComponents() {
    if (Initialized) return;
    // Must be set before the work below: ResetComponents calls this method again, and without the
    // flag the two would call each other without end.
    Initialized = true;
    engine::GameObject* root = Owner();
    const auto find = [root](const char* name) { return root->Find(name); };
    if (engine::GameObject* o = find("_spIcon"))
        Icon = engine::Handle<engine::UISprite>(o->GetComponent<engine::UISprite>());
    if (engine::GameObject* o = find("_lbCount"))
        Value = engine::Handle<engine::UILabel>(o->GetComponent<engine::UILabel>());
    if (engine::GameObject* o = find("_lbDetail"))
        Detail = engine::Handle<engine::UILabel>(o->GetComponent<engine::UILabel>());
    CheckX = engine::Handle<engine::GameObject>(find("_spCheckX"));
    CheckV = engine::Handle<engine::GameObject>(find("_spCheckV"));
    // Only the icon and the count are reported when missing. The detail label and the stamps may
    // be absent, and even a slot that lacks the icon or the count goes on working with what it
    // has.
    if (!Icon.Get() || !Value.Get())
        Debug::LogWarning("[경고] 목표 슬롯의 노드가 없음 (" + root->Path() + ")");
    ResetComponents();
}

// Clears both labels and both stamps but leaves the icon and the remembered goal alone.
void PrefabSlotTarget::ResetComponents() {
    InitializeComponents();
    SetLabel(Value.Get(), "", false);
    SetLabel(Detail.Get(), "", false);
    ShowStamp(CheckX, false);
    ShowStamp(CheckV, false);
}

// Fills the slot for a goal and returns the icon scale, which callers in the game room need
// because the scale is not applied for them here. Stamps are cleared by the first setup only; when
// a slot is reused, ResetComponents or the Show...Image methods have to take them down.
float PrefabSlotTarget::CoordinateTargetLook(const cldHurdleElement& clHurdle, bool blGameRoom) {
    PresentHurdle = clHurdle;
    // Has to come before the labels are filled, since the first setup empties and hides them.
    InitializeComponents();
    const srdTargetLook look = DescribeLook(clHurdle, blGameRoom);
    engine::UISprite* icon = Icon.Get();
    engine::UILabel* value = Value.Get();
    if (value) value->SetFontSize(look.ValueFontSize);
    if (!look.IconSprite.empty()) {
        if (icon) {
            icon->SetSpriteName(look.IconSprite);
            icon->Owner()->SetActive(true);
        }
        // A removal goal outside the room has a picture but no text, so its label is hidden while
        // the icon stays.
        SetLabel(value, look.ValueText, !look.ValueText.empty());
    } else {
        // The slot itself stays active and merely looks empty, so the layout of the places around
        // it does not change.
        LogUnsupported(clHurdle);
        if (icon) icon->Owner()->SetActive(false);
        SetLabel(value, "", false);
    }
    // In the room the display scales the icon itself, after its own bookkeeping.
    if (!blGameRoom) SetIconSize(look.IconScale);
    if (value) {
        if (auto* anchor = value->Owner()->GetComponent<engine::UIAnchor>()) {
            // Only the height differs between room and menu; the horizontal offset set in the
            // prefab is kept.
            const engine::Vec2 offset = anchor->PixelOffset();
            anchor->SetPixelOffset({offset.x, blGameRoom ? VALUE_OFFSET_Y_GAME_ROOM : VALUE_OFFSET_Y_MENU});
            anchor->UpdateAnchor();
        }
    }
    return look.IconScale;
}

void PrefabSlotTarget::CoordinateTargetClose() {
    InitializeComponents();
    // Without a remembered goal, clicks and value updates on the closed slot have no effect.
    PresentHurdle.reset();
    if (engine::UISprite* icon = Icon.Get()) icon->SetSpriteName(std::string(CLOSED_ICON));
    SetLabel(Value.Get(), "", false);
}

// Updates the number while the goal runs. The meaning of itCount depends on the kind: progress for
// goals that count down, the number still on the board for removals, the present sum for the sum
// goals. A kind outside these groups keeps its text. The label's visibility is not changed here.
void PrefabSlotTarget::CoordinateTargetValue(int itCount, int itMaxCount) {
    if (!PresentHurdle) return;
    const auto type = static_cast<H>(PresentHurdle->TypeHurdle);
    engine::UILabel* value = Value.Get();
    if (!value) return;
    if (IsRemainingKind(type)) {
        // Progress can overshoot: 12 of 10 would give -2, which is held at 0.
        const int remain = std::max(0, itMaxCount - itCount);
        // Kept with the goal so that the popup's sentence, built on a click, can use the same
        // remaining number.
        PresentHurdle->Remain = remain;
        value->SetText(std::to_string(remain));
    } else if (RemovalIcon(type)) {
        value->SetText(std::to_string(std::max(0, itCount)));
    } else if (IsSumKind(type)) {
        // Shown as present sum and limit, for example "12/20".
        value->SetText(std::to_string(itCount) + "/" + std::to_string(itMaxCount));
    }
}

void PrefabSlotTarget::SetIconSize(float flScale) {
    if (engine::UISprite* icon = Icon.Get()) icon->Owner()->SetLocalScale({flScale, flScale, 1.0f});
}

// The stamp takes the place of the number: switching it on hides the label, and switching it off
// shows the label again whatever its text. The failure stamp is not touched, so a caller changing
// from one to the other has to switch the first one off.
void PrefabSlotTarget::ShowCompleteImage(bool blOn) {
    InitializeComponents();
    if (engine::UILabel* value = Value.Get()) value->Owner()->SetActive(!blOn);
    ShowStamp(CheckV, blOn);
}

void PrefabSlotTarget::ShowFailureImage(bool blOn) {
    InitializeComponents();
    if (engine::UILabel* value = Value.Get()) value->Owner()->SetActive(!blOn);
    ShowStamp(CheckX, blOn);
}

// OnClickFunc compares these exact strings, so a new parent needs the same text in both methods. A
// slot without a button message is left as it is, and its clicks count as coming from NONE.
void PrefabSlotTarget::SetSlotParent(endSlotParent enParent) {
    auto* message = Owner()->GetComponent<engine::UIButtonMessage>();
    if (!message) return;
    switch (enParent) {
        case endSlotParent::GAME_ROOM:
            message->tag2 = "GAME_ROOM";
            break;
        case endSlotParent::MENU_GAME_READY:
            message->tag2 = "MENU_GAME_READY";
            break;
        case endSlotParent::NONE:
            message->tag2 = "NONE";
            break;
    }
}

// An empty handle is passed over, so prefabs without a stamp work too.
void PrefabSlotTarget::ShowStamp(const engine::Handle<engine::GameObject>& stamp, bool blOn) {
    if (engine::GameObject* o = stamp.Get()) o->SetActive(blOn);
}

// Opens the popup for the goal now in the slot. A missing caller or an unknown tag counts as NONE,
// which still opens the popup but skips the check for a finished game.
engine::Routine PrefabSlotTarget::OnClickFunc(engine::GameObject* goCaller) {
    auto* message = goCaller ? goCaller->GetComponent<engine::UIButtonMessage>() : nullptr;
    endSlotParent parent = endSlotParent::NONE;
    if (message && message->tag2 == "GAME_ROOM") parent = endSlotParent::GAME_ROOM;
    if (message && message->tag2 == "MENU_GAME_READY") parent = endSlotParent::MENU_GAME_READY;
    if (!PresentHurdle) co_return;
    if (parent == endSlotParent::GAME_ROOM && Scene::IsGameRoom()) {
        // After the game the board is being wound up; a popup would sit over the result.
        const GameBoard* board = PlaySeat::Board();
        // Without a board the click goes on, because there is no finished state to respect.
        if (board && (board->GetState() == endBoardState::PREPARE_FINISH ||
                      board->GetState() == endBoardState::FINISH))
            co_return;
    }
    const cldHurdleElement goal = *PresentHurdle;
    const auto type = static_cast<H>(goal.TypeHurdle);
    // Whether the slot belongs to the ready menu is passed on, and Remain brings the last value
    // stored by CoordinateTargetValue.
    const std::string desc = Stage::GetHurdleContent(
        endRoomStageHurdlePriority::ROOM_STAGE_HURDLE_PRIORITY_MAIN, type, 0, goal.Count, goal.Value1,
        goal.Value2, 0, goal.Remain, parent == endSlotParent::MENU_GAME_READY, false, false);
    const std::string icon = Icon.Get() ? Icon->SpriteName() : std::string();
    // The popup gets the text the slot shows at this moment. A countdown that has reached "0"
    // therefore reads as completed there, while a sum such as "0/20" stays as it is.
    const std::string value = Value.Get() ? Value->Text() : std::string();
    // The menu scale is used even for a click in the game room, because the popup is a menu: a
    // unit goes in at 1.0 and not at 0.8.
    MenuTargetDesc::Show(Menu::HighestMenu(), icon, value, desc, GetIconSize(type, false));
}

}  // namespace game
