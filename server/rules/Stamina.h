#pragma once
// Stamina is the arithmetic of the stored stamina tuple (base count C, maximum M, regeneration
// start T, ms per point R, unlimited until U). The count it computes is the one the client's
// display rule computes from the same tuple, and every change first folds the regenerated
// points into C while keeping the partial progress, so the two never drift apart.
// Use: Stamina::Spend(state, 1, now); std::int64_t shown = Stamina::Current(state, now);

#include <cstdint>

#include "server/db/StaminaStore.h"

namespace server {

class Stamina {
  public:
    [[nodiscard]] static bool IsUnlimited(const StaminaState& s, std::int64_t now) {
        return s.unlimitedUntilMs > 0 && s.unlimitedUntilMs > now;
    }
    [[nodiscard]] static bool Regenerates(const StaminaState& s) {
        return s.cloud < s.cloudMax && s.cloudTimeMs != 0 && s.refillMs != 0;
    }
    // The count at `now`: M while unlimited; else C plus the whole points regenerated, at most M;
    // C itself (which may be above M) when nothing regenerates.
    [[nodiscard]] static std::int64_t Current(const StaminaState& s, std::int64_t now);
    // Folds the regenerated points into C; T moves by whole points, or to now once C is full.
    static void Normalize(StaminaState& s, std::int64_t now);
    // Takes n points (the caller checked there are enough); a spend from full starts the clock.
    static void Spend(StaminaState& s, int n, std::int64_t now);
    // A gift or purchase; it may take C above M.
    static void Gift(StaminaState& s, int n, std::int64_t now);
    // One more point of capacity; a full count starts regenerating towards it.
    static void RaiseMax(StaminaState& s, std::int64_t now);
    static void AddUnlimited(StaminaState& s, std::int64_t durationMs, std::int64_t now);
};

}  // namespace server
