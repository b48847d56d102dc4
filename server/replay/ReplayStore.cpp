#include "server/replay/ReplayStore.h"

#include "server/db/Database.h"

namespace server {

ReplayLookup ReplayStore::Find(std::string_view scope, int command, std::string_view hash,
                               std::string_view fingerprint, std::int64_t nowMs) {
    ReplayLookup result;
    // The key alone picks the rows: a condition on the time would steer the planner to the
    // scope's index and every row the scope keeps.
    Statement s = db_.Prepare(
        "SELECT fields_sha256, created_ms, reply_json FROM replay WHERE scope = ? AND command = ? AND "
        "hash = ?");
    s.Bind(1, scope).Bind(2, command).Bind(3, hash);
    while (s.Step()) {
        if (s.Int64(1) < nowMs - kRetentionMs) continue;
        if (s.Blob(0) != fingerprint) {
            result.collision = true;
            continue;
        }
        result.replyJson = s.Text(2);
        result.collision = false;
        break;
    }
    return result;
}

void ReplayStore::Store(std::string_view scope, int command, std::string_view hash,
                        std::string_view fingerprint, std::string_view replyJson, std::int64_t nowMs) {
    Statement put = db_.Prepare(
        "INSERT OR REPLACE INTO replay (scope, command, hash, fields_sha256, created_ms, reply_json) VALUES "
        "(?, ?, ?, ?, ?, ?)");
    put.Bind(1, scope)
        .Bind(2, command)
        .Bind(3, hash)
        .BindBlob(4, fingerprint)
        .Bind(5, nowMs)
        .Bind(6, replyJson)
        .Run();
    // Old rows go in batches: a row removed rewrites its pages, and a commit writes each page it
    // touched once, however many rows it took from it. The oldest rows have the lowest ids; the
    // time is checked as well, for a clock set back.
    const std::int64_t expired = nowMs - kRetentionMs;
    Statement oldest = db_.Prepare("SELECT created_ms FROM replay ORDER BY rowid LIMIT 1");
    if (oldest.Step() && oldest.Int64(0) < expired - kSweepSlackMs) {
        Statement old = db_.Prepare(
            "DELETE FROM replay WHERE created_ms < ?1 AND rowid < coalesce((SELECT rowid FROM replay WHERE "
            "created_ms >= ?1 ORDER BY rowid LIMIT 1), (SELECT max(rowid) + 1 FROM replay))");
        old.Bind(1, expired).Run();
    }
    // The scope's rows are counted at its first store of the run and then at every so many,
    // not at each: counting walks all of them. Beyond its newest, the oldest go.
    auto tally = storesSinceCount_.find(scope);
    if (tally == storesSinceCount_.end()) tally = storesSinceCount_.emplace(std::string(scope), 0).first;
    if (tally->second++ % kTrimSlackRows != 0) return;
    Statement count = db_.Prepare("SELECT count(*) FROM replay WHERE scope = ?");
    count.Bind(1, scope);
    if (!count.Step() || count.Int(0) <= kRowsPerScope) return;
    Statement trim = db_.Prepare(
        "DELETE FROM replay WHERE rowid IN (SELECT rowid FROM replay WHERE scope = ? ORDER BY rowid DESC "
        "LIMIT -1 OFFSET ?)");
    trim.Bind(1, scope).Bind(2, kRowsPerScope).Run();
}

}  // namespace server
