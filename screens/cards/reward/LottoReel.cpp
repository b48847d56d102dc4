/*
 * Keeps the reel's state as plain numbers: new slots are placed one interval higher per move while
 * ReelY drops by as much, so a refilled slot appears at the top. Reset must come before each
 * StartRun, because MoveCount is cleared only there. OnMoveEnd then drives the run and returns
 * durations until it ends.
 */
#include "screens/cards/reward/LottoReel.h"

#include <algorithm>

namespace game {

void LottoReel::Reset(const Draw& draw) {
    for (int& item : ItemTable) {
        const int pick = draw ? draw(static_cast<int>(ITEM_KINDS.size())) : 0;
        item = ITEM_KINDS[static_cast<std::size_t>(
            std::clamp(pick, 0, static_cast<int>(ITEM_KINDS.size()) - 1))];
    }
    ItemTableCount = MAX_COUNT_SLOT - 1;
    SlotCount = MAX_COUNT_SLOT - 1;
    WinningSlotIndex = 3;
    MoveCount = 0;
    Running = false;
    for (int i = 0; i < MAX_COUNT_SLOT; ++i) {
        SlotItem[static_cast<std::size_t>(i)] = ItemTable[static_cast<std::size_t>(i)];
        SlotY[static_cast<std::size_t>(i)] = STANDARD_POS_Y - SLOT_INTERVAL_POS_Y * static_cast<float>(i);
    }
}

float LottoReel::StartRun() {
    Running = true;
    return SCROLL_SPEED_FIRST;
}

// Nothing slows down before 0.7 * 21 = 14.7 moves; then the time rises linearly: 15 gives about
// 0.17 and 20 about 1.28.
float LottoReel::MoveTime(int itMoveCount) {
    const float slowFrom = static_cast<float>(SCROLL_MOVE_MAX_COUNT) * 0.7f;
    const float m = static_cast<float>(itMoveCount);
    if (m < slowFrom) return SCROLL_SPEED_FIRST;
    const float t = (m - slowFrom) / (static_cast<float>(SCROLL_MOVE_MAX_COUNT) - slowFrom) *
                        (SCROLL_SPEED_LAST - SCROLL_SPEED_FIRST) +
                    SCROLL_SPEED_FIRST;
    return std::max(t, SCROLL_SPEED_FIRST);
}

std::optional<float> LottoReel::OnMoveEnd() {
    if (!Running) return std::nullopt;
    // The winning index steps back as the slots go down: 21 steps from 3 end on 6, the slot
    // refilled at move 18 with table entry 25.
    WinningSlotIndex = WinningSlotIndex == 0 ? MAX_COUNT_SLOT - 1 : WinningSlotIndex - 1;
    ++MoveCount;
    if (MoveCount >= SCROLL_MOVE_MAX_COUNT) {
        Running = false;
        return std::nullopt;
    }
    ItemTableCount = (ItemTableCount + 1) % MAX_COUNT_ITEM;
    SlotItem[static_cast<std::size_t>(SlotCount)] = ItemTable[static_cast<std::size_t>(ItemTableCount)];
    SlotY[static_cast<std::size_t>(SlotCount)] =
        SLOT_INTERVAL_POS_Y * static_cast<float>(MoveCount) + STANDARD_POS_Y;
    SlotCount = SlotCount == 0 ? MAX_COUNT_SLOT - 1 : SlotCount - 1;
    return MoveTime(MoveCount);
}

}  // namespace game
