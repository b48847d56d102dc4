#pragma once
// ReplayStore makes a re-sent command apply once. The client re-posts the very same form (same
// "Hash") after a lost answer or from its retry dialog; the reply of the first run is kept
// with a fingerprint of the other fields, inside the command's own transaction, so either the
// change and its stored reply both exist or neither does. The same Hash with other fields is a
// collision: it runs as new and keeps a row of its own beside the first, so each of the two
// replays its own reply. A row is replayed for 30 minutes; a scope keeps its newest 200 to 220.
// The table has no index of its own: the lookup key of every row lives here in memory, read
// from the table at the first use, so a command writes only the row's own page. Kept for the
// server's run, it is told how each transaction that stored rows ended; after a rollback it
// reads the table again.
// Use: if (auto stored = replays.Find(scope, cmd, hash, fp, now)) ... replays.Store(...);
//      db.Commit(); replays.Committed();   (or db.Rollback(); replays.RolledBack();)

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "server/util/Text.h"

namespace server {

class Database;

struct ReplayLookup {
    std::optional<std::string> replyJson;  // the stored reply when the fingerprint matched
    bool collision = false;                // no match, but a row with this Hash and other fields
};

class ReplayStore {
  public:
    static constexpr std::int64_t kRetentionMs = 30 * 60 * 1000;
    static constexpr int kRowsPerScope = 200;
    // Rows past their time are removed once this much older have gathered; a scope's oldest go
    // once it holds this many more than its share.
    static constexpr std::int64_t kSweepSlackMs = 2 * 60 * 1000;
    static constexpr int kTrimSlackRows = 20;

    explicit ReplayStore(Database& db) : db_(db) {}
    [[nodiscard]] ReplayLookup Find(std::string_view scope, int command, std::string_view hash,
                                    std::string_view fingerprint, std::int64_t nowMs);
    void Store(std::string_view scope, int command, std::string_view hash, std::string_view fingerprint,
               std::string_view replyJson, std::int64_t nowMs);
    // The transaction around the last stores ended.
    void Committed() { changed_ = false; }
    void RolledBack();

  private:
    struct Row {
        std::int64_t id;
        std::int64_t createdMs;
        std::string fingerprint;
    };
    struct Age {
        std::int64_t createdMs;
        std::string key;
        std::string scope;
    };
    static std::string Key(std::string_view scope, int command, std::string_view hash);
    void Load();
    void Add(std::int64_t id, std::string_view scope, std::string key, std::string_view fingerprint,
             std::int64_t createdMs);
    void Forget(std::map<std::int64_t, Age>::iterator row);
    void Sweep(std::int64_t nowMs);
    void Trim(const std::string& scope);

    Database& db_;
    bool loaded_ = false;
    bool changed_ = false;  // rows stored or removed since the last commit
    // (scope, command, Hash) -> its rows; the rows in the order they were stored; each scope's
    // row ids, oldest first.
    std::unordered_map<std::string, std::vector<Row>, TextHash, std::equal_to<>> byKey_;
    std::map<std::int64_t, Age> byAge_;
    std::unordered_map<std::string, std::deque<std::int64_t>, TextHash, std::equal_to<>> byScope_;
};

}  // namespace server
