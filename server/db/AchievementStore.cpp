/*
 * Loads and saves achievement progress, one row per account, kind and target. A caller typically
 * gets a row, changes it and puts it back whole; the values are stored as given, with no check
 * that points or stars only grow.
 */
#include "server/db/AchievementStore.h"

#include "server/db/Database.h"

namespace server {

// With no stored row, the result still carries the requested kind and target, with zero values and
// stored false, so it can be filled in and handed straight to Put.
AchievementRow AchievementStore::Get(std::int64_t account, const std::string& kind,
                                     const std::string& target) {
    Statement s = db_.Prepare(
        "SELECT point, star, last_claimed_point, mark FROM achievement WHERE account_id = ? AND kind = ? AND "
        "target = ?");
    s.Bind(1, account).Bind(2, kind).Bind(3, target);
    AchievementRow row;
    row.kind = kind;
    row.target = target;
    if (s.Step()) {
        row.point = s.Int64(0);
        row.star = s.Int(1);
        row.lastClaimedPoint = s.Int64(2);
        row.mark = s.Int64(3);
        row.stored = true;
    }
    return row;
}

std::vector<AchievementRow> AchievementStore::All(std::int64_t account) {
    Statement s = db_.Prepare(
        "SELECT kind, target, point, star, last_claimed_point, mark FROM achievement WHERE account_id = ? "
        "ORDER BY kind, target");
    s.Bind(1, account);
    std::vector<AchievementRow> rows;
    // Values are matched to AchievementRow's fields by position, so the SELECT must keep the
    // struct's order; the closing true is the stored field.
    while (s.Step())
        rows.push_back({s.Text(0), s.Text(1), s.Int64(2), s.Int(3), s.Int64(4), s.Int64(5), true});
    return rows;
}

// Inserts or replaces by the three-part key. The numbers are absolute, not added to the old ones,
// and the stored field is ignored.
void AchievementStore::Put(std::int64_t account, const AchievementRow& r) {
    Statement s = db_.Prepare(
        "INSERT INTO achievement (account_id, kind, target, point, star, last_claimed_point, mark) VALUES "
        "(?, ?, "
        "?, ?, ?, ?, ?) ON CONFLICT(account_id, kind, target) DO UPDATE SET point = excluded.point, star = "
        "excluded.star, last_claimed_point = excluded.last_claimed_point, mark = excluded.mark");
    s.Bind(1, account)
        .Bind(2, r.kind)
        .Bind(3, r.target)
        .Bind(4, r.point)
        .Bind(5, r.star)
        .Bind(6, r.lastClaimedPoint)
        .Bind(7, r.mark)
        .Run();
}

int AchievementStore::StarTotal(std::int64_t account) {
    // SUM over no rows is NULL, which COALESCE turns into 0; rows with 2 and 3 stars give 5.
    Statement s = db_.Prepare("SELECT COALESCE(SUM(star), 0) FROM achievement WHERE account_id = ?");
    s.Bind(1, account);
    return s.Step() ? s.Int(0) : 0;
}

}  // namespace server
