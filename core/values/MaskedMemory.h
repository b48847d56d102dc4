#pragma once
// MaskedMemory writes and reads a plain value as the two masked copies that the masked value
// types keep (the byte form shared with the server lives in proto::MaskedBytes). Values are
// taken as unsigned bit patterns of their own width, little-endian.
// Use: MaskedMemory::Write<std::uint32_t>(memory_, bits); auto bits =
// MaskedMemory::Read<std::uint32_t>(memory_);

#include <array>
#include <compare>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "proto/MaskedBytes.h"

namespace game {

class MaskedMemory {
  public:
    template <typename U>
    using Memory = std::array<std::uint8_t, 2 * sizeof(U)>;

    template <typename U>
    static void Write(Memory<U>& memory, U bits) {
        static_assert(std::is_unsigned_v<U>);
        std::array<std::uint8_t, sizeof(U)> bytes{};
        for (std::size_t i = 0; i < sizeof(U); ++i) bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
        proto::MaskedBytes::Store(bytes, memory);
    }

    template <typename U>
    [[nodiscard]] static U Read(const Memory<U>& memory) {
        static_assert(std::is_unsigned_v<U>);
        std::array<std::uint8_t, sizeof(U)> bytes{};
        proto::MaskedBytes::Load(memory, bytes);
        U bits = 0;
        for (std::size_t i = 0; i < sizeof(U); ++i) bits |= static_cast<U>(bytes[i]) << (8 * i);
        return bits;
    }

    // Comparisons of a held value with a plain number of any arithmetic type, exact for
    // mixed signedness (so `holder == 0u` or `holder < someLong` mean what they say).
    template <typename A, typename B>
    [[nodiscard]] static constexpr bool PlainEqual(A a, B b) {
        if constexpr (std::is_integral_v<A> && std::is_integral_v<B>)
            return std::cmp_equal(a, b);
        else
            return a == b;
    }
    template <typename A, typename B>
    [[nodiscard]] static constexpr auto PlainCompare(A a, B b) {
        if constexpr (std::is_integral_v<A> && std::is_integral_v<B>) {
            if (std::cmp_less(a, b)) return std::strong_ordering::less;
            return std::cmp_equal(a, b) ? std::strong_ordering::equal : std::strong_ordering::greater;
        } else {
            return static_cast<double>(a) <=> static_cast<double>(b);
        }
    }
};

}  // namespace game
