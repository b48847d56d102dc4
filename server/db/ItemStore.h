#pragma once
// ItemStore counts an account's boosters (200-230) and in-game items (300-360). A count never
// goes below zero: taking more than is owned changes nothing and says so.
// Use: if (ItemStore(db).Take(id, 350, 1)) ...

#include <cstdint>
#include <utility>
#include <vector>

namespace server {

class Database;

class ItemStore {
  public:
    explicit ItemStore(Database& db) : db_(db) {}
    [[nodiscard]] int Count(std::int64_t account, int item);
    void Add(std::int64_t account, int item, int count);
    [[nodiscard]] bool Take(std::int64_t account, int item, int count);
    // (item, count) for every item with a count above 0, by item index.
    [[nodiscard]] std::vector<std::pair<int, int>> All(std::int64_t account);

  private:
    Database& db_;
};

}  // namespace server
