#pragma once
// ScoreGauge is the turn gauge of the in-game display without its widgets: the share of turns
// left it eases towards, the three star marks placed at the stage's star thresholds (counted in
// turns left, the first one 0), and how many stars a fill lights. The marks and the fill are
// measured against one base, the turns the game was given: when extra or bonus turns raise the
// turns given, the marks move with it, so a mark is reached exactly when its threshold of turns
// is left. A base of 0 (no turn limit and no third threshold) keeps every mark and the fill at
// 0. A plain value owned by the display.
// Use: gauge.PlaceMarks(board.StarScore, 20); gauge.SetTarget(turnsLeft, given); gauge.Step(now);

#include <array>
#include <optional>

namespace game {

class ScoreGauge {
  public:
    static constexpr int STAR_COUNT = 3;
    static constexpr double STEP_INTERVAL = 0.03;  // seconds of game time between easing steps
    static constexpr double MIN_STEP = 0.005;

    // The marks at the star thresholds over the turn limit (the third threshold when the limit
    // is 0 or less).
    void PlaceMarks(const std::array<int, STAR_COUNT>& starScore, int turnLimit);
    // The fill to ease towards: turns left over the turns given (the third threshold when none
    // are given), clamped to 0..1. A base different from the marks' moves the marks onto it.
    void SetTarget(int turnsLeft, int givenTurn);
    // One easing step when one is due at `now` (seconds); true when the fill moved.
    bool Step(double now);
    // Puts the fill at a value at once (drawing at 0 on a reset).
    void SetFill(double value) { fill_ = value; }

    // The stars to light at a fill: while the target has turns left, the highest mark reached
    // whose threshold is still left (none to change when no mark is reached); with no turns
    // left, 1 while the game is still going or was won, else 0.
    [[nodiscard]] std::optional<int> StarsForFill(double fill, bool blSucceeding) const;
    [[nodiscard]] std::optional<int> StarsToLight(bool blSucceeding) const {
        return StarsForFill(fill_, blSucceeding);
    }

    [[nodiscard]] double Fill() const { return fill_; }
    [[nodiscard]] double Target() const { return target_; }
    [[nodiscard]] int TargetScore() const { return targetScore_; }
    [[nodiscard]] bool IsEasing() const { return sliderUpdate_; }
    [[nodiscard]] int Base() const { return base_; }
    [[nodiscard]] double StarRatio(int i) const { return starRatio_[static_cast<std::size_t>(i)]; }
    [[nodiscard]] int StarScore(int i) const { return starScore_[static_cast<std::size_t>(i)]; }
    // The horizontal place of a mark on a gauge of that width.
    [[nodiscard]] float MarkX(int i, float gaugeWidth, float offset) const;

  private:
    void PlaceOnBase(int base);

    std::array<int, STAR_COUNT> starScore_{};
    std::array<double, STAR_COUNT> starRatio_{};
    int base_ = 0;
    double fill_ = 0.0;
    double target_ = 0.0;
    int targetScore_ = 0;
    bool sliderUpdate_ = false;
    double lastUpdateTime_ = -1.0;
};

}  // namespace game
