// SceneRoomPrivate: using an in-game item on the board. The display's item button asks the
// room; on the player state's yes the room aims (item blind up, swipes off), a press on a cell
// picks the target, the effects play, and after the board's delay the item command goes out;
// the item's effect ends the use. The blinds also serve card aiming and the tutorial's drags.

#include <cmath>
#include <optional>

#include "board/visual/CameraShake.h"
#include "board/visual/EffectManager.h"
#include "core/platform/Debug.h"
#include "core/text/TextFormat.h"
#include "data/mine/Mine.h"
#include "engine/device/Device.h"
#include "menus/base/Menu.h"
#include "scenes/room/SceneRoomPrivate.h"

namespace game {
namespace {

using I = endItemIndex;
using E = endEffectType;

constexpr float kShakeAmount = 3.0f;
constexpr float kShakeDuration = 0.2f;

engine::Vec2 ScreenSize() {
    const engine::Device& device = engine::Device::Instance();
    return {static_cast<float>(device.ScreenWidth()), static_cast<float>(device.ScreenHeight())};
}

// Effects are optional: without a usable manager nothing plays and the item use carries on.
// Reserve behaves the same way.
void Play(E kind, int x, int y) {
    if (EffectManager::IsUsable()) EffectManager::Instance()->PlayEffect(kind, x, y, {});
}

void Reserve(E kind, int x, int y, float delay) {
    if (EffectManager::IsUsable())
        EffectManager::Instance()->ReserveEffect(kind, x, y, std::nullopt, std::nullopt, std::nullopt, delay,
                                                 0.0f, {});
}

}  // namespace

// --- the aiming data ---

void SceneRoomPrivate::srdSelectingUnit::InitializeUnitSelectingData(engine::Vec2 boardPosition) {
    // The doubled position is kept so that ResetUnitSelectingData can be run again without
    // doubling it twice. A board position of (10, 20) is stored as (20, 40).
    BoardPosition = {boardPosition.x * 2.0f, boardPosition.y * 2.0f};
    ResetUnitSelectingData();
}

// Works out the values for a view 2048 units high. On a 1080 by 1920 screen with BoardPosition
// (20, 40), IncreaseRate is 2048 / 1920, about 1.067. RevisionPosition adds half the view's size:
// x is 20 + 1080 / 1920 * 2048 * 0.5 = 596 and y is 40 + 1024 = 1064.
void SceneRoomPrivate::srdSelectingUnit::ResetUnitSelectingData() {
    const engine::Vec2 screen = ScreenSize();
    // A screen with no height would divide by zero, so the position is kept uncorrected with a
    // rate of 0.
    if (screen.y <= 0) {
        IncreaseRate = 0.0f;
        RevisionPosition = BoardPosition;
        return;
    }
    IncreaseRate = 2048.0f / screen.y;
    RevisionPosition = {BoardPosition.x + screen.x / screen.y * 2048.0f * 0.5f, BoardPosition.y + 1024.0f};
}

// The same seven items have a case in OnProcessItemUseStart. A new item has to be added in both
// places, or it is logged as an error in one of them.
bool SceneRoomPrivate::IsHandledItem(endItemIndex enItem) {
    switch (enItem) {
        case I::ITEM_INDEX_RESTORE:
        case I::ITEM_INDEX_STAFF:
        case I::ITEM_INDEX_REMIX:
        case I::ITEM_INDEX_SPRAY:
        case I::ITEM_INDEX_STAR_BOOSTER:
        case I::ITEM_INDEX_BOMB:
        case I::ITEM_INDEX_STOP_OBSTACLE:
            return true;
        default:
            return false;
    }
}

Point SceneRoomPrivate::CellOfPress(engine::Vec2 position) {
    const BoardVector2 offset = DEFINE_BOARD::GAME_PRIVATE_BOARD_CLICK_OFFSET;
    const BoardVector2 interval = DEFINE_BOARD::GAME_PRIVATE_BOARD_CLICK_INTERVAL;
    // Rounding up and taking 1 off gives a cell its far edge but not its near one. With an offset
    // of 0 and an interval of 0.2, 0.5 gives ceil(2.5) - 1 = 2, and 0.4, right on an edge, gives
    // 1. A press at or before the offset gives -1 or less, which the caller's board check rejects.
    const int x = static_cast<int>(std::ceil((position.x - offset.x) / interval.x)) - 1;
    const int y = static_cast<int>(std::ceil((position.y - offset.y) / interval.y)) - 1;
    return {x, y};
}

// --- blinds ---

void SceneRoomPrivate::SetActiveBlind(bool blActive, endItemIndex enItem) {
    IsActiveClickPrevention = blActive;
    if (Controller* controller = Components.InputController.Get()) controller->SetActiveTurn(!blActive);
    // An unhandled item is logged but doesn't stop the call: the blind still changes, with the
    // unknown index in place of the item. Cancelling with nothing aimed takes this path as well,
    // because the cleared index is ITEM_INDEX_UNKNOWN.
    if (!IsHandledItem(enItem)) {
        Debug::LogError(TextFormat::Format("[에러] 적절한 아이템 사용 액션에 배정되지 않음 (ItemIndex : {0})",
                                           {static_cast<int>(enItem)}));
        enItem = I::ITEM_INDEX_UNKNOWN;
    }
    if (RoomDisplay* display = Display()) {
        display->SetActiveBlind(blActive, RoomDisplay::endBlindType::ITEM, static_cast<int>(enItem),
                                SCENE_BLIND_ALPHA);
        display->SetActiveItemDesc(blActive, enItem);
    }
}

// The ability is ignored; the display gets only the card's slot index.
void SceneRoomPrivate::SetActiveBlind(bool blActive, int /*enCardAbility*/, int itCardSlotIndex) {
    IsActiveClickPrevention = blActive;
    if (Controller* controller = Components.InputController.Get()) controller->SetActiveTurn(!blActive);
    if (RoomDisplay* display = Display())
        display->SetActiveBlind(blActive, RoomDisplay::endBlindType::CARD, itCardSlotIndex,
                                SCENE_BLIND_ALPHA);
}

// Unlike the item and card blinds, this one leaves swipes on and only sets the drag direction. The
// direction is applied when the blind goes down too, so the caller must then pass the one that
// should stay in force.
void SceneRoomPrivate::SetActiveBlind(bool blActive, endDirectionType enDirection) {
    IsActiveClickPrevention = blActive;
    if (Controller* controller = Components.InputController.Get())
        controller->SetAbleDragDirection(enDirection);
    if (RoomDisplay* display = Display())
        display->SetActiveBlind(blActive, RoomDisplay::endBlindType::DRAG, -1, SCENE_BLIND_ALPHA);
}

// --- request, cancel, pick, use, end ---

void SceneRoomPrivate::OnRequestItemUse(endItemIndex enItem) {
    Mine* mine = Mine::Existing();
    // With no Mine there is nobody to grant the item, so the request is treated as refused.
    if (mine && mine->RequestItemUse(enItem)) {
        ProcessAcceptRequestItemUse(enItem);
    } else {
        ProcessRefuseRequestItemUse(enItem);
    }
}

void SceneRoomPrivate::ProcessAcceptRequestItemUse(endItemIndex enItem) {
    // OnPressSelectUnit ignores presses until IsSelecting is set, so this line is what makes the
    // next press on a cell count as the pick.
    if (IsHandledItem(enItem)) UnitSelectingData.SetSelectingUnitForUseItem(true, enItem);
    SetActiveBlind(true, enItem);
}

void SceneRoomPrivate::ProcessRefuseRequestItemUse(endItemIndex enItem) {
    if (IsHandledItem(enItem)) {
        OnProcessItemCancel(enItem);
    } else {
        Debug::LogError(TextFormat::Format("[에러] 적절한 아이템 취소 처리가 정의되지 않음 (ItemIndex : {0})",
                                           {static_cast<int>(enItem)}));
    }
    // For a handled item OnProcessItemCancel has already done both of these steps. They are
    // repeated for the unhandled one, which only logs above.
    SetActiveBlind(false, enItem);
    UnitSelectingData.Clear();
}

void SceneRoomPrivate::RequestCancelItemUse() {
    OnProcessItemCancel(UnitSelectingData.ItemIndex);
}

// The item comes by value, so it still names the aimed item after Clear has reset ItemIndex to
// unknown. RequestCancelItemUse and the back key both pass that field in.
void SceneRoomPrivate::OnProcessItemCancel(endItemIndex enItem) {
    if (Mine* mine = Mine::Existing()) mine->ProcessItemCancel(enItem);
    SetActiveBlind(false, enItem);
    UnitSelectingData.Clear();
}

// Ends the aiming without telling Mine of a cancel, which sets it apart from OnProcessItemCancel.
void SceneRoomPrivate::OnProcessItemPreUse(endItemIndex enItem, int /*itX*/, int /*itY*/) {
    UnitSelectingData.Clear();
    SetActiveBlind(false, enItem);
}

engine::Vec2 SceneRoomPrivate::BoardPointOf(engine::Vec2 worldPoint) const {
    // Board units: the board is one unit wide, its cells a fifth of it, from the click offset.
    const GameBoard* board = PlayerBoard();
    const engine::GameObject* units = Owner()->Find("03. Unit/01. Camera/01. Unit");
    // With no board, no unit node or a zero scale there is nothing to convert with, and the world
    // point is returned unchanged.
    if (!board || !units) return worldPoint;
    const engine::Vec3 origin = units->Position();
    const engine::Vec3 scale = units->LossyScale();
    if (scale.x == 0 || scale.y == 0) return worldPoint;
    // Undoes the unit node's position and scale only, so the result holds as long as the node
    // isn't rotated.
    const float localX = (worldPoint.x - origin.x) / scale.x;
    const float localY = (worldPoint.y - origin.y) / scale.y;
    const BoardVector2 first = board->Rect.Board.Position;
    const BoardVector2 step = board->Rect.Unit.Interval;
    const BoardVector2 offset = DEFINE_BOARD::GAME_PRIVATE_BOARD_CLICK_OFFSET;
    const BoardVector2 interval = DEFINE_BOARD::GAME_PRIVATE_BOARD_CLICK_INTERVAL;
    // The board's position is taken as the centre of the first cell, so its outer corner lies half
    // a step away. With a first cell at (-200, 200) and steps of 100, left is -250 and top is 250.
    // A local point (0, 170) is then 2.5 cells across and 0.8 down, which CellOfPress turns into
    // cell (2, 0). Y is measured from the top, so rows grow downwards.
    const float left = first.x - step.x * 0.5f;
    const float top = first.y + step.y * 0.5f;
    return {offset.x + (localX - left) / step.x * interval.x,
            offset.y + (top - localY) / step.y * interval.y};
}

void SceneRoomPrivate::OnPressSelectUnit(const Controller::srdLastPress& srPress) {
    if (!UnitSelectingData.IsSelecting) return;
    const engine::Vec2 position = BoardPointOf(srPress.Position);
    const Point cell = CellOfPress(position);
    Debug::Log(TextFormat::Format("[안내] 보드 좌표 선택 (Click {0}:{1}, XY {2}:{3})",
                                  {position.x, position.y, cell.X, cell.Y}));
    // A press off the board is dropped and the aiming goes on, so the player can pick again.
    if (!GameBoard::IsOnBoardCell(cell.X, cell.Y, 5, 5)) return;
    // While a card is aimed, a press is converted and logged here but starts nothing.
    if (UnitSelectingData.SelectingType != endSelectingType::ITEM) return;
    StartRoutine(OnProcessItemUseStart(UnitSelectingData.ItemIndex, cell.X, cell.Y), "OnProcessItemUseStart");
}

engine::Routine SceneRoomPrivate::OnProcessItemUseStart(endItemIndex enItem, int itX, int itY) {
    Mine* mine = Mine::Existing();
    // Mine gives the time to wait before the command goes out. Without Mine the delay is 0, and
    // the routine ends before any effect plays.
    const float delay = mine ? mine->ProcessItemUseStart(enItem, itX, itY) : 0.0f;
    // The board would do nothing at this cell: the aiming stays for another pick.
    if (delay <= 0) co_return;
    bool shake = true;
    switch (enItem) {
        case I::ITEM_INDEX_RESTORE:
            // Restore and stop-obstacle play at 0, 0 whichever cell was picked; the other items
            // play at the pick.
            Play(E::ITEM_RESTORE, 0, 0);
            Reserve(E::EXPLOSION_DUST, 0, 0, 0.1f);
            break;
        case I::ITEM_INDEX_STAFF:
            Play(E::ITEM_STAFF, itX, itY);
            Reserve(E::UNIT_COMBINE_EXPLOSION_SMALL, itX, itY, 0.65f);
            break;
        case I::ITEM_INDEX_REMIX:
            Play(E::ITEM_REMIX, itX, itY);
            break;
        case I::ITEM_INDEX_SPRAY:
            Play(E::ITEM_SPRAY, itX, itY);
            break;
        case I::ITEM_INDEX_STAR_BOOSTER:
            Play(E::ITEM_STAR_BOOSTER, itX, itY);
            break;
        case I::ITEM_INDEX_BOMB:
            Play(E::ITEM_BOMB, itX, itY);
            break;
        case I::ITEM_INDEX_STOP_OBSTACLE:
            Play(E::ITEM_STOP_OBSTACLE, 0, 0);
            Reserve(E::EXPLOSION_DUST, 0, 0, 0.1f);
            Reserve(E::UNIT_COMBINE_EXPLOSION_SMALL, 0, -1, 2.5f);
            Reserve(E::UNIT_COMBINE_EXPLOSION_BIG, 0, -1, 2.5f);
            break;
        default:
            shake = false;
            Debug::LogError(
                TextFormat::Format("[에러] 적절한 아이템 이펙트 처리가 정의되지 않음 (ItemIndex : {0})",
                                   {static_cast<int>(enItem)}));
            break;
    }
    if (CameraShake* camera = shake ? CameraShake::Instance() : nullptr)
        camera->Shake(kShakeAmount, kShakeDuration);
    // The aim is cleared before the wait, not after it. A second press during the delay then finds
    // IsSelecting false and can't start another use of the same item.
    UnitSelectingData.Clear();
    SetActiveBlind(false, enItem);
    co_await engine::WaitForSeconds{delay};
    OnProcessItemUse(enItem, itX, itY);
}

void SceneRoomPrivate::OnProcessItemUse(endItemIndex enItem, int itX, int itY) {
    if (Mine* mine = Mine::Existing()) mine->ProcessItemUseRequest(enItem, itX, itY);
}

void SceneRoomPrivate::OnProcessItemUseEnd(endItemIndex enItem, int itX, int itY) {
    // In the tutorial the end of the use goes to the display instead of Mine, so Mine's
    // ProcessItemUseEnd is not run there.
    if (Menu::IsActive(Menu::TypeMenuTutorial)) {
        if (RoomDisplay* display = Display()) display->OnProcessItemUseEndInTutorial(enItem);
    } else if (Mine* mine = Mine::Existing()) {
        mine->ProcessItemUseEnd(enItem, itX, itY);
    }
    SetActiveBlind(false, enItem);
}

}  // namespace game
