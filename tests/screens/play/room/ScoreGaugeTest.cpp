// The turn gauge: where the star marks stand, how far the fill eases, and how many stars a fill
// lights, for turn stages, time stages (no turn limit), extra turns and a gauge without base.

#include <gtest/gtest.h>

#include <cmath>

#include "screens/play/room/ScoreGauge.h"

namespace game {
namespace {

// Eases until it stops; the number of steps taken.
int EaseToRest(ScoreGauge& gauge) {
    int steps = 0;
    double now = 0.0;
    while (gauge.IsEasing() && steps < 1000) {
        now += ScoreGauge::STEP_INTERVAL;
        if (gauge.Step(now)) ++steps;
    }
    return steps;
}

struct StarCase {
    const char* name;
    std::array<int, 3> thresholds;
    int turnLimit;
    int givenTurn;
    int turnsLeft;
    bool succeeding;
    std::array<double, 3> marks;
    int stars;
};

class GaugeStars : public ::testing::TestWithParam<StarCase> {};

TEST_P(GaugeStars, MarksAndLitStarsOnceEased) {
    const StarCase& c = GetParam();
    ScoreGauge gauge;
    gauge.PlaceMarks(c.thresholds, c.turnLimit);
    gauge.SetTarget(c.turnsLeft, c.givenTurn);
    EaseToRest(gauge);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(std::isnan(gauge.StarRatio(i))) << i;
        EXPECT_DOUBLE_EQ(gauge.StarRatio(i), c.marks[static_cast<std::size_t>(i)]) << i;
    }
    EXPECT_FALSE(std::isnan(gauge.Fill()));
    EXPECT_EQ(gauge.StarsToLight(c.succeeding), std::optional<int>(c.stars));
}

INSTANTIATE_TEST_SUITE_P(
    Stages, GaugeStars,
    ::testing::Values(StarCase{"Full", {0, 5, 10}, 20, 20, 20, true, {0, 0.25, 0.5}, 3},
                      StarCase{"SevenLeft", {0, 5, 10}, 20, 20, 7, true, {0, 0.25, 0.5}, 2},
                      StarCase{"ThreeLeft", {0, 5, 10}, 20, 20, 3, true, {0, 0.25, 0.5}, 1},
                      StarCase{"NoneLeftDuringPlay", {0, 5, 10}, 20, 20, 0, true, {0, 0.25, 0.5}, 1},
                      StarCase{"NoneLeftAfterAFailedEnd", {0, 5, 10}, 20, 20, 0, false, {0, 0.25, 0.5}, 0},
                      StarCase{"ExactlyAtAThreshold", {0, 5, 10}, 20, 20, 10, true, {0, 0.25, 0.5}, 3},
                      // A time stage has no turn limit and no turns given: the third threshold is the base.
                      StarCase{"TimeStage", {0, 30, 60}, 0, 0, 30, true, {0, 0.5, 1.0}, 2},
                      // Extra turns raise the turns given; the marks move onto that base, so ten turns left
                      // still reach the mark of ten.
                      StarCase{"ExtraTurns", {0, 5, 10}, 20, 25, 10, true, {0, 0.2, 0.4}, 3},
                      StarCase{"ExtraTurnsBelowTheMark", {0, 5, 10}, 20, 25, 9, true, {0, 0.2, 0.4}, 2},
                      // Bonus turns past the turns given keep the fill at 1.
                      StarCase{"BonusTurnsPastTheBase", {0, 5, 10}, 20, 20, 26, true, {0, 0.25, 0.5}, 3},
                      // No limit and no thresholds: an empty gauge, marks at its start, never NaN.
                      StarCase{"BothLimitsZero", {0, 0, 0}, 0, 0, 5, true, {0, 0, 0}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScoreGauge, BothLimitsZeroKeepsTheFillAndTheMarksAtTheStart) {
    ScoreGauge gauge;
    gauge.PlaceMarks({0, 0, 0}, 0);
    gauge.SetTarget(5, 0);
    EaseToRest(gauge);
    EXPECT_EQ(gauge.Fill(), 0.0);
    EXPECT_EQ(gauge.TargetScore(), 0);
    EXPECT_FLOAT_EQ(gauge.MarkX(2, 400.0f, -16.0f), -16.0f);
}

TEST(ScoreGauge, ADropFromFullTakesSmallestStepsAndStopsExactlyOnTheTarget) {
    ScoreGauge gauge;
    gauge.PlaceMarks({0, 5, 10}, 20);
    gauge.SetFill(1.0);
    gauge.SetTarget(19, 20);  // 0.95
    double previous = gauge.Fill();
    double now = 0.0;
    while (gauge.IsEasing()) {
        now += ScoreGauge::STEP_INTERVAL;
        ASSERT_TRUE(gauge.Step(now));
        EXPECT_NEAR(previous - gauge.Fill(), 0.005, 1e-9);
        previous = gauge.Fill();
    }
    EXPECT_EQ(gauge.Fill(), 0.95);
}

TEST(ScoreGauge, ARiseToFullStopsAtOneAndLightsTheStarsOneByOne) {
    ScoreGauge gauge;
    gauge.PlaceMarks({0, 5, 10}, 20);
    gauge.SetTarget(20, 20);
    std::vector<int> lit;
    double now = 0.0;
    while (gauge.IsEasing()) {
        now += ScoreGauge::STEP_INTERVAL;
        gauge.Step(now);
        const int stars = gauge.StarsToLight(true).value_or(0);
        if (lit.empty() || lit.back() != stars) lit.push_back(stars);
    }
    EXPECT_EQ(gauge.Fill(), 1.0);
    EXPECT_EQ(lit, (std::vector<int>{1, 2, 3}));
}

TEST(ScoreGauge, StepsWaitForTheirIntervalOfGameTime) {
    ScoreGauge gauge;
    gauge.PlaceMarks({0, 5, 10}, 20);
    gauge.SetTarget(10, 20);
    EXPECT_TRUE(gauge.Step(1.0));
    EXPECT_FALSE(gauge.Step(1.02)) << "less than 0.03 s after the last step";
    EXPECT_TRUE(gauge.Step(1.03));
}

}  // namespace
}  // namespace game
