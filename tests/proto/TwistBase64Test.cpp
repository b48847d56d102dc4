/*
 * Checks the twisted Base64 codec, which scatters extra characters through Base64 text and drops
 * the padding. Encoding is tested against two independent placements, a direct one for short texts
 * and a tree for long ones, since the places and characters must match exactly. Decoding ignores
 * where the extra characters stand, so it is tested with hand-made forms too. The strict plain
 * decoder has its own test at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "proto/Base64.h"
#include "proto/MWCRandom.h"
#include "proto/TwistBase64.h"

namespace {

using proto::TwistBase64;

// Takes out the inserted characters only; any "=" stays, so the tests can still see padding.
std::string StripAlphabet(const std::string& text) {
    std::string out;
    for (const char c : text)
        if (!TwistBase64::IsTwistChar(c)) out.push_back(c);
    return out;
}

TEST(TwistBase64, RoundTripsAcrossTextKinds) {
    // Lengths 0 to 10 cover each Base64 remainder several times. The text with a nul gives its
    // length, 10, because the literal would otherwise end at the nul.
    const std::vector<std::string> texts = {"",
                                            "A",
                                            "AB",
                                            "ABC",
                                            "ABCD",
                                            "ABCDE",
                                            "ABCDEF",
                                            "ABCDEFG",
                                            "ABCDEFGH",
                                            "ABCDEFGHI",
                                            "ABCDEFGHIJ",
                                            "Hello, World! {\"Key\":1}",
                                            "한",
                                            "안녕하세요",
                                            "한글과 ASCII",
                                            "😀",
                                            "a😀b𝄞c",
                                            std::string("nul\0inside", 10),
                                            "line\nfeed\ttab"};
    for (const auto& text : texts) {
        for (const bool twist : {true, false}) {
            const std::string wire = TwistBase64::Encode(text, twist);
            EXPECT_EQ(TwistBase64::Decode(wire, twist), text) << "twist=" << twist << " text=" << text;
        }
    }
}

TEST(TwistBase64, InsertsOneAlphabetCharacterPerThreeAndDropsPadding) {
    for (std::size_t length = 1; length <= 10; ++length) {
        const std::string text(length, 'x');
        const std::string plain = proto::Base64::Encode(text);
        const std::string wire = TwistBase64::Encode(text, true);
        std::string unpadded = plain;
        while (!unpadded.empty() && unpadded.back() == '=') unpadded.pop_back();
        // The number of insertions comes from the padded length. Ten bytes give 16 characters, two
        // of them padding, so the wire has 14 + 16 / 3 = 19.
        EXPECT_EQ(wire.size(), unpadded.size() + plain.size() / 3) << length;
        EXPECT_EQ(StripAlphabet(wire), unpadded) << length;
        EXPECT_EQ(wire.find('='), std::string::npos);
    }
}

TEST(TwistBase64, OneLetterGivesQQWithOneInsertionAnywhere) {
    const std::string wire = TwistBase64::Encode("A", true);
    ASSERT_EQ(wire.size(), 3u);
    EXPECT_EQ(StripAlphabet(wire), "QQ");
    // Every placement an encoder could produce decodes back.
    for (const std::string form : {"!QQ", "Q!Q", "QQ!"})
        EXPECT_EQ(TwistBase64::Decode(form, true), "A") << form;
}

// Bad input decodes to an empty string, the same result as an empty text, so the caller can't tell
// the two apart.
TEST(TwistBase64, DecodingRules) {
    struct Case {
        std::string wire;
        bool twist;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"", true, ""},
        {"", false, ""},
        {"#QQ==", true, "A"},  // "#" marks plain padded Base64
        {"#QQ", true, ""},     // plain decoding needs its padding
        {"QQ", true, "A"},     // padding restored
        {"QQ==", true, "A"},   // padding kept is fine
        {"Q", true, ""},       // one character cannot be Base64
        {"Q!Q@", true, "A"},   // alphabet characters dropped first
        {"QQ$$$$$", true, "A"},
        {"Q=Q=", true, ""},   // padding in the middle
        {"QQ*=", false, ""},  // plain mode keeps no alphabet
        {"SGVsbG8", true, "Hello"},
        {"SGVsbG8=", false, "Hello"},
        {"SGVsbG8", false, ""},
        {"\xEF\xBB\xBFSGVsbG8", true, "Hello"},  // byte-order mark ahead of the text
        {"SGV~bG8", true, ""},                   // not Base64, not alphabet
        {"SGVsbG8한", true, "Hello"},            // beyond ISO-8859-1 reads as "?", which the alphabet drops
        {"SGVsbG8é", true, ""},                  // U+00E9 stays a byte, not Base64
    };
    for (const auto& c : cases)
        EXPECT_EQ(TwistBase64::Decode(c.wire, c.twist), c.text) << "'" << c.wire << "' twist=" << c.twist;
}

// The inserted characters carry no information: a wire without them decodes to the same text.
TEST(TwistBase64, DecodesTheSameWithAlphabetRemovedFirst) {
    for (const std::string text : {"x", "twist me please", "안녕하세요 세계", "😀😀😀"}) {
        const std::string wire = TwistBase64::Encode(text, true);
        EXPECT_EQ(TwistBase64::Decode(StripAlphabet(wire), true), text);
    }
}

TEST(TwistBase64, InvalidUtf8PayloadDecodesToReplacementCharacter) {
    // 0xFF can't occur in UTF-8, so it comes back as U+FFFD while the letters around it survive.
    // The "#" takes the plain path.
    const std::string wire = "#" + proto::Base64::Encode(
                                       "a\xFF"
                                       "b");
    EXPECT_EQ(TwistBase64::Decode(wire, true),
              "a\xEF\xBF\xBD"
              "b");
}

// The placement of the encoder against the direct reading of the rule (insert one by one).
TEST(TwistBase64, FastPlacementMatchesOneByOneInsertion) {
    for (std::size_t length : {1u, 2u, 5u, 17u, 100u, 1000u}) {
        std::string text;
        for (std::size_t i = 0; i < length; ++i) text.push_back(static_cast<char>('a' + i % 26));
        // Padding stays in until all insertions are done, because the places are counted with it.
        std::string slow = proto::Base64::Encode(text);
        // Fixed before the loop: the growing text must not change the number of rounds or the key
        // of the mix.
        const std::size_t k = slow.size() / 3;
        for (std::size_t r = 0; r < k; ++r) {
            const std::uint32_t v = proto::MWCRandom::Mix(static_cast<int>(k), static_cast<int>(r));
            const char c = "!$%&()*,-.:;<>?@^"[proto::MWCRandom::MapToRange(v, 0, 16)];
            // The text is one longer each round, and so is the range. The bound of size - 1 means
            // a character goes in front of an existing one, never at the very end.
            slow.insert(proto::MWCRandom::MapToRange(v, 0, static_cast<std::uint32_t>(slow.size() - 1)), 1,
                        c);
        }
        std::erase(slow, '=');
        EXPECT_EQ(TwistBase64::Encode(text, true), slow) << length;
    }
}

// Long texts cross every level of the encoder's slot counts; checked against a plain
// binary-indexed-tree placement of the same insertions.
TEST(TwistBase64, FastPlacementMatchesReferenceOnLongTexts) {
    for (const std::size_t length : {70000u, 400000u}) {
        std::string text;
        for (std::size_t i = 0; i < length; ++i) text.push_back(static_cast<char>('A' + (i * 7) % 26));
        const std::string plain = proto::Base64::Encode(text);
        const std::size_t n = plain.size(), k = n / 3, total = n + k;
        // A one-based tree in which entry i counts the free slots in a block ending at i; the
        // block is as long as the lowest set bit of i.
        std::vector<int> tree(total + 1, 0);
        for (std::size_t i = 1; i <= total; ++i) {
            tree[i] += 1;
            // Builds the tree in one pass by handing each finished sum to the next larger block: 6
            // has lowest bit 2, so it adds to 8.
            if (const std::size_t parent = i + (i & (~i + 1)); parent <= total) tree[parent] += tree[i];
        }
        // Zero marks a slot still free, which works because neither Base64 nor the alphabet
        // contains it.
        std::string expected(total, 0);
        // Runs from the last insertion to the first. The last one is moved by nothing, so its
        // place is final; an earlier one is pushed right by later ones, so its place counts only
        // the slots they left free.
        for (std::size_t r = k; r-- > 0;) {
            const std::uint32_t v = proto::MWCRandom::Mix(static_cast<int>(k), static_cast<int>(r));
            // Before round r the text has n + r characters, which gives the same bound as size - 1
            // in the direct version.
            std::size_t rank = proto::MWCRandom::MapToRange(v, 0, static_cast<std::uint32_t>(n + r - 1));
            std::size_t pos = 0;  // the slot with `rank` free slots before it
            // Skips whole blocks, from large to small, while their free slots fit in the rank. The
            // first step, 4194304, exceeds the total for 400000 bytes, 533336 + 177778 = 711114;
            // much longer texts would need a larger one.
            for (std::size_t step = std::size_t{1} << 22; step > 0; step >>= 1)
                if (pos + step <= total && static_cast<std::size_t>(tree[pos + step]) <= rank) {
                    pos += step;
                    rank -= static_cast<std::size_t>(tree[pos]);
                }
            expected[pos] = "!$%&()*,-.:;<>?@^"[proto::MWCRandom::MapToRange(v, 0, 16)];
            // The zero-based place is entry pos + 1 in the tree; every block holding it loses one
            // free slot.
            for (std::size_t i = pos + 1; i <= total; i += i & (~i + 1)) tree[i] -= 1;
        }
        // The Base64 characters fill the remaining slots in their own order, and padding is
        // removed only after that.
        std::size_t next = 0;
        for (char& c : expected)
            if (c == 0) c = plain[next++];
        std::erase(expected, '=');
        EXPECT_EQ(TwistBase64::Encode(text, true), expected) << length;
        EXPECT_EQ(TwistBase64::Decode(expected, true), text);
    }
}

// Unlike the twisted decoder, this one restores no padding. "Q===" fails because one character
// carries six bits, less than a byte.
TEST(Base64, StrictDecoding) {
    EXPECT_EQ(proto::Base64::Decode("QUJD"), "ABC");
    EXPECT_EQ(proto::Base64::Decode("QUI="), "AB");
    EXPECT_FALSE(proto::Base64::Decode("QUI"));
    EXPECT_FALSE(proto::Base64::Decode("Q==="));
    EXPECT_FALSE(proto::Base64::Decode("=QUI"));
    EXPECT_FALSE(proto::Base64::Decode("QU I"));
}

}  // namespace
