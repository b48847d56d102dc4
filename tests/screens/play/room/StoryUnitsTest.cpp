// The story units' text: which entries of the stage's list are walked, the value check, and the
// face value a rewarded unit puts in front of the unit inventory, out-of-range codes included.

#include <gtest/gtest.h>

#include <climits>

#include "engine/log/Log.h"
#include "screens/play/room/StoryUnits.h"

namespace game {
namespace {

struct RewardCase {
    int code;
    const char* inventory;
};

class UnitReward : public ::testing::TestWithParam<RewardCase> {};

TEST_P(UnitReward, PutsTheFaceValueInFrontOrLeavesTheTextAlone) {
    engine::LogCapture log;
    const RewardCase& c = GetParam();
    EXPECT_EQ(StoryUnits::RewardedInventory("8 ", c.code), c.inventory);
    const bool outOfRange = std::string(c.inventory) == "8 ";
    EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "[경고] 보상 유닛의 값을 셀 수 없음"), outOfRange);
}

INSTANTIATE_TEST_SUITE_P(Codes, UnitReward,
                         ::testing::Values(RewardCase{101, "1 8 "}, RewardCase{102, "2 8 "},
                                           RewardCase{111, "1024 8 "}, RewardCase{117, "65536 8 "},
                                           // Codes without a face value: below the first unit,
                                           // past the last, the gold key, and the extremes.
                                           RewardCase{100, "8 "}, RewardCase{118, "8 "},
                                           RewardCase{2002, "8 "}, RewardCase{0, "8 "}, RewardCase{-1, "8 "},
                                           RewardCase{INT_MIN, "8 "}, RewardCase{INT_MAX, "8 "}));

TEST(StoryUnits, TheValueCheckIsABitTestThatAcceptsZero) {
    for (long long value : {0LL, 1LL, 2LL, 4LL, 1024LL, 1LL << 40})
        EXPECT_TRUE(StoryUnits::IsStoryValue(value)) << value;
    for (long long value : {3LL, 6LL, 1023LL, -1LL, -2LL, -1024LL, (1LL << 40) + 1})
        EXPECT_FALSE(StoryUnits::IsStoryValue(value)) << value;
}

TEST(StoryUnits, EntriesArePassedOverUnlessTheySplitIntoThreeTexts) {
    const auto entries = StoryUnits::Entries("  2 1 1 | 3 2 2|| 4 4 |8 0 0 1|16 2 3  ");
    ASSERT_EQ(entries.size(), 6u);
    ASSERT_TRUE(entries[0]);
    EXPECT_EQ(entries[0]->Value, 2);
    ASSERT_TRUE(entries[1]);
    EXPECT_EQ(entries[1]->Value, 3);
    EXPECT_FALSE(entries[2]) << "empty";
    EXPECT_FALSE(entries[3]) << "two texts";
    EXPECT_FALSE(entries[4]) << "four texts";
    ASSERT_TRUE(entries[5]);
    EXPECT_EQ(entries[5]->Value, 16);
    // An empty list is one empty entry, waited for like the others.
    const auto blank = StoryUnits::Entries("   ");
    ASSERT_EQ(blank.size(), 1u);
    EXPECT_FALSE(blank[0]);
}

}  // namespace
}  // namespace game
