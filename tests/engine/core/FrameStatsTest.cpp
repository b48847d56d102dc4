// Frame timing: every frame counted, a scene switch marked on the frames it spans and the one
// after, the slowest frames first in the report, the run's own outputs left out.

#include <chrono>
#include <thread>

#include "EngineTestSupport.h"
#include "engine/app/Application.h"
#include "engine/app/FrameStats.h"

namespace engine::testing {
namespace {

class FrameStatsTest : public EngineTest {};

TEST_F(FrameStatsTest, MarksTheSwitchAndTheFrameAfterAndReportsTheSlowestFirst) {
    bool switching = false;
    FrameStats stats([&] { return switching; });
    Application& app = Application::Main();
    // Frame 3 is slow and outside a switch; frame 5 is slow and begins one, which ends in frame 6.
    int frame = 0;
    const int slow = app.AddPhaseHook(FramePhase::Updates, [&] {
        ++frame;
        switching = frame == 5;
        if (frame == 3 || frame == 5) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    });
    for (int i = 0; i < 8; ++i) app.RunFrame(1.0 / 60);
    app.RemovePhaseHook(slow);

    ASSERT_EQ(stats.Frames().size(), 8u);
    for (const auto& f : stats.Frames())
        EXPECT_EQ(f.sceneSwitch, f.number >= 5 && f.number <= 7) << "frame " << f.number;
    const std::string report = stats.Report();
    EXPECT_NE(report.find("frame stats: 8 frames"), std::string::npos) << report;
    EXPECT_NE(report.find("1 over 16.7 ms outside scene switches"), std::string::npos) << report;
    const size_t fifth = report.find("  frame 5: ");
    const size_t third = report.find("  frame 3: ");
    ASSERT_NE(fifth, std::string::npos) << report;
    ASSERT_NE(third, std::string::npos) << report;
    EXPECT_NE(report.find("(scene switch)", fifth), std::string::npos);
    EXPECT_EQ(report.find('\n', third), report.find(" ms\n", third) + 3) << "frame 3 is no switch";
}

// A script's screenshot written inside a frame is the run's work, not the frame's.
TEST_F(FrameStatsTest, TimeLeftOutIsNotTheFrames) {
    FrameStats stats([] { return false; });
    Application& app = Application::Main();
    bool wrote = false;
    const int output = app.AddPhaseHook(FramePhase::Input, [&] {
        wrote = stats.LeaveOut([] {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            return true;
        });
    });
    app.RunFrame(1.0 / 60);
    app.RemovePhaseHook(output);
    app.RunFrame(1.0 / 60);
    EXPECT_TRUE(wrote) << "the work's own result comes back";
    ASSERT_EQ(stats.Frames().size(), 2u);
    EXPECT_LT(stats.Frames()[0].ms, 16.7) << "the 30 ms written inside the frame is not counted";
    EXPECT_NE(stats.Report().find("0 over 16.7 ms"), std::string::npos) << stats.Report();
}

}  // namespace
}  // namespace engine::testing
