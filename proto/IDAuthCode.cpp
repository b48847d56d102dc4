/*
 * Reduces an id to a small positive number by a position-weighted sum, a split into two halves,
 * and the shared mixing rule. Each step must match the server's bit for bit, or the codes will
 * differ.
 */
#include "proto/IDAuthCode.h"

#include "proto/MWCRandom.h"
#include "proto/ProtocolConstants.h"
#include "proto/Utf8.h"

namespace proto {

// An empty id is not refused: its total is 0, Mix(0, 0) is 0, and the code comes out as 1.
std::uint32_t IDAuthCode::Value(std::string_view id) {
    // Weighted over 16-bit text units, as the server sees the id.
    std::uint64_t total = 0;
    // Kept in 64 bits so that the weight is also computed in 64 bits.
    std::uint64_t position = 0;
    for (const char16_t unit : Utf8::ToUtf16(id)) {
        // The weight depends on the position, so the order of the units counts as well as which
        // units occur.
        total += static_cast<std::uint64_t>(unit) * (kAuthWeightBase + position * kAuthWeightStep);
        ++position;
    }
    // The quotient and remainder become the key and seed of the mixer. Going through uint32_t
    // keeps the low 32 bits of each, and the signed type is only what Mix takes.
    const auto high = static_cast<std::int32_t>(static_cast<std::uint32_t>(total / kAuthSplitModulus));
    const auto low = static_cast<std::int32_t>(static_cast<std::uint32_t>(total % kAuthSplitModulus));
    const std::uint32_t mixed = MWCRandom::Mix(high, low);
    // Adding 1 after the division keeps the code above zero even when the quotient is 0.
    return (mixed % kAuthReduceModulus) / kAuthScaleDivisor + 1;
}

}  // namespace proto
