// Transmission: the room commands.
#include "board/rules/GameBoard.h"
#include "core/platform/API.h"
#include "core/platform/Debug.h"
#include "core/text/TextFormat.h"
#include "data/mine/Mine.h"
#include "menus/base/MenuServices.h"
#include "net/hooks/ScreenHooks.h"
#include "net/transmission/Transmission.h"
#include "scenes/base/Scene.h"

namespace game {
namespace {

using F = endCommCallFlag;

std::string Int(int value) {
    return API::IntToStr(value, false);
}

// Without player data the CardTurn value is empty, but the field itself is still sent.
std::string CardTurnText() {
    const Mine* mine = Mine::Existing();
    return mine ? mine->GetAllCardChangedRegenTurn() : std::string();
}

// Slots count from 0 here, while the fields are called CardSlot1 to CardSlot3. A missing player
// gives 0 for each slot.
int RoomSlotCard(int slot) {
    const Mine* mine = Mine::Existing();
    return mine ? mine->GetEquipSlotCardIndex_RoomPrivate(slot) : 0;
}

// The pre-items above 0, in list order, joined by "|".
std::string PreItemText(std::span<const int> aitPreItems) {
    std::string text;
    for (int item : aitPreItems) {
        // Zero and negative entries are skipped, and the bar is added only once text exists, so 3,
        // 0, 5 becomes "3|5" with no stray bar. A list with nothing above 0 gives an empty text.
        if (item <= 0) continue;
        if (!text.empty()) text += '|';
        text += Int(item);
    }
    return text;
}

}  // namespace

void Transmission::Func_COMMAND_CTOS_ROOM_LOBBY() {
    Debug::Log("[안내] 로비 입장 시도 송신");
    Send(endCTOSCommand::ROOM_LOBBY, F::CANCEL_PRECALL, WithPrefix({}));
}

void Transmission::Func_COMMAND_CTOS_ROOM_WORLD_READY(int itWorldIndex, bool blForceOpenByAds) {
    Send(endCTOSCommand::ROOM_WORLD_READY, F::CANCEL_PRECALL | F::ALERT_ERROR,
         WithPrefix({"WorldIndex", Int(itWorldIndex), "ForceOpenByAds", blForceOpenByAds ? "1" : "0"}));
}

void Transmission::Func_COMMAND_CTOS_ROOM_WORLD_OPEN() {
    Send(endCTOSCommand::ROOM_WORLD_OPEN, F::CANCEL_POSTCALL | F::ALERT_ERROR, WithPrefix({}));
}

void Transmission::Func_COMMAND_CTOS_ROOM_READY(int itStageIndex, WWWCallBack cbFailure) {
    Debug::Log(TextFormat::Format("[안내] 방 입장 시도 송신 (StageIndex : {0})", {itStageIndex}));
    Send(endCTOSCommand::ROOM_READY, F::CANCEL_PRECALL | F::ALERT_ERROR,
         WithPrefix({"StageIndex", Int(itStageIndex)}), std::move(cbFailure));
}

void Transmission::Func_COMMAND_CTOS_ROOM_RECORD(EncryptInt eitStageIndex, CmdCallBack cbTransfer,
                                                 WWWCallBack cbFailure) {
    CommTransferCallBacks transfer;
    // The transfer callback is filed under the reply entry it waits for. Without one the map stays
    // empty and the command is sent all the same.
    if (cbTransfer) transfer.emplace(endSTOCCommand::ROOM_RECORD, std::move(cbTransfer));
    Send(endCTOSCommand::ROOM_RECORD, F::CANCEL_PRECALL,
         WithPrefix({"StageIndex", Int(static_cast<int>(eitStageIndex))}), std::move(cbFailure),
         std::move(transfer));
}

// Asks the server to start or restart a stage. The order matters: the card slots are settled
// first, then read into the request, and after the send the chosen stage is stored for the room
// scene and the open room is told.
void Transmission::Func_COMMAND_CTOS_ROOM_REQUEST(endRoomRequestType enRequestType, int itStageIndex,
                                                  std::span<const int> aitPreItems, WWWCallBack cbFailure) {
    // One of the three stage kinds is enough to send ExtraTurn as "0"; every other stage sends
    // "1".
    const bool noExtraTurn = GameBoard::IsNoTurnLimitStage(itStageIndex) ||
                             GameBoard::IsNoGameOverStage(itStageIndex) ||
                             GameBoard::IsNoBonusTurnStage(itStageIndex);
    // The scene type is read once, so the slot update flag, the card copy and the room hook below
    // all judge by the same answer.
    const bool inRoom = Scene::GetPresentSceneType() == endSceneType::ROOM_PRIVATE;
    // Only a restart from inside the room marks the slots as an update. A new game, or a restart
    // from another scene, sends "0".
    const bool slotUpdate = enRequestType == endRoomRequestType::ROOM_REQUEST_TYPE_RESTART && inRoom;
    // A game started from outside the room takes the player's equipped cards; the server keeps
    // the slots of a stage start as the equipment, so an untaken copy would unequip them all.
    // Inside the room the copy holds what the player changed there and is sent as it is.
    if (Mine* mine = Mine::Instance(); mine && !inRoom) mine->CoordinateGameReadyCardSlotIndex();
    // CardSlot1 to CardSlot3 are read while this list is built, so the slot copy above must
    // already be in place. The request type travels as its number, unlike the friend type, which
    // goes by name.
    Send(endCTOSCommand::ROOM_REQUEST, F::CANCEL_PRECALL | F::ALERT_ERROR,
         WithPrefix({
             "RequestType",
             Int(static_cast<int>(enRequestType)),
             "StageIndex",
             Int(itStageIndex),
             "ExtraTurn",
             noExtraTurn ? "0" : "1",
             "CardTurn",
             CardTurnText(),
             "CardSlotUpdate",
             slotUpdate ? "1" : "0",
             "CardSlot1",
             Int(RoomSlotCard(0)),
             "CardSlot2",
             Int(RoomSlotCard(1)),
             "CardSlot3",
             Int(RoomSlotCard(2)),
             "PreItem",
             PreItemText(aitPreItems),
         }),
         std::move(cbFailure));

    // The room scene reads the stage it is asked to open from the player state.
    if (Mine* mine = Mine::Instance()) mine->SceneInformation.StageIndex = itStageIndex;
    // The scene object can be missing even when the scene type says room, so both are checked
    // before the hook. The hook runs after the stage index is stored and does not depend on
    // whether the send went through.
    if (inRoom && Scene::GetPresentScene("SceneRoomPrivate") != nullptr)
        ScreenHooks::Main().MenuRoomPrivate_OnRequestRoom(itStageIndex);
    Debug::Log(TextFormat::Format("[안내] 방 입장 요청 송신 (Type : {0}, Stage : {1})",
                                  {MemberName(enRequestType), itStageIndex}));
}

void Transmission::Func_COMMAND_CTOS_ROOM_CLOSE(WWWCallBack cbFailure) {
    // The loading hook is optional and may be unset, hence the test before the call. It runs
    // before the close request is handed over, so the loading display is asked for first.
    if (const auto& show = MenuServices::Main().ShowSceneLoading) show();
    // The card regeneration text goes along with the close as well as with the room request.
    Send(endCTOSCommand::ROOM_CLOSE, F::CANCEL_PRECALL | F::ALERT_ERROR,
         WithPrefix({"CardTurn", CardTurnText()}), std::move(cbFailure));
}

}  // namespace game
