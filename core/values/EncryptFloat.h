#pragma once
// EncryptFloat holds one 32-bit float only in masked form (its IEEE 754 bytes, two copies
// under two masks), read and written like a float; comparisons follow IEEE rules (NaN equals
// nothing). A value type; the default holder is masked 0.0.
// Use: EncryptFloat ratio = 0.5f; if (ratio < 1.0f) ...

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

#include "core/values/MaskedMemory.h"

namespace game {

class EncryptFloat {
  public:
    static constexpr std::size_t MemorySize = 4;

    EncryptFloat() : EncryptFloat(0.0f) {}
    EncryptFloat(float flValue);  // NOLINT(google-explicit-constructor)

    operator float() const { return Value(); }  // NOLINT(google-explicit-constructor)
    [[nodiscard]] std::span<std::uint8_t, 2 * MemorySize> Memory() { return memory_; }
    [[nodiscard]] std::span<const std::uint8_t, 2 * MemorySize> Memory() const { return memory_; }
    explicit operator std::span<const std::uint8_t>() const { return memory_; }

    [[nodiscard]] float Value() const;

    template <typename U>
    [[nodiscard]] bool Equals(const U& other) const {
        if constexpr (std::is_same_v<U, float>)
            return Value() == other;
        else if constexpr (std::is_same_v<U, EncryptFloat>)
            return Value() == other.Value();
        else if constexpr (std::is_same_v<U, std::nullptr_t>)
            return Value() == 0.0f;
        else
            return false;
    }
    [[nodiscard]] int GetHashCode() const;

    friend bool operator==(const EncryptFloat& a, const EncryptFloat& b) { return a.Value() == b.Value(); }
    template <typename U>
    requires std::is_arithmetic_v<U>
    friend bool operator==(const EncryptFloat& a, U b) { return MaskedMemory::PlainEqual(a.Value(), b); }
    friend std::partial_ordering operator<=>(const EncryptFloat& a, const EncryptFloat& b) {
        return a.Value() <=> b.Value();
    }
    template <typename U>
    requires std::is_arithmetic_v<U>
    friend auto operator<=>(const EncryptFloat& a, U b) { return MaskedMemory::PlainCompare(a.Value(), b); }

  private:
    std::array<std::uint8_t, 2 * MemorySize> memory_;
};

}  // namespace game
