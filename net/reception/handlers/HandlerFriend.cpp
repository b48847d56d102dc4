// Reply handlers: the friend entries.
#include "data/friend/Friend.h"
#include "data/mine/Mine.h"
#include "net/hooks/ScreenHooks.h"
#include "net/reception/Reception.h"
#include "net/reception/handlers/ReplyTargets.h"
#include "net/transmission/Transmission.h"

namespace game {
namespace {

using C = endSTOCCommand;

// Takes friend replies to the state they change: friend data goes to Friend, a profile to its
// menu, and an accepted game friend leads to a take command for the post that the reply names.
// Sending a cloud, inviting a friend and accepting a game friend also move achievement points in
// Mine. Friend and Mine are looked up for the reply at hand and skipped when null. This helper
// adds points for achievement types that need no target, which it passes as empty text.
void AddPoint(endAchievementType enType) {
    if (Mine* mine = Mine::Instance()) mine->AddAchievementPoint(enType, "");
}

}  // namespace

void Reception::Func_COMMAND_STOC_FRIEND_ACTION(CommCmdInstance& /*ciInstance*/, const Data& jsData) {
    ReplyEntry entry(C::FRIEND_ACTION, jsData);
    entry.RequireObject();
    const int action = entry.Int("Action");
    const int paramInt = entry.Int("ParamInt");
    const std::string paramStr = entry.Text("ParamStr");
    // The parameters are not interpreted here: all three fields must read, and the action itself
    // is left to Friend.
    if (!entry.Valid()) return;
    if (Friend* friends = Friend::Instance())
        friends->OnReceiveAction(static_cast<end_COMMAND_STOC_FRIEND_ACTION>(action), paramInt, paramStr);
}

void Reception::Func_COMMAND_STOC_FRIEND_INFO(CommCmdInstance& /*ciInstance*/, const Data& jsData) {
    ReplyEntry entry(C::FRIEND_INFO, jsData);
    if (!entry.RequireObject().Valid()) return;
    ScreenHooks::Main().MenuProfile_Show(entry.Node());
}

void Reception::Func_COMMAND_STOC_FRIEND_CLOUD(CommCmdInstance& /*ciInstance*/, const Data& jsData) {
    ReplyEntry entry(C::FRIEND_CLOUD, jsData);
    if (!entry.RequireObject().Valid()) return;
    // Friend gets the entry whether or not the gift went through; only the point below depends on
    // Success, and a missing Success counts as false.
    if (Friend* friends = Friend::Instance()) friends->OnSentCloud(entry.Node());
    // A refused gift reached nobody; the server counts only the gifts that went through.
    if (entry.Node().GetBool("Success", false)) AddPoint(endAchievementType::SEND_CLOUD);
}

// The reply is accepted with no effect here.
void Reception::Func_COMMAND_STOC_FRIEND_GAMER_INVITE(CommCmdInstance& /*ciInstance*/,
                                                      const Data& /*jsData*/) {}

void Reception::Func_COMMAND_STOC_FRIEND_GAMER_ACCEPT(CommCmdInstance& /*ciInstance*/, const Data& jsData) {
    ReplyEntry entry(C::FRIEND_GAMER_ACCEPT, jsData);
    entry.RequireObject();
    const std::int64_t postIndex = entry.Int64("PostIndex");
    const int friendCount = entry.Int("FriendCount");
    if (!entry.Valid()) return;
    // Sends the take command for the post; the answer comes back to the FUNC_POST_TAKE handler,
    // which removes the post when Delete is set.
    Transmission::Func_COMMAND_CTOS_FUNC_POST_TAKE(postIndex);
    // FriendCount is a total, so the points are set and not added: a repeated reply with 12 leaves
    // 12, where adding would give 24.
    if (Mine* mine = Mine::Instance())
        mine->SetAchievementPoint(endAchievementType::MAKE_GAME_FRIEND, "", EncryptInt(friendCount));
}

void Reception::Func_COMMAND_STOC_FRIEND_GAMER_LEAVE(CommCmdInstance& /*ciInstance*/, const Data& jsData) {
    ReplyEntry entry(C::FRIEND_GAMER_LEAVE, jsData);
    entry.RequireObject();
    const std::string friendID = entry.Text("FriendID");
    if (!entry.Valid()) return;
    if (Friend* friends = Friend::Instance()) friends->DeleteFriendInfo(friendID, true);
}

void Reception::Func_COMMAND_STOC_FRIEND_INVITE(CommCmdInstance& /*ciInstance*/, const Data& jsData) {
    ReplyEntry entry(C::FRIEND_INVITE, jsData);
    if (!entry.RequireObject().Valid()) return;
    if (Friend* friends = Friend::Instance()) friends->OnSentInvite(entry.Node());
    // The point is added for each reply that reads; no field of the entry decides it.
    AddPoint(endAchievementType::INVITE_FRIEND);
}

// The reply is accepted with no effect here.
void Reception::Func_COMMAND_STOC_FRIEND_BOAST(CommCmdInstance& /*ciInstance*/, const Data& /*jsData*/) {}

}  // namespace game
