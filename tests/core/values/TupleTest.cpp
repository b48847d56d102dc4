/*
 * Pins down the value behaviour of Tuple: its exact hash numbers, equality that takes item types
 * into account, use as an unordered_map key, and access to the items by position, as text and
 * through Unpack.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "core/values/Tuple.h"

namespace {

using game::TupleModule::Tuple;

// TWO shares its number with the plain int 102, which lets the tests tell a type difference from a
// value difference.
enum class Unit : std::int32_t { NONE = 0, TWO = 102, FOUR = 103 };

TEST(Tuple, FixedHashes) {
    struct Case {
        int hash, expected;
    };
    // The hash starts at 17 and, for each item, multiplies by 23 and adds the item: (2, 3) gives
    // (17 * 23 + 2) * 23 + 3 = 9042. Sums wrap at 32 bits, which is why (INT_MAX, INT_MAX) and
    // (-1, -1) both end at 8969. An enum item adds its number.
    for (const Case c :
         {Case{Tuple<>::Create(0, 0).GetHashCode(), 8993}, Case{Tuple<>::Create(2, 3).GetHashCode(), 9042},
          Case{Tuple<>::Create(1, 2, 3).GetHashCode(), 207417},
          Case{Tuple<>::Create(1, 2, 3, 4).GetHashCode(), 4770595},
          Case{Tuple<>::Create(INT_MAX, INT_MAX).GetHashCode(), 8969},
          Case{Tuple<>::Create(-1, -1).GetHashCode(), 8969},
          Case{Tuple<>::Create(1, Unit::TWO).GetHashCode(), 8993 + 23 + 102}})
        EXPECT_EQ(c.hash, c.expected);
}

TEST(Tuple, EqualityByValueAndType) {
    EXPECT_TRUE(Tuple<>::Create(2, 3) == Tuple<>::Create(2, 3));
    EXPECT_TRUE(Tuple<>::Create(2, 3) != Tuple<>::Create(3, 2));
    EXPECT_TRUE(Tuple<>::Create(2, 3).Equals(Tuple<>::Create(2, 3)));
    // Same numbers, different item types: never equal.
    EXPECT_FALSE(Tuple<>::Create(1, 102).Equals(Tuple<>::Create(1, Unit::TWO)));
    EXPECT_FALSE(Tuple<>::Create(1, 2).Equals(7));
    EXPECT_TRUE(Tuple<>::Create(1, 2, 3) != Tuple<>::Create(1, 2, 4));
    EXPECT_TRUE(Tuple<>::Create(1, 2, 3, 4) == Tuple<>::Create(1, 2, 3, 4));
}

TEST(Tuple, KeysADictionary) {
    std::unordered_map<Tuple<int, int>, int> bonus;
    bonus[Tuple<>::Create(1, 4)] = 2;
    bonus[Tuple<>::Create(4, 1)] = 5;
    // An equal key built anew must find the existing entry, so 2 becomes 3 and the size stays 2;
    // (4, 1) is a separate key because order counts.
    bonus[Tuple<>::Create(1, 4)] += 1;
    EXPECT_EQ(bonus.size(), 2u);
    EXPECT_EQ(bonus.at(Tuple<>::Create(1, 4)), 3);
    EXPECT_EQ(bonus.at(Tuple<>::Create(4, 1)), 5);
    std::unordered_map<Tuple<int, int, int>, Unit> next{{Tuple<>::Create(1, 2, 3), Unit::FOUR}};
    EXPECT_EQ(next.at(Tuple<>::Create(1, 2, 3)), Unit::FOUR);
}

TEST(Tuple, ItemsTextAndUnpack) {
    const auto t = Tuple<>::Create(3, std::string("x"));
    EXPECT_EQ(t.Item1(), 3);
    EXPECT_EQ(t.Item2(), "x");
    EXPECT_EQ(Tuple<>::Create(2, 3).ToString(), "Tuple(2, 3)");
    int sum = 0;
    Tuple<>::Create(1, 2, 3, 4).Unpack([&](int a, int b, int c, int d) {
        // Each item lands in its own decimal place, so items passed in the wrong order would
        // change the sum.
        sum = a * 1000 + b * 100 + c * 10 + d;
    });
    EXPECT_EQ(sum, 1234);
}

}  // namespace
