/*
 * Loads and saves the single attendance row of an account, carrying an unset day as NULL in the
 * table and as an empty optional in memory.
 */
#include "server/db/AttendanceStore.h"

#include "server/db/Database.h"

namespace server {

Attendance AttendanceStore::Get(std::int64_t account) {
    Statement s = db_.Prepare("SELECT count, last_day, claimed_day FROM attendance WHERE account_id = ?");
    s.Bind(1, account);
    Attendance a;
    if (s.Step()) {
        a.count = s.Int(0);
        // A NULL read as an integer would give 0, which would look like a real day number; the
        // check keeps the optional empty instead.
        if (!s.IsNull(1)) a.lastDay = s.Int64(1);
        if (!s.IsNull(2)) a.claimedDay = s.Int64(2);
    }
    return a;
}

// Replaces the whole row, so an optional left empty erases a day stored before.
void AttendanceStore::Put(std::int64_t account, const Attendance& a) {
    Statement s = db_.Prepare(
        "INSERT INTO attendance (account_id, count, last_day, claimed_day) VALUES (?, ?, ?, ?) ON "
        "CONFLICT(account_id) DO UPDATE SET count = excluded.count, last_day = excluded.last_day, "
        "claimed_day = "
        "excluded.claimed_day");
    s.Bind(1, account).Bind(2, a.count);
    if (a.lastDay)
        s.Bind(3, *a.lastDay);
    else
        s.BindNull(3);
    if (a.claimedDay)
        s.Bind(4, *a.claimedDay);
    else
        s.BindNull(4);
    s.Run();
}

}  // namespace server
