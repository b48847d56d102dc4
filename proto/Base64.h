#pragma once
// Base64 is the standard alphabet with "=" padding, strict on decoding: the length must be a
// multiple of four, padding only at the end, no other characters. It is the plain form of the
// program's encodings; the variant with inserted characters is TwistBase64.
// Use: std::string text = proto::Base64::Encode(bytes); auto bytes = proto::Base64::Decode(text);

#include <optional>
#include <string>
#include <string_view>

namespace proto {

class Base64 {
  public:
    [[nodiscard]] static std::string Encode(std::string_view bytes);
    // The bytes, or nothing when the text is not well-formed Base64.
    [[nodiscard]] static std::optional<std::string> Decode(std::string_view text);
    // Decodes the text into its own storage (the bytes replace it); false, and the text left
    // unspecified, when it is not well-formed.
    [[nodiscard]] static bool DecodeInPlace(std::string& text);
    [[nodiscard]] static bool IsBase64Char(char c);
    // Decodes `size` characters at `in` to `out`, which may be `in` itself (writes trail
    // reads). Returns the byte count, or nothing when malformed.
    [[nodiscard]] static std::optional<std::size_t> DecodeTo(const char* in, std::size_t size, char* out);
};

}  // namespace proto
