#pragma once
// FrameStats times every frame of the loop from its clock phase to the end of its draw (the
// window's present included, the pacing wait not) and reports the slowest frames, each with its
// number and whether a scene switch was under way, so a whole scripted run can be checked for
// frames over budget outside the switches. It hooks the Application while it lives; the
// question "is a scene switch under way" is the game's, handed in. Time the run spends on
// outputs of its own inside a frame (a script's screenshot written as a PNG) is left out.
// Use: FrameStats stats([] { return switching(); }); ...Run...; std::fputs(stats.Report().c_str(), stdout);

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class FrameStats {
  public:
    static constexpr double kBudgetMs = 1000.0 / 60;
    static constexpr size_t kReported = 10;

    struct Frame {
        int64_t number;  // from 1, the first frame timed
        double ms;
        bool sceneSwitch;  // a switch was under way, or ended the frame before
    };

    explicit FrameStats(std::function<bool()> sceneSwitching);
    ~FrameStats();
    FrameStats(const FrameStats&) = delete;
    FrameStats& operator=(const FrameStats&) = delete;

    [[nodiscard]] const std::vector<Frame>& Frames() const { return frames_; }
    // Runs `work` inside the frame without counting its time in the frame's; returns its result.
    bool LeaveOut(const std::function<bool()>& work);
    // The count, the median, the frames over budget outside switches and the slowest frames.
    [[nodiscard]] std::string Report() const;

  private:
    void Begin();
    void End();

    std::function<bool()> sceneSwitching_;
    std::vector<Frame> frames_;
    int64_t beganNs_ = -1;
    int64_t leftOutNs_ = 0;
    bool switchAtBegin_ = false;
    bool switchLastFrame_ = false;
    int clockHook_ = 0;
    int drawHook_ = 0;
};

}  // namespace engine
