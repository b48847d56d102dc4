/*
 * Converts text between UTF-8, 16-bit units and one-byte-per-character form, substituting a
 * replacement for what cannot be decoded. Next decodes the multi-byte sequences and Append encodes
 * them, so the rules on malformed UTF-8 live in Next alone; unpaired surrogates are handled in
 * FromUtf16. Sanitizing first measures the valid prefix and rebuilds the text only when that
 * prefix stops short of the end.
 */
#include "proto/Utf8.h"

namespace proto {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

}  // namespace

// The caller must keep pos below text.size(), since the lead byte is read unchecked. Every path
// advances pos by at least one, so loops over it end.
char32_t Utf8::Next(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    int extra;
    char32_t cp;
    // Smallest code point that needs this length; without it an overlong form such as C0 80 would
    // decode to 0.
    char32_t minimum;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07, minimum = 0x10000;
    } else {
        ++pos;
        return kReplacement;
    }
    // pos + extra is the last byte needed. A text ending in E2 82 fails here for E2, then 82 fails
    // as a lead, giving two replacements.
    if (pos + extra >= text.size()) {
        ++pos;
        return kReplacement;
    }
    for (int i = 1; i <= extra; ++i) {
        const auto c = static_cast<unsigned char>(text[pos + i]);
        if ((c & 0xC0) != 0x80) {
            // Only the lead is skipped, so characters that cut a sequence short are still read: E2
            // 41 42 gives U+FFFD, then A and B.
            ++pos;
            return kReplacement;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return kReplacement;
    }
    pos += extra + 1;
    return cp;
}

void Utf8::Append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::u16string Utf8::ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char32_t cp = Next(text, pos);
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600 here: the upper ten bits, 0x3D, give D83D and the lower ten,
            // 0x200, give DE00.
            const char32_t v = cp - 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string Utf8::FromUtf16(std::u16string_view units) {
    std::string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t cp = units[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = kReplacement;
        }
        Append(out, cp);
    }
    return out;
}

std::string Utf8::ToLatin1(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto c = static_cast<unsigned char>(text[pos]);
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            ++pos;
            continue;
        }
        const char32_t cp = Next(text, pos);
        out.push_back(cp <= 0xFF ? static_cast<char>(cp) : '?');
    }
    return out;
}

std::string Utf8::FromLatin1(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    // The cast keeps bytes from 0x80 up from turning negative where char is signed; E9 becomes C3
    // A9.
    for (const char c : bytes) Append(out, static_cast<unsigned char>(c));
    return out;
}

namespace {

// Length of the valid prefix of a UTF-8 text.
std::size_t ValidPrefix(std::string_view bytes) {
    std::size_t pos = 0;
    // Fast path: most texts are valid; copy them whole.
    while (pos < bytes.size()) {
        const auto c = static_cast<unsigned char>(bytes[pos]);
        if (c < 0x80) {
            ++pos;
            continue;
        }
        std::size_t probe = pos;
        // Next returns U+FFFD both for bad input and for a genuine U+FFFD. The genuine one is EF
        // BF BD and advances three bytes, while a failure advances one.
        if (Utf8::Next(bytes, probe) == kReplacement &&
            !(probe - pos == 3 && bytes.substr(pos, 3) == "\xEF\xBF\xBD"))
            break;
        pos = probe;
    }
    return pos;
}

}  // namespace

std::string Utf8::Sanitize(std::string_view bytes) {
    std::size_t pos = ValidPrefix(bytes);
    if (pos == bytes.size()) return std::string(bytes);
    std::string out(bytes.substr(0, pos));
    while (pos < bytes.size()) Append(out, Next(bytes, pos));
    return out;
}

}  // namespace proto

namespace proto {

void Utf8::SanitizeInPlace(std::string& bytes) {
    if (ValidPrefix(bytes) == bytes.size()) return;
    // Sanitize builds a separate string before the assignment, so it can read from bytes here. The
    // text may grow: one bad byte becomes three.
    bytes = Sanitize(bytes);
}

}  // namespace proto
