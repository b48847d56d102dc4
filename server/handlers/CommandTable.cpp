/*
 * Maps each client command to the handler that runs it and to the rules the dispatcher applies
 * around it. Most rows need a player's login, a few are open, and one is the login itself. A row
 * may also name a safe handler, which answers in place of an error, and one row asks for a plain
 * reply. Find is the way in: it hands out a pointer to a row, or null when the command has none.
 */
#include "server/handlers/CommandTable.h"

#include "server/handlers/Handlers.h"

namespace server {

namespace {

using C = proto::endCTOSCommand;

// FRIEND_GET_EMOTICON, FRIEND_ACTION, FUNC_CHAT, CARD_ACTIVE, CARD_UPGRADE and CARD_EVOLUTION
// are never sent, so they have no entry.
const CommandSpec kCommands[] = {
    {C::SERVER_PING, Access::Open, HandleServerPing},
    {C::SERVER_TERMS, Access::Open, HandleServerTerms, nullptr, true},
    {C::SERVER_LOGIN, Access::Login, HandleServerLogin},
    {C::SERVER_SECESSION, Access::Player, HandleServerSecession},
    {C::SERVER_NOTICE, Access::Open, HandleServerNotice},
    {C::SERVER_LOG, Access::Open, HandleServerLog},
    {C::ROOM_LOBBY, Access::Player, HandleRoomLobby},
    {C::ROOM_WORLD_READY, Access::Player, HandleRoomWorldReady},
    {C::ROOM_WORLD_OPEN, Access::Player, HandleRoomWorldOpen},
    {C::ROOM_READY, Access::Player, HandleRoomReady},
    {C::ROOM_RECORD, Access::Player, HandleRoomRecord},
    {C::ROOM_REQUEST, Access::Player, HandleRoomRequest},
    {C::ROOM_CLOSE, Access::Player, HandleRoomClose},
    {C::GAME_RESULT, Access::Player, HandleGameResult, SafeGameResult},
    {C::FRIEND_REBATE_ID, Access::Player, HandleFriendRebateId},
    {C::FRIEND_INFO, Access::Open, HandleFriendInfo},
    {C::FRIEND_COOPERATION, Access::Player, HandleFriendCooperation},
    {C::FRIEND_GAMER_INVITE, Access::Player, HandleFriendGamerInvite},
    {C::FRIEND_GAMER_ACCEPT, Access::Player, HandleFriendGamerAccept},
    {C::FRIEND_GAMER_LEAVE, Access::Player, HandleFriendGamerLeave},
    {C::FRIEND_CLOUD, Access::Player, HandleFriendCloud},
    {C::FRIEND_INVITE, Access::Player, SafeFriendInvite, SafeFriendInvite},
    {C::FRIEND_BOAST, Access::Player, HandleFriendBoast},
    {C::ITEM_USE, Access::Player, HandleItemUse},
    {C::ITEM_PURCHASE, Access::Player, HandleItemPurchase},
    {C::FUNC_ATTENDANCE_CLAIM, Access::Player, HandleFuncAttendanceClaim},
    {C::FUNC_COUPON, Access::Player, HandleFuncCoupon},
    {C::FUNC_NICK, Access::Player, HandleFuncNick},
    {C::FUNC_POST_LIST, Access::Player, HandleFuncPostList},
    {C::FUNC_POST_TAKE, Access::Player, HandleFuncPostTake},
    {C::FUNC_POST_TAKE_ALL, Access::Player, HandleFuncPostTakeAll},
    {C::FUNC_REVIEW, Access::Player, HandleFuncReview},
    {C::FUNC_WORLD_RANK, Access::Player, HandleFuncWorldRank},
    {C::FUNC_DEVICE_CLOUD_ID, Access::Player, HandleFuncDeviceCloudId},
    {C::BALL_MAKE, Access::Player, HandleBallMake},
    {C::BALL_COMPLETE, Access::Player, HandleBallComplete},
    {C::CARD_EQUIPMENT, Access::Player, HandleCardEquipment},
    {C::CARD_USE, Access::Player, HandleCardUse},
    {C::CARD_SELL, Access::Player, HandleCardSell},
    {C::ACHIEVEMENT_UPDATE, Access::Player, HandleAchievementUpdate},
    {C::ACHIEVEMENT_REWARD, Access::Player, HandleAchievementReward},
};

}  // namespace

// Scans the rows from the top and returns the first match, so a second row for the same command
// would have no effect. The table is static and constant, so the returned pointer stays valid for
// the whole run and callers need not copy or free it. Callers must test for null before reading
// the row.
const CommandSpec* CommandTable::Find(proto::endCTOSCommand command) {
    for (const CommandSpec& row : kCommands)
        if (row.command == command) return &row;
    return nullptr;
}

}  // namespace server
