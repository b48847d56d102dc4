#include "server/replay/ReplayStore.h"

#include <algorithm>

#include "server/db/Database.h"

namespace server {

std::string ReplayStore::Key(std::string_view scope, int command, std::string_view hash) {
    std::string key;
    key.reserve(scope.size() + hash.size() + 8);
    key.append(scope).append(1, '\n').append(std::to_string(command)).append(1, '\n').append(hash);
    return key;
}

void ReplayStore::Load() {
    byKey_.clear();
    byAge_.clear();
    byScope_.clear();
    // The reply stands last in the row, so reading the rest never walks its overflow pages.
    Statement all =
        db_.Prepare("SELECT id, scope, command, hash, fields_sha256, created_ms FROM replay ORDER BY id");
    while (all.Step()) {
        const std::string scope = all.Text(1);
        Add(all.Int64(0), scope, Key(scope, all.Int(2), all.Text(3)), all.Blob(4), all.Int64(5));
    }
    loaded_ = true;
    changed_ = false;
}

void ReplayStore::Add(std::int64_t id, std::string_view scope, std::string key, std::string_view fingerprint,
                      std::int64_t createdMs) {
    auto rows = byKey_.find(key);
    if (rows == byKey_.end()) rows = byKey_.emplace(key, std::vector<Row>()).first;
    rows->second.push_back({id, createdMs, std::string(fingerprint)});
    byAge_.emplace(id, Age{createdMs, std::move(key), std::string(scope)});
    auto ids = byScope_.find(scope);
    if (ids == byScope_.end()) ids = byScope_.emplace(std::string(scope), std::deque<std::int64_t>()).first;
    ids->second.push_back(id);
}

// Drops a row from the index once the table lost it; it is the oldest of its scope.
void ReplayStore::Forget(std::map<std::int64_t, Age>::iterator row) {
    const std::int64_t id = row->first;
    if (auto rows = byKey_.find(row->second.key); rows != byKey_.end()) {
        std::erase_if(rows->second, [id](const Row& r) { return r.id == id; });
        if (rows->second.empty()) byKey_.erase(rows);
    }
    if (auto ids = byScope_.find(row->second.scope); ids != byScope_.end()) {
        if (!ids->second.empty() && ids->second.front() == id) ids->second.pop_front();
        if (ids->second.empty()) byScope_.erase(ids);
    }
    byAge_.erase(row);
}

void ReplayStore::RolledBack() {
    // What the index took from the transaction is gone with it: the table says again what is kept.
    if (changed_) loaded_ = false;
    changed_ = false;
}

ReplayLookup ReplayStore::Find(std::string_view scope, int command, std::string_view hash,
                               std::string_view fingerprint, std::int64_t nowMs) {
    if (!loaded_) Load();
    const std::string key = Key(scope, command, hash);
    // A row that is not where the index says (another writer on the file) has the table read
    // again, once.
    for (int attempt = 0; attempt < 2; ++attempt) {
        ReplayLookup result;
        const auto rows = byKey_.find(key);
        if (rows == byKey_.end()) return result;
        bool stale = false;
        for (const Row& row : rows->second) {
            if (row.createdMs < nowMs - kRetentionMs) continue;
            if (row.fingerprint != fingerprint) {
                result.collision = true;
                continue;
            }
            Statement s = db_.Prepare("SELECT fields_sha256, reply_json FROM replay WHERE id = ?");
            s.Bind(1, row.id);
            if (!s.Step() || s.Blob(0) != fingerprint) {
                stale = true;
                break;
            }
            result.replyJson = s.Text(1);
            result.collision = false;
            return result;
        }
        if (!stale) return result;
        Load();
    }
    return {};
}

void ReplayStore::Store(std::string_view scope, int command, std::string_view hash,
                        std::string_view fingerprint, std::string_view replyJson, std::int64_t nowMs) {
    if (!loaded_) Load();
    Statement put = db_.Prepare(
        "INSERT INTO replay (scope, command, hash, fields_sha256, created_ms, reply_json) VALUES "
        "(?, ?, ?, ?, ?, ?)");
    put.Bind(1, scope)
        .Bind(2, command)
        .Bind(3, hash)
        .BindBlob(4, fingerprint)
        .Bind(5, nowMs)
        .Bind(6, replyJson)
        .Run();
    changed_ = true;
    Add(db_.LastInsertId(), scope, Key(scope, command, hash), fingerprint, nowMs);
    Sweep(nowMs);
    Trim(std::string(scope));
}

// Old rows go in batches: a row removed rewrites its page, and a commit writes each page it
// touched once, however many rows it took from it. The oldest rows have the lowest ids; the
// time is checked as well, for a clock set back.
void ReplayStore::Sweep(std::int64_t nowMs) {
    const std::int64_t expired = nowMs - kRetentionMs;
    if (byAge_.empty() || byAge_.begin()->second.createdMs >= expired - kSweepSlackMs) return;
    std::int64_t last = byAge_.begin()->first;
    for (const auto& [id, age] : byAge_) {
        if (age.createdMs >= expired) break;
        last = id;
    }
    db_.Prepare("DELETE FROM replay WHERE id <= ?").Bind(1, last).Run();
    while (!byAge_.empty() && byAge_.begin()->first <= last) Forget(byAge_.begin());
}

// Beyond its newest, a scope's oldest rows go, once enough have gathered for one removal.
void ReplayStore::Trim(const std::string& scope) {
    const auto ids = byScope_.find(scope);
    if (ids == byScope_.end() || ids->second.size() <= kRowsPerScope + kTrimSlackRows) return;
    const std::size_t extra = ids->second.size() - kRowsPerScope;
    const std::int64_t first = ids->second.front();
    const std::int64_t last = ids->second[extra - 1];
    db_.Prepare("DELETE FROM replay WHERE id BETWEEN ? AND ? AND scope = ?")
        .Bind(1, first)
        .Bind(2, last)
        .Bind(3, scope)
        .Run();
    for (std::size_t i = 0; i < extra; ++i) Forget(byAge_.find(ids->second.front()));
}

}  // namespace server
