#pragma once
// Frame stepping for screen tests that wait on a real server over loopback: 20 ms frames of the
// whole application until a condition holds, with a minute of real time as the limit, which a
// loaded machine never needs. The tests own the application; nothing here outlives a call.
// Use: ASSERT_TRUE(ServerFramesUntil([] { return Main::IsSetFlag(Main::LOGINED); }));

#include <chrono>
#include <functional>
#include <thread>

#include "engine/app/Application.h"

namespace game {

inline bool ServerFramesUntil(const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        engine::Application::Main().RunFrame(0.02);
        if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace game
