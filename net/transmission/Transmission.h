#pragma once
// Transmission builds every request the client makes of the game server: each static builder
// gathers its fields, in their fixed order, into the flat name/value list and hands it with
// the command's call flags and the caller's callbacks to Comm::CallCommand, which adds "Hash"
// and posts it. Most commands open with the logged-in player's "GroupID", "LoginID" and
// "LoginKey". Three game builders never reach the network: the turn record and the goal
// reports go to the local scorer. A manager singleton that keeps nothing between calls; the
// one step routine (the game result) runs on its object.
// Use: Transmission::Func_COMMAND_CTOS_ROOM_REQUEST(endRoomRequestType::ROOM_REQUEST_TYPE_NEW, 12,
//                                                   preItems, onFailure);

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "board/model/BoardEnums.h"
#include "core/app/Singleton.h"
#include "core/define/DEFINE_GAME.h"
#include "core/values/EncryptInt.h"
#include "data/card/cldCardElement.h"
#include "data/friend/FriendTypes.h"
#include "data/item/ItemIndex.h"
#include "data/mine/MineEnums.h"
#include "data/shop/srd_COMMAND_CTOS_ITEM_PURCHASE.h"
#include "engine/json/Json.h"
#include "engine/routines/Routine.h"
#include "net/comm/Comm.h"
#include "net/transmission/TransmissionTypes.h"

namespace game {

class GameBoard;

class Transmission : public Singleton<Transmission> {
  public:
    using WWWCallBack = Comm::WWWCallBack;
    using CmdCallBack = Comm::CmdCallBack;

    void Awake() override;

    // ---- server ----
    static CommCmdInstance* Func_COMMAND_CTOS_SERVER_PING();
    static CommCmdInstance* Func_COMMAND_CTOS_SERVER_TERMS(WWWCallBack cbFailure);
    static CommCmdInstance* Func_COMMAND_CTOS_SERVER_LOGIN(WWWCallBack cbFailure);
    static void Func_COMMAND_CTOS_SERVER_SECESSION();
    static CommCmdInstance* Func_COMMAND_CTOS_SERVER_NOTICE(WWWCallBack cbFailure);
    // Never logged itself; nothing is sent once the transport is gone.
    static CommCmdInstance* Func_COMMAND_CTOS_SERVER_LOG(std::string_view stLogs);

    // ---- room ----
    static void Func_COMMAND_CTOS_ROOM_LOBBY();
    static void Func_COMMAND_CTOS_ROOM_WORLD_READY(int itWorldIndex, bool blForceOpenByAds);
    static void Func_COMMAND_CTOS_ROOM_WORLD_OPEN();
    static void Func_COMMAND_CTOS_ROOM_READY(int itStageIndex, WWWCallBack cbFailure);
    static void Func_COMMAND_CTOS_ROOM_RECORD(EncryptInt eitStageIndex, CmdCallBack cbTransfer,
                                              WWWCallBack cbFailure);
    // The pre-items bought for the stage; entries of 0 or less are left out.
    static void Func_COMMAND_CTOS_ROOM_REQUEST(endRoomRequestType enRequestType, int itStageIndex,
                                               std::span<const int> aitPreItems, WWWCallBack cbFailure);
    static void Func_COMMAND_CTOS_ROOM_CLOSE(WWWCallBack cbFailure);

    // ---- game ----
    // The result command: a routine for the caller to start on this object; it waits 1 s so the
    // last turn's report is in, then sends once.
    static engine::Routine Func_COMMAND_CTOS_GAME_RESULT(endGameOverReason enReason, CmdCallBack cbTransfer,
                                                         WWWCallBack cbFailure);
    // Starts the result routine on the manager's object; false when there is none.
    static bool StartGameResult(endGameOverReason enReason, CmdCallBack cbTransfer, WWWCallBack cbFailure);
    // The turn record to the local scorer; nothing is sent.
    static void Func_COMMAND_CTOS_GAME_TURN(const GameBoard& board, bool blVirtualServer);
    // Goal reports to the local scorer (complete, failed); nothing is sent.
    static void Func_COMMAND_CTOS_GAME_ACTION(end_COMMAND_CTOS_GAME_ACTION enAction, EncryptInt eitParam1,
                                              EncryptInt eitParam2, EncryptInt eitParam3);

    // ---- items ----
    // The failure callback gets the item index (an int) as its parameter.
    static void Func_COMMAND_CTOS_ITEM_USE(endItemIndex enItemIndex, int itX, int itY, WWWCallBack cbFailure);
    static void Func_COMMAND_CTOS_ITEM_PURCHASE(const srd_COMMAND_CTOS_ITEM_PURCHASE& srPurchase,
                                                WWWCallBack cbFailure);

    // ---- cards and magic balls ----
    static void Func_COMMAND_CTOS_CARD_EQUIPMENT(int itCardSlot1, int itCardSlot2, int itCardSlot3);
    // The slots travel with the next room request; nothing is sent.
    static void Func_COMMAND_CTOS_CARD_EQUIPMENT(int /*itSlotIndex*/, int /*itCardIndex*/) {}
    static void Func_COMMAND_CTOS_CARD_USE(int itSlotIndex, const cldCardElement& clCardElement, int itX,
                                           int itY);
    static void Func_COMMAND_CTOS_CARD_ACTIVE(int /*itSlotIndex*/) {}
    static void Func_COMMAND_CTOS_CARD_SELL(int itCardIndex);
    static void Func_COMMAND_CTOS_BALL_MAKE(endPlayerBallType enBallType);
    static void Func_COMMAND_CTOS_BALL_COMPLETE(endPlayerBallType enBallType);

    // ---- friends ----
    static void Func_COMMAND_CTOS_FRIEND_REBATD_ID(std::string_view stRebateID);
    // Needs no login: the group and the id asked for only.
    static void Func_COMMAND_CTOS_FRIEND_INFO(std::string_view stRequestID);
    static void Func_COMMAND_CTOS_FRIEND_COOPERATION(std::string_view stRequestID,
                                                     std::string_view stWorldIndex);
    static void Func_COMMAND_CTOS_FRIEND_GET_EMOTICON() {}
    static void Func_COMMAND_CTOS_FRIEND_GAMER_INVITE(std::string_view stFriendID,
                                                      std::string_view stFriendNick);
    static void Func_COMMAND_CTOS_FRIEND_GAMER_ACCEPT(std::string_view stFriendID,
                                                      std::string_view stFriendNick,
                                                      std::int64_t lnPostIndex);
    static void Func_COMMAND_CTOS_FRIEND_GAMER_LEAVE(std::string_view stFriendID,
                                                     std::string_view stFriendNick);
    static void Func_COMMAND_CTOS_FRIEND_CLOUD(FriendTypes::endFriendType enFriendType,
                                               std::string_view stFriendID, int itFriendSlot);
    static void Func_COMMAND_CTOS_FRIEND_INVITE(std::string_view stFriendID, int itFriendSlot);
    static void Func_COMMAND_CTOS_FRIEND_BOAST(std::string_view stBoastType, int itBoastValue,
                                               std::string_view stFriendID, int itFriendSlot);

    // ---- functions ----
    static void Func_COMMAND_CTOS_FUNC_ATTENDANCE_CLAIM(bool blExtraBonus);
    static void Func_COMMAND_CTOS_FUNC_CHAT(end_COMMAND_CTOS_FUNC_CHAT /*enAction*/,
                                            std::string_view /*stMessage*/,
                                            std::string_view /*stReceiverID*/) {}
    static void Func_COMMAND_CTOS_FUNC_COUPON(std::string_view stCoupon);
    static void Func_COMMAND_CTOS_FUNC_NICK(std::string_view stNick);
    static void Func_COMMAND_CTOS_FUNC_POST_LIST();
    static void Func_COMMAND_CTOS_FUNC_POST_TAKE(std::int64_t lnPostIndex);
    static void Func_COMMAND_CTOS_FUNC_POST_TAKE_ALL();
    static void Func_COMMAND_CTOS_FUNC_REVIEW(bool blAnswer);
    static void Func_COMMAND_CTOS_FUNC_WORLD_RANK();
    static void Func_COMMAND_CTOS_FUNC_DEVICE_CLOUD_ID(std::string_view stDeviceID);

    // ---- achievements ----
    // Nothing is sent for a missing node.
    static void Func_COMMAND_CTOS_ACHIEVEMENT_UPDATE(const engine::OrderedJson* jsData);
    static void Func_COMMAND_CTOS_ACHIEVEMENT_REWARD(endAchievementType enType, std::string_view stTarget);

    // The offset from universal time of the local clock at `lnUnixSeconds`, as "+09:00".
    [[nodiscard]] static std::string FormatTimeZone(std::int64_t lnUnixSeconds);

  private:
    // "GroupID", "LoginID", "LoginKey" of the logged-in player, then the given fields.
    [[nodiscard]] static std::vector<std::string> WithPrefix(std::vector<std::string> astFields);
    // Hands the fields to the transport; none when it is gone or refused the call.
    static CommCmdInstance* Send(endCTOSCommand enCommand, endCommCallFlag enFlag,
                                 std::vector<std::string> astArgs, WWWCallBack cbFailure = {},
                                 CommTransferCallBacks vaTransfer = {}, std::any obParam = {});
};

}  // namespace game
