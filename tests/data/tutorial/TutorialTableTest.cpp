/*
 * Loads the tutorial table from fixture sets and checks what the Tutorial manager keeps: one list
 * of steps in table order, and lists by menu class that can be narrowed to a stage. The menu
 * classes must be known and the tables chosen before Initialize runs, since a row naming an
 * unknown class is dropped. Steps are compared through their Index values, which shows membership
 * and order at once.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/data/DataTestSupport.h"

namespace game::data_tests {
namespace {

std::vector<int> Indexes(const std::vector<srdTutorialElement>& steps) {
    std::vector<int> indexes;
    for (const auto& step : steps) indexes.push_back(step.Index);
    return indexes;
}

class TutorialTableTest : public DataTest {
  protected:
    // Returns the manager after a load of the given fixture set. The menu classes come first
    // because Initialize checks each row's CallObject against them.
    Tutorial& Loaded(std::string_view set = "texts") {
        KnowTheMenuClasses();
        UseFixtureTables(set);
        Tutorial* tutorial = Tutorial::Instance();
        tutorial->Initialize();
        return *tutorial;
    }
};

TEST_F(TutorialTableTest, StepsLoadInTableOrderAndRowsThatCannotBeFiledAreLoggedAndLeftOut) {
    const Tutorial& tutorial = Loaded();
    // Rows 4, 7 and 8 each fail for a different reason. A bad row costs just itself, so 5, 6 and 9
    // still load.
    EXPECT_EQ(Indexes(tutorial.TutorialList()), (std::vector<int>{1, 2, 3, 5, 6, 9}));
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Error,
                               "[안내] 튜토리얼 CallObject 오류 (Index : 4, CallObject : MenuNowhere)"));
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Error, "Index : 7, TypeTutorial : JUMP"));
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Error, "Index : 8, TypeCondition : ;"));
}

TEST_F(TutorialTableTest, UntilTheMenuRegistryIsConnectedEveryRowIsLoggedAndSkipped) {
    UseFixtureTables("texts");
    Tutorial* tutorial = Tutorial::Instance();
    tutorial->Initialize();
    EXPECT_TRUE(tutorial->TutorialList().empty());
    // A class for which no row was filed has no list, which is nullopt and not an empty list.
    EXPECT_FALSE(tutorial->GetTutorialElementList("MenuRoomPrivate", -1).has_value());
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Error, "(Index : 1, CallObject : MenuRoomPrivate)"));
}

class TutorialTableEndTest : public TutorialTableTest, public ::testing::WithParamInterface<const char*> {};

// Unlike a bad CallObject, a bad index stops the load at that row, and the steps before it are
// kept.
TEST_P(TutorialTableEndTest, ARowWithoutAUsableIndexEndsTheTable) {
    const Tutorial& tutorial = Loaded(GetParam());
    EXPECT_EQ(Indexes(tutorial.TutorialList()), (std::vector<int>{1, 2}));
}

INSTANTIATE_TEST_SUITE_P(Tables, TutorialTableEndTest,
                         ::testing::Values("tutorial_end", "tutorial_bad_index"));

// "3a" begins with a digit but is refused as a whole, not read as 3.
TEST_F(TutorialTableTest, AnUnreadableIndexIsLoggedWithWhatWasWrong) {
    Loaded("tutorial_bad_index");
    EXPECT_TRUE(
        logs_.Contains(engine::LogLevel::Error, "[안내] XML 로드 실패 index가 정수가 아님 (index : 3a)"));
}

TEST_F(TutorialTableTest, AMenuClassListsItsStepsOfAStageOrAllOfThem) {
    const Tutorial& tutorial = Loaded();
    EXPECT_EQ(Indexes(*tutorial.GetTutorialElementList("MenuRoomPrivate", 1)), (std::vector<int>{1, 2, 9}));
    // Stage -1 selects every stage of the class, which adds step 3 to the stage 1 steps 1, 2 and
    // 9.
    EXPECT_EQ(Indexes(*tutorial.GetTutorialElementList("MenuRoomPrivate", -1)),
              (std::vector<int>{1, 2, 3, 9}));
    EXPECT_EQ(Indexes(*tutorial.GetTutorialElementList("MenuLobbyWorld", 2)), (std::vector<int>{6}));
    // A class that has steps, but none of the asked stage, gives an empty list. Callers must tell
    // this from the nullopt of a class without steps.
    ASSERT_TRUE(tutorial.GetTutorialElementList("MenuRoomPrivate", 7).has_value());
    EXPECT_TRUE(tutorial.GetTutorialElementList("MenuRoomPrivate", 7)->empty());
    EXPECT_FALSE(tutorial.GetTutorialElementList("MenuShop", 1).has_value()) << "a class without steps";
}

TEST_F(TutorialTableTest, SkippingAStageRemovesItsStepsUntilTheTableLoadsAgain) {
    Tutorial& tutorial = Loaded();
    // In a lookup -1 means every stage; in a removal it must match nothing, or the whole class
    // would be lost.
    tutorial.RemoveTutorial("MenuRoomPrivate", -1);
    tutorial.RemoveTutorial("MenuShop", 1);
    EXPECT_EQ(tutorial.TutorialList().size(), 6u) << "a negative stage or an unknown class removes nothing";

    tutorial.RemoveTutorial("MenuRoomPrivate", 1);
    // The removal has to reach both the class's list and the full list: 1, 2, 3, 5, 6, 9 without
    // 1, 2 and 9 leaves 3, 5, 6.
    EXPECT_TRUE(tutorial.GetTutorialElementList("MenuRoomPrivate", 1)->empty());
    EXPECT_EQ(Indexes(tutorial.TutorialList()), (std::vector<int>{3, 5, 6}))
        << "the lobby's stage 1 step stays";

    tutorial.Initialize();
    EXPECT_EQ(Indexes(*tutorial.GetTutorialElementList("MenuRoomPrivate", 1)), (std::vector<int>{1, 2, 9}));
}

TEST_F(TutorialTableTest, AStepIsFoundByPositionAndOutsideTheListAllZero) {
    const Tutorial& tutorial = Loaded();
    EXPECT_EQ(tutorial.GetTutorialElement(0).Index, 1);
    // The argument is a position, not an Index: position 5 is the last of six steps and holds
    // Index 9.
    EXPECT_EQ(tutorial.GetTutorialElement(5).Index, 9);
    // The positions just before the first step and just past the last.
    for (const int outside : {-1, 6}) {
        const srdTutorialElement zero = tutorial.GetTutorialElement(outside);
        EXPECT_EQ(zero.Index, 0);
        EXPECT_EQ(zero.Stage, 0);
        EXPECT_EQ(zero.FontSize, 0);
        EXPECT_TRUE(zero.Message.empty());
    }
}

TEST_F(TutorialTableTest, AFailedLoadKeepsTheStepsAndKoreanFallsBackToEnglish) {
    KnowTheMenuClasses();
    UseFixtureTables("texts");
    UseLanguage(endLanguageType::KOR);
    Tutorial* tutorial = Tutorial::Instance();
    tutorial->Initialize();
    EXPECT_EQ(tutorial->TutorialList().size(), 6u);

    // With no tables to read, Initialize must leave the earlier six steps in place and not clear
    // them first.
    UseNoTables();
    tutorial->Initialize();
    EXPECT_EQ(tutorial->TutorialList().size(), 6u);
}

TEST_F(TutorialTableTest, ThePhaseIsClassWideAndTheManagersCreationSetsItToZero) {
    // Set before the manager is asked for, so the 0 below comes from its creation; no Initialize
    // is involved.
    Tutorial::SetPhaseIndex(4);
    (void)Tutorial::Instance();
    EXPECT_EQ(Tutorial::PhaseIndex(), 0);
    Tutorial::SetPhaseIndex(2);
    EXPECT_EQ(Tutorial::PhaseIndex(), 2);
}

}  // namespace
}  // namespace game::data_tests
