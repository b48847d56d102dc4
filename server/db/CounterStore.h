#pragma once
// CounterStore keeps the counts the server observes itself (stamina used, items used, clears,
// fails, login days), which later cap the achievement progress a client claims.
// Use: CounterStore(db).Add(id, "USE_ITEM|350", 1);

#include <cstdint>
#include <string_view>

namespace server {

class Database;

class CounterStore {
  public:
    explicit CounterStore(Database& db) : db_(db) {}
    void Add(std::int64_t account, std::string_view name, std::int64_t amount);
    [[nodiscard]] std::int64_t Get(std::int64_t account, std::string_view name);

  private:
    Database& db_;
};

}  // namespace server
