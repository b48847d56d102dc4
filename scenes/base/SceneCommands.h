#pragma once
// SceneCommands are the requests the scenes send to the game server: the login, the lobby
// entry, a new room for a stage, leaving the room and the game result. The command builders
// fill them at start-up (ConnectSceneServices); a call with nothing connected sends nothing and
// logs it, so the scenes run alone and tests put recording doubles in. Class-wide; tests call
// Reset.
// Use: SceneCommands::Main().ServerLogin = [](auto onFailure) { Transmission::Func_...(onFailure); };
//      SceneCommands::Main().RoomClose();

#include "board/model/BoardEnums.h"
#include "core/app/Hook.h"
#include "net/comm/CommTypes.h"

namespace game {

struct SceneCommands : HookTable {
    SceneCommands();

    // SERVER_LOGIN; the failure callback runs when the request fails or the login is refused.
    HOOK(ServerLogin, void(CommWWWCallBack onFailure));
    // ROOM_LOBBY: the lobby is entered.
    HOOK(RoomLobby, void());
    // ROOM_REQUEST of a new room for the stage, without pre-items and without failure callback.
    HOOK(RoomRequestNew, void(int itStageIndex));
    // ROOM_CLOSE without failure callback.
    HOOK(RoomClose, void());
    // GAME_RESULT: the result routine (it waits 1 s, then sends once).
    HOOK(GameResult, void(endGameOverReason enReason));

    static SceneCommands& Main();
    static void Reset() { Main().DisconnectAll(); }
};

}  // namespace game
