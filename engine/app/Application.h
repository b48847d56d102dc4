#pragma once
// Application runs the frame loop. One frame, in this order:
//   1. clock            advance engine time
//   2. http poll        network completions (hooks)
//   3. input            queued input events to the input handlers
//   4. fixed ticks      FixedUpdate at the fixed rate, as many as the frame's time holds
//   5. updates          Start for new components, then Update
//   6. routines         step routines whose wait is over
//   7. late updates     LateUpdate
//   8. tweens, timers   tween hooks, then delayed invokes
//   9. deferred         calls posted during the frame
//  10. scene switch     asynchronous scene loads advance
//  11. end of frame     routines waiting for the end of the frame
//  12. destroy queue    objects destroyed this frame are freed
//  13. draw             render hooks
// Work added during a phase runs in the next frame. Other engine services plug into their
// phase with AddPhaseHook; nothing else edits the loop.
// Use: Application::Main().RunFrame(1.0 / 60);   (tests step frames by hand)

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/InputEvent.h"

namespace engine {

enum class FramePhase {
    Clock,
    HttpPoll,
    Input,
    FixedTicks,
    Updates,
    Routines,
    LateUpdates,
    TweensAndTimers,
    Deferred,
    SceneSwitch,
    EndOfFrame,
    DestroyQueue,
    Draw,
};

struct RunOptions {
    bool headless = false;
    int64_t frames = -1;  // stop after this many frames; < 0 runs until quit
    // Real-time pacing to the target frame rate; off for headless runs, which step 1/target.
    bool realTime = true;
    // A replayable run, windowed or not: every frame steps 1/target, and the loop never runs
    // ahead of real time, so a server judging by its own clock sees a player's pace.
    bool replayable = false;
};

class Application {
  public:
    using Hook = std::function<void()>;
    using InputHandler = std::function<void(const InputEvent&)>;
    static constexpr int kMaxFixedTicksPerFrame = 5;

    static Application& Main();

    // Runs `hook` in `phase` of every frame, after the phase's own work. Returns its id.
    int AddPhaseHook(FramePhase phase, Hook hook);
    void RemovePhaseHook(int id);
    int AddInputHandler(InputHandler handler);
    void RemoveInputHandler(int id);
    // Where events come from (the window backend); called at the start of the input phase.
    void SetEventSource(std::function<void()> pump) { eventPump_ = std::move(pump); }

    void PushEvent(InputEvent event);
    // Whether typed text is wanted (a text field has the keyboard). The window backend turns its
    // text input (and input method) on and off through the handler; without one it is only kept.
    void SetTextInputActive(bool active);
    [[nodiscard]] bool TextInputActive() const { return textInputActive_; }
    void SetTextInputHandler(std::function<void(bool)> handler);
    // Runs `call` in the deferred phase (of this frame when posted before it, else the next).
    void Post(std::function<void()> call);

    void RunFrame(double unscaledSeconds);
    // The loop: frames until quit or the frame count; returns the exit code.
    int Run(const RunOptions& options);

    void Quit();
    [[nodiscard]] bool IsQuitting() const { return quitting_; }
    void SetPaused(bool paused);
    void SetFocused(bool focused);
    [[nodiscard]] int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps > 0 ? fps : 60; }
    [[nodiscard]] FramePhase CurrentPhase() const { return phase_; }

    // Drops hooks, handlers, queued work and the quit state (between tests).
    void Reset();

  private:
    struct PhaseHook {
        int id;
        FramePhase phase;
        Hook hook;
    };
    void RunHooks(FramePhase phase);

    std::vector<PhaseHook> hooks_;
    std::vector<std::pair<int, InputHandler>> inputHandlers_;
    std::vector<InputEvent> events_;
    std::vector<std::function<void()>> posted_;
    std::function<void()> eventPump_;
    std::function<void(bool)> textInputHandler_;
    bool textInputActive_ = false;
    double fixedAccumulator_ = 0;
    int nextId_ = 1;
    int targetFrameRate_ = 60;
    bool quitting_ = false;
    bool quitNotified_ = false;
    FramePhase phase_ = FramePhase::Clock;
};

}  // namespace engine
