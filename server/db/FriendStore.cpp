/*
 * Each method runs one prepared statement on the friend table, so a call takes effect whole or not
 * at all. Befriend and Unfriend change both rows of a pair together, which lets AreFriends, List
 * and Count read only the rows under one account. The gift methods work on the sender's row alone.
 */
#include "server/db/FriendStore.h"

#include "server/db/Database.h"

namespace server {

bool FriendStore::AreFriends(std::int64_t a, std::int64_t b) {
    Statement s = db_.Prepare("SELECT 1 FROM friend WHERE account_id = ? AND friend_id = ?");
    s.Bind(1, a).Bind(2, b);
    return s.Step();
}

// The conflict clause covers the key only: a equal to b breaks the table's CHECK and is a fault.
// An existing pair keeps its since_ms and gift days.
void FriendStore::Befriend(std::int64_t a, std::int64_t b, std::int64_t nowMs) {
    Statement s = db_.Prepare(
        "INSERT INTO friend (account_id, friend_id, since_ms) VALUES (?, ?, ?), (?, ?, ?) "
        "ON CONFLICT(account_id, friend_id) DO NOTHING");
    s.Bind(1, a).Bind(2, b).Bind(3, nowMs).Bind(4, b).Bind(5, a).Bind(6, nowMs).Run();
}

void FriendStore::Unfriend(std::int64_t a, std::int64_t b) {
    Statement s = db_.Prepare(
        "DELETE FROM friend WHERE (account_id = ? AND friend_id = ?) OR (account_id = ? AND friend_id = ?)");
    s.Bind(1, a).Bind(2, b).Bind(3, b).Bind(4, a).Run();
}

std::vector<std::int64_t> FriendStore::List(std::int64_t account) {
    Statement s =
        db_.Prepare("SELECT friend_id FROM friend WHERE account_id = ? ORDER BY since_ms, friend_id");
    s.Bind(1, account);
    std::vector<std::int64_t> ids;
    while (s.Step()) ids.push_back(s.Int64(0));
    return ids;
}

int FriendStore::Count(std::int64_t account) {
    Statement s = db_.Prepare("SELECT COUNT(*) FROM friend WHERE account_id = ?");
    s.Bind(1, account);
    return s.Step() ? s.Int(0) : 0;
}

std::optional<std::int64_t> FriendStore::LastGiftDay(std::int64_t from, std::int64_t to) {
    Statement s = db_.Prepare("SELECT last_gift_day FROM friend WHERE account_id = ? AND friend_id = ?");
    s.Bind(1, from).Bind(2, to);
    // A missing row and a gift day still NULL give the same answer, so nullopt does not prove a
    // friendship.
    if (!s.Step() || s.IsNull(0)) return std::nullopt;
    return s.Int64(0);
}

void FriendStore::MarkGift(std::int64_t from, std::int64_t to, std::int64_t day, std::int64_t nowMs) {
    Statement s = db_.Prepare(
        "UPDATE friend SET last_gift_day = ?, last_gift_ms = ? WHERE account_id = ? AND friend_id = ?");
    s.Bind(1, day).Bind(2, nowMs).Bind(3, from).Bind(4, to).Run();
}

}  // namespace server
