#pragma once
// BallRules prices finishing a magic ball's running upgrade at once, exactly as the client
// prices the button it shows: the base price drops by a tenth per full tenth of the duration
// passed, to a tenth at the least, and is never below 1. The client computes the share in single
// precision, so the server does too, or the two would part at the edges of a tenth.
// Use: int price = BallRules::FinishNowDiamond(ball.base, ball.endMs, ball.durationMs, now);

#include <cstdint>

namespace server {

class BallRules {
  public:
    // Without a running upgrade (end or duration below 1) or a base of 0: the base itself.
    [[nodiscard]] static int FinishNowDiamond(int base, std::int64_t upgradeEndMs, std::int64_t durationMs,
                                              std::int64_t nowMs);
};

}  // namespace server
