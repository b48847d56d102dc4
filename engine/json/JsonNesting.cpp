/*
 * Scans a text once, counting open brackets outside strings, and turns a count past the limit into
 * a message.
 */
#include "engine/json/JsonNesting.h"

#include <algorithm>

namespace engine {

// For {"a":[1,"]"]} the depth goes 1, 2, skips the quoted bracket and returns 2. A backslash
// shields the next character, so \" does not end a string.
int JsonNestingDepth(std::string_view text) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            // Stray closers stop at 0; otherwise "]][[" would count as 0 deep, not 2.
            depth = std::max(0, depth - 1);
        }
    }
    return deepest;
}

std::optional<std::string> JsonNestingFault(std::string_view text) {
    if (JsonNestingDepth(text) <= kMaxJsonNesting) return std::nullopt;
    return "nested deeper than " + std::to_string(kMaxJsonNesting) + " levels";
}

}  // namespace engine
