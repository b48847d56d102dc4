/*
 * Keeps a 64-bit int as masked bytes. The value constructor and the short-input fallback both go
 * through the private Write, and Value reverses it with the matching unsigned Read.
 */
#include "core/values/EncryptInt64.h"

#include <algorithm>
#include <functional>
#include <string>

#include "core/platform/Debug.h"
#include "core/values/MaskedMemory.h"
#include "proto/MaskedBytes.h"

namespace game {

static_assert(sizeof(EncryptInt64) == 2 * EncryptInt64::MemorySize, "the masked memory is the only data");

EncryptInt64::EncryptInt64(std::int64_t ilValue) {
    Write(ilValue);
}

EncryptInt64::EncryptInt64(std::span<const std::uint8_t> abtDefaultMemory) {
    // Checked before the copy, because copy_n would read past the end of a shorter span. Exactly 8
    // bytes are enough, and anything after them is ignored.
    if (abtDefaultMemory.size() < MemorySize) {
        Debug::LogWarning("[경고] EncryptInt64: stored form of " + std::to_string(abtDefaultMemory.size()) +
                          " bytes is shorter than 8; holding 0 instead");
        Write(0);
        return;
    }
    std::copy_n(abtDefaultMemory.begin(), MemorySize, memory_.begin());
    proto::MaskedBytes::DeriveSecondCopy(memory_);
}

void EncryptInt64::Write(std::int64_t value) {
    MaskedMemory::Write<std::uint64_t>(memory_, static_cast<std::uint64_t>(value));
}

std::int64_t EncryptInt64::Value() const {
    return static_cast<std::int64_t>(MaskedMemory::Read<std::uint64_t>(memory_));
}

EncryptInt64 EncryptInt64::operator++() const {
    // The sum is made unsigned, so 9223372036854775807 wraps to the minimum instead of being a
    // signed overflow.
    return EncryptInt64(static_cast<std::int64_t>(static_cast<std::uint64_t>(Value()) + 1u));
}

int EncryptInt64::GetHashCode() const {
    return static_cast<int>(std::hash<const void*>{}(static_cast<const void*>(this)));
}

}  // namespace game
