#pragma once
// RoomSession holds the transitions of the room session that several commands share: closing
// it (a game still being played without a result counts as a fail) and ending a play segment.
// Use: RoomSession::Close(ctx, room); RoomSession::CloseStale(ctx);

#include <cstdint>

#include "server/db/RoomStore.h"
#include "server/handlers/Context.h"

namespace server {

class RoomSession {
  public:
    // CLOSED, saved; a session left while PLAYING before any result counts a fail of its stage.
    static void Close(Context& ctx, Room& room);
    // The same without saving the room, for a caller that writes its row over at once.
    static void Settle(Context& ctx, Room& room);
    // A login or a lobby entry finds no room scene on the client: a session opened before
    // `openedBeforeMs` and still open was left by a client that quit mid-stage, and ends as a
    // room close ends it. True when one was closed.
    static bool CloseStale(Context& ctx, std::int64_t openedBeforeMs);
};

}  // namespace server
