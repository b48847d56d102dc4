#pragma once
// The values the client shares bit for bit with its game server: the twist alphabet of the
// Base64 variant, the two multipliers of the keyed generator, the weights and moduli of the ID
// auth code and the masks of the stored form of masked values. They are protocol constants,
// not secrets: they make fields and counters unreadable at a glance and nothing more. Change
// one and every stored value, every request and every new-unit placement changes with it;
// the golden-value tests pin each of them.

#include <array>
#include <cstdint>
#include <string_view>

namespace proto {

// 17 ASCII punctuation characters: none is a Base64 character, "=" or "#", and none needs
// escaping inside a JSON string.
inline constexpr std::string_view kTwistAlphabet = "!$%&()*,-.:;<>?@^";
static_assert(kTwistAlphabet.size() == 17);

// Multipliers of the mixing step of the keyed generator: a = key * K1 + seed * K2.
inline constexpr std::uint32_t kMwcKeyMultiplier = 0x9E3779B1u;   // K1
inline constexpr std::uint32_t kMwcSeedMultiplier = 0x85EBCA77u;  // K2

// ID auth code: character i (from 0) weighs kAuthWeightBase + i * kAuthWeightStep; the 64-bit
// total splits at kAuthSplitModulus into a high and a low part; the mixed value is reduced by
// kAuthReduceModulus, divided by kAuthScaleDivisor and raised by one (so it is positive and
// has at most nine digits).
inline constexpr std::uint64_t kAuthWeightBase = 7;
inline constexpr std::uint64_t kAuthWeightStep = 13;
inline constexpr std::uint64_t kAuthSplitModulus = 100000;
inline constexpr std::uint32_t kAuthReduceModulus = 1999999973u;
inline constexpr std::uint32_t kAuthScaleDivisor = 2;

// Stored form of masked values: value byte i is kept XOR kValueMaskFirst[i] and again XOR
// kValueMaskSecond[i]; the two masks differ at every position. 32-bit values use entries 0-3.
inline constexpr std::array<std::uint8_t, 8> kValueMaskFirst = {0x5A, 0xC3, 0x17, 0x8E,
                                                                0x6B, 0xF1, 0x29, 0xD4};
inline constexpr std::array<std::uint8_t, 8> kValueMaskSecond = {0xA7, 0x3C, 0xE9, 0x51,
                                                                 0x94, 0x0F, 0xD6, 0x2B};

// A stored bool: byte 0 is one of these two, byte 1 is byte 0 XOR kBoolMask.
inline constexpr std::uint8_t kBoolTrueByte = 0xB5;
inline constexpr std::uint8_t kBoolFalseByte = 0x4A;
inline constexpr std::uint8_t kBoolMask = 0x6E;

namespace detail {
constexpr bool MasksDifferEverywhere() {
    for (std::size_t i = 0; i < kValueMaskFirst.size(); ++i)
        if (kValueMaskFirst[i] == kValueMaskSecond[i]) return false;
    return true;
}
}  // namespace detail
static_assert(detail::MasksDifferEverywhere());
static_assert(kBoolTrueByte != kBoolFalseByte && kBoolMask != 0);

}  // namespace proto
