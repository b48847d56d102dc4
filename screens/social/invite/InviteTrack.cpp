#include "screens/social/invite/InviteTrack.h"

#include <algorithm>

namespace game {

InviteTrack::srdGauge InviteTrack::Compute(int itInviteCount, int itActive) {
    srdGauge gauge;
    const int active = std::clamp(itActive, 1, static_cast<int>(PURPOSE_ELEMENT.size()));
    // The count is -1 until the first status reply.
    const int n = std::max(itInviteCount, 0);
    gauge.Count = n;
    gauge.Step = -1;
    for (int i = 0; i < active; ++i) {
        const int goal = PURPOSE_ELEMENT[static_cast<std::size_t>(i)].CountInvite;
        gauge.Reached[static_cast<std::size_t>(i)] = n >= goal;
        if (gauge.Step < 0 && goal > n) gauge.Step = i;
    }
    if (gauge.Step < 0) gauge.Step = std::min(3, active - 1);
    const int prev =
        gauge.Step > 0 ? PURPOSE_ELEMENT[static_cast<std::size_t>(gauge.Step - 1)].CountInvite : 0;
    gauge.Goal = PURPOSE_ELEMENT[static_cast<std::size_t>(gauge.Step)].CountInvite;
    gauge.Span = std::max(gauge.Goal - prev, 1);
    // The count modulo the previous goal (the present one on the first step), so a count past
    // the last goal wraps round: 60 shows an empty bar under the event text.
    const int divisor = gauge.Step > 0 ? prev : gauge.Goal;
    gauge.Progress = std::min(divisor == 0 ? n : n % divisor, gauge.Span);
    gauge.Remain = gauge.Span - gauge.Progress;
    gauge.IsFinished = n >= MAX_INVITE_COUNT;
    gauge.BarWidth = gauge.Progress == 0
                         ? 0
                         : static_cast<int>(DEFAULT_BAR_WIDTH * static_cast<float>(gauge.Progress) /
                                            static_cast<float>(gauge.Span));
    return gauge;
}

}  // namespace game
