// Every in-game item of a turn stage used once in the shipped start-up, as a player uses it: its
// slot tapped (bought first in the booster popup, confirmed by a click, when none is owned), the
// board cell it needs tapped, its effect seen on the board, and the board taking the next swipe
// afterwards. The item that slows the monster's disturbs is used on a boss stage (see
// BossStageInputTest).

#include "tests/app/StageHarness.h"

namespace game::app_tests {
namespace {

using I = endItemIndex;

// By the language the player chose: the pictures show each.
class InGameItemsInputTest : public StageHarness, public ::testing::WithParamInterface<const char*> {};

TEST_P(InGameItemsInputTest, EachItemBoughtUsedOnTheBoardAndTheBoardPlaysOn) {
    shotSuffix = GetParam() == std::string("English") ? "en" : "ko";
    // A turn stage of the world after the first, where every item of a turn stage is open: the
    // one that asks the most, so that the items' units do not clear it before all are used.
    const int world = 2;
    int stage = 0, most = 0;
    for (const auto& [index, def] : Pack().Stages()) {
        if (def.world != world || def.clearType != 0 || def.boss) continue;
        int asked = 0;
        for (const server::GoalDef* goal : def.MainGoals()) asked += goal->count;
        if (asked > most) {
            stage = index;
            most = asked;
        }
    }
    ASSERT_GT(stage, 0);
    ASSERT_NO_FATAL_FAILURE(PlayFrontier(world, stage, GetParam()));

    // Undo: one swipe taken back, the units back where they were and drawn as units.
    const auto censusBefore = UnitCensus(*Board());
    ASSERT_NO_FATAL_FAILURE(ExpectASwipeTakesATurn("of the stage"));
    const int turn = static_cast<int>(Board()->Turn);
    ASSERT_NO_FATAL_FAILURE(Use(I::ITEM_INDEX_RESTORE, CellWith(IsNumber)));
    EXPECT_EQ(static_cast<int>(Board()->Turn), turn - 1) << "the undo takes the turn back";
    EXPECT_EQ(UnitCensus(*Board()), censusBefore);
    Frames(60);
    ExpectUnitsDrawnAsUnits("after the undo");
    Shot("items-after-undo-" + shotSuffix + ".png");
    ASSERT_NO_FATAL_FAILURE(ExpectASwipeTakesATurn("after the undo"));

    // The staff takes the tapped unit away.
    const Point target = CellWith(IsNumber);
    ASSERT_GE(target.X, 0);
    const int numbers = CountWithin(UnitCensus(*Board()), 101, 117);
    ASSERT_NO_FATAL_FAILURE(Use(I::ITEM_INDEX_STAFF, target));
    EXPECT_EQ(CountWithin(UnitCensus(*Board()), 101, 117), numbers - 1);
    EXPECT_EQ(static_cast<int>(
                  Board()->GetElement(endBoardType::BOARD_TYPE_UNIT, target.X, target.Y)->GetValueCode()),
              0);
    ASSERT_NO_FATAL_FAILURE(ExpectASwipeTakesATurn("after the staff"));

    // The remix rearranges the units it has: the same units, none lost.
    const auto censusRemix = UnitCensus(*Board());
    ASSERT_NO_FATAL_FAILURE(Use(I::ITEM_INDEX_REMIX, CellWith(IsNumber)));
    EXPECT_EQ(UnitCensus(*Board()), censusRemix);
    ASSERT_NO_FATAL_FAILURE(ExpectASwipeTakesATurn("after the remix"));

    // The spray, the star booster and the bomb put their units on empty cells.
    const struct {
        I item;
        int low, high;
    } spreads[] = {
        {I::ITEM_INDEX_SPRAY, 101, 117},
        {I::ITEM_INDEX_STAR_BOOSTER, 201, 209},
        {I::ITEM_INDEX_BOMB, 501, 501},
    };
    for (const auto& spread : spreads) {
        const auto census = UnitCensus(*Board());
        ASSERT_NO_FATAL_FAILURE(Use(spread.item, CellWith([](int unit) { return unit == 0; })));
        EXPECT_GT(CountWithin(UnitCensus(*Board()), spread.low, spread.high),
                  CountWithin(census, spread.low, spread.high))
            << MemberName(spread.item) << " placed nothing";
        Frames(60);
        ExpectUnitsDrawnAsUnits("after " + std::string(MemberName(spread.item)));
        if (spread.item == I::ITEM_INDEX_SPRAY) Shot("items-after-spray-" + shotSuffix + ".png");
        // The last item's units may well merge to the goal.
        ASSERT_NO_FATAL_FAILURE(ExpectASwipeTakesATurn("after " + std::string(MemberName(spread.item)),
                                                       spread.item == I::ITEM_INDEX_BOMB));
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, InGameItemsInputTest, ::testing::Values("English", "한국어"));

}  // namespace
}  // namespace game::app_tests
