#pragma once
// PlayScreenHooks are the calls the play screens make outside their area: the room request and
// room close commands (ConnectPlayScreens points them at the command builders; tests put
// recording doubles in their place) and the booster shop popup of the shop screens, which fill
// it in when they start. An empty entry logs what was lost and does nothing. Class-wide; tests
// call Reset between cases.
// Use: PlayScreenHooks::Main().RoomRequest = [](auto type, int stage, auto items, auto onFailure) {...};

#include <functional>
#include <vector>

#include "core/app/Hook.h"
#include "data/item/ItemIndex.h"
#include "net/comm/CommTypes.h"
#include "net/transmission/TransmissionTypes.h"

namespace game {

class Menu;

struct PlayScreenHooks : HookTable {
    PlayScreenHooks() : HookTable("PlayScreenHooks") {}

    // Sends the room request for a stage with the boosters chosen for it, in the order chosen;
    // onFailure runs after the transport has reported a failed exchange.
    HOOK(RoomRequest, void(endRoomRequestType enType, int itStageIndex, const std::vector<int>& aitPreItems,
                           CommWWWCallBack onFailure));
    // Sends the room close command (no failure routine).
    HOOK(RoomClose, void());
    // Sends the room close command; onFailure runs after the transport reported a failure.
    HOOK(RoomCloseWithFailure, void(CommWWWCallBack onFailure));
    // Opens the booster shop popup for one booster over the opener.
    HOOK(ShowShopItem, void(Menu* cmOpener, endItemIndex enItem));

    static PlayScreenHooks& Main();
    static void Reset();
};

}  // namespace game
