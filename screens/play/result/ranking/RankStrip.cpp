/*
 * Slides a small window of linked slots along a longer list of records. Lay asks Start for the
 * first record and the offset, then hands out records, positions and links; Recycle later carries
 * end slots across by those links. Slots that hold a record form one chain from front_ to back_,
 * with consecutive records SLOT_DISTANCE apart, and both methods keep it so. Shown but empty
 * places stay outside the chain. RestShift only reads positions.
 */
#include "screens/play/result/ranking/RankStrip.h"

#include <algorithm>
#include <cstdlib>

namespace game {

float RankStripStart::ContainerOffset() const {
    return Base - RankStrip::SLOT_DISTANCE * static_cast<float>(Shift);
}

RankStripStart RankStrip::Start(int itCount, int itMine, bool blSortMine) {
    const int n = itCount;
    const int m = itMine;
    const int threshold = n <= 3 ? 2 : 1;
    RankStripStart start;
    // Own records near the top need no shift: index 0, or up to 1 when there are three records or
    // fewer.
    if (!blSortMine || m < 0 || m >= n || m < threshold) return start;
    constexpr int slots = MAX_RANK_SLOT_COUNT;
    // The last record comes to rest at X 196. For 10 records and own index 9, First is 4 and Shift
    // 3, so the offset is -224 - 630 = -854 and slot 5 lies at -854 + 1050.
    if (m == n - 1) {
        start.First = std::max(0, m + 1 - slots);
        start.Shift = std::abs(start.First - m + slots - 4);
        start.Base = -224;
    } else if (m == n - 2) {
        start.First = std::max(0, m + 2 - slots);
        start.Shift = std::abs(start.First - m + slots - 5);
        start.Base = -224;
    } else {
        // One record stays visible before the own one, which lands in slot 1 at X -104.
        start.First = m - 1;
        start.Shift = 1;
    }
    return start;
}

void RankStrip::Clear() {
    slots_ = {};
    front_ = back_ = -1;
    count_ = 0;
}

void RankStrip::Lay(int itCount, int itMine, bool blSortMine) {
    Clear();
    count_ = std::max(0, itCount);
    const RankStripStart start = Start(count_, itMine, blSortMine);
    container_ = start.ContainerOffset();
    int record = start.First;
    int previous = -1;
    for (int i = 0; i < MAX_RANK_SLOT_COUNT; ++i) {
        Slot& slot = slots_[static_cast<std::size_t>(i)];
        if (i >= count_) {
            slot.Shown = i < MIN_SHOWN_SLOTS;
            slot.X = container_ + SLOT_DISTANCE * static_cast<float>(i);
            continue;
        }
        // Starting late can run out of records: 10 records from First 6 fill four slots, and the
        // other two stay hidden and unlinked.
        if (record >= count_) continue;
        slot.Shown = true;
        slot.RankingIndex = record;
        slot.X = previous < 0 ? container_ : slots_[static_cast<std::size_t>(previous)].X + SLOT_DISTANCE;
        slot.PrevIndex = previous;
        if (previous >= 0) slots_[static_cast<std::size_t>(previous)].NextIndex = i;
        previous = i;
        back_ = i;
        ++record;
    }
    front_ = back_ >= 0 ? 0 : -1;
}

// Joins the neighbours to each other but leaves front_ and back_ alone, so Recycle must read the
// next end before calling this.
void RankStrip::Unlink(int itSlot) {
    Slot& slot = slots_[static_cast<std::size_t>(itSlot)];
    if (slot.PrevIndex >= 0) slots_[static_cast<std::size_t>(slot.PrevIndex)].NextIndex = slot.NextIndex;
    if (slot.NextIndex >= 0) slots_[static_cast<std::size_t>(slot.NextIndex)].PrevIndex = slot.PrevIndex;
    slot.PrevIndex = slot.NextIndex = -1;
}

bool RankStrip::Recycle(bool blForward, const std::function<bool(int itSlot)>& isVisible) {
    // A strip of one slot has nothing to move to its other end.
    if (front_ < 0 || back_ < 0 || front_ == back_) return false;
    bool moved = false;
    for (int moves = 0; moves < MAX_RANK_SLOT_COUNT; ++moves) {
        if (blForward) {
            const int candidate = front_;
            const Slot& back = slots_[static_cast<std::size_t>(back_)];
            // Stops at a visible slot or at the last record. With records 0 to 5 of 10 laid out, a
            // hidden front slot becomes record 6, one distance past the back.
            if (isVisible(candidate) || back.RankingIndex >= count_ - 1) break;
            const int nextFront = slots_[static_cast<std::size_t>(candidate)].NextIndex;
            Unlink(candidate);
            Slot& slot = slots_[static_cast<std::size_t>(candidate)];
            slot.RankingIndex = back.RankingIndex + 1;
            slot.X = back.X + SLOT_DISTANCE;
            slot.PrevIndex = back_;
            slots_[static_cast<std::size_t>(back_)].NextIndex = candidate;
            back_ = candidate;
            front_ = nextFront;
        } else {
            const int candidate = back_;
            const Slot& front = slots_[static_cast<std::size_t>(front_)];
            if (isVisible(candidate) || front.RankingIndex <= 0) break;
            const int nextBack = slots_[static_cast<std::size_t>(candidate)].PrevIndex;
            Unlink(candidate);
            Slot& slot = slots_[static_cast<std::size_t>(candidate)];
            slot.RankingIndex = front.RankingIndex - 1;
            slot.X = front.X - SLOT_DISTANCE;
            slot.NextIndex = front_;
            slots_[static_cast<std::size_t>(front_)].PrevIndex = candidate;
            front_ = candidate;
            back_ = nextBack;
        }
        moved = true;
    }
    return moved;
}

float RankStrip::RestShift(float flViewMin, float flViewMax, float flHalfWidth) const {
    bool any = false;
    float low = 0, high = 0;
    // Empty places that are shown count as cards here.
    for (const Slot& slot : slots_) {
        if (!slot.Shown) continue;
        low = any ? std::min(low, slot.X - flHalfWidth) : slot.X - flHalfWidth;
        high = any ? std::max(high, slot.X + flHalfWidth) : slot.X + flHalfWidth;
        any = true;
    }
    if (!any) return 0;
    // Cards that fit the view start at its left end.
    if (high - low <= flViewMax - flViewMin || low > flViewMin) return flViewMin - low;
    // With a view from -300 to 300 and cards reaching from -954 to 296, the strip moves right by
    // 4.
    if (high < flViewMax) return flViewMax - high;
    return 0;
}

}  // namespace game
