#pragma once
// Routine is a step routine: a C++20 coroutine that runs one step, waits, and goes on. It is
// started on an owner (Component::StartRoutine), whose first step runs inside the start call,
// and it ends with its owner. Waits: seconds of engine time or real time, frames, the end of
// the frame, a condition, or another routine.
// Use: Routine Blink() { for (;;) { Toggle(); co_await WaitForSeconds{0.5}; } }
//      StartRoutine(Blink(), "Blink");

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/objects/Object.h"
#include "engine/routines/RoutineHandle.h"

namespace engine {

struct WaitForSeconds {
    double seconds;
};
struct WaitForSecondsRealtime {
    double seconds;
};
// Waits until the next frame's routine phase (with n, that many frames).
struct WaitFrames {
    int frames = 1;
};
using NextFrame = WaitFrames;
struct WaitForEndOfFrame {};
struct WaitUntil {
    std::function<bool()> condition;
};
struct WaitWhile {
    std::function<bool()> condition;
};

// The wait a suspended routine is in; read by the scheduler.
struct RoutineWait {
    enum class Kind { None, Seconds, RealSeconds, Frames, EndOfFrame, Until, Routine };
    Kind kind = Kind::None;
    double until = 0;
    int64_t frame = 0;
    std::function<bool()> condition;
    RoutineHandle routine;
};

class [[nodiscard]] Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;
        ObjectId owner;  // set by the scheduler, so nested routines join the same owner
        int64_t suspendFrame = 0;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(WaitFrames w);
        std::suspend_always await_transform(WaitForEndOfFrame);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(WaitWhile w);

        // Waiting on another routine: a new one is started on the same owner first.
        struct AwaitRoutine {
            promise_type* self;
            RoutineHandle child;
            [[nodiscard]] bool await_ready() const noexcept;
            void await_suspend(std::coroutine_handle<>) noexcept;
            void await_resume() const noexcept {}
        };
        AwaitRoutine await_transform(Routine child);
        AwaitRoutine await_transform(RoutineHandle running);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;

    [[nodiscard]] bool IsValid() const { return static_cast<bool>(handle_); }
    // Hands the coroutine frame over to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

  private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

}  // namespace engine
