/*
 * Checks how a single Localization row is read from XML into a cldLocalizationElement. ParsedRow
 * builds the element from a piece of XML, and the table of cases feeds it one child element or
 * pair at a time. An optional style value mostly comes with a Use flag, which tells a value given
 * in the row from a default. The last test reads two rows into the same element, since that is how
 * rows change when the language does.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/text/cldLocalizationElement.h"
#include "engine/log/Log.h"
#include "engine/xml/XmlDocument.h"

namespace game {
namespace {

// Parses one <Localization> row given as XML text.
struct ParsedRow {
    // The row is wrapped in a root element so that the select path finds it. Constructing the
    // element is not enough; Read is called with the same node to fill in its values.
    explicit ParsedRow(const std::string& xml) {
        document.Parse("<LocalizationSet>" + xml + "</LocalizationSet>", "test row");
        node = document.SelectNode("LocalizationSet/Localization");
        row = std::make_unique<cldLocalizationElement>(node);
        row->Read(node);
    }
    // Declared ahead of the node and the row, so it is destroyed after both of them.
    engine::XmlDocument document;
    engine::XmlNode node;
    std::unique_ptr<cldLocalizationElement> row;
};

TEST(LocalizationRowTest, ARowWithOnlyAMessageKeepsEveryDefault) {
    ParsedRow parsed(R"(<Localization type="Text_Turn"><Message>  moves  </Message></Localization>)");
    const cldLocalizationElement& row = *parsed.row;
    EXPECT_EQ(row.LocalizationType, "Text_Turn");
    // The blanks around the message are part of the text and are not trimmed.
    EXPECT_EQ(row.Message, "  moves  ");
    EXPECT_EQ(row.FontType, endFontType::NONE);
    // FontSize has no Use flag; -1 is what marks a row without a size.
    EXPECT_EQ(row.FontSize, -1);
    // The two colour defaults differ: the outline is opaque black, the widget colour fully
    // transparent.
    EXPECT_EQ(row.OutColor, (engine::Color{0, 0, 0, 1}));
    EXPECT_EQ(row.WidgetColor, (engine::Color{0, 0, 0, 0}));
    EXPECT_FALSE(row.UseSpacingX || row.UseSpacingY || row.UseEffectDistance || row.UseAnchorPixelOffset ||
                 row.UseOutColor || row.UseWidgetColor || row.UseWidgetWidth || row.UseWidgetHeight);
}

// The name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits or underscores, as GoogleTest requires.
struct RowCase {
    const char* name;
    const char* children;
    std::function<void(const cldLocalizationElement&)> check;
};

class LocalizationRowCases : public ::testing::TestWithParam<RowCase> {};

// Every case uses the key K and puts its children inside that row. A number that cannot be read
// counts as 0, not as missing: Font_Size "big" gives 0, whereas a row without the element gives
// -1.
TEST_P(LocalizationRowCases, ReadsChildElements) {
    engine::LogCapture logs;
    ParsedRow parsed(std::string("<Localization type=\"K\">") + GetParam().children + "</Localization>");
    GetParam().check(*parsed.row);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LocalizationRowCases,
    ::testing::Values(
        RowCase{"FontByName", "<Font>Arial</Font>",
                [](auto& r) { EXPECT_EQ(r.FontType, endFontType::Arial); }},
        RowCase{"FontByNumber", "<Font>0</Font>",
                [](auto& r) { EXPECT_EQ(r.FontType, endFontType::Font_GodoM); }},
        RowCase{"FontNamesAreCaseSensitive", "<Font>arial</Font>",
                [](auto& r) { EXPECT_EQ(r.FontType, endFontType::NONE); }},
        RowCase{"FontSizeIsLenient", "<Font_Size>big</Font_Size>", [](auto& r) { EXPECT_EQ(r.FontSize, 0); }},
        RowCase{"SpacingSetsItsFlag", "<Spacing_Y>4</Spacing_Y>",
                [](auto& r) {
                    // Spacing has one flag for each axis, so giving Y must leave X unset.
                    EXPECT_TRUE(r.UseSpacingY);
                    EXPECT_FALSE(r.UseSpacingX);
                    EXPECT_EQ(r.SpacingY, 4);
                }},
        RowCase{"OnlyEffectDistanceY", "<EffectDistance_Y>2.5</EffectDistance_Y>",
                [](auto& r) {
                    // Unlike spacing, both axes of the distance share one flag. Giving Y alone
                    // turns it on and the X of 0 then applies as well.
                    EXPECT_TRUE(r.UseEffectDistance);
                    EXPECT_EQ(r.EffectDistance, (engine::Vec2{0, 2.5f}));
                }},
        RowCase{"AnchorOffset", "<Anchor_Offset_X>-12</Anchor_Offset_X><Anchor_Offset_Y>7</Anchor_Offset_Y>",
                [](auto& r) {
                    EXPECT_TRUE(r.UseAnchorPixelOffset);
                    EXPECT_EQ(r.AnchorPixelOffset, (engine::Vec2{-12, 7}));
                }},
        RowCase{"OutlineColour", "<OutLineColor>FF8000</OutLineColor>",
                [](auto& r) {
                    // The digits are read in pairs: FF is 255, 80 is 128 and 00 is 0, each divided
                    // by 255, with alpha set to 1.
                    EXPECT_TRUE(r.UseOutColor);
                    EXPECT_FLOAT_EQ(r.OutColor.r, 1.0f);
                    EXPECT_FLOAT_EQ(r.OutColor.g, 128.0f / 255.0f);
                    EXPECT_FLOAT_EQ(r.OutColor.b, 0.0f);
                    EXPECT_FLOAT_EQ(r.OutColor.a, 1.0f);
                }},
        RowCase{"ColourIgnoresWhatFollowsTheSixth", "<WidgetColor>00ff00zz</WidgetColor>",
                [](auto& r) {
                    // Six digits are enough and the trailing zz is ignored; lower-case digits are
                    // accepted too.
                    EXPECT_TRUE(r.UseWidgetColor);
                    EXPECT_EQ(r.WidgetColor, (engine::Color{0, 1, 0, 1}));
                }},
        RowCase{"NonHexDigitCountsAsF", "<OutLineColor>G0000x</OutLineColor>",
                [](auto& r) {
                    // A character that is no hex digit counts as 15. G0 becomes F0, which is 240,
                    // and the last pair 0x becomes 0F, which is 15.
                    EXPECT_FLOAT_EQ(r.OutColor.r, 240.0f / 255.0f);
                    EXPECT_FLOAT_EQ(r.OutColor.b, 15.0f / 255.0f);
                }},
        RowCase{"ShortColourIsNotApplied", "<OutLineColor>FFF</OutLineColor>",
                [](auto& r) {
                    // With fewer than six characters nothing is taken over: the flag stays off and
                    // the default black remains.
                    EXPECT_FALSE(r.UseOutColor);
                    EXPECT_EQ(r.OutColor, (engine::Color{0, 0, 0, 1}));
                }},
        RowCase{"WidgetSize", "<WidgetWidth>320</WidgetWidth><WidgetHeight>x</WidgetHeight>",
                [](auto& r) {
                    // An unreadable height still raises its flag, with the value 0.
                    EXPECT_TRUE(r.UseWidgetWidth && r.UseWidgetHeight);
                    EXPECT_EQ(r.WidgetWidth, 320);
                    EXPECT_EQ(r.WidgetHeight, 0);
                }}),
    [](const auto& info) { return std::string(info.param.name); });

// Comic is no member of the font enum and F0 is too short for a colour. Each warning names the
// row's key, the element and the rejected value, so the row can be found in the table.
TEST(LocalizationRowTest, BrokenValuesAreLoggedWithTheKey) {
    engine::LogCapture logs;
    ParsedRow parsed(
        R"(<Localization type="Text_X"><Font>Comic</Font><OutLineColor>F0</OutLineColor></Localization>)");
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "Text_X, Font : Comic"));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "Text_X, OutLineColor : F0"));
}

TEST(LocalizationRowTest, ReReadingResetsStylesButKeepsTheWidgetValues) {
    engine::XmlDocument first, second;
    first.Parse(
        R"(<S><Localization type="K"><Message>a</Message><Font_Size>30</Font_Size><WidgetWidth>200</WidgetWidth>
                   <WidgetColor>FF0000</WidgetColor><Spacing_X>3</Spacing_X></Localization></S>)",
        "first");
    second.Parse(R"(<S><Localization type="K"><Message>b</Message></Localization></S>)", "second");
    cldLocalizationElement row(first.SelectNode("S/Localization"));
    row.Read(first.SelectNode("S/Localization"));
    // The second row has nothing but a message, so whatever is left of the first row's style after
    // this call was not reset by Read.
    row.Read(second.SelectNode("S/Localization"));

    EXPECT_EQ(row.Message, "b");
    EXPECT_EQ(row.FontSize, -1);
    // For spacing, both the flag and the value go back to their defaults.
    EXPECT_FALSE(row.UseSpacingX);
    EXPECT_EQ(row.SpacingX, 0);
    // For the widget values only the flag is cleared; 200 and red remain from the first row. Code
    // must check the flag before it uses them, as the value alone may be out of date.
    EXPECT_FALSE(row.UseWidgetWidth);
    EXPECT_EQ(row.WidgetWidth, 200);
    EXPECT_FALSE(row.UseWidgetColor);
    EXPECT_EQ(row.WidgetColor, (engine::Color{1, 0, 0, 1}));
}

}  // namespace
}  // namespace game
