/*
 * Converts values to and from a form that holds two copies, each XORed with its own mask, and
 * converts bytes to and from hex text. Integers are first laid out as four bytes, low byte first,
 * then pass through the general store and load. Reading uses the first copy alone, so the second
 * must be written again whenever the first is changed directly.
 */
#include "proto/MaskedBytes.h"

namespace proto {

// The copies lie one after the other: a four-byte value fills memory[0..3] under the first mask
// and memory[4..7] under the second. No sizes are checked here, so the caller must supply enough
// room.
void MaskedBytes::Store(std::span<const std::uint8_t> value, std::span<std::uint8_t> memory) {
    const std::size_t n = value.size();
    for (std::size_t i = 0; i < n; ++i) {
        memory[i] = value[i] ^ kValueMaskFirst[i];
        memory[n + i] = value[i] ^ kValueMaskSecond[i];
    }
}

// The size of `value` decides how many bytes are read, and `memory` must hold at least that many.
// The second copy is neither read nor compared.
void MaskedBytes::Load(std::span<const std::uint8_t> memory, std::span<std::uint8_t> value) {
    for (std::size_t i = 0; i < value.size(); ++i) value[i] = memory[i] ^ kValueMaskFirst[i];
}

void MaskedBytes::DeriveSecondCopy(std::span<std::uint8_t> memory) {
    const std::size_t n = memory.size() / 2;
    // XOR with the first mask brings back the plain byte, and XOR with the second then masks it
    // for the other copy.
    for (std::size_t i = 0; i < n; ++i) memory[n + i] = memory[i] ^ kValueMaskFirst[i] ^ kValueMaskSecond[i];
}

std::array<std::uint8_t, 8> MaskedBytes::StoreInt32(std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    // Shifts fix the byte order whatever the machine's own is: 42 becomes 2A 00 00 00 before
    // masking.
    const std::array<std::uint8_t, 4> bytes = {
        static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8), static_cast<std::uint8_t>(u >> 16),
        static_cast<std::uint8_t>(u >> 24)};
    std::array<std::uint8_t, 8> memory{};
    Store(bytes, memory);
    return memory;
}

std::int32_t MaskedBytes::LoadInt32(std::span<const std::uint8_t> memory) {
    std::array<std::uint8_t, 4> bytes{};
    // Needs at least four bytes; the first copy alone is enough.
    Load(memory.first(4), bytes);
    // The top byte is widened to unsigned before the shift, because as a promoted int it could be
    // shifted into the sign bit.
    const std::uint32_t u =
        bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
    return static_cast<std::int32_t>(u);
}

std::string MaskedBytes::ToHex(std::span<const std::uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const std::uint8_t b : bytes) {
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 15]);
    }
    return out;
}

// The result is raw bytes in a string and may contain zeros, so use its size, not a terminator.
// Empty text gives an empty string, not a failure.
std::optional<std::string> MaskedBytes::FromHex(std::string_view text) {
    const auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    std::string out;
    out.reserve(text.size() / 2);
    // Written as i + 1 < size because size() - 1 would wrap round on empty text. For "2A7" the
    // loop yields the one byte 0x2A.
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        const int hi = digit(text[i]), lo = digit(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out.push_back(static_cast<char>((hi << 4) | lo));
    }
    return out;
}

}  // namespace proto
