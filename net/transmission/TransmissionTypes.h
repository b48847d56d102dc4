#pragma once
// The vocabulary of the client-to-server commands: the room request kinds, the local game
// actions the monster reports, the chat actions and the turn record the board hands to the
// local scorer. The server reads the request kinds and actions as numbers and the logs name
// them by member, so names and values never change.
// Use: Transmission::Func_COMMAND_CTOS_ROOM_REQUEST(endRoomRequestType::ROOM_REQUEST_TYPE_NEW, 12, {}, {});

#include "board/model/GameBoardTurnTypes.h"
#include "core/values/EnumMembers.h"

namespace game {

#define GAME_ROOM_REQUEST_TYPE_LIST(X) X(ROOM_REQUEST_TYPE_NEW, 0) X(ROOM_REQUEST_TYPE_RESTART, 1)
GAME_DECLARE_ENUM(endRoomRequestType, GAME_ROOM_REQUEST_TYPE_LIST)

#define GAME_CTOS_GAME_ACTION_LIST(X)             \
    X(ACTION_CTOS_GAME_ACTION_GAME_OVER, 0)       \
    X(ACTION_CTOS_GAME_ACTION_HURDLE_COMPLETE, 1) \
    X(ACTION_CTOS_GAME_ACTION_HURDLE_FAILED, 2) X(ACTION_CTOS_GAME_ACTION_GAME_INFO_REQUEST, 3)
GAME_DECLARE_ENUM(end_COMMAND_CTOS_GAME_ACTION, GAME_CTOS_GAME_ACTION_LIST)

#define GAME_CTOS_FUNC_CHAT_LIST(X)     \
    X(ACTION_CTOS_FUNC_CHAT_REFRESH, 0) \
    X(ACTION_CTOS_FUNC_CHAT_MESSAGE, 1) X(ACTION_CTOS_FUNC_CHAT_WHISPER, 2)
GAME_DECLARE_ENUM(end_COMMAND_CTOS_FUNC_CHAT, GAME_CTOS_FUNC_CHAT_LIST)

// The turn record of the local scorer is the board's own turn report.
using srd_COMMAND_CTOS_GAME_TURN = srdGameTurnReport;

}  // namespace game
