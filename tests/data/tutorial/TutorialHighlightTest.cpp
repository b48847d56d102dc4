/*
 * Checks how a highlight specification, a text of pieces split by "|", fills a
 * srdTutorialHeighlight. The first piece names the kind, and the kind together with the number of
 * pieces decides what the others mean. One parameterized test compares the fields after Initialize
 * with the expected ones; a separate test reads the warnings for names and flags that are not
 * known.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/tutorial/srdTutorialHeighlight.h"
#include "engine/log/Log.h"

namespace game::data_tests {
namespace {

using K = endTutorialHighlightType;
using B = endPlayerBallType;

// The defaults are the values a record has when its specification gives nothing, so a case lists
// what differs from them and a bare kind needs just its text.
struct HighlightCase {
    const char* text;
    K kind;
    // When a kind takes flags, the hand comes first and the aura second: "CONFIRM|true|false"
    // keeps the hand and drops the aura.
    bool hand = true;
    bool aura = true;
    int index = -1;
    int unitX = -1;
    int unitY = -1;
    int width = -1;
    int height = -1;
    // Holds the numbers of the card kinds, in the order written: "CARD_REWARD|1|2|true|false"
    // gives 1 and 2.
    std::vector<int> param = {};
    B ball = B::PLAYER_BALL_TYPE_RED;
};

// Test names here are just "Case" and an index, since "|" is not allowed in them. Printing the
// quoted text tells which specification failed and keeps an empty one visible.
void PrintTo(const HighlightCase& c, std::ostream* out) {
    *out << '"' << c.text << '"';
}

class TutorialHighlightTest : public ::testing::TestWithParam<HighlightCase> {};

TEST_P(TutorialHighlightTest, ASpecificationFillsTheFieldsOfItsKind) {
    const HighlightCase& c = GetParam();
    engine::LogCapture quiet;
    srdTutorialHeighlight light;
    // Most cases expect -1 here, so a leftover 77 would show that Initialize had not reset the
    // record.
    light.Index = 77;  // a reused record starts over
    light.Initialize(c.text);
    EXPECT_EQ(light.TypeHighlight, c.kind);
    EXPECT_EQ(light.UseHandImage, c.hand);
    EXPECT_EQ(light.UseAura, c.aura);
    EXPECT_EQ(light.Index, c.index);
    EXPECT_EQ(light.UnitX, c.unitX);
    EXPECT_EQ(light.UnitY, c.unitY);
    EXPECT_EQ(light.Width, c.width);
    EXPECT_EQ(light.Height, c.height);
    EXPECT_EQ(light.Param, c.param);
    EXPECT_EQ(light.TypeBall, c.ball);
    EXPECT_FALSE(light.ReverseHandImage);
    // Stays true for a highlight read on its own; it is the drag and click steps that turn it off.
    EXPECT_TRUE(light.IsActiveEventWidget);
}

// Too few or too many pieces leave defaults rather than half-read values. "BOARD_UNIT|1" sets no
// coordinate and keeps the hand, while "BOARD_UNIT|1|3" sets both and turns the hand off, whatever
// flags follow. "LOBBY_CHEST" likewise drops the aura and ignores its flags. "HURDLE|2|false" has
// three pieces, so neither the index nor the flag is taken. Flags match in any letter case, so
// "False" and "FALSE" both work.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TutorialHighlightTest,
    ::testing::Values(
        HighlightCase{"HURDLE|2", K::HURDLE, true, true, 2},
        HighlightCase{"HURDLE|2|false", K::HURDLE} /* only exactly two pieces give an index */,
        HighlightCase{"ITEM|4", K::ITEM, true, true, 4}, HighlightCase{"ITEM", K::ITEM},
        HighlightCase{"BOARD_UNIT|1|3", K::BOARD_UNIT, false, true, -1, 1, 3},
        HighlightCase{"BOARD_UNIT|1|3|true|false", K::BOARD_UNIT, false, true, -1, 1, 3},
        HighlightCase{"BOARD_UNIT|1", K::BOARD_UNIT},
        HighlightCase{"LOBBY_CHEST", K::LOBBY_CHEST, true, false},
        HighlightCase{"LOBBY_CHEST|false|true", K::LOBBY_CHEST, true, false},
        HighlightCase{"SUB_HURDLE|300|120|false", K::SUB_HURDLE, false, true, -1, -1, -1, 300, 120},
        HighlightCase{"SUB_HURDLE|300", K::SUB_HURDLE},
        HighlightCase{"CARD_REWARD|1|2|true|false", K::CARD_REWARD, true, false, -1, -1, -1, -1, -1, {1, 2}},
        HighlightCase{"CARD_REWARD|1", K::CARD_REWARD},
        HighlightCase{"GEM_SLOT|PLAYER_BALL_TYPE_BLUE|false",
                      K::GEM_SLOT,
                      false,
                      true,
                      -1,
                      -1,
                      -1,
                      -1,
                      -1,
                      {},
                      B::PLAYER_BALL_TYPE_BLUE},
        HighlightCase{"GEM_DESC|PLAYER_BALL_TYPE_VIOLET|true|false",
                      K::GEM_DESC,
                      true,
                      false,
                      -1,
                      -1,
                      -1,
                      -1,
                      -1,
                      {},
                      B::PLAYER_BALL_TYPE_VIOLET},
        HighlightCase{"GEM_GAUGE", K::GEM_GAUGE},
        HighlightCase{"GEM_BUTTON_TAB|false|false", K::GEM_BUTTON_TAB, false, false} /* no ball piece */,
        HighlightCase{"CARD_SELETION_EQUIP_SLOT_BUTTON_EQUIP|2|FALSE",
                      K::CARD_SELETION_EQUIP_SLOT_BUTTON_EQUIP,
                      false,
                      true,
                      -1,
                      -1,
                      -1,
                      -1,
                      -1,
                      {2}},
        HighlightCase{"CARD_LOBBY_EQUIP_SLOT_BUTTON_EQUIP|0",
                      K::CARD_LOBBY_EQUIP_SLOT_BUTTON_EQUIP,
                      true,
                      true,
                      -1,
                      -1,
                      -1,
                      -1,
                      -1,
                      {0}},
        HighlightCase{"TURN", K::TURN}, HighlightCase{"TURN|False|TRUE", K::TURN, false, true},
        HighlightCase{"CONFIRM|true|false", K::CONFIRM, true, false},
        HighlightCase{"TURN|yes", K::TURN} /* neither true nor false: logged, kept true */,
        HighlightCase{"NOPE|1", K::NONE}, HighlightCase{"", K::NONE}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// One record takes three bad texts in turn. An unknown kind is logged with its whole
// specification, an unknown flag with its value.
TEST(TutorialHighlightLogTest, AKindOrFlagThatNamesNothingIsLogged) {
    engine::LogCapture logs;
    srdTutorialHeighlight light;
    light.Initialize("NOPE|1");
    light.Initialize("TURN|yes");
    light.Initialize("GEM_SLOT|PLAYER_BALL_TYPE_PINK");
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "Highlight : NOPE|1"));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "Value : yes"));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "PLAYER_BALL_TYPE_PINK"));
    // The last text named a ball that does not exist, so the ball stays at its red default.
    EXPECT_EQ(light.TypeBall, B::PLAYER_BALL_TYPE_RED);
}

}  // namespace
}  // namespace game::data_tests
