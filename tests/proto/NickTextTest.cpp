// The nickname rule other players depend on: names that would show blank, reversed or garbled
// are refused, and what is kept is the NFC form, whichever side (client or server) checks it.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "proto/NickText.h"

namespace proto {
namespace {

// Accept returns nullopt for a refused name. A row's label is printed when its check fails, since
// many of these names can't be read on screen.
TEST(NickTextTest, NamesThatShowBlankReversedOrGarbledAreRefused) {
    struct Case {
        const char* what;
        std::string nick;
    };
    const std::string acute = "\xcc\x81";  // U+0301
    const std::string grave = "\xcc\x80";  // U+0300, composes with "a"
    const std::string below = "\xcc\x96";  // U+0316, a grave accent below
    const std::string over = "\xcc\x85";   // U+0305, an overline
    std::string zalgo = "Z";
    // Marks alternate below and above, seven and six of them, all on the one letter.
    for (int i = 0; i < 13; ++i) zalgo += i % 2 ? over : below;
    // Some literals are split after a hex escape because C++ would read a following b, c, d or e
    // as more hex digits. The row with three marks sets the limit together with the next test,
    // where two marks on one letter are kept. In the last row the grave still composes with "a"
    // across the mark below, because that mark has a lower combining class.
    const Case cases[] = {
        {"a lone zero-width space", "\xe2\x80\x8b"},
        {"a zero-width space inside",
         "Ab\xe2\x80\x8b"
         "cd"},
        {"a right-to-left override",
         "\xe2\x80\xae"
         "evil"},
        {"a right-to-left isolate",
         "ab\xe2\x81\xa7"
         "cd"},
        {"a byte-order mark",
         "\xef\xbb\xbf"
         "Bob"},
        {"a soft hyphen",
         "Bo\xc2\xad"
         "b"},
        {"tag characters", "Bob\xf3\xa0\x81\x81\xf3\xa0\x81\xbf"},
        {"U+FFFF", "Bob\xef\xbf\xbf"},
        {"U+FDD0", "Bob\xef\xb7\x90"},
        {"an encoded surrogate", "Bob\xed\xa0\x80"},
        {"13 combining marks on one letter", zalgo},
        {"three marks on one letter", "a" + below + over + below},
        {"a mark with no letter", below + "Bob"},
        {"a mark on a blank", "Bo " + below + "b"},
        {"only an ideographic space", "\xe3\x80\x80"},
        {"only a Hangul filler", "\xe3\x85\xa4\xe3\x85\xa4"},
        {"only a Braille blank", "\xe2\xa0\x80"},
        {"a letter that composes with its mark", "Jose" + acute},
        {"kana with a combining voicing mark", "\xe3\x81\x8b\xe3\x82\x99"},
        {"the Angstrom sign, which NFC replaces",
         "\xe2\x84\xab"
         "ngstrom"},
        {"a line separator",
         "ab\xe2\x80\xa8"
         "cd"},
        {"a mark that composes, after another", "a" + below + grave},
    };
    for (const Case& c : cases) EXPECT_EQ(NickText::Accept(c.nick), std::nullopt) << c.what;
}

// Accept returns the text to store, which can differ from the input, so callers must keep the
// result and not what was typed.
TEST(NickTextTest, WhatIsKeptIsTheNormalForm) {
    const std::string below = "\xcc\x96";  // U+0316, class 220
    const std::string over = "\xcc\x85";   // U+0305, class 230
    struct Case {
        const char* what;
        std::string nick;
        std::string stored;
    };
    // Jamo are composed, not refused: U+D558 with the trailing U+11AB becomes U+D55C, the same
    // syllable that three separate jamo give. Marks are sorted by class, so the overline (230)
    // moves behind the accent below (220).
    const Case cases[] = {
        {"a precomposed letter", "Jos\xc3\xa9", "Jos\xc3\xa9"},
        {"conjoining jamo become a syllable", "\xe1\x84\x92\xe1\x85\xa1\xe1\x86\xab", "\xed\x95\x9c"},
        {"a syllable and a trailing jamo", "\xed\x95\x98\xe1\x86\xab", "\xed\x95\x9c"},
        {"two marks in canonical order", "a" + below + over, "a" + below + over},
        {"two marks put in canonical order", "a" + over + below, "a" + below + over},
        {"a mark that composes with nothing", "q" + over, "q" + over},
        {"Thai vowel and tone on one consonant", "\xe0\xb8\x81\xe0\xb8\xb5\xe0\xb9\x88",
         "\xe0\xb8\x81\xe0\xb8\xb5\xe0\xb9\x88"},
        {"a blank between words",
         "Sunny\xc2\xa0"
         "Day",
         "Sunny\xc2\xa0"
         "Day"},
        {"an emoji with its variation selector", "Hi\xe2\x98\xba\xef\xb8\x8f", "Hi\xe2\x98\xba\xef\xb8\x8f"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NickText::Accept(c.nick), std::optional<std::string>(c.stored)) << c.what;
    // Composed jamo count as the wide syllable they become: seven syllables fill 14 cells.
    std::string jamo;
    // Each round adds a leading consonant and a vowel, two code points in six bytes that compose
    // to one syllable two cells wide.
    for (int i = 0; i < 7; ++i) jamo += "\xe1\x84\x92\xe1\x85\xa1";
    EXPECT_NE(NickText::Accept(jamo), std::nullopt);
    // The eighth syllable would need 16 cells. Width must be measured after composing, or this
    // limit would move with the way the name was typed.
    EXPECT_EQ(NickText::Accept(jamo + "\xe1\x84\x92\xe1\x85\xa1"), std::nullopt);
}

}  // namespace
}  // namespace proto
