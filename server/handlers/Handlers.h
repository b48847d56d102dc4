#pragma once
// One function per command: each reads its fields from the request, checks and changes the
// player's state through the stores, and returns its reply in the order the client must run
// it. The Safe* functions answer the commands whose caller re-sends on any error dialog: they
// always return the command's own entry, withholding any credit.

#include "server/handlers/Context.h"

namespace server {

Reply HandleServerPing(Context& ctx);
Reply HandleServerTerms(Context& ctx);
Reply HandleServerLogin(Context& ctx);
Reply HandleServerSecession(Context& ctx);
Reply HandleServerLog(Context& ctx);
Reply HandleServerNotice(Context& ctx);

Reply HandleRoomLobby(Context& ctx);
Reply HandleRoomWorldReady(Context& ctx);
Reply HandleRoomWorldOpen(Context& ctx);
Reply HandleRoomReady(Context& ctx);
Reply HandleRoomRecord(Context& ctx);
Reply HandleRoomRequest(Context& ctx);
Reply HandleRoomClose(Context& ctx);

Reply HandleGameResult(Context& ctx);
Reply SafeGameResult(Context& ctx);

Reply HandleFriendInfo(Context& ctx);
Reply HandleFriendCloud(Context& ctx);
Reply HandleFriendGamerInvite(Context& ctx);
Reply HandleFriendGamerAccept(Context& ctx);
Reply HandleFriendGamerLeave(Context& ctx);
Reply HandleFriendRebateId(Context& ctx);
Reply HandleFriendBoast(Context& ctx);
Reply HandleFriendCooperation(Context& ctx);

Reply HandleItemUse(Context& ctx);
Reply HandleItemPurchase(Context& ctx);

Reply HandleFuncAttendanceClaim(Context& ctx);
Reply HandleFuncPostList(Context& ctx);
Reply HandleFuncPostTake(Context& ctx);
Reply HandleFuncPostTakeAll(Context& ctx);
Reply HandleFuncCoupon(Context& ctx);
Reply HandleFuncNick(Context& ctx);
Reply HandleFuncReview(Context& ctx);
Reply HandleFuncWorldRank(Context& ctx);
Reply HandleFuncDeviceCloudId(Context& ctx);

Reply HandleBallMake(Context& ctx);
Reply HandleBallComplete(Context& ctx);
Reply HandleCardUse(Context& ctx);
Reply HandleCardSell(Context& ctx);
Reply HandleCardEquipment(Context& ctx);

Reply HandleAchievementUpdate(Context& ctx);
Reply HandleAchievementReward(Context& ctx);

// No social platform exists to invite from: the invitation always answers that it did not go.
Reply SafeFriendInvite(Context& ctx);

}  // namespace server
