/*
 * Checks properties of the random mapping over many seeds, where the golden tests pin single
 * values. Results must stay within inclusive bounds, repeat for equal arguments and reach the
 * whole of a small range.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "proto/MWCRandom.h"

namespace {

using proto::MWCRandom;

TEST(MWCRandom, RangeEdges) {
    struct Case {
        std::uint32_t minimum, maximum;
    };
    // Full width (the 32-bit span would be 0), near full width, single value, reversed bounds.
    for (const Case c : {Case{0, 0xFFFFFFFFu}, Case{1, 0xFFFFFFFFu}, Case{0, 0x7FFFFFFFu}, Case{7, 7},
                         Case{4000000000u, 4294967295u}, Case{0, 0}}) {
        for (int seed = 0; seed < 500; ++seed) {
            const std::uint32_t v = MWCRandom::Next(99, seed, c.minimum, c.maximum);
            EXPECT_GE(v, c.minimum);
            EXPECT_LE(v, c.maximum);
        }
    }
    EXPECT_EQ(MWCRandom::Next(3, 4, 9, 2), 9u);  // maximum below minimum: the minimum
}

TEST(MWCRandom, SameArgumentsSameResultAndAllValuesReached) {
    // One slot for each value of the inclusive range 0 to 4, indexed by the result itself, so the
    // array and the range must change together.
    int seen[5] = {};
    for (int seed = 0; seed < 1000; ++seed) {
        const std::uint32_t v = MWCRandom::Next(1234, seed, 0, 4);
        EXPECT_EQ(v, MWCRandom::Next(1234, seed, 0, 4));
        ++seen[v];
    }
    // An even spread would give 200 hits each; half of that leaves room for chance.
    for (int count : seen) EXPECT_GT(count, 100);
}

}  // namespace
