#pragma once
// LottoReel is the rule of the item roulette's reel, apart from its drawing: a table of 100 item
// numbers drawn at random, eight slots stacked 380 apart that the reel carries down one slot per
// move, the slot that wraps to the top taking the next item of the table, and the time each move
// takes (fast, then slowing down over the last 30 %). A run is 21 moves and always lands on the
// 26th item of the table. Plain value; the roulette screen owns one.
// Use: LottoReel reel; reel.Reset(draw); float t = reel.StartRun(); while (auto next = reel.OnMoveEnd()) ...

#include <array>
#include <functional>
#include <optional>

namespace game {

class LottoReel {
  public:
    static constexpr int MAX_COUNT_ITEM = 100;
    static constexpr int MAX_COUNT_SLOT = 8;
    static constexpr int MAX_CENTER_SLOT = 4;
    static constexpr float STANDARD_POS_X = 200;
    static constexpr float STANDARD_POS_Y = 1150;
    static constexpr float SLOT_INTERVAL_POS_Y = 380;
    static constexpr float SCROLL_SPEED_FIRST = 0.1f;
    static constexpr float SCROLL_SPEED_LAST = 1.5f;
    static constexpr int SCROLL_MOVE_MAX_COUNT = 21;
    static constexpr int WINNING_ITEM_INDEX = 25;
    // The items the reel shows; every one of them can come up.
    static constexpr std::array<int, 5> ITEM_KINDS = {230, 240, 250, 260, 270};

    // Draws an index in [0, count).
    using Draw = std::function<int(int count)>;

    // Refills the table and puts the eight slots back in their first places.
    void Reset(const Draw& draw);
    // Starts a run; returns the first move's duration.
    float StartRun();
    // The reel arrived one slot lower: advances the run and returns the next move's duration,
    // or nothing once the 21st move is done.
    std::optional<float> OnMoveEnd();
    [[nodiscard]] static float MoveTime(int itMoveCount);

    [[nodiscard]] int WinningItem() const { return SlotItem[static_cast<std::size_t>(WinningSlotIndex)]; }
    [[nodiscard]] float ReelY() const { return -SLOT_INTERVAL_POS_Y * static_cast<float>(MoveCount); }

    std::array<int, MAX_COUNT_ITEM> ItemTable{};
    std::array<int, MAX_COUNT_SLOT> SlotItem{};
    std::array<float, MAX_COUNT_SLOT> SlotY{};
    int ItemTableCount = 0;
    int SlotCount = 0;
    int WinningSlotIndex = 0;
    int MoveCount = 0;
    bool Running = false;
};

}  // namespace game
