/*
 * Keeps a chain of pool rows, linked from front to back, and moves the row at one end to the other
 * as the list scrolls. SetPoolSize must come before Fill, and until Fill has found an entry OnMove
 * does nothing. Moves update ends and links before calling Rows, so the owner's callbacks already
 * see the new chain.
 */
#include "screens/social/list/RecycledRowList.h"

#include <algorithm>

namespace game {

void RecycledRowList::SetPoolSize(int itPoolSize) {
    rowList_.assign(static_cast<std::size_t>(itPoolSize > 0 ? itPoolSize : 0), srdRow{});
    front_ = back_ = -1;
    count_ = 0;
}

void RecycledRowList::Fill(int itCount, int itFirst) {
    const int n = PoolSize();
    count_ = itCount > 0 ? itCount : 0;
    // Rows past the last entry are placed but stay behind back_: with 8 rows, 20 entries and a
    // start at 15, rows 0 to 4 hold 15 to 19 and back_ is 4.
    const int first = count_ > 0 ? std::clamp(itFirst, 0, count_ - 1) : 0;
    front_ = n > 0 ? 0 : -1;
    // Without entries there is no back row, so no underline anywhere.
    back_ = -1;
    for (int i = 0; i < n; ++i) {
        rows_.SetDottedLine(i, false);
        // Each row is placed against the one before it, so the order must be ascending.
        Place(i, i - 1, first + i, i - 1, i + 1 < n ? i + 1 : -1, true);
        if (first + i < count_) back_ = i;
    }
    if (back_ != -1) rows_.SetDottedLine(back_, true);
}

void RecycledRowList::Place(int pool, int target, int data, int prev, int next, bool forward) {
    srdRow& row = rowList_[static_cast<std::size_t>(pool)];
    row.DataIndex = data;
    row.PrevIndex = prev;
    row.NextIndex = next;
    rows_.PlaceRow(pool, data, target, forward ? steps_.Below : steps_.Above);
    rows_.OnRowPlaced();
}

void RecycledRowList::OnMove(float flOffsetY) {
    if (flOffsetY == 0 || count_ == 0 || front_ < 0 || back_ < 0) return;
    const int n = PoolSize();
    if (flOffsetY > 0) {
        if (rows_.IsRowVisible(front_)) return;
        // Each pass tests the new front. The limit of n moves ends the loop even when no row is
        // visible.
        for (int moves = 0; moves < n && MoveForward(front_); ++moves) {
        }
    } else {
        if (Row(front_).DataIndex == 0 || rows_.IsRowVisible(back_)) return;
        for (int moves = 0; moves < n && MoveBackward(back_); ++moves) {
        }
    }
}

void RecycledRowList::DottedLine(bool shown) {
    if (back_ >= 0) rows_.SetDottedLine(back_, shown);
}

bool RecycledRowList::MoveForward(int pool) {
    if (rows_.IsRowVisible(pool)) return false;
    if (steps_.InnerNeighbourHidden && !InnerNeighbourHidden(Row(pool).NextIndex)) return false;
    DottedLine(false);
    srdRow& row = rowList_[static_cast<std::size_t>(pool)];
    // With rows 0, 1, 2 holding data 0, 1, 2, a hidden row 0 takes data 3 below row 2, and the
    // order becomes 1, 2, 0.
    const int beyond = Row(back_).DataIndex + 1;
    if (row.NextIndex == -1 || !rows_.HasEntry(beyond)) {
        DottedLine(true);
        return false;
    }
    const int oldBack = back_;
    front_ = row.NextIndex;
    // The new front has nothing before it; a stale link would make the chain a loop.
    rowList_[static_cast<std::size_t>(front_)].PrevIndex = -1;
    rowList_[static_cast<std::size_t>(oldBack)].NextIndex = pool;
    back_ = pool;
    Place(pool, oldBack, beyond, oldBack, -1, true);
    DottedLine(true);
    return true;
}

bool RecycledRowList::MoveBackward(int pool) {
    if (rows_.IsRowVisible(pool)) return false;
    if (steps_.InnerNeighbourHidden && !InnerNeighbourHidden(Row(pool).PrevIndex)) return false;
    if (steps_.DottedLineOnBackward) DottedLine(false);
    srdRow& row = rowList_[static_cast<std::size_t>(pool)];
    const int before = Row(front_).DataIndex - 1;
    if (row.PrevIndex == -1 || before < 0 || !rows_.HasEntry(before)) {
        if (steps_.DottedLineOnBackward) DottedLine(true);
        return false;
    }
    const int oldFront = front_;
    // The moving row was the back and may carry the underline, which must not travel to the front.
    if (!steps_.DottedLineOnBackward) rows_.SetDottedLine(pool, false);
    back_ = row.PrevIndex;
    rowList_[static_cast<std::size_t>(back_)].NextIndex = -1;
    rowList_[static_cast<std::size_t>(oldFront)].PrevIndex = pool;
    front_ = pool;
    Place(pool, oldFront, before, -1, oldFront, false);
    if (steps_.DottedLineOnBackward) DottedLine(true);
    return true;
}

bool RecycledRowList::InnerNeighbourHidden(int neighbour) const {
    // A missing neighbour (-1) counts as not hidden, so under this option a lone row is never
    // moved.
    return neighbour >= 0 && !rows_.IsRowVisible(neighbour);
}

std::vector<int> RecycledRowList::DisplayOrder() const {
    std::vector<int> order;
    if (back_ < 0) return order;
    for (int at = front_; at >= 0 && order.size() < rowList_.size(); at = Row(at).NextIndex) {
        order.push_back(at);
        // After Fill the back row may still link to a row without an entry, so the walk ends here
        // and not at -1.
        if (at == back_) break;
    }
    return order;
}

}  // namespace game
