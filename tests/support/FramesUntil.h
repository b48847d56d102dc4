#pragma once
// Frame stepping until a condition holds, with a limit: the whole application's frames, given
// up after so much game time or wall-clock time, whichever comes first. The wall clock guards a
// wait on another thread (a server over loopback), which a loaded machine never needs in full.
// The caller owns the application; nothing here outlives a call.
// Use: ASSERT_TRUE(FramesUntil([] { return Main::IsSetFlag(Main::LOGINED); }));
//      ASSERT_TRUE(FramesUntil(done, ServerPaced(serverClock, kFrame, 5)));

#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <thread>

#include "engine/app/Application.h"
#include "net/comm/Comm.h"

namespace game {

struct FrameWait {
    double frame = 0.02;  // game seconds a frame
    double gameSeconds = std::numeric_limits<double>::infinity();
    std::chrono::milliseconds realTime = std::chrono::minutes(1);
    std::function<void()> afterFrame{};  // what moves with the frames (a server's clock)
    // Whether a frame ends with a millisecond for other threads; empty: while not done.
    std::function<bool()> pause{};
};

// True once `done` holds; false when the wait's limits ran out first.
inline bool FramesUntil(const std::function<bool()>& done, const FrameWait& wait = {}) {
    const auto limit = std::chrono::steady_clock::now() + wait.realTime;
    for (double t = 0; !done(); t += wait.frame) {
        if (t > wait.gameSeconds || std::chrono::steady_clock::now() > limit) return false;
        engine::Application::Main().RunFrame(wait.frame);
        if (wait.afterFrame) wait.afterFrame();
        if (wait.pause ? wait.pause() : !done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Frames for a game talking to a server of this process on a manual clock: the server's clock
// (milliseconds) moves with each frame, a frame with a reply awaited gives the server's thread a
// moment, and the wait ends after `gameSeconds` of game time or twenty seconds of real time.
template <class ServerClock>
FrameWait ServerPaced(ServerClock& clock, double frame, double gameSeconds) {
    return {.frame = frame,
            .gameSeconds = gameSeconds,
            .realTime = std::chrono::seconds(20),
            .afterFrame = [&clock, frame] { clock.Advance(static_cast<std::int64_t>(frame * 1000)); },
            .pause = [] { return Comm::IsUsable() && Comm::Instance()->GetRegisteredCount() > 0; }};
}

}  // namespace game
