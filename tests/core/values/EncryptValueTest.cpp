/*
 * Exercises the masked value holders: how a plain number is laid out in memory, read back,
 * compared, changed and rebuilt from its stored form. A holder keeps two copies of the value's
 * bytes, each XORed with its own mask, and the tests read them through Memory(), a view of the
 * holder's own bytes. The hex form is built from those same bytes, and its first half is enough to
 * restore the whole holder.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "core/platform/API.h"
#include "core/values/EncryptBool.h"
#include "core/values/EncryptEnum.h"
#include "core/values/EncryptFloat.h"
#include "core/values/EncryptInt.h"
#include "core/values/EncryptInt64.h"
#include "proto/ProtocolConstants.h"

namespace {

using game::EncryptBool;
using game::EncryptEnum;
using game::EncryptFloat;
using game::EncryptInt;
using game::EncryptInt64;

// The negative member checks that the sign survives masking and the conversion back to int.
enum class Fruit : std::int32_t { NONE = 0, APPLE = 3, PEAR = -7 };

// The plain value must not sit in the holder: each copy differs from the value's bytes.
template <typename Holder, typename Plain>
void ExpectBothCopiesMasked(const Holder& holder, Plain value) {
    // Works on bytes in memory order, so the same check serves four-byte and eight-byte values: an
    // int gives 8 bytes of Memory(), an int64 gives 16.
    std::uint8_t plain[sizeof(Plain)];
    std::memcpy(plain, &value, sizeof(Plain));
    const auto memory = holder.Memory();
    ASSERT_EQ(memory.size(), 2 * sizeof(Plain));
    for (std::size_t i = 0; i < sizeof(Plain); ++i) {
        EXPECT_NE(memory[i], plain[i]) << "first copy, byte " << i;
        EXPECT_NE(memory[sizeof(Plain) + i], plain[i]) << "second copy, byte " << i;
        EXPECT_NE(memory[i], memory[sizeof(Plain) + i]) << "copies equal at byte " << i;
        // XOR is its own inverse, so applying the mask to a stored byte must give the plain byte
        // back. The three inequalities above hold for any value only while no mask byte is zero
        // and the two masks differ at each position.
        EXPECT_EQ(memory[i] ^ proto::kValueMaskFirst[i], plain[i]);
        EXPECT_EQ(memory[sizeof(Plain) + i] ^ proto::kValueMaskSecond[i], plain[i]);
    }
}

TEST(EncryptValue, MemoryHoldsTwoDifferentlyMaskedCopies) {
    // Zero has no bits set and -1 has all of them, so both extremes of the XOR are covered along
    // with the ends of the range.
    for (const int v : {0, 1, -1, 123456, INT_MAX, INT_MIN}) {
        EncryptInt e = v;
        EXPECT_EQ(static_cast<int>(e), v);
        ExpectBothCopiesMasked(e, v);
    }
    // The value 1 << 40 has its single bit above the low 32, so a holder that cut the value to an
    // int would read back 0.
    for (const std::int64_t v : {std::int64_t{0}, std::int64_t{-2}, std::int64_t{1} << 40, INT64_MAX}) {
        EncryptInt64 e = v;
        EXPECT_EQ(static_cast<std::int64_t>(e), v);
        ExpectBothCopiesMasked(e, v);
    }
    for (const float v : {0.0f, 1.5f, -3.25e7f}) {
        EncryptFloat e = v;
        EXPECT_EQ(static_cast<float>(e), v);
        ExpectBothCopiesMasked(e, v);
    }
    EncryptEnum<Fruit> pear = Fruit::PEAR;
    EXPECT_EQ(static_cast<Fruit>(pear), Fruit::PEAR);
    EXPECT_EQ(static_cast<int>(pear), -7);
    ExpectBothCopiesMasked(pear, std::int32_t{-7});
}

TEST(EncryptValue, BoolStoresFixedBytes) {
    EncryptBool yes = true, no = false;
    EXPECT_TRUE(yes);
    EXPECT_FALSE(no);
    EXPECT_EQ(static_cast<std::uint8_t>(yes), proto::kBoolTrueByte);
    // The byte at index 1 is the true byte XORed with kBoolMask, so the two constants together fix
    // what is stored.
    EXPECT_EQ(yes.Memory()[1], proto::kBoolTrueByte ^ proto::kBoolMask);
    EXPECT_EQ(static_cast<std::uint8_t>(no), proto::kBoolFalseByte);
    EXPECT_TRUE(EncryptBool() == false);
}

TEST(EncryptValue, DefaultHolderReadsAsZeroLikeAMissingOne) {
    EXPECT_TRUE(EncryptInt() == 0);
    // The default holder takes part in signed comparisons as 0: it is below 5 and above -1.
    EXPECT_TRUE(EncryptInt(5) > EncryptInt());
    EXPECT_TRUE(EncryptInt(-1) < EncryptInt());
    EXPECT_TRUE(EncryptInt64() == 0);
    EXPECT_TRUE(EncryptFloat() == 0.0f);
    // The default enum holder is the masked zero: it holds the masks themselves.
    EncryptEnum<Fruit> none;
    EXPECT_EQ(static_cast<Fruit>(none), Fruit::NONE);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(none.Memory()[i], proto::kValueMaskFirst[i]);
        EXPECT_EQ(none.Memory()[4 + i], proto::kValueMaskSecond[i]);
    }
}

TEST(EncryptValue, ComparisonsAgainstPlainValuesAndHolders) {
    EncryptInt five = 5;
    EXPECT_TRUE(five == 5);
    EXPECT_TRUE(5 == five);
    EXPECT_TRUE(five != 6);
    EXPECT_TRUE(five >= 5 && five > 4 && five <= 5 && five < 6);
    EXPECT_TRUE(five == EncryptInt(5));
    EXPECT_TRUE(EncryptInt64(1) < EncryptInt64(INT64_MAX));
    EncryptFloat nan = std::numeric_limits<float>::quiet_NaN();
    // Comparisons follow the float rules for NaN, even for a holder compared with itself. Because
    // both < and >= are false, neither operator may be written as the negation of the other.
    EXPECT_FALSE(nan == nan);
    EXPECT_FALSE(nan < 1.0f);
    EXPECT_FALSE(nan >= 1.0f);
    // Arithmetic goes through the plain value and back.
    EncryptInt score = 10;
    score = score + 5;
    EXPECT_EQ(score, 15);
}

TEST(EncryptValue, EqualsAnswersFalseForOtherTypes) {
    EncryptInt five = 5;
    EXPECT_TRUE(five.Equals(5));
    // Equals looks at the type before the value: a plain int or an EncryptInt holding 5 matches,
    // while 5 in another numeric type does not, unlike the operators above.
    EXPECT_TRUE(five.Equals(EncryptInt(5)));
    EXPECT_FALSE(five.Equals(6));
    EXPECT_FALSE(five.Equals(5L));               // a long is another type
    EXPECT_FALSE(five.Equals(EncryptInt64(5)));  // another masked type
    EXPECT_FALSE(five.Equals(5.0f));
    EXPECT_TRUE(EncryptInt(0).Equals(nullptr));  // a missing argument counts as 0
    EXPECT_FALSE(EncryptFloat(1.0f).Equals(EncryptInt(1)));
    EXPECT_TRUE(EncryptBool(false).Equals(nullptr));
    EXPECT_FALSE(EncryptBool(true).Equals(1));
}

TEST(EncryptValue, HashIsIdentityNotValue) {
    EncryptInt a = 7, b = 7;
    EXPECT_TRUE(a == b);
    // Equal holders may hash differently, so this hash cannot serve to look holders up by value.
    EXPECT_NE(a.GetHashCode(), b.GetHashCode());
    EXPECT_EQ(a.GetHashCode(), a.GetHashCode());
}

TEST(EncryptValue, SetWritesInPlaceOnlyOnChange) {
    EncryptInt e = 41;
    const auto view = e.Memory();  // the holder's own bytes
    // The view follows later writes, so the old bytes are copied out for comparison.
    const std::vector<std::uint8_t> before(view.begin(), view.end());
    e.Set(41);
    EXPECT_EQ(std::vector<std::uint8_t>(view.begin(), view.end()), before);
    e.Set(42);
    EXPECT_NE(std::vector<std::uint8_t>(view.begin(), view.end()), before);
    // Rebuilding from the first four bytes of the old view gives 42, which shows that Set wrote
    // into the same storage instead of replacing it.
    EXPECT_EQ(game::EncryptInt(std::span<const std::uint8_t>(view.data(), 4)), 42);
}

TEST(EncryptValue, IncrementAndDecrementGiveANewHolderAndWrap) {
    struct Case {
        int value, up, down;
    };
    // The ends of the range wrap: INT_MAX goes up to INT_MIN, and INT_MIN goes down to INT_MAX.
    const Case cases[] = {{41, 42, 40}, {INT_MAX, INT_MIN, INT_MAX - 1}, {INT_MIN, INT_MIN + 1, INT_MAX}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // The holder is const, so these operators can only return a new one; unlike the built-in
        // ++, they leave the operand alone.
        const EncryptInt held = c.value;
        const auto view = held.Memory();
        const std::vector<std::uint8_t> before(view.begin(), view.end());
        EXPECT_EQ(++held, c.up);
        EXPECT_EQ(--held, c.down);
        // The operand keeps its value and its bytes.
        EXPECT_EQ(held, c.value);
        EXPECT_EQ(std::vector<std::uint8_t>(view.begin(), view.end()), before);
    }
    EncryptInt counter = 7;
    // The result has to be assigned back; ++counter on its own would leave the counter at 7.
    counter = ++counter;
    EXPECT_EQ(counter, 8);
    const EncryptInt64 big = INT64_MAX;
    EXPECT_EQ(++big, INT64_MIN);
    EXPECT_EQ(big, INT64_MAX);
}

TEST(EncryptValue, HexCodeRoundTripsThroughStoredBytes) {
    for (const int v : {0, 99, -12345, INT_MIN}) {
        EncryptInt original = v;
        const std::string hex = original.GetHexCode();
        // Two copies of four bytes at two hex digits each make 16 characters.
        ASSERT_EQ(hex.size(), 16u);
        // Only the first copy is needed to rebuild the holder.
        const auto bytes = game::API::HexStringToByteArray(hex.substr(0, 8));
        EncryptInt rebuilt{std::span<const std::uint8_t>(bytes)};
        // Comparing the whole string also covers the second copy, which the rebuilt holder had to
        // make for itself from the first.
        EXPECT_EQ(rebuilt.GetHexCode(), hex);
        EXPECT_EQ(rebuilt, v);
    }
    EXPECT_EQ(EncryptInt(1).GetHexCode(), "5BC3178EA63CE951");
}

TEST(EncryptValue, DamagedStoredFormGivesZero) {
    // A preference value that is no hex: no bytes, so the holder falls back to zero.
    const auto bytes = game::API::HexStringToByteArray("5BZZ178E");
    // One bad pair spoils the whole string: the valid pairs around ZZ are not returned as a
    // partial result.
    EXPECT_TRUE(bytes.empty());
    EncryptInt rebuilt{std::span<const std::uint8_t>(bytes)};
    EXPECT_EQ(rebuilt, 0);
    // Three bytes are too few for an eight-byte value, so this holder also reads as zero instead
    // of using the part it was given.
    const std::uint8_t three[] = {1, 2, 3};
    EXPECT_EQ(EncryptInt64(std::span<const std::uint8_t>(three)), 0);
}

}  // namespace
