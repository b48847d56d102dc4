/*
 * Feeds the steps of a script into the application's event queue, frame by frame. Attach hooks
 * Frame to the clock phase; Frame hands the present step to Play, which pushes that frame's event
 * and tells whether the step is finished, and only then does Frame move on and clear the per-step
 * counters. Shots and dumps go to the callbacks handed in, and a failed one is counted while the
 * script plays on.
 */
#include "engine/app/ScriptPlayer.h"

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/time/Clock.h"

namespace engine {
namespace {

void Push(InputEvent event) {
    Application::Main().PushEvent(std::move(event));
}

void PressKey(const std::string& name) {
    if (name == "Escape") {
        Push(KeyPressed{KeyCode::Back});
    } else if (name == "Return") {
        Push(KeyPressed{KeyCode::Enter});
    } else if (name == "BackSpace") {
        Push(KeyPressed{KeyCode::Backspace});
    } else {
        // A letter key gives its key press and the text it types, as a keyboard does.
        Push(KeyPressed{KeyCode::Other});
        Push(TextInput{name});
    }
}

}  // namespace

ScriptPlayer::ScriptPlayer(std::vector<ScriptStep> steps, Outputs outputs)
    : steps_(std::move(steps)), outputs_(std::move(outputs)) {}

ScriptPlayer::~ScriptPlayer() {
    // The hook's lambda holds `this`, so it has to be removed before the player is gone.
    Detach();
}

void ScriptPlayer::Attach() {
    // Zero means not attached. A second hook would play two frames of the script in each real one.
    if (hook_) return;
    hook_ = Application::Main().AddPhaseHook(FramePhase::Clock,
                                             [this] { Frame(Clock::Main().UnscaledDeltaTime()); });
}

void ScriptPlayer::Detach() {
    if (hook_) Application::Main().RemovePhaseHook(hook_);
    hook_ = 0;
}

void ScriptPlayer::Add(ScriptStep step) {
    steps_.push_back(std::move(step));
    // Lets onDone run again once the added step has been played.
    notified_ = false;
}

void ScriptPlayer::Write(const ScriptStep& step) {
    const auto& out = step.kind == ScriptStep::Kind::Shot ? outputs_.shot : outputs_.dump;
    // A callback that was not set counts as a failure, like one that returns false.
    if (out && out(step.text)) {
        Log::Info("script: line " + std::to_string(step.line) + " wrote " + step.text);
        return;
    }
    ++failures_;
    Log::Error("script: line " + std::to_string(step.line) + " could not write " + step.text);
}

bool ScriptPlayer::Play(const ScriptStep& step, double seconds) {
    const int frame = stepFrame_++;
    switch (step.kind) {
        case ScriptStep::Kind::Wait:
            waited_ += seconds;
            // The slack absorbs rounding in the sum: ten frames of 0.1 s add up to just under 1,
            // and a wait of 1 must still end on the tenth.
            return waited_ + 1e-9 >= step.seconds;
        case ScriptStep::Kind::Click:
            Push(frame == 0 ? InputEvent{TouchBegan{0, step.from}} : InputEvent{TouchEnded{0, step.from}});
            return frame >= 1;
        case ScriptStep::Kind::Drag: {
            if (frame == 0) {
                Push(TouchBegan{0, step.from});
                return false;
            }
            // With 8 drag frames, frame 0 presses, frames 1 to 8 move and frame 9 releases, ten in
            // all.
            if (frame > kDragFrames) {
                Push(TouchEnded{0, step.to});
                return true;
            }
            // Runs from 1/8 to 1, so the last move already reaches the end point before the
            // release. A drag from x 100 to 180 moves 10 units a frame.
            const float t = static_cast<float>(frame) / kDragFrames;
            Push(TouchMoved{
                0,
                {step.from.x + (step.to.x - step.from.x) * t, step.from.y + (step.to.y - step.from.y) * t}});
            return false;
        }
        case ScriptStep::Kind::Key:
            PressKey(step.text);
            return true;
        case ScriptStep::Kind::Text:
            Push(TextInput{step.text});
            return true;
        case ScriptStep::Kind::Shot:
        case ScriptStep::Kind::Dump:
            Write(step);
            return true;
    }
    return true;
}

void ScriptPlayer::Frame(double seconds) {
    while (next_ < steps_.size()) {
        // Refers into steps_, so a shot or dump callback must not call Add: the vector could
        // reallocate while the step is in use.
        const ScriptStep& step = steps_[next_];
        const bool instant = step.kind == ScriptStep::Kind::Shot || step.kind == ScriptStep::Kind::Dump ||
                             (step.kind == ScriptStep::Kind::Wait && step.seconds <= 0);
        const bool finished = Play(step, seconds);
        if (finished) {
            ++next_;
            stepFrame_ = 0;
            waited_ = 0;
        }
        // Instant steps let the loop go on: two shots followed by a click write both files and
        // press in the same frame.
        if (!instant) return;  // one input step a frame
    }
    if (!notified_) {
        // Set before the call, so that an Add made inside onDone can clear it again.
        notified_ = true;
        if (onDone) onDone();
    }
}

}  // namespace engine
