#pragma once
// PlayScreenHooks are the calls the play screens make into code that lies beside or below them
// and is not reachable here yet: the room request and room close commands of the server
// communication, and the booster shop popup of the shop screens. Their owners fill them in at
// start-up (ConnectPlayScreens for the commands). An empty entry logs what was lost and does
// nothing. Class-wide; tests fill them with recording doubles and call Reset between cases.
// Use: PlayScreenHooks::Main().RoomRequest = [](auto type, int stage, auto items, auto onFailure) {...};

#include <functional>
#include <vector>

#include "data/item/ItemIndex.h"
#include "net/comm/CommTypes.h"

namespace game {

class Menu;

struct PlayScreenHooks {
    // What a room request asks for: a new game from the lobby, or a restart inside the room.
    enum class endRoomRequestType : std::int32_t { ROOM_REQUEST_TYPE_NEW = 0, ROOM_REQUEST_TYPE_RESTART = 1 };

    // Sends the room request for a stage with the boosters chosen for it, in the order chosen;
    // onFailure runs after the transport has reported a failed exchange.
    std::function<void(endRoomRequestType enType, int itStageIndex, const std::vector<int>& aitPreItems,
                       CommWWWCallBack onFailure)>
        RoomRequest;
    // Sends the room close command (no failure routine).
    std::function<void()> RoomClose;
    // Opens the booster shop popup for one booster over the opener.
    std::function<void(Menu* cmOpener, endItemIndex enItem)> ShowShopItem;

    static PlayScreenHooks& Main();
    static void Reset();
};

}  // namespace game
