// Transmission: the friend commands.
#include "core/app/Main.h"
#include "core/platform/API.h"
#include "net/transmission/Transmission.h"

namespace game {
namespace {

using F = endCommCallFlag;

// Field lists hold owned strings, so the view is copied here and the caller's buffer need not
// outlive the call.
std::string Text(std::string_view text) {
    return std::string(text);
}

std::string Int(long long value) {
    return API::Int64ToStr(value, false);
}

}  // namespace

void Transmission::Func_COMMAND_CTOS_FRIEND_REBATD_ID(std::string_view stRebateID) {
    // WithPrefix puts the group and login fields first. The list alternates name and value, so a
    // dropped entry would turn every later value into a name.
    Send(endCTOSCommand::FRIEND_REBATE_ID, F::CANCEL_PRECALL, WithPrefix({"RebateID", Text(stRebateID)}));
}

void Transmission::Func_COMMAND_CTOS_FRIEND_INFO(std::string_view stRequestID) {
    // The list is built by hand instead of through WithPrefix, so it carries the group but neither
    // LoginID nor LoginKey. RequestKey is computed from the same stRequestID that goes out as
    // RequestID; the two must stay in step.
    Send(endCTOSCommand::FRIEND_INFO, F::CANCEL_PRECALL | F::ALERT_ERROR,
         {"GroupID", Main::GetSetting("LOGIN_GROUP", true), "RequestID", Text(stRequestID), "RequestKey",
          API::GetIDAuthCode(stRequestID)});
}

void Transmission::Func_COMMAND_CTOS_FRIEND_COOPERATION(std::string_view stRequestID,
                                                        std::string_view stWorldIndex) {
    // Unlike FRIEND_INFO, this one goes out with the full login prefix, and adds the key computed
    // from the request ID as well.
    Send(endCTOSCommand::FRIEND_COOPERATION, F::CANCEL_PRECALL | F::ALERT_ERROR,
         WithPrefix({"RequestID", Text(stRequestID), "RequestKey", API::GetIDAuthCode(stRequestID),
                     "WorldIndex", Text(stWorldIndex)}));
}

void Transmission::Func_COMMAND_CTOS_FRIEND_GAMER_INVITE(std::string_view stFriendID,
                                                         std::string_view stFriendNick) {
    Send(endCTOSCommand::FRIEND_GAMER_INVITE, F::CANCEL_PRECALL | F::ALERT_ERROR,
         WithPrefix({"FriendID", Text(stFriendID), "FriendNick", Text(stFriendNick)}));
}

void Transmission::Func_COMMAND_CTOS_FRIEND_GAMER_ACCEPT(std::string_view stFriendID,
                                                         std::string_view stFriendNick,
                                                         std::int64_t lnPostIndex) {
    // The post index is 64 bits wide and reaches its text through Int, which takes a long long, so
    // large indexes are not cut.
    Send(endCTOSCommand::FRIEND_GAMER_ACCEPT, F::CANCEL_PRECALL | F::ALERT_ERROR,
         WithPrefix({"FriendID", Text(stFriendID), "FriendNick", Text(stFriendNick), "PostIndex",
                     Int(lnPostIndex)}));
}

void Transmission::Func_COMMAND_CTOS_FRIEND_GAMER_LEAVE(std::string_view stFriendID,
                                                        std::string_view stFriendNick) {
    Send(endCTOSCommand::FRIEND_GAMER_LEAVE, F::CANCEL_PRECALL | F::ALERT_ERROR,
         WithPrefix({"FriendID", Text(stFriendID), "FriendNick", Text(stFriendNick)}));
}

void Transmission::Func_COMMAND_CTOS_FRIEND_CLOUD(FriendTypes::endFriendType enFriendType,
                                                  std::string_view stFriendID, int itFriendSlot) {
    // The friend type travels as its enum member name, not as a number, so renaming a member
    // changes what is sent. RequestKey is derived here from the friend's ID, not from the player's
    // own.
    Send(endCTOSCommand::FRIEND_CLOUD, F::CANCEL_PRECALL,
         WithPrefix({"FriendType", std::string(MemberName(enFriendType)), "FriendID", Text(stFriendID),
                     "FriendSlot", Int(itFriendSlot), "RequestKey", API::GetIDAuthCode(stFriendID)}));
}

void Transmission::Func_COMMAND_CTOS_FRIEND_INVITE(std::string_view stFriendID, int itFriendSlot) {
    // This is the one friend command that asks for ALERT_RETRY where the others use ALERT_ERROR or
    // no alert flag.
    Send(endCTOSCommand::FRIEND_INVITE, F::CANCEL_PRECALL | F::ALERT_RETRY,
         WithPrefix({"FriendID", Text(stFriendID), "FriendSlot", Int(itFriendSlot)}));
}

void Transmission::Func_COMMAND_CTOS_FRIEND_BOAST(std::string_view stBoastType, int itBoastValue,
                                                  std::string_view stFriendID, int itFriendSlot) {
    // No cancel flag is set here, unlike in the other friend commands; adding one would change how
    // a boast is treated next to its neighbours.
    Send(endCTOSCommand::FRIEND_BOAST, F::ALERT_ERROR,
         WithPrefix({"BoastType", Text(stBoastType), "BoastValue", Int(itBoastValue), "FriendID",
                     Text(stFriendID), "FriendSlot", Int(itFriendSlot)}));
}

}  // namespace game
