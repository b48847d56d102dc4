#pragma once
// Main-thread identity and the one lock type of the program. Everything runs on the main
// thread; the locks guard the few places the design names (app flags, transport flags,
// manager creation) against re-entry from callbacks and against any future worker.

#include <mutex>

namespace engine {

using Lock = std::recursive_mutex;
using LockGuard = std::lock_guard<std::recursive_mutex>;

// Marks the calling thread as the main thread (the first caller is the main thread anyway).
void MarkMainThread();
[[nodiscard]] bool IsMainThread();
// A small stable number for the calling thread (1 for the main thread), for log lines.
[[nodiscard]] int CurrentThreadId();

}  // namespace engine
