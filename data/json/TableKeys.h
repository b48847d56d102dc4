#pragma once
// Which members of a server table reply are the table's own cache bookkeeping rather than rows:
// every table parser passes over them.
// Use: for (const auto& row : table.Members()) { if (IsTableKey(row.Key)) continue; ... }

#include <string_view>

namespace game {

// "UseLocalCache", "UseDatabaseCache" and "Version".
[[nodiscard]] bool IsTableKey(std::string_view key);

}  // namespace game
