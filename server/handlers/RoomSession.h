#pragma once
// RoomSession holds the transitions of the room session that several commands share: closing
// it (a game still being played without a result counts as a fail) and ending a play segment.
// Use: RoomSession::Close(ctx, room);

#include "server/db/RoomStore.h"
#include "server/handlers/Context.h"

namespace server {

class RoomSession {
  public:
    // CLOSED, saved; a session left while PLAYING before any result counts a fail of its stage.
    static void Close(Context& ctx, Room& room);
};

}  // namespace server
