/*
 * Loads and saves an account's stamina tuple as one row, with no regeneration worked out on either
 * side. Get returns the values as last put, so a caller applies the passing of time itself.
 */
#include "server/db/StaminaStore.h"

#include "server/db/Database.h"

namespace server {

StaminaState StaminaStore::Get(std::int64_t account) {
    Statement s = db_.Prepare(
        "SELECT cloud, cloud_max, cloud_time_ms, refill_ms, unlimited_until_ms FROM stamina WHERE account_id "
        "= ?");
    s.Bind(1, account);
    // Without a row the struct's defaults stand: 0 points of a maximum of 5, and 1,800,000 ms per
    // point.
    StaminaState state;
    // Positional: the SELECT's columns must follow StaminaState's field order.
    if (s.Step()) state = {s.Int64(0), s.Int64(1), s.Int64(2), s.Int64(3), s.Int64(4)};
    return state;
}

void StaminaStore::Put(std::int64_t account, const StaminaState& state) {
    Statement s = db_.Prepare(
        "INSERT INTO stamina (account_id, cloud, cloud_max, cloud_time_ms, refill_ms, unlimited_until_ms) "
        "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT(account_id) DO UPDATE SET cloud = excluded.cloud, "
        "cloud_max = excluded.cloud_max, cloud_time_ms = excluded.cloud_time_ms, refill_ms = "
        "excluded.refill_ms, "
        "unlimited_until_ms = excluded.unlimited_until_ms");
    s.Bind(1, account)
        .Bind(2, state.cloud)
        .Bind(3, state.cloudMax)
        .Bind(4, state.cloudTimeMs)
        .Bind(5, state.refillMs)
        .Bind(6, state.unlimitedUntilMs)
        .Run();
}

}  // namespace server
