/*
 * Keeps named running totals per account, created on first use and changed only by adding.
 */
#include "server/db/CounterStore.h"

#include "server/db/Database.h"

namespace server {

void CounterStore::Add(std::int64_t account, std::string_view name, std::int64_t amount) {
    // In the conflict branch, value is the stored total and excluded.value the amount just
    // offered: 5 stored and 3 added gives 8. A first Add stores the amount itself.
    Statement s = db_.Prepare(
        "INSERT INTO counter (account_id, name, value) VALUES (?, ?, ?) "
        "ON CONFLICT(account_id, name) DO UPDATE SET value = value + excluded.value");
    s.Bind(1, account).Bind(2, name).Bind(3, amount).Run();
}

// A counter that was not added to yet reads as 0.
std::int64_t CounterStore::Get(std::int64_t account, std::string_view name) {
    Statement s = db_.Prepare("SELECT value FROM counter WHERE account_id = ? AND name = ?");
    s.Bind(1, account).Bind(2, name);
    return s.Step() ? s.Int64(0) : 0;
}

}  // namespace server
