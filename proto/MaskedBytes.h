#pragma once
// MaskedBytes is the stored form of the masked values, shared with the game server because
// achievement progress travels as the hex text of a masked int's bytes: value byte i is kept
// XOR the first mask at i and XOR the second mask at size + i. It keeps counters out of plain
// sight in memory and in the preference store; it is no protection against a determined reader.
// Use: auto memory = proto::MaskedBytes::StoreInt32(42); int v = proto::MaskedBytes::LoadInt32(memory);

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "proto/ProtocolConstants.h"

namespace proto {

class MaskedBytes {
  public:
    // `memory` holds 2 * value.size() bytes; value.size() is at most 8.
    static void Store(std::span<const std::uint8_t> value, std::span<std::uint8_t> memory);
    // Undoes the first mask on the first copy.
    static void Load(std::span<const std::uint8_t> memory, std::span<std::uint8_t> value);
    // Rewrites the second copy from the first (used when only the first copy is known).
    static void DeriveSecondCopy(std::span<std::uint8_t> memory);

    [[nodiscard]] static std::array<std::uint8_t, 8> StoreInt32(std::int32_t value);
    [[nodiscard]] static std::int32_t LoadInt32(std::span<const std::uint8_t> memory);

    // A stored bool is one fixed byte per value; its second copy is that byte XOR a mask.
    [[nodiscard]] static std::uint8_t StoreBool(bool value) { return value ? kBoolTrueByte : kBoolFalseByte; }
    [[nodiscard]] static bool LoadBool(std::uint8_t stored) { return stored == kBoolTrueByte; }
    [[nodiscard]] static std::uint8_t BoolSecondCopy(std::uint8_t stored) { return stored ^ kBoolMask; }

    // Upper-case hex, two digits per byte.
    [[nodiscard]] static std::string ToHex(std::span<const std::uint8_t> bytes);
    // Pairs of hex digits (an odd last digit is ignored); nothing when a digit is not hex.
    [[nodiscard]] static std::optional<std::string> FromHex(std::string_view text);
};

}  // namespace proto
