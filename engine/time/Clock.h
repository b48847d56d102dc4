#pragma once
// Clock is the one clock of the frame loop: engine time (scaled and unscaled), frame delta,
// frame count, the fixed-tick length and the device wall clock. The loop owns the main clock
// and advances it once per frame; tests advance it by hand and never sleep.
// Use: engine::Clock::Main().Time(); in tests: clock.Advance(0.5);

#include <cstdint>
#include <functional>

namespace engine {

class Clock {
  public:
    using WallClock = std::function<int64_t()>;

    Clock();

    // The clock the loop drives and every component reads.
    static Clock& Main();

    [[nodiscard]] double Time() const { return time_; }
    [[nodiscard]] double UnscaledTime() const { return unscaledTime_; }
    [[nodiscard]] double DeltaTime() const { return delta_; }
    [[nodiscard]] double UnscaledDeltaTime() const { return unscaledDelta_; }
    [[nodiscard]] int64_t FrameCount() const { return frameCount_; }
    [[nodiscard]] double TimeScale() const { return timeScale_; }
    void SetTimeScale(double scale) { timeScale_ = scale < 0 ? 0 : scale; }
    [[nodiscard]] double FixedDeltaTime() const { return fixedDelta_; }
    void SetFixedDeltaTime(double seconds);

    // Milliseconds since the Unix epoch by the device clock (or the injected one).
    [[nodiscard]] int64_t WallClockMs() const;
    // Replaces the device clock; an empty function restores the system clock.
    void SetWallClock(WallClock clock) { wallClock_ = std::move(clock); }
    // A fixed wall clock that Advance moves along with engine time (for tests).
    void UseManualWallClock(int64_t startMs);

    // Starts a new frame that lasts `unscaledSeconds` of real time.
    void Advance(double unscaledSeconds);

    // Back to time zero, frame zero, scale 1 and the system wall clock.
    void Reset();

  private:
    double time_ = 0;
    double unscaledTime_ = 0;
    double delta_ = 0;
    double unscaledDelta_ = 0;
    double timeScale_ = 1;
    double fixedDelta_ = 0.02;
    int64_t frameCount_ = 0;
    WallClock wallClock_;
    bool manualWall_ = false;
    double manualWallMs_ = 0;
};

}  // namespace engine
