#pragma once
// EncryptInt holds one 32-bit int only in masked form: two copies under two different masks,
// so the plain number never sits in the holder's memory. Game code reads and writes it like
// an int through the implicit conversions. It is a value type: a copy is a new holder with
// the same bytes, and a default holder is the masked zero that a never-set counter reads as.
// Its stored bytes are also the achievement progress sent to the server (GetHexCode).
// Use: EncryptInt score = 0; score = score + 50; if (score > 100) ...; score.Set(7);

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "core/values/MaskedComparisons.h"

namespace game {

class EncryptInt : public MaskedComparisons<EncryptInt, int> {
  public:
    static constexpr std::size_t MemorySize = 4;

    EncryptInt() : EncryptInt(0) {}
    EncryptInt(int itValue);  // NOLINT(google-explicit-constructor): reads like an int
    // From a first copy in stored form (as GetHexCode writes it); only the first MemorySize
    // bytes count and the second copy is derived. Fewer bytes give a logged masked zero.
    explicit EncryptInt(std::span<const std::uint8_t> abtDefaultMemory);

    operator int() const { return Value(); }  // NOLINT(google-explicit-constructor)
    // The holder's own bytes, not a copy: an in-place Set shows through them.
    [[nodiscard]] std::span<std::uint8_t, 2 * MemorySize> Memory() { return memory_; }
    [[nodiscard]] std::span<const std::uint8_t, 2 * MemorySize> Memory() const { return memory_; }
    explicit operator std::span<const std::uint8_t>() const { return memory_; }

    [[nodiscard]] int Value() const;
    // Rewrites both copies in place, unless the value is already held.
    void Set(int itValue);

    // A new holder with the value plus or minus one, wrapping at the ends of the int range;
    // this holder keeps its value and bytes. A counter steps with `count = ++count` or Set.
    [[nodiscard]] EncryptInt operator++() const;
    [[nodiscard]] EncryptInt operator--() const;
    // The postfix forms would read as if they changed the operand.
    EncryptInt operator++(int) = delete;
    EncryptInt operator--(int) = delete;

    // The eight stored bytes as sixteen upper-case hex digits.
    [[nodiscard]] std::string GetHexCode() const;

    // The holder's identity, not its value (two equal holders hash apart).
    [[nodiscard]] int GetHashCode() const;

  private:
    std::array<std::uint8_t, 2 * MemorySize> memory_;
};

}  // namespace game
