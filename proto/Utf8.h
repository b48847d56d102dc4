#pragma once
// Utf8 holds the few UTF-8 conversions the shared encodings need: text is UTF-8 everywhere in
// this program, while the wire rules speak of 16-bit text units and of ISO-8859-1 bytes.
// Invalid sequences become U+FFFD (or "?" for ISO-8859-1), never an error.
// Use: std::u16string units = proto::Utf8::ToUtf16(id);

#include <string>
#include <string_view>

namespace proto {

class Utf8 {
  public:
    // The text as 16-bit units (characters above U+FFFF as surrogate pairs).
    [[nodiscard]] static std::u16string ToUtf16(std::string_view text);
    [[nodiscard]] static std::string FromUtf16(std::u16string_view units);
    // One byte per character: the character itself up to U+00FF, "?" above it.
    [[nodiscard]] static std::string ToLatin1(std::string_view text);
    // Each byte as the character with that code.
    [[nodiscard]] static std::string FromLatin1(std::string_view bytes);
    // The bytes as text, each invalid sequence replaced by U+FFFD.
    [[nodiscard]] static std::string Sanitize(std::string_view bytes);
    // The same, leaving a valid text untouched (no copy).
    static void SanitizeInPlace(std::string& bytes);

    // Decodes one character at `pos` and advances it; an invalid sequence yields U+FFFD and
    // skips one byte.
    [[nodiscard]] static char32_t Next(std::string_view text, std::size_t& pos);
    static void Append(std::string& out, char32_t codePoint);
};

}  // namespace proto
