#pragma once
// GemReel is the rule of the magic-ball draw's reel, apart from its drawing: seven gems in colour
// order, one step per slot; it spins freely at 0.1 s a step until the stop, then slows along a
// sine over N further steps so that the drawn gem stands in the centre when it lands (at least
// three full turns). Plain value; the draw screen owns one.
// Use: reel.Start(); ... reel.Stop(drawn); while (reel.Step() != GemReel::endStep::LANDED)
// wait(reel.StepTime);

#include <cstdint>

namespace game {

class GemReel {
  public:
    static constexpr int SLOT_COUNT = 7;
    static constexpr int ROTATE_COUNT = 3;
    static constexpr float MIN_SCROLL_TIME = 0.1f;
    static constexpr float MAX_SCROLL_TIME = 0.5f;
    static constexpr int FIRST_CENTRE = 2;  // yellow

    enum class endStep { FREE, SLOWING, LANDED };

    void Reset();
    void Start();
    // The reel has been told which gem was drawn: from now on it slows down towards it.
    void Stop(int itDrawn);
    // One slot has passed: the centre and the next slot to re-place advance.
    endStep Step();

    int Centre = FIRST_CENTRE;
    int NextIndex = 0;  // the slot re-placed on top at the next step
    int N = -1;         // steps of the slow-down; -1 while it spins freely
    int K = 0;          // slow-down steps done
    float StepTime = MIN_SCROLL_TIME;
};

}  // namespace game
