#pragma once
// BoastWindow works out which leaderboard records the boast list's row pool starts at, and how
// many rows the list is scrolled down, so that the player's own record is in view and the view
// is full. Pure values.
// Use: BoastWindow::srdWindow w = BoastWindow::Compute(records, ownIndex, poolRows, visibleRows);

namespace game {

struct BoastWindow {
    struct srdWindow {
        int First = 0;  // the record the first pool row shows
        int Shift = 0;  // rows the list is scrolled down
    };
    [[nodiscard]] static srdWindow Compute(int itRecords, int itOwnIndex, int itPoolRows, int itVisibleRows);
};

}  // namespace game
