#pragma once
// MWCRandom is the keyed, stateless random rule shared with the game server: the same key,
// seed and bounds give the same number on both sides. The board's new-unit placement and the
// insertions of the Base64 variant depend on it bit for bit.
// Use: std::uint32_t cell = proto::MWCRandom::Next(stageKey, turn, 0, 24);

#include <cstdint>

namespace proto {

class MWCRandom {
  public:
    // Steps 1 to 3: the key and seed mixed and stepped by two multiply-with-carry rounds.
    [[nodiscard]] static std::uint32_t Mix(std::int32_t key, std::int32_t seed);
    // Step 4: maps a mixed value into [minimum, maximum], both included. Computed in 64 bits,
    // so the full 32-bit range divides by no zero; a maximum below the minimum gives the
    // minimum.
    [[nodiscard]] static std::uint32_t MapToRange(std::uint32_t mixed, std::uint32_t minimum,
                                                  std::uint32_t maximum);
    [[nodiscard]] static std::uint32_t Next(std::int32_t key, std::int32_t seed, std::uint32_t minimum,
                                            std::uint32_t maximum) {
        return MapToRange(Mix(key, seed), minimum, maximum);
    }
};

}  // namespace proto
