#pragma once
// NickCharacters sorts the characters of a nickname for the nickname rule: format characters
// (invisible, bidirectional controls, byte-order mark, tags), non-characters, characters that
// never survive NFC, marks that compose with the character before them, the combining marks a
// base letter may carry with their combining class, and blanks. The tables come from the
// Unicode Character Database (version 14) and cover only what the rule needs; no library on
// this system's list normalises text.
// Use: if (proto::NickCharacters::IsFormat(c)) refuse;

namespace proto {

class NickCharacters {
  public:
    // Invisible format characters, line and paragraph separators (categories Cf, Zl, Zp).
    [[nodiscard]] static bool IsFormat(char32_t c);
    // U+FDD0..U+FDEF and the last two code points of every plane; surrogates as well.
    [[nodiscard]] static bool IsNonCharacter(char32_t c);
    // Characters NFC always replaces (singletons such as U+212B, composition exclusions).
    [[nodiscard]] static bool IsNeverInNfc(char32_t c);
    // Marks that NFC may fuse with the character before them (U+0301 after "e", U+3099 after
    // kana); Hangul jamo excepted, which the rule composes itself.
    [[nodiscard]] static bool IsComposing(char32_t c);
    // The combining class of a combining mark of the Latin, Greek, Cyrillic, Hebrew, Arabic and
    // Thai blocks and the general combining blocks (0 for a mark of class 0), or -1 when `c` is
    // no such mark.
    [[nodiscard]] static int MarkClass(char32_t c);
    // Blanks and characters that draw nothing: spaces, Hangul fillers, the Braille blank,
    // variation selectors.
    [[nodiscard]] static bool IsBlank(char32_t c);
};

}  // namespace proto
