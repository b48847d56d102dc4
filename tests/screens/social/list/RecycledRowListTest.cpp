// The recycled row list over a small geometry of its own: rows 200 high hang one below the other
// from an anchor just above a 1000-high window, the content drags within its bounds as a
// scroll view keeps it, and every reported movement goes to the list. After each random drag the
// rows must form one chain of contiguous data indices with no pool row twice, every row must
// stand where its data index belongs, the window must be covered, only the back row carries the
// underline, and the ends are reached and never passed.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "screens/social/list/RecycledRowList.h"

namespace game {
namespace {

constexpr float kRowHeight = 200;
constexpr float kWindow = 1000;
// The window's top edge: the first row's top when the list is filled.
constexpr float kTop = -kRowHeight / 2;

class FakeRows : public RecycledRowList::Rows {
  public:
    FakeRows(int pool, int count) : y(pool, 0), shown(pool, false), line(pool, false), count(count) {}

    void PlaceRow(int pool, int data, int target, int step) override {
        y[pool] = (target < 0 ? 0 : y[target]) + static_cast<float>(step);
        shown[pool] = HasEntry(data);
        ++placed;
    }
    [[nodiscard]] bool HasEntry(int data) const override { return data >= 0 && data < count; }
    [[nodiscard]] bool IsRowVisible(int pool) const override {
        if (!shown[pool]) return false;
        // The content is scrolled up by `scroll`; the window runs from kTop down by kWindow.
        const float center = y[pool] + scroll;
        return center + kRowHeight / 2 > kTop - kWindow && center - kRowHeight / 2 < kTop;
    }
    void SetDottedLine(int pool, bool on) override { line[pool] = on; }

    std::vector<float> y;
    std::vector<bool> shown;
    std::vector<bool> line;
    int count;
    float scroll = 0;
    int placed = 0;
};

struct Case {
    std::string name;
    int pool;
    int count;
    int first = 0;  // the entry the list opens at
};

// The chain from the front row: contiguous, each pool row once, inside the data, at its place.
void ExpectSound(const RecycledRowList& list, const FakeRows& rows, const std::string& where,
                 int origin = 0) {
    const std::vector<int> order = list.DisplayOrder();
    const int expected = std::min(list.Count(), list.PoolSize());
    ASSERT_EQ(static_cast<int>(order.size()), expected) << where;
    if (order.empty()) {
        EXPECT_EQ(list.Back(), -1) << where;
        for (bool on : rows.line) EXPECT_FALSE(on) << where << ": an underline without rows";
        return;
    }
    EXPECT_EQ(order.back(), list.Back()) << where;
    EXPECT_EQ(list.Row(list.Front()).PrevIndex, -1) << where;
    // Rows past the last entry stay linked, hidden, behind the back row.
    if (list.Count() >= list.PoolSize()) {
        EXPECT_EQ(list.Row(list.Back()).NextIndex, -1) << where;
    }
    std::set<int> seen;
    const int first = list.Row(order.front()).DataIndex;
    EXPECT_GE(first, 0) << where;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const int pool = order[i];
        EXPECT_TRUE(seen.insert(pool).second) << where << ": pool row " << pool << " twice";
        const int data = list.Row(pool).DataIndex;
        EXPECT_EQ(data, first + static_cast<int>(i)) << where << ": not contiguous";
        EXPECT_LT(data, list.Count()) << where;
        EXPECT_TRUE(rows.shown[pool]) << where;
        EXPECT_FLOAT_EQ(rows.y[pool], -kRowHeight * static_cast<float>(data - origin + 1))
            << where << ": misplaced";
        EXPECT_EQ(rows.line[pool], pool == list.Back()) << where << ": underline on pool row " << pool;
    }
    // Every data slot that reaches into the window is shown by a row.
    for (int data = 0; data < list.Count(); ++data) {
        const float center = -kRowHeight * static_cast<float>(data - origin + 1) + rows.scroll;
        if (center + kRowHeight / 2 <= kTop - kWindow || center - kRowHeight / 2 >= kTop) continue;
        const int last = first + static_cast<int>(order.size()) - 1;
        EXPECT_TRUE(data >= first && data <= last)
            << where << ": data " << data << " in the window but rows show " << first << ".." << last;
    }
}

TEST(RecycledRowListTest, RandomDragsKeepTheChainSoundOverEveryListSize) {
    const Case cases[] = {
        {"empty", 8, 0},
        {"one row", 8, 1},
        {"fewer than the pool", 8, 5},
        {"a screenful", 8, 8},
        {"many rows", 8, 200},
        {"odd pool, many rows", 7, 57},
        {"pool of two", 2, 1},
        {"opened further down", 8, 60, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeRows rows(c.pool, c.count);
        RecycledRowList list(rows, {-200, 200});
        list.SetPoolSize(c.pool);
        list.Fill(c.count, c.first);
        ExpectSound(list, rows, "after the fill", c.first);
        // The content runs from the first entry (above the anchor when the list opened lower).
        const float top = -kRowHeight * static_cast<float>(c.first);
        const float limit = std::max(top, kRowHeight * static_cast<float>(c.count - c.first) - kWindow);
        std::mt19937 random(7);
        std::uniform_real_distribution<float> drag(-320, 320);
        bool reachedEnd = false, reachedTop = false;
        for (int step = 0; step < 3000; ++step) {
            // Long pulls to each end now and then, so both ends are reached.
            const float pull = std::max(60.0f, (limit - top) / 150);
            const float wanted = step % 500 < 250 ? drag(random) + pull : drag(random) - pull;
            const float before = rows.scroll;
            rows.scroll = std::clamp(rows.scroll + wanted, top, limit);
            list.OnMove(rows.scroll - before);
            ExpectSound(list, rows, "after drag " + std::to_string(step), c.first);
            if (::testing::Test::HasFailure()) return;
            if (rows.scroll == limit && c.count > 0) {
                reachedEnd = true;
                EXPECT_EQ(list.Row(list.Back()).DataIndex, c.count - 1);
            }
            if (rows.scroll == top && c.count > 0) {
                reachedTop = true;
                EXPECT_EQ(list.Row(list.Front()).DataIndex, 0);
            }
        }
        if (c.count > 0) {
            EXPECT_TRUE(reachedEnd);
            EXPECT_TRUE(reachedTop);
        }
    }
}

TEST(RecycledRowListTest, DraggingPastEitherEndMovesNoRow) {
    FakeRows rows(8, 30);
    RecycledRowList list(rows, {-200, 200});
    list.SetPoolSize(8);
    list.Fill(30);
    const int placedAfterFill = rows.placed;
    // Backward from the top: the front row shows the first entry.
    list.OnMove(-150);
    EXPECT_EQ(rows.placed, placedAfterFill);
    // To the end, then on past it: the back row shows the last entry and stays.
    const float limit = kRowHeight * 30 - kWindow;
    while (rows.scroll < limit) {
        const float before = rows.scroll;
        rows.scroll = std::min(limit, rows.scroll + 150);
        list.OnMove(rows.scroll - before);
    }
    ASSERT_EQ(list.Row(list.Back()).DataIndex, 29);
    const int placedAtEnd = rows.placed;
    rows.scroll += 300;  // a spring pull past the bounds
    list.OnMove(300);
    EXPECT_EQ(rows.placed, placedAtEnd);
    EXPECT_EQ(list.Row(list.Back()).DataIndex, 29);
    EXPECT_TRUE(rows.line[list.Back()]);
}

TEST(RecycledRowListTest, FewerEntriesThanRowsHideTheRestAndNeverMove) {
    FakeRows rows(8, 3);
    RecycledRowList list(rows, {-100, 100});
    list.SetPoolSize(8);
    list.Fill(3);
    EXPECT_EQ(list.Back(), 2);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(rows.shown[i], i < 3) << i;
    EXPECT_TRUE(rows.line[2]);
    const int placed = rows.placed;
    rows.scroll = 900;  // the whole list dragged out of the window
    list.OnMove(900);
    rows.scroll = -900;
    list.OnMove(-1800);
    EXPECT_EQ(rows.placed, placed);
}

}  // namespace
}  // namespace game
