/*
 * Counts the slots of the reel and sets the pace of the steps; Step is called once for each slot
 * passed.
 */
#include "screens/cards/gem/GemReel.h"

#include <cmath>
#include <numbers>

namespace game {

void GemReel::Reset() {
    Centre = FIRST_CENTRE;
    NextIndex = 0;
    N = -1;
    K = 0;
    StepTime = MIN_SCROLL_TIME;
}

void GemReel::Start() {
    N = -1;
    K = 0;
    StepTime = MIN_SCROLL_TIME;
}

void GemReel::Stop(int itDrawn) {
    StepTime = MIN_SCROLL_TIME;
    NextIndex = Centre - 2 < 0 ? Centre + 5 : Centre - 2;
    // N slowing calls and the landing one move the centre N + 1 slots: from centre 2 to gem 5, N
    // is 30 and (2 + 31) % 7 is 5.
    N = itDrawn + SLOT_COUNT * ROTATE_COUNT - Centre + 6;
    K = 0;
}

GemReel::endStep GemReel::Step() {
    const double x = N > 0 ? std::sin(static_cast<double>(N - K) / N * std::numbers::pi / 2) : 0.0;
    Centre = (Centre + 1) % SLOT_COUNT;
    NextIndex = (NextIndex + 1) % SLOT_COUNT;
    if (N == -1) return endStep::FREE;
    if (K == N) return endStep::LANDED;
    ++K;
    StepTime = static_cast<float>(MAX_SCROLL_TIME - MAX_SCROLL_TIME * x + MIN_SCROLL_TIME);
    return endStep::SLOWING;
}

}  // namespace game
