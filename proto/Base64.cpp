/*
 * Converts bytes to Base64 text and back, using the standard alphabet with "=" padding. Encoding
 * turns each three bytes into four characters and pads the last group. Both decoding calls share
 * one routine that checks the text and writes the bytes to a buffer, which may be the text's own
 * storage. Bad input is reported through the return value, not by an exception.
 */
#include "proto/Base64.h"

#include <array>
#include <cstdint>

namespace proto {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Real values run from 0 to 63 and never set the top bit, so several looked-up values can be
// joined with OR and tested at once.
constexpr std::uint8_t kInvalid = 0xFF;

constexpr std::array<std::uint8_t, 256> MakeDecodeTable() {
    std::array<std::uint8_t, 256> table{};
    for (auto& v : table) v = kInvalid;
    // The index is cast to unsigned char because plain char may be signed. "=" is not in the
    // alphabet and stays invalid, so padding in the middle of a text is refused.
    for (std::uint8_t i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = i;
    return table;
}
constexpr auto kDecode = MakeDecodeTable();

}  // namespace

bool Base64::IsBase64Char(char c) {
    return kDecode[static_cast<unsigned char>(c)] != kInvalid;
}

std::string Base64::Encode(std::string_view bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.resize((bytes.size() + 2) / 3 * 4);
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t i = 0, o = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // "Man" is 0x4D616E, which splits into 19, 22, 5 and 46 and gives "TWFu".
        const std::uint32_t v = (in[i] << 16) | (in[i + 1] << 8) | in[i + 2];
        out[o++] = kAlphabet[v >> 18];
        out[o++] = kAlphabet[(v >> 12) & 63];
        out[o++] = kAlphabet[(v >> 6) & 63];
        out[o++] = kAlphabet[v & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // One or two bytes are left, and the missing ones count as zero: "M" becomes "TQ==" and
        // "Ma" becomes "TWE=".
        const std::uint32_t v = (in[i] << 16) | (rest == 2 ? in[i + 1] << 8 : 0);
        out[o++] = kAlphabet[v >> 18];
        out[o++] = kAlphabet[(v >> 12) & 63];
        out[o++] = rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out[o++] = '=';
    }
    return out;
}

// The buffer needs room for size / 4 * 3 bytes. It may be the text itself, because each group of
// four is read before its three bytes are written, so writing never overtakes reading.
std::optional<std::size_t> Base64::DecodeTo(const char* text, std::size_t size, char* out) {
    if (size % 4 != 0) return std::nullopt;
    if (size == 0) return std::size_t{0};
    std::size_t padding = 0;
    if (text[size - 1] == '=') ++padding;
    if (text[size - 2] == '=') {
        // "=" before a last character that is not "=" is malformed, as in "QQ=Q".
        if (padding == 0) return std::nullopt;
        ++padding;
    }
    const auto* in = reinterpret_cast<const unsigned char*>(text);
    // A padded last group is left out of the main loop, since it yields only one or two bytes.
    const std::size_t fullEnd = padding ? size - 4 : size;
    std::size_t o = 0;
    for (std::size_t i = 0; i < fullEnd; i += 4) {
        const std::uint8_t a = kDecode[in[i]], b = kDecode[in[i + 1]], c = kDecode[in[i + 2]],
                           d = kDecode[in[i + 3]];
        if ((a | b | c | d) & 0x80) return std::nullopt;  // kInvalid has the top bit
        const std::uint32_t v = (a << 18) | (b << 12) | (c << 6) | d;
        out[o++] = static_cast<char>(v >> 16);
        out[o++] = static_cast<char>(v >> 8);
        out[o++] = static_cast<char>(v);
    }
    if (padding) {
        const std::size_t i = fullEnd;
        const std::uint8_t a = kDecode[in[i]], b = kDecode[in[i + 1]];
        const std::uint8_t c = padding == 1 ? kDecode[in[i + 2]] : 0;
        if ((a | b | c) & 0x80) return std::nullopt;
        const std::uint32_t v = (a << 18) | (b << 12) | (c << 6);
        out[o++] = static_cast<char>(v >> 16);
        if (padding == 1) out[o++] = static_cast<char>(v >> 8);
    }
    return o;
}

std::optional<std::string> Base64::Decode(std::string_view text) {
    // Reserves the largest possible result and trims it later: "TWFuTQ==" gets 6 bytes and keeps
    // 4.
    std::string out(text.size() / 4 * 3, '\0');
    const auto size = DecodeTo(text.data(), text.size(), out.data());
    if (!size) return std::nullopt;
    out.resize(*size);
    return out;
}

// On failure the length is unchanged, but groups before the bad one are already overwritten, so
// the text must not be used as the original afterwards.
bool Base64::DecodeInPlace(std::string& text) {
    const auto size = DecodeTo(text.data(), text.size(), text.data());
    if (!size) return false;
    text.resize(*size);
    return true;
}

}  // namespace proto
