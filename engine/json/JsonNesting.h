#pragma once
// JsonNesting measures how deeply a JSON text nests, before it is parsed. Copying, comparing
// and printing a parsed value recurse once per level, so the data-file and template readers
// refuse a text nested deeper than kMaxJsonNesting instead of building it; a deep enough one
// would exhaust the stack. A few free functions over a text; they need no valid JSON.
// Use: if (auto fault = engine::JsonNestingFault(text)) Log::Error(source + ": " + *fault);

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Far beyond any data file or template (they nest a few tens of levels at most).
inline constexpr int kMaxJsonNesting = 512;

// The deepest nesting of arrays and objects in a text; brackets inside strings do not count.
[[nodiscard]] int JsonNestingDepth(std::string_view text);
// "nested deeper than 512 levels" for a text past the limit, else nothing.
[[nodiscard]] std::optional<std::string> JsonNestingFault(std::string_view text);

}  // namespace engine
