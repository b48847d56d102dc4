// How the loop steps time: a replayable run (a seeded replay, windowed or not) steps the same
// frame length every frame and never gets ahead of real time, which the server's own clock
// judges a clear by.

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/EngineReset.h"
#include "engine/time/Clock.h"

namespace engine {
namespace {

class ApplicationRunTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetEngineState(); }
    void TearDown() override { ResetEngineState(); }

    // The frame lengths the clock saw over a run of `options`, and the run's real duration.
    std::vector<double> Deltas(const RunOptions& options, std::chrono::duration<double>* took) {
        std::vector<double> deltas;
        const int hook = Application::Main().AddPhaseHook(
            FramePhase::Clock, [&] { deltas.push_back(Clock::Main().UnscaledDeltaTime()); });
        const auto start = std::chrono::steady_clock::now();
        Application::Main().Run(options);
        *took = std::chrono::steady_clock::now() - start;
        Application::Main().RemovePhaseHook(hook);
        return deltas;
    }
};

TEST_F(ApplicationRunTest, AReplayableRunStepsFixedFramesAndNeverRunsAheadOfRealTime) {
    for (const bool headless : {true, false}) {
        RunOptions options;
        options.headless = headless;
        options.frames = 30;
        options.replayable = true;
        std::chrono::duration<double> took{};
        const auto deltas = Deltas(options, &took);
        ASSERT_EQ(deltas.size(), 30u);
        for (double d : deltas) EXPECT_DOUBLE_EQ(d, 1.0 / 60) << "headless " << headless;
        // Thirty frames of game time have passed in real time too.
        EXPECT_GE(took.count(), 30.0 / 60 - 1e-3) << "headless " << headless;
    }
}

}  // namespace
}  // namespace engine
