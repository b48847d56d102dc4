/*
 * Works out the price of ending an upgrade early from the share of its duration already passed.
 */
#include "server/rules/BallRules.h"

#include <algorithm>

namespace server {

int BallRules::FinishNowDiamond(int base, std::int64_t upgradeEndMs, std::int64_t durationMs,
                                std::int64_t nowMs) {
    if (base == 0 || upgradeEndMs < 1 || durationMs < 1) return base;
    // Capping at the duration keeps passed from going negative.
    const std::int64_t remain = std::min(upgradeEndMs - nowMs, durationMs);
    const std::int64_t passed = durationMs - remain;
    const float share = static_cast<float>(passed) / static_cast<float>(durationMs) * 100.0f / 10.0f;
    const int tenths = share >= 9.0f ? 9 : static_cast<int>(share);
    // Base 30 with 45 percent passed: share 4.5, tenths 4, price 30 - 120 / 10 = 18.
    const std::int64_t price = base - (static_cast<std::int64_t>(tenths) * base) / 10;
    return price < 2 ? 1 : static_cast<int>(price);
}

}  // namespace server
