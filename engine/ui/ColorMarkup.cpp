/*
 * Recognises colour tags in text: a bracketed run of six or eight hex digits pushes a colour and
 * [-] pops it. Read tests a single position, and Strip steps through a text with it to drop the
 * tags.
 */
#include "engine/ui/ColorMarkup.h"

namespace engine {
namespace {

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Needs an even count and at least that many characters in s; each pair maps 00 to FF onto 0 to 1.
bool ReadHex(std::string_view s, size_t count, float* out) {
    for (size_t i = 0; i < count; i += 2) {
        const int hi = Hex(s[i]), lo = Hex(s[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return true;
}

}  // namespace

ColorMarkup::Tag ColorMarkup::Read(std::string_view text, size_t pos, Color* colour, size_t* length) {
    if (pos >= text.size() || text[pos] != '[') return Tag::None;
    if (text.substr(pos, 3) == "[-]") {
        *length = 3;
        return Tag::Pop;
    }
    for (size_t digits : {size_t{8}, size_t{6}}) {
        // The closing bracket must lie inside the text, which also guarantees that ReadHex has its
        // digits.
        if (pos + digits + 1 >= text.size() || text[pos + digits + 1] != ']') continue;
        // Six digits leave the fourth component at 1: [FF8000] gives about (1, 0.502, 0, 1) and
        // length 8.
        float c[4] = {1, 1, 1, 1};
        if (!ReadHex(text.substr(pos + 1, digits), digits, c)) continue;
        *colour = {c[0], c[1], c[2], c[3]};
        *length = digits + 2;
        return Tag::Push;
    }
    return Tag::None;
}

std::string ColorMarkup::Strip(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        Color c;
        size_t n = 0;
        if (Read(text, i, &c, &n) != Tag::None) {
            i += n;
            continue;
        }
        // A bracket that opens no valid tag is kept as text: "[FF0000]a[x][-]" becomes "a[x]".
        out.push_back(text[i++]);
    }
    return out;
}

}  // namespace engine
