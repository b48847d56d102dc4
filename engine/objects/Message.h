#pragma once
// The boxed argument of a by-name message (button clicks, tween and animation callbacks).

#include <any>
#include <functional>
#include <string>

namespace engine {

using Message = std::any;
using MessageHandler = std::function<void(const Message&)>;

// Counts messages sent by name that no component had a handler for; a test that expects a
// delivery can check that the count did not move, so a misspelt name fails it.
struct MessageStats {
    static inline long misses = 0;
    static inline std::string lastMiss;
};

}  // namespace engine
