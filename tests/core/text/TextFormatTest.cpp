#include <gtest/gtest.h>

#include "core/text/TextFormat.h"

namespace game {
namespace {

struct FormatCase {
    const char* format;
    FormatArgs args;
    const char* expected;
};

class TextFormatCases : public ::testing::TestWithParam<FormatCase> {};

TEST_P(TextFormatCases, FormatsLikeCompositeFormatting) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(TextFormat::Format(c.format, c.args), c.expected) << "format: " << c.format;
}

INSTANTIATE_TEST_SUITE_P(
    Table, TextFormatCases,
    ::testing::Values(
        // plain substitution, order and repetition
        FormatCase{"{0}", {7}, "7"}, FormatCase{"{1} {0} {1}", {"a", "b"}, "b a b"},
        FormatCase{"{0}", {-12}, "-12"}, FormatCase{"{0}", {0.5}, "0.5"}, FormatCase{"{0}", {3.0}, "3"},
        FormatCase{"남은 턴 {0}", {"열"}, "남은 턴 열"},
        // a Korean particle after a value takes the form its last syllable or digit asks for
        FormatCase{"{0}을(를) 살까요?", {"하트"}, "하트를 살까요?"},
        FormatCase{"{0}을(를) 살까요?", {"코인 300개"}, "코인 300개를 살까요?"},
        FormatCase{"{0}을(를) 살까요?", {"카드 팩"}, "카드 팩을 살까요?"},
        FormatCase{"{0}이(가) 됐어요", {"불꽃"}, "불꽃이 됐어요"},
        FormatCase{"{0}은(는)", {"하트"}, "하트는"}, FormatCase{"{0}과(와)", {"코인"}, "코인과"},
        FormatCase{"{0}(으)로", {"다이아"}, "다이아로"}, FormatCase{"{0}(으)로", {"구슬"}, "구슬로"},
        FormatCase{"{0}(으)로", {"보석함"}, "보석함으로"}, FormatCase{"{0}을(를)", {3}, "3을"},
        FormatCase{"{0}을(를)", {5}, "5를"}, FormatCase{"{0}을(를)", {"Card"}, "Card을(를)"},
        FormatCase{"을(를) {0}", {"하트"}, "을(를) 하트"},
        // a float prints its own shortest digits; ordinary magnitudes in plain notation
        FormatCase{"{0}", {0.1f}, "0.1"}, FormatCase{"{0}", {-2.35f}, "-2.35"},
        FormatCase{"{0}", {100000.0f}, "100000"}, FormatCase{"{0}", {16777216.0f}, "16777216"},
        FormatCase{"{0}", {0.0001f}, "0.0001"}, FormatCase{"{0}", {100000.0}, "100000"},
        FormatCase{"{0}", {1234567890123.0}, "1234567890123"}, FormatCase{"{0}", {1e20}, "1e+20"},
        FormatCase{"{0:0.00}", {0.1f}, "0.10"}, FormatCase{"{0:D3}", {3.5f}, "3.5"},
        // D: minimum digits
        FormatCase{"Text_Error_Code_{0:D7}", {5}, "Text_Error_Code_0000005"},
        FormatCase{"Text_Error_Code_{0:D7}", {1000004}, "Text_Error_Code_1000004"},
        FormatCase{"{0:D7}", {123456789}, "123456789"}, FormatCase{"{0:D3}", {-7}, "-007"},
        // custom zero padding
        FormatCase{"{0:00000}", {42}, "00042"}, FormatCase{"{0:00}", {123}, "123"},
        FormatCase{"Icon_Item_{0:00}", {3}, "Icon_Item_03"},
        // grouping; '#' shows nothing for zero
        FormatCase{"{0:#,###}", {1234567}, "1,234,567"}, FormatCase{"{0:#,###}", {999}, "999"},
        FormatCase{"{0:#,###}", {0}, ""}, FormatCase{"{0:#,###}", {-1234}, "-1,234"},
        FormatCase{"{0:#,##0}", {0}, "0"}, FormatCase{"{0:#,###}", {1234.6}, "1,235"},
        // clock texts
        FormatCase{"{0:0}:{1:00}:{2:00}", {1, 5, 9}, "1:05:09"},
        FormatCase{"{0:0}:{1:00}:{2:00}", {12, 30, 0}, "12:30:00"},
        FormatCase{"{0:00}:{1:00}", {-1, 5}, "-01:05"},
        // fractions and standard numeric forms
        FormatCase{"{0:0.0}", {2.25}, "2.3"}, FormatCase{"{0:0.##}", {2.5}, "2.5"},
        FormatCase{"{0:0.00}", {-0.001}, "0.00"}, FormatCase{"{0:N0}", {1234567}, "1,234,567"},
        FormatCase{"{0:N2}", {1234.5}, "1,234.50"}, FormatCase{"{0:F1}", {3}, "3.0"},
        FormatCase{"{0:X4}", {255}, "00FF"}, FormatCase{"{0:0%}", {0.25}, "25%"},
        // a text ignores its format; alignment pads by characters
        FormatCase{"{0:D7}", {"abc"}, "abc"}, FormatCase{"[{0,5}]", {42}, "[   42]"},
        FormatCase{"[{0,-4}]", {"별"}, "[별   ]"},
        // braces
        FormatCase{"{{{0}}}", {1}, "{1}"}, FormatCase{"a}b", {}, "a}b"},
        // more placeholders than arguments: the extra ones stay as written
        FormatCase{"{0} and {1}", {"one"}, "one and {1}"}, FormatCase{"{0:D7}", {}, "{0:D7}"},
        FormatCase{"{2:00}:{0}", {1}, "{2:00}:1"},
        // malformed placeholders stay as written
        FormatCase{"{x}", {1}, "{x}"}, FormatCase{"{0", {1}, "{0"}, FormatCase{"{}", {1}, "{}"},
        FormatCase{"{-1}", {1}, "{-1}"}));

TEST(TextFormatTest, MaxPlaceholderIndexCountsOnlyWellFormedPlaceholders) {
    EXPECT_EQ(TextFormat::MaxPlaceholderIndex("no placeholders"), -1);
    EXPECT_EQ(TextFormat::MaxPlaceholderIndex("{0} {2:00} {1}"), 2);
    EXPECT_EQ(TextFormat::MaxPlaceholderIndex("{{5}} {x} {0}"), 0);
}

}  // namespace
}  // namespace game
