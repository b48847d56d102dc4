#pragma once
// Helpers every parser of server tables shares: which members of a table are the table's own
// bookkeeping rather than rows, and the split of the packed texts that rows carry
// ("3:2:3/5:1:1/", "111 4 0 3"), where two separators in a row leave an empty part.
// Use: for (auto& row : table.Members()) if (!IsTableKey(row.Key)) ...; SplitText("a b", ' ');

#include <string_view>
#include <vector>

namespace game {

// "UseLocalCache", "UseDatabaseCache" and "Version": the cache bookkeeping of a table reply.
[[nodiscard]] bool IsTableKey(std::string_view key);

// The parts between each separator, empty ones included; one part for a text without any.
// The parts view the text, which must outlive them.
[[nodiscard]] std::vector<std::string_view> SplitText(std::string_view text, char separator);

}  // namespace game
