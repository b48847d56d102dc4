// Values the game server computes the same way. A change here breaks every stored setting,
// request and new-unit placement, so each one is pinned.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "proto/IDAuthCode.h"
#include "proto/MWCRandom.h"
#include "proto/MaskedBytes.h"
#include "proto/ProtocolConstants.h"
#include "proto/TwistBase64.h"

namespace {

// Decoding drops alphabet characters wherever they stand, so one that was also a Base64 digit
// would take real data with it.
TEST(GoldenValues, TwistAlphabetIsDisjointFromBase64AndMarkers) {
    EXPECT_EQ(proto::kTwistAlphabet, "!$%&()*,-.:;<>?@^");
    // Besides the Base64 digits and padding, this bars "#", which marks plain Base64, and the
    // quote and backslash, which a JSON string would have to escape.
    const std::string forbidden = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=#\"\\";
    for (const char c : proto::kTwistAlphabet) EXPECT_EQ(forbidden.find(c), std::string::npos) << c;
}

TEST(GoldenValues, MWCRandomMixAndRange) {
    struct Case {
        std::int32_t key, seed;
        std::uint32_t mixed;
    };
    for (const Case c : {Case{0, 0, 0u}, Case{1, 0, 560794503u}, Case{0, 1, 937724315u},
                         Case{12345, 7, 1231144893u}, Case{-1, -1, 2634560860u}})
        EXPECT_EQ(proto::MWCRandom::Mix(c.key, c.seed), c.mixed) << c.key << "," << c.seed;

    struct Ranged {
        std::int32_t key, seed;
        std::uint32_t minimum, maximum, result;
    };
    // Both bounds are inclusive. The first row agrees with a tenth of the mix reduced by the size
    // of the range: 1231144893 / 10 is 123114489, and its remainder by 25 is 14. The full-width
    // row is simply 2634560860 / 10.
    for (const Ranged c : {Ranged{12345, 7, 0, 24, 14}, Ranged{1, 2, 10, 20, 17},
                           Ranged{987654321, 42, 0, 999, 615}, Ranged{-1, -1, 0, 4294967295u, 263456086}})
        EXPECT_EQ(proto::MWCRandom::Next(c.key, c.seed, c.minimum, c.maximum), c.result)
            << c.key << "," << c.seed;
}

TEST(GoldenValues, TwistEncode) {
    struct Case {
        const char* text;
        const char* wire;
    };
    // "A" is QQ== in Base64, four characters, so it gets one insertion. Mix(1, 0) is 560794503,
    // which maps to index 3 of the alphabet, "&", and to place 2 of the text: QQ&==, then QQ& once
    // the padding goes.
    for (const Case c :
         {Case{"A", "QQ&"}, Case{"AB", "QU&I"}, Case{"ABC", "QU&JD"},
          Case{"Hello, World!", "S@GVsb,G8sI!$FdvcmxkIQ)("}, Case{"안녕하세요", "7@JWI6,4WV7!$ZWY7IS47J)q(U"},
          Case{"😀", "8J+?@YgA"}, Case{"twist me", "%d:Hdpc3Qg<bW@U"}})
        EXPECT_EQ(proto::TwistBase64::Encode(c.text, true), c.wire) << c.text;
}

TEST(GoldenValues, IDAuthCode) {
    struct Case {
        const char* id;
        const char* code;
    };
    // The empty id has a code too, "1", which keeps to the positive range checked below.
    for (const Case c : {Case{"", "1"}, Case{"1", "172687566"}, Case{"12345678", "807561867"},
                         Case{"guest_0001", "448907965"}, Case{"한글", "333334525"}})
        EXPECT_EQ(proto::IDAuthCode::Of(c.id), c.code) << c.id;
}

TEST(GoldenValues, IDAuthCodeIsPositiveWithAtMostNineDigits) {
    for (int i = 0; i < 2000; ++i) {
        const std::uint32_t code = proto::IDAuthCode::Value("player" + std::to_string(i * 7919));
        EXPECT_GT(code, 0u);
        EXPECT_LE(code, 999999999u);
    }
}

TEST(GoldenValues, MaskedInt32HexForm) {
    struct Case {
        std::int32_t value;
        const char* hex;
    };
    // The value appears twice in the eight bytes, low byte first, XORed into the row for 0. So 1
    // changes 5A to 5B in the first half and A7 to A6 in the second, and -1 inverts every byte.
    for (const Case c :
         {Case{0, "5AC3178EA73CE951"}, Case{1, "5BC3178EA63CE951"}, Case{-1, "A53CE87158C316AE"},
          Case{2147483647, "A53CE8F158C3162E"}, Case{123456, "1A21168EE7DEE851"}}) {
        const auto memory = proto::MaskedBytes::StoreInt32(c.value);
        EXPECT_EQ(proto::MaskedBytes::ToHex(memory), c.hex) << c.value;
        EXPECT_EQ(proto::MaskedBytes::LoadInt32(memory), c.value);
    }
}

TEST(GoldenValues, MaskedBoolBytes) {
    // The two stored bytes are bitwise complements: 0xB5 ^ 0x4A is 0xFF.
    EXPECT_EQ(proto::MaskedBytes::StoreBool(true), 0xB5);
    EXPECT_EQ(proto::MaskedBytes::StoreBool(false), 0x4A);
    EXPECT_EQ(proto::MaskedBytes::BoolSecondCopy(0xB5), 0xB5 ^ 0x6E);
}

}  // namespace
