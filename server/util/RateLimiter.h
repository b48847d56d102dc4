#pragma once
// RateLimiter counts attempts per subject in fixed windows (logins per login id and per peer
// address). It lives in memory: a refused attempt must not write to the database, and a
// restart of a local server may well forget the windows. Thread-safe.
// Use: if (!limiter.Allow("login:" + tag, now, 10, 60'000)) -> refuse.

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace server {

class RateLimiter {
  public:
    [[nodiscard]] bool Allow(const std::string& subject, std::int64_t nowMs, int limit,
                             std::int64_t windowMs);

  private:
    struct Window {
        std::int64_t startMs = 0;
        int count = 0;
    };
    std::mutex mutex_;
    std::map<std::string, Window> windows_;
};

}  // namespace server
