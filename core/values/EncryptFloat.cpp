/*
 * Converts between a float and its masked bytes.
 */
#include "core/values/EncryptFloat.h"

#include <bit>
#include <functional>

#include "core/values/MaskedMemory.h"

namespace game {

EncryptFloat::EncryptFloat(float flValue) {
    // The bit pattern is kept, not a numeric conversion: 0.5f goes in as 0x3F000000, where a
    // static_cast would give 0.
    MaskedMemory::Write<std::uint32_t>(memory_, std::bit_cast<std::uint32_t>(flValue));
}

float EncryptFloat::Value() const {
    return std::bit_cast<float>(MaskedMemory::Read<std::uint32_t>(memory_));
}

int EncryptFloat::GetHashCode() const {
    return static_cast<int>(std::hash<const void*>{}(static_cast<const void*>(this)));
}

}  // namespace game
