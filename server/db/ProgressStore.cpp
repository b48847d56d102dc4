/*
 * Maps an account's progress, stage records and world locks between SQL rows and the plain structs
 * of the header. The reads bind the account, step the statement and copy columns out by index. The
 * Put methods write whole rows, inserting or replacing on the row's key, so a caller changes a
 * field by reading the struct, editing it and putting it back. No method opens a transaction, so
 * such a read and write are separate statements unless the caller joins them.
 */
#include "server/db/ProgressStore.h"

#include "server/db/Database.h"

namespace server {

namespace {

// The order here is a contract with ReadRecord, which reads by position; a column moved or
// inserted shifts the indexes after it.
constexpr const char* kRecordColumns =
    "stage, best_star, best_turn_left, tries, clears, fails, first_clear_ms, last_result_ms, board_hidden";

// Fills StageRecord by aggregate initialisation, so the column order must also match the order in
// which the struct declares its fields. The statement must already stand on a row.
StageRecord ReadRecord(const Statement& s) {
    return {s.Int(0), s.Int(1),   s.Int(2),   s.Int(3),     s.Int(4),
            s.Int(5), s.Int64(6), s.Int64(7), s.Int(8) != 0};
}

}  // namespace

Progress ProgressStore::Get(std::int64_t account) {
    Statement s = db_.Prepare("SELECT world, stage FROM progress WHERE account_id = ?");
    s.Bind(1, account);
    // An account with no row keeps the struct's defaults, world 1 and stage 1.
    Progress p;
    if (s.Step()) p = {s.Int(0), s.Int(1)};
    return p;
}

void ProgressStore::Put(std::int64_t account, const Progress& progress) {
    Statement s = db_.Prepare(
        "INSERT INTO progress (account_id, world, stage) VALUES (?, ?, ?) "
        "ON CONFLICT(account_id) DO UPDATE SET world = excluded.world, stage = excluded.stage");
    s.Bind(1, account).Bind(2, progress.world).Bind(3, progress.stage).Run();
}

StageRecord ProgressStore::Record(std::int64_t account, int stage) {
    Statement s = db_.Prepare(std::string("SELECT ") + kRecordColumns +
                              " FROM stage_record WHERE account_id = ? AND stage = ?");
    s.Bind(1, account).Bind(2, stage);
    if (s.Step()) return ReadRecord(s);
    // A stage without a record yields zeros, and nothing is stored. The stage number must be set,
    // since PutRecord takes its key from the struct and would otherwise write the row under stage
    // 0.
    StageRecord fresh;
    fresh.stage = stage;
    return fresh;
}

// Replaces all the fields without comparing: putting bestStar 1 over a stored 3 leaves 1, so the
// caller must have merged the bests and counts already.
void ProgressStore::PutRecord(std::int64_t account, const StageRecord& r) {
    Statement s = db_.Prepare(
        "INSERT INTO stage_record (account_id, stage, best_star, best_turn_left, tries, clears, fails, "
        "first_clear_ms, "
        "last_result_ms, board_hidden) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT(account_id, stage) "
        "DO UPDATE SET "
        "best_star = excluded.best_star, best_turn_left = excluded.best_turn_left, tries = excluded.tries, "
        "clears = excluded.clears, fails = excluded.fails, first_clear_ms = excluded.first_clear_ms, "
        "last_result_ms = excluded.last_result_ms, board_hidden = excluded.board_hidden");
    s.Bind(1, account)
        .Bind(2, r.stage)
        .Bind(3, r.bestStar)
        .Bind(4, r.bestTurnLeft)
        .Bind(5, r.tries)
        .Bind(6, r.clears)
        .Bind(7, r.fails)
        .Bind(8, r.firstClearMs)
        .Bind(9, r.lastResultMs)
        .Bind(10, r.boardHidden ? 1 : 0)
        .Run();
}

std::vector<StageRecord> ProgressStore::Records(std::int64_t account) {
    Statement s = db_.Prepare(std::string("SELECT ") + kRecordColumns +
                              " FROM stage_record WHERE account_id = ? ORDER BY stage");
    s.Bind(1, account);
    std::vector<StageRecord> records;
    while (s.Step()) records.push_back(ReadRecord(s));
    return records;
}

int ProgressStore::OwnedStars(std::int64_t account) {
    // SUM over no rows is NULL in SQL; COALESCE turns that into 0 for an account with no records.
    Statement s = db_.Prepare("SELECT COALESCE(SUM(best_star), 0) FROM stage_record WHERE account_id = ?");
    s.Bind(1, account);
    return s.Step() ? s.Int(0) : 0;
}

std::optional<WorldLock> ProgressStore::Lock(std::int64_t account, int world) {
    Statement s = db_.Prepare(
        "SELECT world, wait_started_ms, ad_override FROM world_lock WHERE account_id = ? AND world = ?");
    s.Bind(1, account).Bind(2, world);
    // Absence is reported as nullopt rather than as a default lock, so callers can tell no lock
    // from one with zero fields.
    if (!s.Step()) return std::nullopt;
    return WorldLock{s.Int(0), s.Int64(1), s.Int(2) != 0};
}

void ProgressStore::PutLock(std::int64_t account, const WorldLock& lock) {
    Statement s = db_.Prepare(
        "INSERT INTO world_lock (account_id, world, wait_started_ms, ad_override) VALUES (?, ?, ?, ?) "
        "ON CONFLICT(account_id, world) DO UPDATE SET wait_started_ms = excluded.wait_started_ms, "
        "ad_override = excluded.ad_override");
    s.Bind(1, account).Bind(2, lock.world).Bind(3, lock.waitStartedMs).Bind(4, lock.adOverride ? 1 : 0).Run();
}

// Deleting a lock that does not exist matches no row and passes silently.
void ProgressStore::DropLock(std::int64_t account, int world) {
    Statement s = db_.Prepare("DELETE FROM world_lock WHERE account_id = ? AND world = ?");
    s.Bind(1, account).Bind(2, world).Run();
}

}  // namespace server
