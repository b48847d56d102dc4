/*
 * Keeps frame time as plain sums: Advance moves every counter one frame on, and the getters only
 * report them.
 */
#include "engine/time/Clock.h"

#include <chrono>

namespace engine {

Clock::Clock() = default;

Clock& Clock::Main() {
    static Clock clock;
    return clock;
}

void Clock::SetFixedDeltaTime(double seconds) {
    if (seconds > 0) fixedDelta_ = seconds;
}

int64_t Clock::WallClockMs() const {
    // The manual clock wins over an injected one until Reset.
    if (manualWall_) return static_cast<int64_t>(manualWallMs_);
    if (wallClock_) return wallClock_();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void Clock::UseManualWallClock(int64_t startMs) {
    manualWall_ = true;
    manualWallMs_ = static_cast<double>(startMs);
}

void Clock::Advance(double unscaledSeconds) {
    if (unscaledSeconds < 0) unscaledSeconds = 0;
    unscaledDelta_ = unscaledSeconds;
    // With scale 2, a 0.5 s frame adds 1 s of scaled time but 500 ms to the manual wall clock.
    delta_ = unscaledSeconds * timeScale_;
    unscaledTime_ += unscaledSeconds;
    time_ += delta_;
    manualWallMs_ += unscaledSeconds * 1000.0;
    ++frameCount_;
}

void Clock::Reset() {
    *this = Clock();
}

}  // namespace engine
