#pragma once
// EncryptInt64 holds one 64-bit int only in masked form (two copies under two masks), read
// and written like an int64_t. A value type like EncryptInt; the default holder is masked zero.
// Use: EncryptInt64 coins = 0; coins = coins + 100; ++coins;

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/values/MaskedComparisons.h"

namespace game {

class EncryptInt64 : public MaskedComparisons<EncryptInt64, std::int64_t> {
  public:
    static constexpr std::size_t MemorySize = 8;

    EncryptInt64() : EncryptInt64(std::int64_t{0}) {}
    EncryptInt64(std::int64_t ilValue);  // NOLINT(google-explicit-constructor)
    // From a first copy in stored form; only the first MemorySize bytes count.
    explicit EncryptInt64(std::span<const std::uint8_t> abtDefaultMemory);

    operator std::int64_t() const { return Value(); }  // NOLINT(google-explicit-constructor)
    [[nodiscard]] std::span<std::uint8_t, 2 * MemorySize> Memory() { return memory_; }
    [[nodiscard]] std::span<const std::uint8_t, 2 * MemorySize> Memory() const { return memory_; }
    explicit operator std::span<const std::uint8_t>() const { return memory_; }

    [[nodiscard]] std::int64_t Value() const;

    // A new holder with the value plus one, wrapping at the top of the range; this holder
    // keeps its value and bytes.
    [[nodiscard]] EncryptInt64 operator++() const;
    EncryptInt64 operator++(int) = delete;

    [[nodiscard]] int GetHashCode() const;

  private:
    void Write(std::int64_t value);
    std::array<std::uint8_t, 2 * MemorySize> memory_;
};

}  // namespace game
