#include "server/replay/ReplayStore.h"

#include "server/db/Database.h"

namespace server {

ReplayLookup ReplayStore::Find(std::string_view scope, int command, std::string_view hash,
                               std::string_view fingerprint, std::int64_t nowMs) {
    ReplayLookup result;
    Statement s = db_.Prepare(
        "SELECT fields_sha256, reply_json FROM replay WHERE scope = ? AND command = ? AND hash = ? AND "
        "created_ms >= ?");
    s.Bind(1, scope).Bind(2, command).Bind(3, hash).Bind(4, nowMs - kRetentionMs);
    while (s.Step()) {
        if (s.Blob(0) != fingerprint) {
            result.collision = true;
            continue;
        }
        result.replyJson = s.Text(1);
        result.collision = false;
        break;
    }
    return result;
}

void ReplayStore::Store(std::string_view scope, int command, std::string_view hash,
                        std::string_view fingerprint, std::string_view replyJson, std::int64_t nowMs) {
    Statement old = db_.Prepare("DELETE FROM replay WHERE created_ms < ?");
    old.Bind(1, nowMs - kRetentionMs).Run();
    Statement put = db_.Prepare(
        "INSERT OR REPLACE INTO replay (scope, command, hash, fields_sha256, reply_json, created_ms) VALUES "
        "(?, ?, ?, ?, ?, ?)");
    put.Bind(1, scope)
        .Bind(2, command)
        .Bind(3, hash)
        .BindBlob(4, fingerprint)
        .Bind(5, replyJson)
        .Bind(6, nowMs)
        .Run();
    // Beyond the newest rows of the scope, the oldest go; the index walks only those rows.
    Statement trim = db_.Prepare(
        "DELETE FROM replay WHERE scope = ?1 AND created_ms < "
        "(SELECT created_ms FROM replay WHERE scope = ?1 ORDER BY created_ms DESC LIMIT 1 OFFSET ?2)");
    trim.Bind(1, scope).Bind(2, kRowsPerScope - 1).Run();
}

}  // namespace server
