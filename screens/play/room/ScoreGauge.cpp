/*
 * Eases a fill towards the share of turns left and works out the stars it lights. PlaceMarks
 * stores the thresholds, SetTarget sets the goal and starts the easing, and repeated calls of Step
 * move the fill until it arrives.
 */
#include "screens/play/room/ScoreGauge.h"

#include <algorithm>
#include <cmath>

namespace game {

void ScoreGauge::PlaceOnBase(int base) {
    base_ = base;
    for (int i = 0; i < STAR_COUNT; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // A base of 0 would put the marks at NaN; they stand at the empty end instead.
        starRatio_[at] = base > 0 ? static_cast<double>(starScore_[at]) / base : 0.0;
    }
}

void ScoreGauge::PlaceMarks(const std::array<int, STAR_COUNT>& starScore, int turnLimit) {
    starScore_ = starScore;
    PlaceOnBase(turnLimit > 0 ? turnLimit : starScore_[2]);
}

void ScoreGauge::SetTarget(int turnsLeft, int givenTurn) {
    const int base = givenTurn > 0 ? givenTurn : starScore_[2];
    // Without a base there is nothing to divide by, so the target becomes 0 and the marks stay
    // put.
    if (base <= 0) {
        target_ = 0.0;
        targetScore_ = 0;
    } else {
        if (base != base_) PlaceOnBase(base);
        target_ = std::clamp(static_cast<double>(turnsLeft) / base, 0.0, 1.0);
        targetScore_ = turnsLeft;
    }
    sliderUpdate_ = true;
}

bool ScoreGauge::Step(double now) {
    if (!sliderUpdate_) return false;
    // The small tolerance keeps rounding in the clock from delaying a step that is just due.
    if (lastUpdateTime_ >= 0.0 && now - lastUpdateTime_ < STEP_INTERVAL - 1e-9) return false;
    double step = (target_ - fill_) / 10.0;
    // A tenth of the distance alone would shrink without ever arriving. From 0 to 0.5 the first
    // step is 0.05; near the end 0.005 is the floor.
    if (std::abs(step) < MIN_STEP) step = target_ >= fill_ ? MIN_STEP : -MIN_STEP;
    double next = fill_ + step;
    if (next >= 1.0) {
        next = 1.0;
        sliderUpdate_ = false;
    } else if (std::abs(next - target_) < MIN_STEP) {
        next = target_;
        sliderUpdate_ = false;
    }
    fill_ = next;
    lastUpdateTime_ = now;
    return true;
}

std::optional<int> ScoreGauge::StarsForFill(double fill, bool blSucceeding) const {
    if (targetScore_ <= 0) return blSucceeding ? 1 : 0;
    int count = 0;
    for (int i = 0; i < STAR_COUNT; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // While the fill eases down it may still cover a mark whose threshold has passed, so both
        // are tested.
        if (starRatio_[at] <= fill + 1e-9 && targetScore_ >= starScore_[at]) count = i + 1;
    }
    if (count <= 0) return std::nullopt;
    return count;
}

float ScoreGauge::MarkX(int i, float gaugeWidth, float offset) const {
    return gaugeWidth * static_cast<float>(StarRatio(i)) + offset;
}

}  // namespace game
