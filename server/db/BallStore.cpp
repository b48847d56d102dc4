/*
 * Loads and saves the upgrade state of an account's balls, one row per account and ball type. Rows
 * come into being on the first Put, so reading works without any setup.
 */
#include "server/db/BallStore.h"

#include "server/db/Database.h"

namespace server {

// The type is set before the lookup, so a ball without a row still knows which one it is and can
// be passed to Put.
BallRow BallStore::Get(std::int64_t account, int type) {
    Statement s = db_.Prepare(
        "SELECT level, upgrade_end_ms, upgrade_duration_ms, used_star FROM ball WHERE account_id = ? AND "
        "ball_type = ?");
    s.Bind(1, account).Bind(2, type);
    BallRow ball;
    ball.type = type;
    if (s.Step()) {
        ball.level = s.Int(0);
        ball.upgradeEndMs = s.Int64(1);
        ball.upgradeDurationMs = s.Int64(2);
        ball.usedStar = s.Int(3);
    }
    return ball;
}

std::array<BallRow, 7> BallStore::All(std::int64_t account) {
    std::array<BallRow, 7> balls;
    // Runs one query per type, so a ball's place in the array equals its type and gaps are filled
    // with defaults. Each Get releases the shared prepared statement before the next one uses it.
    for (int type = 0; type < 7; ++type) balls[static_cast<std::size_t>(type)] = Get(account, type);
    return balls;
}

// Writes every column, so start from a row that Get returned; a fresh BallRow would reset the
// level to 0.
void BallStore::Put(std::int64_t account, const BallRow& b) {
    Statement s = db_.Prepare(
        "INSERT INTO ball (account_id, ball_type, level, upgrade_end_ms, upgrade_duration_ms, used_star) "
        "VALUES "
        "(?, ?, ?, ?, ?, ?) ON CONFLICT(account_id, ball_type) DO UPDATE SET level = excluded.level, "
        "upgrade_end_ms = excluded.upgrade_end_ms, upgrade_duration_ms = excluded.upgrade_duration_ms, "
        "used_star = excluded.used_star");
    s.Bind(1, account)
        .Bind(2, b.type)
        .Bind(3, b.level)
        .Bind(4, b.upgradeEndMs)
        .Bind(5, b.upgradeDurationMs)
        .Bind(6, b.usedStar)
        .Run();
}

}  // namespace server
