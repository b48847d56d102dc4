// The leaderboard strip's bookkeeping: where a layout starts around the player's own record,
// which slots show what, and that dragging never leaves a gap, a repeat or a record out of range.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "screens/play/result/ranking/RankStrip.h"

namespace game {
namespace {

struct StartCase {
    int count;
    int mine;
    bool sortMine;
    int first;
    float offset;
};

TEST(RankStripTest, StartsAroundTheOwnRecord) {
    const StartCase cases[] = {
        {10, 9, true, 4, -854},   // own record last
        {10, 8, true, 4, -854},   // second to last
        {10, 5, true, 4, -314},   // in the middle: one record before it
        {10, 0, true, 0, -104},   // first
        {3, 1, true, 0, -104},    // below the threshold of short lists
        {10, 5, false, 0, -104},  // not sorting around it
        {10, -1, true, 0, -104},  // no own record
        {10, 12, true, 0, -104},  // an index outside the records counts as none
        {3, 2, true, 0, -224},    // last of three: no shift, the closing base
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " records, own " << c.mine);
        const RankStripStart start = RankStrip::Start(c.count, c.mine, c.sortMine);
        EXPECT_EQ(start.First, c.first);
        EXPECT_FLOAT_EQ(start.ContainerOffset(), c.offset);
    }
}

TEST(RankStripTest, LaysRecordsIntoTheSlotsAndShowsEmptyPlacesUpToThree) {
    RankStrip strip;
    strip.Lay(10, 9, true);
    for (int i = 0; i < RankStrip::MAX_RANK_SLOT_COUNT; ++i) {
        EXPECT_EQ(strip.At(i).RankingIndex, 4 + i);
        EXPECT_FLOAT_EQ(strip.At(i).X, -854 + 210.0f * i);
    }
    EXPECT_EQ(strip.FrontIndex(), 0);
    EXPECT_EQ(strip.BackIndex(), 5);

    strip.Lay(2, 0, true);
    EXPECT_EQ(strip.At(0).RankingIndex, 0);
    EXPECT_EQ(strip.At(1).RankingIndex, 1);
    EXPECT_TRUE(strip.At(2).Shown);
    EXPECT_EQ(strip.At(2).RankingIndex, -1);
    for (int i = 3; i < RankStrip::MAX_RANK_SLOT_COUNT; ++i) EXPECT_FALSE(strip.At(i).Shown);

    strip.Lay(0, -1, true);
    EXPECT_EQ(strip.FrontIndex(), -1);
    EXPECT_FALSE(strip.Recycle(true, [](int) { return false; }));
}

// At rest the view cuts no card: a strip that ends short of the view's right end while cards
// lie past its left end moves right until its last card meets that end; one that fits starts at
// the left end; a strip past both ends stays.
TEST(RankStripTest, RestsWithEveryCardInTheViewWhole) {
    struct RestCase {
        int count;
        int mine;
        float shift;
    };
    // A view of three cards 200 wide, 10 apart, the first laid out by default at its left end.
    constexpr float kViewMin = -204, kViewMax = 416, kHalf = 100;
    const RestCase cases[] = {
        {10, 9, 120},              // own record last: the start leaves 130 empty on the right
        {10, 8, 120},              // second to last
        {3, 2, 120},               // last of three
        {6, 5, 120},  {10, 5, 0},  // in the middle: cards past both ends
        {10, 0, 0},                // from the first record
        {2, 0, 0},                 // two records and the empty third place fill the view
        {1, 0, 0},    {0, -1, 0},
    };
    for (const RestCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " records, own " << c.mine);
        RankStrip strip;
        strip.Lay(c.count, c.mine, true);
        const float shift = strip.RestShift(kViewMin, kViewMax, kHalf);
        EXPECT_FLOAT_EQ(shift, c.shift);
        for (int i = 0; i < RankStrip::MAX_RANK_SLOT_COUNT; ++i) {
            if (!strip.At(i).Shown) continue;
            const float low = strip.At(i).X + shift - kHalf, high = strip.At(i).X + shift + kHalf;
            const bool inside = low >= kViewMin - 0.01f && high <= kViewMax + 0.01f;
            const bool outside = high <= kViewMin + 0.01f || low >= kViewMax - 0.01f;
            EXPECT_TRUE(inside || outside) << "slot " << i << " cut: " << low << ".." << high;
        }
    }
}

// The view is a window over the strip; a drag moves the window. After each drag every record
// the window touches is shown by exactly one slot, the chain runs in record order 210 apart, and
// no slot shows a record outside the list.
TEST(RankStripTest, RandomDragsKeepTheStripWholeAndInRange) {
    constexpr float kHalfView = 320;
    constexpr float kHalfSlot = 100;
    std::mt19937 random(7);
    for (int count : {4, 6, 7, 30}) {
        RankStrip strip;
        strip.Lay(count, count / 2, true);
        // The window's centre in strip space, over the first slots laid out.
        float view = strip.At(strip.FrontIndex()).X + 2 * 210;
        for (int step = 0; step < 400; ++step) {
            const float delta = std::uniform_real_distribution<float>(-700, 700)(random);
            // The content's first and last records bound the window, as the scroll view's spring does.
            const float firstX =
                strip.At(strip.FrontIndex()).X - 210.0f * strip.At(strip.FrontIndex()).RankingIndex;
            const float lastX = firstX + 210.0f * (count - 1);
            const float low = firstX + kHalfView - kHalfSlot;
            const float high = std::max(low, lastX - kHalfView + kHalfSlot);
            const float before = view;
            view = std::clamp(view + delta, low, high);
            const auto visible = [&](int slot) {
                const float x = strip.At(slot).X;
                return x + kHalfSlot > view - kHalfView && x - kHalfSlot < view + kHalfView;
            };
            if (view != before) strip.Recycle(view > before, visible);

            std::set<int> shown;
            int slot = strip.FrontIndex();
            int previous = -1;
            int links = 0;
            while (slot >= 0 && links++ < RankStrip::MAX_RANK_SLOT_COUNT) {
                const RankStrip::Slot& s = strip.At(slot);
                ASSERT_GE(s.RankingIndex, 0);
                ASSERT_LT(s.RankingIndex, count);
                ASSERT_TRUE(shown.insert(s.RankingIndex).second) << "record shown twice";
                if (previous >= 0) {
                    ASSERT_EQ(s.RankingIndex, strip.At(previous).RankingIndex + 1);
                    ASSERT_FLOAT_EQ(s.X, strip.At(previous).X + 210);
                }
                previous = slot;
                slot = s.NextIndex;
            }
            ASSERT_EQ(previous, strip.BackIndex());
            for (int record = 0; record < count; ++record) {
                const float x = firstX + 210.0f * record;
                if (x + kHalfSlot > view - kHalfView && x - kHalfSlot < view + kHalfView) {
                    ASSERT_TRUE(shown.count(record)) << "record " << record << " in view but not shown, step "
                                                     << step << ", count " << count;
                }
            }
        }
    }
}

}  // namespace
}  // namespace game
