/*
 * Checks a clock moved by hand and the capturing of log lines. The clock keeps scaled and unscaled
 * time side by side, and log sinks are swapped so that the earlier one can be put back.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/time/Clock.h"

namespace engine {
namespace {

TEST(ClockTest, AdvanceScalesEngineTimeButNotUnscaledOrWallClock) {
    Clock clock;
    clock.UseManualWallClock(1'000'000);
    clock.Advance(0.5);
    clock.SetTimeScale(0.5);
    // Scaled time is 0.5 + 1.0 * 0.5 = 1.0; unscaled time is 1.5, which moves the wall clock by
    // 1500 ms.
    clock.Advance(1.0);
    EXPECT_DOUBLE_EQ(clock.Time(), 1.0);
    EXPECT_DOUBLE_EQ(clock.UnscaledTime(), 1.5);
    EXPECT_DOUBLE_EQ(clock.DeltaTime(), 0.5);
    EXPECT_EQ(clock.FrameCount(), 2);
    EXPECT_EQ(clock.WallClockMs(), 1'001'500);
}

TEST(LogTest, CaptureRecordsLevelAndTextThenRestoresThePreviousSink) {
    std::vector<std::string> outer;
    auto previous = Log::SetSink([&](LogLevel, std::string_view t) { outer.emplace_back(t); });
    {
        LogCapture capture;
        Log::Warning("missing clip Sound/Effect/Click");
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Sound/Effect/Click"));
        EXPECT_FALSE(capture.Contains(LogLevel::Error, "Sound/Effect/Click"));
    }
    Log::Info("after");
    // The sink refers to the local vector, so it must be replaced before the test returns.
    Log::SetSink(std::move(previous));
    ASSERT_EQ(outer.size(), 1u);
    EXPECT_EQ(outer[0], "after");
}

}  // namespace
}  // namespace engine
