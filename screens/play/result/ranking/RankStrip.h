#pragma once
// RankStrip is the slot bookkeeping of the stage leaderboard: six slots slide sideways over the
// leaderboard's records, each knowing its record, its place in the strip and its neighbours.
// It lays the slots out around the player's own record and moves a slot that left the view to
// the other end while the player drags. Pure data, no objects: StageRanking owns one and puts
// its slot nodes where it says.
// Use: strip.Lay(10, 8, true); strip.Recycle(true, [&](int slot) { return InView(slot); });

#include <array>
#include <functional>

namespace game {

// Where a layout starts: the first record shown and the container's offset.
struct RankStripStart {
    int First = 0;
    int Shift = 0;      // in slot widths
    float Base = -104;  // pixels
    [[nodiscard]] float ContainerOffset() const;
};

class RankStrip {
  public:
    static constexpr int MAX_RANK_SLOT_COUNT = 6;
    static constexpr float SLOT_DISTANCE = 210;
    // Below three records the empty places up to the third stay visible.
    static constexpr int MIN_SHOWN_SLOTS = 3;

    struct Slot {
        int PrevIndex = -1;
        int NextIndex = -1;
        int RankingIndex = -1;  // the record shown; -1 for an empty or hidden slot
        bool Shown = false;
        float X = 0;  // in the strip's own space
    };

    // The first record and shift for `itCount` records with the own record at `itMine` (-1 none).
    [[nodiscard]] static RankStripStart Start(int itCount, int itMine, bool blSortMine);

    void Clear();
    void Lay(int itCount, int itMine, bool blSortMine);
    // Moves slots that left the view to the far end, at most six times; true when any moved.
    bool Recycle(bool blForward, const std::function<bool(int itSlot)>& isVisible);
    // How far the shown slots (cards `flHalfWidth` to each side of their X) move so that a view
    // from `flViewMin` to `flViewMax` leaves no end of itself empty while cards lie past its
    // other end: where the view's spring would bring them to rest. Zero when nothing is shown.
    [[nodiscard]] float RestShift(float flViewMin, float flViewMax, float flHalfWidth) const;

    [[nodiscard]] const Slot& At(int itSlot) const { return slots_[static_cast<std::size_t>(itSlot)]; }
    [[nodiscard]] int FrontIndex() const { return front_; }
    [[nodiscard]] int BackIndex() const { return back_; }
    [[nodiscard]] int Count() const { return count_; }
    [[nodiscard]] float ContainerOffset() const { return container_; }

  private:
    void Unlink(int itSlot);

    std::array<Slot, MAX_RANK_SLOT_COUNT> slots_{};
    int front_ = -1;
    int back_ = -1;
    int count_ = 0;
    float container_ = -104;
};

}  // namespace game
