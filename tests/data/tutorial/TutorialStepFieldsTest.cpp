/*
 * Checks the fields of tutorial steps after Tutorial has read them from the fixture tables. The
 * fixture loads the table before each test, and Step fetches one record by its index for the test
 * to compare. The steps cover plain, drag, phase change and dynamic forms, along with faulty
 * values that must be logged and replaced by a usable result. Reading a highlight count is also
 * tested directly on a bare element.
 */
#include <gtest/gtest.h>

#include "tests/data/DataTestSupport.h"

namespace game::data_tests {
namespace {

using K = endTutorialHighlightType;

class TutorialStepFieldsTest : public DataTest {
  protected:
    // The menu classes and the tables are put in place before Initialize reads the steps.
    void SetUp() override {
        DataTest::SetUp();
        KnowTheMenuClasses();
        UseFixtureTables("texts");
        Tutorial::Instance()->Initialize();
    }
    // Searches by the Index field, since an index need not match the position in the list. The
    // result is a copy. ASSERT macros need a function returning void, so a missing step records a
    // failure and hands back a default element; the checks in the caller still run.
    static srdTutorialElement Step(int index) {
        for (const auto& step : Tutorial::Instance()->TutorialList())
            if (step.Index == index) return step;
        ADD_FAILURE() << "no step " << index;
        return {};
    }
};

TEST_F(TutorialStepFieldsTest, ADescriptionStepReadsEveryFieldItGives) {
    const srdTutorialElement step = Step(1);
    EXPECT_EQ(step.TypeCallCheckObject, "MenuRoomPrivate");
    EXPECT_EQ(step.TypeCondition, endTutorialConditionType::NONE);
    EXPECT_EQ(step.TypeConditionParam, -1);
    EXPECT_EQ(step.TypeTutorial, endTutorialType::DESC);
    EXPECT_EQ(step.Stage, 1);
    EXPECT_EQ(step.PhaseIndex, 0);
    // A turn given as 0 is a real turn and differs from -1, which stands for any turn.
    EXPECT_EQ(step.Turn, 0);
    EXPECT_EQ(step.Message, "Merge two equal numbers.");
    EXPECT_EQ(step.MessageOffsetY, -120);
    // The flags are bits: 5 is 4 + 1, so two names are joined in one value and IsSetFlag tests one
    // of them.
    EXPECT_EQ(static_cast<int>(step.TypeSkipFlag), 5) << "SKIP_FIRST_SCREEN and NOT_USED_SKIP";
    EXPECT_TRUE(step.IsSetFlag(endTutorialSkipType::NOT_USED_SKIP));
    EXPECT_FALSE(step.IsSetFlag(endTutorialSkipType::SKIP_AFTER_NOT_DELETE));
    EXPECT_TRUE(step.IsOnceRun) << "any letter case";
    EXPECT_EQ(step.OnceRunKey, "FIRST_MERGE");
    EXPECT_EQ(step.FontSize, 40);
    EXPECT_EQ(step.LabelHeight, 200);
    EXPECT_TRUE(step.MessageSubTitle.empty());
    // Without a subtitle the unit stays NONE; the default unit comes in when a subtitle is given
    // without one.
    EXPECT_EQ(step.TypeSubTitleUnit, endBoardUnitType::BOARD_UNIT_TYPE_NONE);

    ASSERT_EQ(step.HighlightCount, 2);
    // ASSERT ends the test here on a wrong size, so the indexing below cannot read past the end.
    ASSERT_EQ(step.ArrayHighlightElement.size(), 2u);
    const srdTutorialHeighlight& unit = step.ArrayHighlightElement[0];
    EXPECT_EQ(unit.TypeHighlight, K::BOARD_UNIT);
    EXPECT_EQ(unit.UnitX, 1);
    EXPECT_EQ(unit.UnitY, 3);
    EXPECT_TRUE(unit.UseAura);
    EXPECT_FALSE(unit.UseHandImage);
    EXPECT_TRUE(unit.IsActiveEventWidget);
    const srdTutorialHeighlight& turn = step.ArrayHighlightElement[1];
    EXPECT_EQ(turn.TypeHighlight, K::TURN);
    EXPECT_TRUE(turn.UseHandImage);
    EXPECT_TRUE(turn.UseAura);
}

TEST_F(TutorialStepFieldsTest, ADragStepTakesItsDirectionConditionParameterAndSubtitleUnit) {
    const srdTutorialElement step = Step(2);
    EXPECT_EQ(step.TypeCondition, endTutorialConditionType::MAKE_UNIT);
    EXPECT_EQ(step.TypeConditionParam, 108);
    EXPECT_EQ(step.TypeDirection, endDirectionType::RIGHT);
    EXPECT_EQ(step.ExecuteValue, "RIGHT");
    EXPECT_EQ(step.Turn, -1) << "no turn given: any turn";
    EXPECT_EQ(step.MessageSubTitle, "This is a drop.");
    EXPECT_EQ(step.TypeSubTitleUnit, endBoardUnitType::BOARD_UNIT_TYPE_1) << "the default unit of a subtitle";
    // This step gives no layout values, so they come from the Tutorial defaults, unlike the 200,
    // 40 and -120 of step 1.
    EXPECT_EQ(step.LabelHeight, Tutorial::DEFAULT_DESC_HEIGHT);
    EXPECT_EQ(step.FontSize, Tutorial::DEFAULT_FONT_SIZE);
    EXPECT_EQ(step.MessageOffsetY, Tutorial::DEFAULT_OFFSET_Y);
    ASSERT_EQ(step.ArrayHighlightElement.size(), 1u);
    // The same kind of highlight read on its own has this flag set; the type of the step clears
    // it.
    EXPECT_FALSE(step.ArrayHighlightElement[0].IsActiveEventWidget)
        << "drag and click steps route no event area";
}

TEST_F(TutorialStepFieldsTest, APhaseChangeTakesTheLastTwoPiecePhasePart) {
    const srdTutorialElement step = Step(3);
    EXPECT_EQ(step.TypeCondition, endTutorialConditionType::HURDLE_INCOMPLETE);
    EXPECT_EQ(step.TypeConditionParam, 1);
    EXPECT_EQ(step.PhaseIndex, 1);
    EXPECT_EQ(step.Turn, 4);
    EXPECT_EQ(step.ChangePhaseIndex, 3) << "\"CHANGE_PHASE|4|5\" has three pieces and does not count";
    // No stage to enter was given, and -1 marks that, because stage numbers such as 3 in step 5
    // are real values.
    EXPECT_EQ(step.EnterStageIndex, -1);
}

TEST_F(TutorialStepFieldsTest, ABoardUnitKindMakesTheStepDynamicAndKeepsTheOtherHighlightsAsWritten) {
    const srdTutorialElement step = Step(5);
    EXPECT_EQ(step.EnterStageIndex, 3);
    // A dynamic step keeps a board type and unit code, here 105, in place of a parsed highlight.
    // The fixed list is therefore empty and its count 0, and "ITEM|0" is kept as plain text in
    // AdditionalElement.
    EXPECT_TRUE(step.IsDynamicHighlightElement);
    EXPECT_EQ(step.HighlightCount, 0);
    EXPECT_TRUE(step.ArrayHighlightElement.empty());
    EXPECT_EQ(step.DynamicHighlightElement,
              (std::vector<srdDynamicHighlight>{{endBoardType::BOARD_TYPE_UNIT, 105}}));
    EXPECT_EQ(step.AdditionalElement, (std::vector<std::string>{"ITEM|0"}));
    EXPECT_EQ(step.TypeSubTitleUnit, endBoardUnitType::BOARD_UNIT_TYPE_STAR_2);
}

TEST_F(TutorialStepFieldsTest, AHighlightCountBeyondItsSpecificationsIsClampedAndLogged) {
    const srdTutorialElement step = Step(6);
    // The step asks for 3 highlights but gives 1, so the count drops to 1 and matches the array; a
    // loop up to the count then stays inside it.
    EXPECT_EQ(step.HighlightCount, 1);
    ASSERT_EQ(step.ArrayHighlightElement.size(), 1u);
    EXPECT_EQ(step.ArrayHighlightElement[0].TypeHighlight, K::LOBBY_CHEST);
    EXPECT_FALSE(step.ArrayHighlightElement[0].UseAura);
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Warning, "Index : 6, Count : 3, Highlights : 1"));
    EXPECT_FALSE(step.IsOnceRun) << "neither true nor false";
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Warning, "OnceRun : maybe"));
}

TEST_F(TutorialStepFieldsTest, UnknownSkipNamesAreIgnoredAndAStepWithoutHighlightsRoutesNoClick) {
    const srdTutorialElement step = Step(9);
    // The exact comparison shows that the unknown name added no bit to the known one.
    EXPECT_EQ(step.TypeSkipFlag, endTutorialSkipType::SKIP_AFTER_NOT_DELETE);
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Warning, "SkipType : NEVER"));
    engine::GameObject* button = engine::GameObject::Create("_btItem");
    // The button is a real object, so the null result comes from the step having no highlights to
    // match it with.
    EXPECT_EQ(step.GetEventRequester(button), nullptr);
    EXPECT_FALSE(step.IsProcessClickEvent(button));
}

// Needs no tables, because ReadHighlights is called directly with text in the form of a count, a
// colon and the specifications.
TEST(TutorialHighlightCountTest, ANegativeCountGivesNoHighlights) {
    engine::LogCapture logs;
    srdTutorialElement step;
    step.ReadHighlights("-2:TURN");
    EXPECT_EQ(step.HighlightCount, 0);
    EXPECT_TRUE(step.ArrayHighlightElement.empty());
    // A fresh element makes sure the zero below is not left over from the first call. The two
    // calls together log a single warning.
    step = {};
    step.ReadHighlights("");
    EXPECT_EQ(step.HighlightCount, 0);
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 1);
}

}  // namespace
}  // namespace game::data_tests
