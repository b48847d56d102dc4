/*
 * Times each frame from the clock phase to the draw phase and sums the results up as text. Two
 * hooks on the Application bracket the frame: Begin notes the start, and End stores the
 * milliseconds with a mark for scene switches. Report works on copies of the stored frames, so it
 * can be called at any point in a run.
 */
#include "engine/app/FrameStats.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "engine/app/Application.h"

namespace engine {
namespace {

std::string Format(const char* format, auto... values) {
    char line[160];
    // Longer text is cut to 159 characters and the closing null.
    std::snprintf(line, sizeof line, format, values...);
    return line;
}

int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

// The hooks capture this object, so it must stay at one address; the destructor takes them out
// again.
FrameStats::FrameStats(std::function<bool()> sceneSwitching) : sceneSwitching_(std::move(sceneSwitching)) {
    Application& app = Application::Main();
    clockHook_ = app.AddPhaseHook(FramePhase::Clock, [this] { Begin(); });
    // Added after the render system's hook, so it runs after the frame is drawn and shown.
    drawHook_ = app.AddPhaseHook(FramePhase::Draw, [this] { End(); });
}

FrameStats::~FrameStats() {
    Application::Main().RemovePhaseHook(clockHook_);
    Application::Main().RemovePhaseHook(drawHook_);
}

bool FrameStats::LeaveOut(const std::function<bool()>& work) {
    const int64_t began = NowNs();
    const bool done = work();
    // Adds up over several calls in one frame; Begin sets the sum back to zero. The result of the
    // work is passed through.
    leftOutNs_ += NowNs() - began;
    return done;
}

void FrameStats::Begin() {
    beganNs_ = NowNs();
    leftOutNs_ = 0;
    switchAtBegin_ = sceneSwitching_ && sceneSwitching_();
}

void FrameStats::End() {
    // A negative start means no Begin has come since the last End, so there is nothing to time.
    if (beganNs_ < 0) return;
    const double ms = static_cast<double>(NowNs() - beganNs_ - leftOutNs_) / 1e6;
    const bool switchAtEnd = sceneSwitching_ && sceneSwitching_();
    // The frame after a switch starts the new scene's objects and draws them first.
    frames_.push_back(
        {static_cast<int64_t>(frames_.size()) + 1, ms, switchAtBegin_ || switchAtEnd || switchLastFrame_});
    // Updated after the frame is stored, so the mark reaches one frame further: a switch seen only
    // in frame 10 marks frames 10 and 11.
    switchLastFrame_ = switchAtBegin_ || switchAtEnd;
    beganNs_ = -1;
}

std::string FrameStats::Report() const {
    std::vector<Frame> slowest = frames_;
    std::sort(slowest.begin(), slowest.end(), [](const Frame& a, const Frame& b) {
        // Equal times fall back to the frame number, which keeps the order the same from one
        // report to the next.
        return a.ms != b.ms ? a.ms > b.ms : a.number < b.number;
    });
    std::vector<double> times;
    for (const Frame& f : frames_) times.push_back(f.ms);
    // Only the middle element needs its sorted place. For an even count that is the upper of the
    // two middle values: of 4 times, the third smallest.
    std::nth_element(times.begin(), times.begin() + static_cast<long>(times.size() / 2), times.end());
    const double median = times.empty() ? 0 : times[times.size() / 2];
    const auto over = std::count_if(frames_.begin(), frames_.end(),
                                    [](const Frame& f) { return f.ms > kBudgetMs && !f.sceneSwitch; });
    std::string out =
        Format("frame stats: %zu frames, median %.2f ms, %ld over %.1f ms outside scene switches\n",
               frames_.size(), median, static_cast<long>(over), kBudgetMs);
    out += "slowest frames:\n";
    for (size_t i = 0; i < slowest.size() && i < kReported; ++i)
        out += Format("  frame %lld: %.2f ms%s\n", static_cast<long long>(slowest[i].number), slowest[i].ms,
                      slowest[i].sceneSwitch ? " (scene switch)" : "");
    return out;
}

}  // namespace engine
