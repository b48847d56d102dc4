#pragma once
// ReplayStore makes a re-sent command apply once. The client re-posts the very same form (same
// "Hash") after a lost answer or from its retry dialog; the reply of the first run is kept
// with a fingerprint of the other fields, inside the command's own transaction, so either the
// change and its stored reply both exist or neither does. The same Hash with other fields is a
// collision: it runs as new and keeps a row of its own beside the first, so each of the two
// replays its own reply. A row is replayed for 30 minutes; a scope keeps its newest 200 to 220.
// Kept for the server's run, so that it knows when a scope is due to be counted.
// Use: if (auto stored = replays.Find(scope, cmd, hash, fp)) return *stored; ... replays.Store(...)

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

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
    // Rows past their time are removed once this much older have gathered; a scope is counted
    // at every this many of its stores.
    static constexpr std::int64_t kSweepSlackMs = 2 * 60 * 1000;
    static constexpr int kTrimSlackRows = 20;

    explicit ReplayStore(Database& db) : db_(db) {}
    [[nodiscard]] ReplayLookup Find(std::string_view scope, int command, std::string_view hash,
                                    std::string_view fingerprint, std::int64_t nowMs);
    void Store(std::string_view scope, int command, std::string_view hash, std::string_view fingerprint,
               std::string_view replyJson, std::int64_t nowMs);

  private:
    Database& db_;
    // Stores per scope since its rows were last counted, in memory: after a restart each scope is
    // counted at its first store.
    std::unordered_map<std::string, int, TextHash, std::equal_to<>> storesSinceCount_;
};

}  // namespace server
