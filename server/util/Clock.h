#pragma once
// Clock is the server's only source of time: every rule that looks at the time (stamina, world
// waits, ad intervals, replay retention, plausibility) asks it, so tests step a ManualClock
// instead of sleeping. The LocalServer holds a non-owning pointer; the clock must outlive it.
// Use: server::ManualClock clock(1'700'000'000'000); clock.Advance(1000); clock.NowMs();

#include <atomic>
#include <cstdint>

namespace server {

class Clock {
  public:
    virtual ~Clock() = default;
    // Milliseconds since the Unix epoch.
    [[nodiscard]] virtual std::int64_t NowMs() const = 0;
};

class SystemClock final : public Clock {
  public:
    [[nodiscard]] std::int64_t NowMs() const override;
    // One clock for every server that is given none.
    static SystemClock& Instance();
};

class ManualClock final : public Clock {
  public:
    explicit ManualClock(std::int64_t startMs = 1'700'000'000'000LL) : now_(startMs) {}
    [[nodiscard]] std::int64_t NowMs() const override { return now_.load(); }
    void Set(std::int64_t ms) { now_.store(ms); }
    void Advance(std::int64_t ms) { now_.fetch_add(ms); }

  private:
    std::atomic<std::int64_t> now_;
};

}  // namespace server
