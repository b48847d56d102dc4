/*
 * Checks how goal texts load from the fixture tables, and how numbers turn into words, coloured
 * figures and powers of two. Table tests choose the tables first and then call Initialize on the
 * object from Hurdle::Instance, which the getters read by kind. The number helpers are static and
 * run without that load.
 */
#include <gtest/gtest.h>

#include "tests/data/DataTestSupport.h"

namespace game::data_tests {
namespace {

using H = endRoomStageHurdle;

class HurdleTest : public DataTest {
  protected:
    Hurdle& LoadedGoals() {
        UseFixtureTables("texts");
        Hurdle* goals = Hurdle::Instance();
        goals->Initialize();
        return *goals;
    }
};

TEST_F(HurdleTest, EveryKindOfTheTableIsStoredOnceAndFaultyRowsAreLoggedAndLeftOut) {
    const Hurdle& goals = LoadedGoals();
    // The expected count follows the enum, so a new kind without a fixture row fails here.
    EXPECT_EQ(goals.GetHurdleElementCount(), MemberCount<endRoomStageHurdle>() - 1) << "every kind but NONE";
    EXPECT_EQ(goals.GetDesc_Game(H::ROOM_STAGE_HURDLE_SCORE), "[{4}] [{5}] [{6}]")
        << "the first SCORE row wins";
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Error, "ROOM_STAGE_HURDLE_JUMP"));
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Error, "해당 Attributes가 존재하지 않음."));
    EXPECT_EQ(goals.GetDesc_Game(H::ROOM_STAGE_HURDLE_NONE), "");
}

TEST_F(HurdleTest, FormatsReadByKindWithEmptyTextForWhatIsMissing) {
    const Hurdle& goals = LoadedGoals();
    EXPECT_EQ(goals.GetDesc_Lobby(H::ROOM_STAGE_HURDLE_ALIVE), "");
    EXPECT_EQ(goals.GetDesc_Game(H::ROOM_STAGE_HURDLE_ALIVE), "Survive {0}");
    // The progress form is the game form, a blank and the suffix; with no suffix the blank stays
    // at the end.
    EXPECT_EQ(goals.GetDesc_Game_Prog(H::ROOM_STAGE_HURDLE_ALIVE), "Survive {0} ");
    EXPECT_EQ(goals.GetDesc_Game_Prog(H::ROOM_STAGE_HURDLE_SUM), "[{4}] [{5}] [{6}] <{2}>");
    EXPECT_EQ(goals.GetDesc_Game_Prog(static_cast<H>(999)), "") << "a kind without a row";
}

TEST_F(HurdleTest, TheEnglishTableStandsInForAMissingKoreanOneAndAFailedLoadKeepsTheRows) {
    UseFixtureTables("texts");
    UseLanguage(endLanguageType::KOR);
    Hurdle* goals = Hurdle::Instance();
    goals->Initialize();
    EXPECT_EQ(goals->GetDesc_Game(H::ROOM_STAGE_HURDLE_ALIVE), "Survive {0}");

    // With no table to read, the second Initialize must leave the rows of the first one in place.
    UseNoTables();
    goals->Initialize();
    EXPECT_EQ(goals->GetHurdleElementCount(), MemberCount<endRoomStageHurdle>() - 1);
}

TEST_F(HurdleTest, NumberWordsComeFromTheTableOrFallBackToDigitsAndLowerCaseTheSameEverywhere) {
    // Choosing the tables is enough here, as no Initialize comes before these static lookups.
    UseFixtureTables("texts");
    EXPECT_EQ(Hurdle::GetTextFromNumber(3, true), "three");
    EXPECT_EQ(Hurdle::GetTextFromNumber(3, false), "THREE");
    // The dotted capital İ lies outside ASCII and stays as it is while the letters around it are
    // lowered.
    EXPECT_EQ(Hurdle::GetTextFromNumber(5, true), "fİve") << "only ASCII letters change case";
    EXPECT_EQ(Hurdle::GetTextFromNumber(7, true), "7");
    EXPECT_EQ(Hurdle::GetTextFromNumber(-1, true), "minus one");
    EXPECT_EQ(Hurdle::GetTextFromNumber(12345, false), "12345") << "no group separators";
}

TEST_F(HurdleTest, AUnitNumberTakesTheBoardsColourMarkupWhenTheUnitHasOne) {
    // The exponent is the code less 101: 104 gives 2^3 = 8 and 117 gives 2^16 = 65536.
    EXPECT_EQ(Hurdle::GetPompomTextWithColor(101), "[E1E6E8FF]1[FFFFFF]");
    EXPECT_EQ(Hurdle::GetPompomTextWithColor(104), "[FF5C66FF]8[FFFFFF]");
    EXPECT_EQ(Hurdle::GetPompomTextWithColor(117), "[F055DCFF]65536[FFFFFF]");
    EXPECT_EQ(Hurdle::GetPompomTextWithColor(118), "131072") << "no colour: the bare number";
    // 9001 would need 2^8900 and 0 would need 2^-101; both exponents fall outside 0 to 62 and give
    // 0.
    EXPECT_EQ(Hurdle::GetPompomTextWithColor(9001), "0") << "a code far outside the numbers never overflows";
    EXPECT_EQ(Hurdle::GetPompomTextWithColor(0), "0");
}

TEST(HurdlePowerTest, PowersOfTwoStayWithinSixtyFourBits) {
    EXPECT_EQ(Hurdle::PowerOfTwo(0), 1);
    EXPECT_EQ(Hurdle::PowerOfTwo(16), 65536);
    // 2^62 is the largest power of two a signed 64-bit number holds, so 63 already gives 0.
    EXPECT_EQ(Hurdle::PowerOfTwo(62), std::int64_t{1} << 62);
    EXPECT_EQ(Hurdle::PowerOfTwo(63), 0);
    EXPECT_EQ(Hurdle::PowerOfTwo(-1), 0);
    EXPECT_EQ(Hurdle::PowerOfTwo(1900), 0);
}

}  // namespace
}  // namespace game::data_tests
