/*
 * Keeps a start time and a count per subject, both changed under one lock.
 */
#include "server/util/RateLimiter.h"

namespace server {

bool RateLimiter::Allow(const std::string& subject, std::int64_t nowMs, int limit, std::int64_t windowMs) {
    std::lock_guard lock(mutex_);
    // Sweeping only a large map spares ordinary calls the full walk.
    if (windows_.size() > 10'000) {
        for (auto it = windows_.begin(); it != windows_.end();)
            it = nowMs - it->second.startMs >= windowMs ? windows_.erase(it) : std::next(it);
    }
    Window& w = windows_[subject];
    // A clock set back also opens a new window, or a refused subject could wait until it caught
    // up.
    if (nowMs - w.startMs >= windowMs || nowMs < w.startMs) w = {nowMs, 0};
    if (w.count >= limit) return false;
    ++w.count;
    return true;
}

}  // namespace server
