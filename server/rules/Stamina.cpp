/*
 * Derives the stamina count from a stored amount and a start time, so no timer has to tick. Reads
 * leave the tuple alone, while a spend, a gift or a raise settles it through Normalize before
 * changing it.
 */
#include "server/rules/Stamina.h"

#include <algorithm>

namespace server {

namespace {

// Whole points regenerated since T, never negative (a clock that steps back gives none).
std::int64_t Gained(const StaminaState& s, std::int64_t now) {
    // Divides by R, so callers must have checked Regenerates first.
    const std::int64_t q = (now - s.cloudTimeMs) / s.refillMs;
    return q > 0 ? q : 0;
}

}  // namespace

std::int64_t Stamina::Current(const StaminaState& s, std::int64_t now) {
    if (IsUnlimited(s, now)) return s.cloudMax;
    if (!Regenerates(s)) return s.cloud;
    return std::min(s.cloudMax, s.cloud + Gained(s, now));
}

void Stamina::Normalize(StaminaState& s, std::int64_t now) {
    if (IsUnlimited(s, now) || !Regenerates(s)) return;
    const std::int64_t q = Gained(s, now);
    if (q == 0) return;
    if (s.cloud + q >= s.cloudMax) {
        s.cloud = s.cloudMax;
        s.cloudTimeMs = now;
    } else {
        s.cloud += q;
        // With R = 1000, T = 5000 and now = 7300, q is 2 and T becomes 7000: the 300 ms already
        // waited still count.
        s.cloudTimeMs += q * s.refillMs;
    }
}

void Stamina::Spend(StaminaState& s, int n, std::int64_t now) {
    Normalize(s, now);
    // Normalize leaves T alone at a full count, so without this the time spent full would pay the
    // points straight back.
    if (s.cloud >= s.cloudMax) s.cloudTimeMs = now;
    s.cloud = std::max<std::int64_t>(0, s.cloud - n);
}

void Stamina::Gift(StaminaState& s, int n, std::int64_t now) {
    Normalize(s, now);
    s.cloud += n;
}

void Stamina::RaiseMax(StaminaState& s, std::int64_t now) {
    Normalize(s, now);
    // Only an exact match: with C = 7 and M = 5 the raised maximum of 6 is still exceeded, so
    // nothing regenerates yet.
    if (s.cloud == s.cloudMax) s.cloudTimeMs = now;
    s.cloudMax += 1;
}

void Stamina::AddUnlimited(StaminaState& s, std::int64_t durationMs, std::int64_t now) {
    // Starting from the later of the two adds to time still running and ignores an end already
    // past.
    s.unlimitedUntilMs = std::max(s.unlimitedUntilMs, now) + durationMs;
}

}  // namespace server
