// The achievement list's variant of the recycled row list: a row leaves its end only once its
// neighbour on the inner side is out of view as well, and a row without that neighbour stays.

#include <gtest/gtest.h>

#include <vector>

#include "screens/social/list/RecycledRowList.h"

namespace game {
namespace {

// Rows whose visibility the test sets by hand.
class HandRows : public RecycledRowList::Rows {
  public:
    explicit HandRows(int pool) : visible(pool, true) {}
    void PlaceRow(int /*pool*/, int /*data*/, int /*target*/, int /*step*/) override {}
    [[nodiscard]] bool HasEntry(int data) const override { return data >= 0 && data < 10; }
    [[nodiscard]] bool IsRowVisible(int pool) const override { return visible[pool]; }
    void SetDottedLine(int /*pool*/, bool /*shown*/) override {}
    std::vector<bool> visible;
};

TEST(RecycledRowListNeighbourTest, ARowMovesOnlyWhenItsInnerNeighbourIsOutOfViewToo) {
    for (const bool neighbourRule : {false, true}) {
        SCOPED_TRACE(neighbourRule);
        HandRows rows(4);
        RecycledRowList list(rows, {-135, 135, true, neighbourRule});
        list.SetPoolSize(4);
        list.Fill(10);
        // The front row has left the view while the second still shows.
        rows.visible = {false, true, true, true};
        list.OnMove(50);
        EXPECT_EQ(list.Row(0).DataIndex, neighbourRule ? 0 : 4);
        // Both out of view: the front row goes to the back.
        rows.visible = {false, false, true, true};
        list.OnMove(50);
        EXPECT_EQ(list.Row(0).DataIndex, 4);
        EXPECT_EQ(list.Front(), neighbourRule ? 1 : 2);
    }
}

}  // namespace
}  // namespace game
