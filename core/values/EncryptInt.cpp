/*
 * Turns an int into masked bytes and back through MaskedMemory, passing it as an unsigned 32-bit
 * pattern. Set rewrites memory_ in place, while the step operators build a new holder.
 */
#include "core/values/EncryptInt.h"

#include <algorithm>
#include <functional>

#include "core/platform/Debug.h"
#include "core/values/MaskedMemory.h"
#include "proto/MaskedBytes.h"

namespace game {

// Fails the build if the base class or a new member adds bytes beyond the two 4-byte copies.
static_assert(sizeof(EncryptInt) == 2 * EncryptInt::MemorySize, "the masked memory is the only data");

EncryptInt::EncryptInt(int itValue) {
    MaskedMemory::Write<std::uint32_t>(memory_, static_cast<std::uint32_t>(itValue));
}

EncryptInt::EncryptInt(std::span<const std::uint8_t> abtDefaultMemory) {
    if (abtDefaultMemory.size() < MemorySize) {
        Debug::LogWarning("[경고] EncryptInt: stored form of " + std::to_string(abtDefaultMemory.size()) +
                          " bytes is shorter than 4; holding 0 instead");
        MaskedMemory::Write<std::uint32_t>(memory_, 0);
        return;
    }
    // These bytes are already masked, so they are copied raw; Write would mask them again. The
    // second copy is derived from them, so this must come first.
    std::copy_n(abtDefaultMemory.begin(), MemorySize, memory_.begin());
    proto::MaskedBytes::DeriveSecondCopy(memory_);
}

int EncryptInt::Value() const {
    return static_cast<int>(MaskedMemory::Read<std::uint32_t>(memory_));
}

void EncryptInt::Set(int itValue) {
    if (Value() == itValue) return;
    MaskedMemory::Write<std::uint32_t>(memory_, static_cast<std::uint32_t>(itValue));
}

EncryptInt EncryptInt::operator++() const {
    // Unsigned addition wraps where signed overflow would be undefined: 2147483647 steps to
    // -2147483648.
    return EncryptInt(static_cast<int>(static_cast<std::uint32_t>(Value()) + 1u));
}

EncryptInt EncryptInt::operator--() const {
    return EncryptInt(static_cast<int>(static_cast<std::uint32_t>(Value()) - 1u));
}

std::string EncryptInt::GetHexCode() const {
    return proto::MaskedBytes::ToHex(memory_);
}

int EncryptInt::GetHashCode() const {
    return static_cast<int>(std::hash<const void*>{}(static_cast<const void*>(this)));
}

}  // namespace game
