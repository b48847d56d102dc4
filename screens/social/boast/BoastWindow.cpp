#include "screens/social/boast/BoastWindow.h"

#include <algorithm>

namespace game {

BoastWindow::srdWindow BoastWindow::Compute(int itRecords, int itOwnIndex, int itPoolRows,
                                            int itVisibleRows) {
    srdWindow window;
    const int records = std::max(itRecords, 0);
    const int own = std::clamp(itOwnIndex, 0, std::max(records - 1, 0));
    const int visible = std::max(itVisibleRows, 1);
    if (records < visible) return window;
    // Rows the pool holds beyond the view, less one kept for the recycling.
    const int spare = std::max(itPoolRows - visible - 1, 0);
    window.First = own > spare ? own - spare : 0;
    // Near the end the window moves up so the view stays full; never above the first record.
    if (records - own < visible) window.First += records - own - visible;
    window.First = std::max(window.First, 0);
    const int filled = std::min(records - window.First, itPoolRows);
    window.Shift = std::clamp(own - window.First, 0, std::max(filled - visible, 0));
    return window;
}

}  // namespace game
