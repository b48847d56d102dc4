/*
 * Saves and loads an account's room as one row keyed by the account, so putting a new room
 * replaces the previous one. The state travels as text: Put writes it through StateName and Get
 * turns it back through ParseState, so the two must stay inverse. The other fields pass through
 * unchanged, with flags stored as 0 or 1. A new field has to be added to the struct, to both SQL
 * texts, to the reads in Get and to the binds in Put.
 */
#include "server/db/RoomStore.h"

#include "server/db/Database.h"

namespace server {

namespace {

// Any text other than the two names compared here reads as Closed, so an unknown state does not
// appear as a room in play. A state added to the enum needs its own line here, or it would come
// back from the database as Closed.
RoomState ParseState(const std::string& text) {
    if (text == "PLAYING") return RoomState::Playing;
    if (text == "ENDED") return RoomState::Ended;
    return RoomState::Closed;
}

}  // namespace

// These strings are stored in the state column, so renaming one changes how rows already written
// are read: an old "PLAYING" that ParseState no longer knew would load as Closed.
const char* RoomStore::StateName(RoomState state) {
    switch (state) {
        case RoomState::Playing:
            return "PLAYING";
        case RoomState::Ended:
            return "ENDED";
        case RoomState::Closed:
            return "CLOSED";
    }
    // Reached only with a value outside the enum; it agrees with ParseState's fallback.
    return "CLOSED";
}

std::optional<Room> RoomStore::Get(std::int64_t account) {
    // Columns are read by position, counted from 0, while Put's parameters count from 1 and begin
    // with the account. The same field therefore sits two higher there: stage is column 1 here and
    // parameter 3 in Put.
    Statement s = db_.Prepare(
        "SELECT room_id, stage, stage_version, state, last_reason, try_no, used_cloud, pre_items, "
        "easier_star_param, "
        "card_slots, random_key, clear_type, clear_limit, granted_extra, results, revert_count, "
        "turn_ad_used, touched, "
        "opened_ms, stage_sent_ms, last_result_ms, last_result_reply FROM room WHERE account_id = ?");
    s.Bind(1, account);
    // No row gives nullopt, which differs from a stored room whose state is Closed.
    if (!s.Step()) return std::nullopt;
    Room r;
    r.roomId = s.Int64(0);
    r.stage = s.Int(1);
    r.stageVersion = s.Int64(2);
    r.state = ParseState(s.Text(3));
    r.lastReason = s.Int(4);
    r.tryNo = s.Int(5);
    r.usedCloud = s.Int(6);
    r.preItems = s.Text(7);
    r.easierStarParam = s.Int(8);
    r.cardSlots = s.Text(9);
    r.randomKey = s.Int(10);
    r.clearType = s.Int(11);
    r.clearLimit = s.Int(12);
    r.grantedExtra = s.Int(13);
    r.results = s.Int(14);
    r.revertCount = s.Int(15);
    r.turnAdUsed = s.Int(16) != 0;
    r.touched = s.Int(17) != 0;
    r.openedMs = s.Int64(18);
    r.stageSentMs = s.Int64(19);
    r.lastResultMs = s.Int64(20);
    r.lastResultReply = s.Text(21);
    return r;
}

void RoomStore::Put(std::int64_t account, const Room& r) {
    Statement s = db_.Prepare(
        "INSERT INTO room (account_id, room_id, stage, stage_version, state, last_reason, try_no, "
        "used_cloud, "
        "pre_items, easier_star_param, card_slots, random_key, clear_type, clear_limit, granted_extra, "
        "results, "
        "revert_count, turn_ad_used, touched, opened_ms, stage_sent_ms, last_result_ms, last_result_reply) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
        "ON CONFLICT (account_id) DO UPDATE SET room_id = excluded.room_id, stage = excluded.stage, "
        "stage_version = excluded.stage_version, state = excluded.state, last_reason = excluded.last_reason, "
        "try_no = excluded.try_no, used_cloud = excluded.used_cloud, pre_items = excluded.pre_items, "
        "easier_star_param = excluded.easier_star_param, card_slots = excluded.card_slots, "
        "random_key = excluded.random_key, clear_type = excluded.clear_type, clear_limit = "
        "excluded.clear_limit, "
        "granted_extra = excluded.granted_extra, results = excluded.results, "
        "revert_count = excluded.revert_count, turn_ad_used = excluded.turn_ad_used, touched = "
        "excluded.touched, "
        "opened_ms = excluded.opened_ms, stage_sent_ms = excluded.stage_sent_ms, "
        "last_result_ms = excluded.last_result_ms, last_result_reply = excluded.last_result_reply");
    // The order follows the column list of the INSERT, with the account first as the conflict key.
    // On a conflict every other column is overwritten, so a Room built afresh resets whatever it
    // leaves at its defaults, such as revertCount to 0.
    s.Bind(1, account)
        .Bind(2, r.roomId)
        .Bind(3, r.stage)
        .Bind(4, r.stageVersion)
        .Bind(5, StateName(r.state))
        .Bind(6, r.lastReason)
        .Bind(7, r.tryNo)
        .Bind(8, r.usedCloud)
        .Bind(9, r.preItems)
        .Bind(10, r.easierStarParam)
        .Bind(11, r.cardSlots)
        .Bind(12, r.randomKey)
        .Bind(13, r.clearType)
        .Bind(14, r.clearLimit)
        .Bind(15, r.grantedExtra)
        .Bind(16, r.results)
        .Bind(17, r.revertCount)
        .Bind(18, r.turnAdUsed ? 1 : 0)
        .Bind(19, r.touched ? 1 : 0)
        .Bind(20, r.openedMs)
        .Bind(21, r.stageSentMs)
        .Bind(22, r.lastResultMs)
        .Bind(23, r.lastResultReply)
        .Run();
}

}  // namespace server
