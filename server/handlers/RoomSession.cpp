/*
 * Ends a player's room session in layers: CloseStale picks out a session by its opening time and
 * passes it to Close, which has Settle count the fail and mark the room before saving it.
 */
#include "server/handlers/RoomSession.h"

#include "server/db/CounterStore.h"
#include "server/db/ProgressStore.h"
#include "server/util/Logger.h"

namespace server {

void RoomSession::Close(Context& ctx, Room& room) {
    Settle(ctx, room);
    RoomStore(ctx.db).Put(ctx.Player().id, room);
}

void RoomSession::Settle(Context& ctx, Room& room) {
    const std::int64_t id = ctx.Player().id;
    // Settling the same room again adds no second fail, since its state is Closed by then.
    if (room.state == RoomState::Playing && room.results == 0) {
        ProgressStore progress(ctx.db);
        StageRecord record = progress.Record(id, room.stage);
        ++record.fails;
        progress.PutRecord(id, record);
        CounterStore(ctx.db).Add(id, "FAIL_STAGE", 1);
    }
    room.state = RoomState::Closed;
}

bool RoomSession::CloseStale(Context& ctx, std::int64_t openedBeforeMs) {
    std::optional<Room> room = RoomStore(ctx.db).Get(ctx.Player().id);
    // The limit itself is kept: with 5000, a room opened at 4999 closes and one at 5000 stays.
    if (!room || room->state == RoomState::Closed || room->openedMs >= openedBeforeMs) return false;
    ctx.log.Info(ctx.request.Id() + " stage " + std::to_string(room->stage) +
                 " left open with no room on the client; closed");
    Close(ctx, *room);
    return true;
}

}  // namespace server
