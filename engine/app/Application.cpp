/*
 * Steps the game one frame at a time and paces those frames against real time. RunFrame takes
 * every engine service through the phases in a fixed order, and Run calls it until quit or the
 * frame count is reached. Events and posted calls are swapped out of their queues before they run,
 * and hooks and handlers are walked over copies, so callbacks may add more without upsetting the
 * pass under way.
 */
#include "engine/app/Application.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/objects/World.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scenes/SceneManager.h"
#include "engine/time/Clock.h"

namespace engine {

Application& Application::Main() {
    static Application app;
    return app;
}

int Application::AddPhaseHook(FramePhase phase, Hook hook) {
    hooks_.push_back({nextId_, phase, std::move(hook)});
    // Hooks and input handlers draw on one counter, which Reset leaves alone. An id kept from
    // before a Reset therefore never removes something added later.
    return nextId_++;
}

void Application::RemovePhaseHook(int id) {
    std::erase_if(hooks_, [id](const PhaseHook& h) { return h.id == id; });
}

int Application::AddInputHandler(InputHandler handler) {
    inputHandlers_.emplace_back(nextId_, std::move(handler));
    return nextId_++;
}

void Application::RemoveInputHandler(int id) {
    std::erase_if(inputHandlers_, [id](const auto& h) { return h.first == id; });
}

void Application::PushEvent(InputEvent event) {
    events_.push_back(std::move(event));
}

void Application::SetTextInputActive(bool active) {
    if (active == textInputActive_) return;
    textInputActive_ = active;
    if (textInputHandler_) textInputHandler_(active);
}

void Application::SetTextInputHandler(std::function<void(bool)> handler) {
    textInputHandler_ = std::move(handler);
    // The new handler hears the present state at once, so a backend set up after a text field took
    // the keyboard still turns its input on.
    if (textInputHandler_) textInputHandler_(textInputActive_);
}

void Application::Post(std::function<void()> call) {
    posted_.push_back(std::move(call));
}

void Application::RunHooks(FramePhase phase) {
    phase_ = phase;
    // Over a copy: a hook may add or remove hooks.
    const auto hooks = hooks_;
    // A hook removed by another hook in this pass still runs from the copy, so what it captures
    // must last until the pass ends.
    for (const auto& h : hooks)
        if (h.phase == phase) h.hook();
}

void Application::RunFrame(double unscaledSeconds) {
    Clock& clock = Clock::Main();
    World& world = World::Main();
    RoutineScheduler& routines = RoutineScheduler::Main();

    clock.Advance(unscaledSeconds);
    RunHooks(FramePhase::Clock);

    RunHooks(FramePhase::HttpPoll);

    // Set by hand because the phase's own work comes before RunHooks, which would otherwise be the
    // first to change it.
    phase_ = FramePhase::Input;
    if (eventPump_) eventPump_();
    std::vector<InputEvent> events;
    events.swap(events_);
    const auto handlers = inputHandlers_;
    for (const auto& event : events) {
        // Quit only sets flags and tells the components; the handlers still get the event and the
        // frame runs to its end.
        if (std::holds_alternative<QuitRequested>(event)) Quit();
        for (const auto& h : handlers) h.second(event);
    }
    RunHooks(FramePhase::Input);

    phase_ = FramePhase::FixedTicks;
    fixedAccumulator_ += clock.DeltaTime();
    // With a step of 0.02 s, a frame of 0.05 s runs two ticks and carries 0.01 s over. The 1e-9
    // lets a tick run when rounding leaves the sum a hair short of a step. Hooks of this phase run
    // once per tick, so perhaps not at all in a frame.
    for (int i = 0; i < kMaxFixedTicksPerFrame && fixedAccumulator_ + 1e-9 >= clock.FixedDeltaTime(); ++i) {
        fixedAccumulator_ -= clock.FixedDeltaTime();
        world.RunFixedUpdates();
        RunHooks(FramePhase::FixedTicks);
    }
    // A long frame drops the ticks it cannot fit rather than spiralling.
    fixedAccumulator_ = std::min(fixedAccumulator_, clock.FixedDeltaTime());

    phase_ = FramePhase::Updates;
    world.RunStarts();
    world.RunUpdates();
    RunHooks(FramePhase::Updates);

    phase_ = FramePhase::Routines;
    routines.RunFrame();
    RunHooks(FramePhase::Routines);

    phase_ = FramePhase::LateUpdates;
    world.RunLateUpdates();
    RunHooks(FramePhase::LateUpdates);

    // Here the hooks come before the phase's own work, so tweens have moved by the time delayed
    // invokes run.
    RunHooks(FramePhase::TweensAndTimers);
    routines.RunTimers();

    phase_ = FramePhase::Deferred;
    std::vector<std::function<void()>> posted;
    // A call that posts another adds to the emptied queue, so the new one waits for the next frame
    // and this loop's vector does not grow under it.
    posted.swap(posted_);
    for (auto& call : posted) call();
    RunHooks(FramePhase::Deferred);

    phase_ = FramePhase::SceneSwitch;
    SceneManager::Main().Update();
    RunHooks(FramePhase::SceneSwitch);

    phase_ = FramePhase::EndOfFrame;
    routines.RunEndOfFrame();
    RunHooks(FramePhase::EndOfFrame);

    phase_ = FramePhase::DestroyQueue;
    world.FlushDestroyQueue();
    RunHooks(FramePhase::DestroyQueue);

    RunHooks(FramePhase::Draw);
}

int Application::Run(const RunOptions& options) {
    using Steady = std::chrono::steady_clock;
    // Measured runs step by the time that really passed; the others step exactly 1/target. A
    // headless run that is not replayable is not paced either and goes as fast as it can.
    const bool measured = options.realTime && !options.headless && !options.replayable;
    const bool paced = measured || options.replayable;
    const auto start = Steady::now();
    auto last = start;
    for (int64_t frame = 0; !quitting_ && (options.frames < 0 || frame < options.frames); ++frame) {
        // Read anew each frame, so a changed target rate takes effect on the next one.
        // SetTargetFrameRate keeps it above zero.
        const double target = 1.0 / targetFrameRate_;
        double delta = target;
        if (measured) {
            const auto now = Steady::now();
            delta = std::chrono::duration<double>(now - last).count();
            last = now;
            if (frame == 0) delta = target;
            delta = std::min(delta, 0.25);  // a stall (debugger, drag) is not a time jump
        }
        RunFrame(delta);
        // A measured frame waits relative to its own start, so a slow one is not made up for. A
        // replayable run waits on a schedule counted from the start of the run: at 60 fps, frame
        // 59 ends no sooner than 1 s in.
        if (measured) {
            std::this_thread::sleep_until(
                last + std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(target)));
        } else if (paced) {
            // Frames behind the schedule run at once: game time stays at or behind real time.
            std::this_thread::sleep_until(start + std::chrono::duration_cast<Steady::duration>(
                                                      std::chrono::duration<double>(target * (frame + 1))));
        }
    }
    // Reached when the frame count ended the loop without a Quit; the flag keeps components from
    // being told twice.
    if (!quitNotified_) {
        quitNotified_ = true;
        World::Main().ForEachComponent([](Component& c) { c.OnApplicationQuit(); }, true);
    }
    return 0;
}

void Application::Quit() {
    if (quitting_) return;
    // Set before the components are told, so a Quit called from OnApplicationQuit returns at once.
    quitting_ = true;
    quitNotified_ = true;
    World::Main().ForEachComponent([](Component& c) { c.OnApplicationQuit(); }, true);
}

void Application::SetPaused(bool paused) {
    World::Main().ForEachComponent([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Application::SetFocused(bool focused) {
    World::Main().ForEachComponent([focused](Component& c) { c.OnApplicationFocus(focused); });
}

void Application::Reset() {
    hooks_.clear();
    inputHandlers_.clear();
    events_.clear();
    posted_.clear();
    eventPump_ = nullptr;
    textInputHandler_ = nullptr;
    textInputActive_ = false;
    fixedAccumulator_ = 0;
    targetFrameRate_ = 60;
    quitting_ = false;
    quitNotified_ = false;
    phase_ = FramePhase::Clock;
}

}  // namespace engine
