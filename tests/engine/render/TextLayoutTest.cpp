#include <gtest/gtest.h>

#include "engine/render/TextLayout.h"

namespace engine {
namespace {

// Every byte is one unit wide, so widths read straight off the strings.
float ByteWidth(std::string_view s) {
    return static_cast<float>(s.size());
}

struct WrapCase {
    const char* text;
    float width;
    std::vector<std::string> lines;
};

class TextLayoutWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(TextLayoutWrap, BreaksWhereAPersonWould) {
    const WrapCase& c = GetParam();
    EXPECT_EQ(TextLayout::Wrap(c.text, c.width, ByteWidth), c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextLayoutWrap,
    ::testing::Values(WrapCase{"hello world", 0, {"hello world"}},     // no width: one line
                      WrapCase{"hello world", 20, {"hello world"}},    // fits
                      WrapCase{"hello world", 7, {"hello", "world"}},  // at the space
                      WrapCase{"one\ntwo", 0, {"one", "two"}},         // newline always breaks
                      WrapCase{"abcdefgh", 3, {"abc", "def", "gh"}},   // a long word between letters
                      WrapCase{"", 10, {""}},
                      // Korean letters are three bytes each: two fit in 6 units, never split inside one.
                      WrapCase{"안녕하세요", 6, {"안녕", "하세", "요"}}));

TEST(TextLayout, ALineAlwaysTakesAtLeastOneLetter) {
    // Narrower than any letter: still progresses letter by letter instead of looping.
    EXPECT_EQ(TextLayout::Wrap("ab", 0.5f, ByteWidth), (std::vector<std::string>{"a", "b"}));
}

}  // namespace
}  // namespace engine
