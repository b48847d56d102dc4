#pragma once
// EncryptEnum holds one enumeration value only in masked form, as its 32-bit integer value
// under the two masks of EncryptInt. Read and written like the enumeration (compare through
// the conversion: `if (unit == endBoardUnitType::X)`); the default holder is the member 0.
// Use: EncryptEnum<endBoardUnitType> next; next = endBoardUnitType::BOARD_UNIT_TYPE_2;

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

#include "core/values/MaskedMemory.h"

namespace game {

template <typename EnumType>
class EncryptEnum {
    static_assert(std::is_enum_v<EnumType>);
    static_assert(sizeof(EnumType) <= 4, "stored as a 32-bit int");

  public:
    static constexpr std::size_t MemorySize = 4;

    EncryptEnum() : EncryptEnum(static_cast<EnumType>(0)) {}
    EncryptEnum(EnumType enValue) {  // NOLINT(google-explicit-constructor)
        const auto value = static_cast<std::int32_t>(enValue);
        MaskedMemory::Write<std::uint32_t>(memory_, static_cast<std::uint32_t>(value));
    }

    operator EnumType() const { return Value(); }  // NOLINT(google-explicit-constructor)
    explicit operator int() const { return static_cast<int>(MaskedMemory::Read<std::uint32_t>(memory_)); }
    [[nodiscard]] std::span<std::uint8_t, 2 * MemorySize> Memory() { return memory_; }
    [[nodiscard]] std::span<const std::uint8_t, 2 * MemorySize> Memory() const { return memory_; }
    explicit operator std::span<const std::uint8_t>() const { return memory_; }

    [[nodiscard]] EnumType Value() const {
        return static_cast<EnumType>(static_cast<std::int32_t>(MaskedMemory::Read<std::uint32_t>(memory_)));
    }

  private:
    std::array<std::uint8_t, 2 * MemorySize> memory_;
};

}  // namespace game
