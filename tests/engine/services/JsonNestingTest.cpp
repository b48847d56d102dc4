/*
 * Checks the depth count that guards against deeply nested JSON text, and the limit built on it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/json/JsonNesting.h"

namespace engine {
namespace {

TEST(JsonNestingTest, CountsBracketsOutsideStrings) {
    struct Case {
        const char* text;
        int depth;
    };
    // Stray closers don't take the count below zero, so `]]]}[` gives 1. In `["\\", [2]]` the
    // backslash is itself escaped, so the string ends there and `[2]` counts, which gives 2.
    const Case cases[] = {{"1", 0},
                          {"[]", 1},
                          {R"({"a":[{}, []]})", 3},
                          {R"("[[[{")", 0},
                          {R"(["\"[", 1])", 1},
                          {"]]]}[", 1},
                          {R"(["\\", [2]])", 2}};
    for (const Case& c : cases) EXPECT_EQ(JsonNestingDepth(c.text), c.depth) << c.text;
}

TEST(JsonNestingTest, OnlyTextsPastTheLimitHaveAFault) {
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    // The limit is inclusive: 512 levels pass, 513 do not.
    EXPECT_FALSE(JsonNestingFault(nested(kMaxJsonNesting)));
    EXPECT_EQ(JsonNestingFault(nested(kMaxJsonNesting + 1)), "nested deeper than 512 levels");
    EXPECT_EQ(JsonNestingFault(nested(300000)), "nested deeper than 512 levels");
}

}  // namespace
}  // namespace engine
