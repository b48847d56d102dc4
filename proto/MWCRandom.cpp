#include "proto/MWCRandom.h"

#include "proto/ProtocolConstants.h"

namespace proto {

std::uint32_t MWCRandom::Mix(std::int32_t key, std::int32_t seed) {
    const auto k = static_cast<std::uint32_t>(key);
    const auto s = static_cast<std::uint32_t>(seed);
    const std::uint32_t a = k * kMwcKeyMultiplier + s * kMwcSeedMultiplier;
    const std::uint32_t w = 18000u * (a & 65535u) + (a >> 16);
    const std::uint32_t z = 36969u * (s & 65535u) + (s >> 16);
    return w + (z << (a & 15u));
}

std::uint32_t MWCRandom::MapToRange(std::uint32_t mixed, std::uint32_t minimum, std::uint32_t maximum) {
    if (maximum < minimum) return minimum;
    if (maximum - minimum < 429496729u) {  // 10 * span fits in 32 bits: the cheap division
        const std::uint32_t span = maximum - minimum + 1;
        return minimum + (mixed % (10 * span)) / 10;
    }
    // 10 * span needs 36 bits for the widest range; in 32 bits it would wrap to zero.
    const std::uint64_t span = static_cast<std::uint64_t>(maximum) - minimum + 1;
    const std::uint64_t offset = (static_cast<std::uint64_t>(mixed) % (10 * span)) / 10;
    return static_cast<std::uint32_t>(minimum + offset);
}

}  // namespace proto
