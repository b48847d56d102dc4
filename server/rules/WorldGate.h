#pragma once
// WorldGate decides whether the next world may open: it must be the world after the highest
// open one and hold the player's frontier; then a FREE world opens, a STAR world needs more
// stars than its PassStar, and a TIME world needs its wait (counted from when the frontier
// reached it) to have passed. A watched advertisement sets an override that opens either kind.
// Use: GateState g = WorldGate::Evaluate({world, progress, frontierWorld, stars, lock, now, waitMs});

#include <cstdint>
#include <optional>

#include "server/content/ContentTypes.h"
#include "server/db/ProgressStore.h"

namespace server {

struct GateInput {
    const WorldDef* world = nullptr;  // the world asked about; none when the pack has no such world
    int highestOpenWorld = 1;
    int frontierWorld = 1;  // the world of the frontier stage
    int ownedStars = 0;
    std::optional<WorldLock> lock;
    std::int64_t nowMs = 0;
    std::int64_t waitMs = 24LL * 60 * 60 * 1000;
};

struct GateState {
    bool atGate = false;       // the world is the next one and holds the frontier
    bool ready = false;        // it may open now
    bool serverReady = false;  // ready for a reason the client cannot see (override, wait over)
    std::int64_t waitStartedMs = 0;
};

class WorldGate {
  public:
    [[nodiscard]] static GateState Evaluate(const GateInput& in);
};

}  // namespace server
