#pragma once
// ScriptPlayer replays an input script through the loop's own input queue, so the UI's hit
// tests, the board's swipe controller and the text fields see exactly what a mouse and a
// keyboard would send. It works at the start of every frame: a click presses in one frame and
// releases in the next, a drag moves over kDragFrames frames, a key or text takes one frame, a
// wait lets frames pass for its seconds of frame time, and a shot or dump happens at once on the
// frame last drawn. onDone runs once, in the frame after the last step's frame.
// Use: ScriptPlayer player(script.steps, {.shot = save, .dump = dump}); player.Attach();

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/InputScript.h"

namespace engine {

class ScriptPlayer {
  public:
    static constexpr int kDragFrames = 8;
    struct Outputs {
        std::function<bool(const std::string& file)> shot;
        std::function<bool(const std::string& file)> dump;
    };

    explicit ScriptPlayer(std::vector<ScriptStep> steps = {}, Outputs outputs = {});
    ~ScriptPlayer();
    ScriptPlayer(const ScriptPlayer&) = delete;
    ScriptPlayer& operator=(const ScriptPlayer&) = delete;

    // Plays from the Application's clock phase, from the next frame on.
    void Attach();
    void Detach();
    void Add(ScriptStep step);

    [[nodiscard]] bool Done() const { return next_ >= steps_.size(); }
    // Shots and dumps that could not be written.
    [[nodiscard]] int Failures() const { return failures_; }
    std::function<void()> onDone;

    // One frame of `seconds` of the script (the clock-phase hook calls it).
    void Frame(double seconds);

  private:
    // Plays the frame of the present step; true when the step is finished.
    bool Play(const ScriptStep& step, double seconds);
    void Write(const ScriptStep& step);

    std::vector<ScriptStep> steps_;
    Outputs outputs_;
    size_t next_ = 0;
    int stepFrame_ = 0;  // frames the present step has had
    double waited_ = 0;  // frame time the present wait has had
    int failures_ = 0;
    int hook_ = 0;
    bool notified_ = false;
};

}  // namespace engine
