/*
 * Judges one world from the values passed in, keeping no state; a missing world leaves every
 * answer false.
 */
#include "server/rules/WorldGate.h"

namespace server {

GateState WorldGate::Evaluate(const GateInput& in) {
    GateState g;
    if (!in.world) return g;
    g.atGate = in.world->index == in.highestOpenWorld + 1 && in.frontierWorld == in.world->index;
    g.waitStartedMs = in.lock ? in.lock->waitStartedMs : 0;
    if (!g.atGate) return g;
    const bool overridden = in.lock && in.lock->adOverride;
    if (in.world->IsStarCondition()) {
        g.serverReady = overridden;
        // Strictly more: a passStar of 20 opens at 21 stars. The star count does not set
        // serverReady.
        g.ready = overridden || in.ownedStars > in.world->passStar;
    } else if (in.world->IsTimeCondition()) {
        // Without a lock there is no start to count from, so the wait is never over.
        const bool waited = in.lock && in.nowMs - in.lock->waitStartedMs >= in.waitMs;
        g.serverReady = overridden || waited;
        g.ready = g.serverReady;
    } else {
        g.ready = true;
    }
    return g;
}

}  // namespace server
