#pragma once
// SceneCommands are the requests the scenes send to the game server: the login, the lobby
// entry, a new room for a stage, leaving the room and the game result. The command builders
// fill them at start-up (ConnectSceneServices); an empty member sends nothing and logs it, so
// the scenes run alone and tests put recording doubles in. Class-wide; tests call Reset.
// Use: SceneCommands::Main().ServerLogin = [](auto onFailure) { Transmission::Func_...(onFailure); };

#include <functional>
#include <string_view>

#include "board/model/BoardEnums.h"
#include "net/comm/CommTypes.h"

namespace game {

struct SceneCommands {
    // SERVER_LOGIN; the failure callback runs when the request fails or the login is refused.
    std::function<void(CommWWWCallBack onFailure)> ServerLogin;
    // ROOM_LOBBY: the lobby is entered.
    std::function<void()> RoomLobby;
    // ROOM_REQUEST of a new room for the stage, without pre-items and without failure callback.
    std::function<void(int itStageIndex)> RoomRequestNew;
    // ROOM_CLOSE without failure callback.
    std::function<void()> RoomClose;
    // GAME_RESULT: the result routine (it waits 1 s, then sends once).
    std::function<void(endGameOverReason enReason)> GameResult;

    static SceneCommands& Main();
    static void Reset() { Main() = SceneCommands{}; }

    // Runs a command, or logs that none is connected.
    template <class F, class... Args>
    static void Send(const F& command, std::string_view stName, Args&&... args) {
        if (command) {
            command(std::forward<Args>(args)...);
        } else {
            LogUnconnected(stName);
        }
    }
    static void LogUnconnected(std::string_view stName);
};

}  // namespace game
