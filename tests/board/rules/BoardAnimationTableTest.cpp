/*
 * Checks the lookup from a board layer, a kind on that layer and a state to an animation name and
 * its loop mode. Find hands out pointers into the one shared row list, or null when no row fits,
 * so several checks compare addresses and not contents. Rows are first counted and checked for
 * unique keys, then single hits and misses are probed, and a repeated build must leave earlier
 * pointers valid. The colours of number units are a separate lookup that returns an optional.
 */
#include <gtest/gtest.h>

#include "board/rules/BoardAnimationTable.h"

namespace game::test {
namespace {

using S = endBoardElementState;
using Loop = endBoardElementLoop;

TEST(BoardAnimationTableTest, TableHoldsEveryRowOnceByLayer) {
    const auto& rows = BoardAnimationTable::AnimationListDef();
    EXPECT_EQ(rows.size(), 436u);
    // Indexed by the layer's code, so the codes have to stay within 0 to 3.
    int perLayer[4] = {};
    for (const srdAnimationList& row : rows) {
        ++perLayer[Code(row.EnumType)];
        // Comparing addresses exposes duplicates: if two rows shared a key, Find could return only
        // one of them and the check would fail for the other.
        EXPECT_EQ(BoardAnimationTable::Find(row.EnumType, row.Enum, row.State), &row) << "duplicate key";
    }
    // The four counts add up to the total above, 42 + 51 + 336 + 7 = 436, so adding or removing a
    // row means changing its layer's count and the total together.
    EXPECT_EQ(perLayer[0], 42);  // a cell without land shows its pit at rest and on appearing
    EXPECT_EQ(perLayer[1], 51);
    EXPECT_EQ(perLayer[2], 336);
    EXPECT_EQ(perLayer[3], 7);
}

TEST(BoardAnimationTableTest, LookupsAreExact) {
    struct Case {
        const srdAnimationList* row;
        const char* animation;
        Loop loop;
    };
    using U = endBoardUnitType;
    using O = endBoardObstacleType;
    // Many rows guard against rules that look general but are not. In IDLE_ALPHA the plain 8 plays
    // "Idle_Alpha", the star 8 plays "Idle" and the red bomb plays "Bomb_Stay". NONE kinds have
    // rows too, for instance for breaking mud.
    const Case hits[] = {
        {BoardAnimationTable::Find(U::BOARD_UNIT_TYPE_STAR_8, S::IDLE_ALPHA), "Idle", Loop::LOOP},
        {BoardAnimationTable::Find(U::BOARD_UNIT_TYPE_8, S::IDLE_ALPHA), "Idle_Alpha", Loop::LOOP},
        {BoardAnimationTable::Find(endBoardLandType::BOARD_LAND_TYPE_MULTIPLE, S::IDLE),
         "Operator_Multiple_Stand", Loop::DEFAULT},
        {BoardAnimationTable::Find(U::BOARD_UNIT_TYPE_STAR_2, S::IDLE), "Idle", Loop::LOOP},
        {BoardAnimationTable::Find(U::BOARD_UNIT_TYPE_BOMB_RED, S::COMBINE_ALPHA), "Union_Alpha",
         Loop::RETURN_IDLE},
        {BoardAnimationTable::Find(U::BOARD_UNIT_TYPE_BOMB_RED, S::IDLE_ALPHA), "Bomb_Stay", Loop::LOOP},
        {BoardAnimationTable::Find(O::BOARD_OBSTACLE_TYPE_NONE, S::APPEAR_MUD_BREAK), "Mud_Disappear",
         Loop::DESTROY},
        {BoardAnimationTable::Find(O::BOARD_OBSTACLE_TYPE_WEB_POISON, S::APPEAR), "Web_Poison_Appear",
         Loop::RETURN_IDLE},
        {BoardAnimationTable::Find(endBoardLandType::BOARD_LAND_TYPE_UNIT_SOCKET_2048, S::APPEAR),
         "UnitSocket_2048_Stand", Loop::DEFAULT},
        {BoardAnimationTable::Find(endBoardCoverType::BOARD_COVER_TYPE_NONE, S::APPEAR_DARKCLOUD_BREAK),
         "Cloud_Dark_DisAppear", Loop::DESTROY},
        {BoardAnimationTable::Find(U::BOARD_UNIT_TYPE_EXPLOSION, S::COMBINE), "Stay", Loop::LOOP},
        {BoardAnimationTable::Find(endBoardLandType::BOARD_LAND_TYPE_NORMAL, S::IDLE), "", Loop::DEFAULT},
        {BoardAnimationTable::Find(endBoardLandType::BOARD_LAND_TYPE_NONE, S::IDLE), "Land_Hole_Stand",
         Loop::DEFAULT},
    };
    for (const Case& c : hits) {
        // Stops the test before a missing row is read through, and names the animation that was
        // expected.
        ASSERT_NE(c.row, nullptr) << c.animation;
        EXPECT_EQ(c.row->Animation, c.animation);
        EXPECT_EQ(c.row->Loop, c.loop) << c.animation;
    }
}

// A miss gives null, with no fallback to a similar kind or state, so callers must check the
// result. Neighbouring kinds can differ: ARROW_NONE has no DISABLE row, ARROW_SPLIT_MULTI has one.
TEST(BoardAnimationTableTest, MissesAreNone) {
    using U = endBoardUnitType;
    using O = endBoardObstacleType;
    EXPECT_EQ(BoardAnimationTable::Find(endBoardLandType::BOARD_LAND_TYPE_QUESTION, S::IDLE), nullptr);
    EXPECT_EQ(BoardAnimationTable::Find(O::BOARD_OBSTACLE_TYPE_ARROW_NONE, S::DISABLE), nullptr);
    EXPECT_NE(BoardAnimationTable::Find(O::BOARD_OBSTACLE_TYPE_ARROW_SPLIT_MULTI, S::DISABLE), nullptr);
    EXPECT_EQ(BoardAnimationTable::Find(U::BOARD_UNIT_TYPE_STAR_256, S::IDLE), nullptr);
    EXPECT_EQ(BoardAnimationTable::Find(U::BOARD_UNIT_TYPE_MUD, S::IDLE), nullptr);
    EXPECT_EQ(BoardAnimationTable::Find(U::BOARD_UNIT_TYPE_2, S::POST_MOVE), nullptr);
    EXPECT_EQ(BoardAnimationTable::Find(U::BOARD_UNIT_TYPE_2, S::DESTROY), nullptr);
    // The land value 201 and the unit value 201 are different keys.
    EXPECT_EQ(BoardAnimationTable::Find(endBoardType::BOARD_TYPE_OBSTACLE, 201, S::DISABLE), nullptr);
    EXPECT_NE(BoardAnimationTable::Find(endBoardType::BOARD_TYPE_LAND, 201, S::DISABLE), nullptr);
}

TEST(BoardAnimationTableTest, BuildingTwiceChangesNothing) {
    const srdAnimationList* before = BoardAnimationTable::Find(endBoardUnitType::BOARD_UNIT_TYPE_2, S::IDLE);
    BoardAnimationTable::InitializeAnimationList();
    EXPECT_TRUE(BoardAnimationTable::IsInitialized());
    // The same address must come back, because a second build that refilled the list could leave
    // pointers taken earlier dangling.
    EXPECT_EQ(BoardAnimationTable::Find(endBoardUnitType::BOARD_UNIT_TYPE_2, S::IDLE), before);
}

// Channels are byte values divided by 255, so a green of 205 becomes about 0.804, with full alpha.
// Star units and NONE give an empty optional and not some default colour, so callers have to test
// it before use.
TEST(BoardAnimationTableTest, OnlyNumberUnitsHaveAColour) {
    const auto two = BoardAnimationTable::UnitRepresentColor(endBoardUnitType::BOARD_UNIT_TYPE_2);
    ASSERT_TRUE(two.has_value());
    EXPECT_FLOAT_EQ(two->r, 1.0f);
    EXPECT_FLOAT_EQ(two->g, 205 / 255.0f);
    EXPECT_FLOAT_EQ(two->b, 0.0f);
    EXPECT_FLOAT_EQ(two->a, 1.0f);
    const auto top = BoardAnimationTable::UnitRepresentColor(endBoardUnitType::BOARD_UNIT_TYPE_65536);
    ASSERT_TRUE(top.has_value());
    EXPECT_FLOAT_EQ(top->b, 220 / 255.0f);
    EXPECT_FALSE(
        BoardAnimationTable::UnitRepresentColor(endBoardUnitType::BOARD_UNIT_TYPE_STAR_2).has_value());
    EXPECT_FALSE(BoardAnimationTable::UnitRepresentColor(endBoardUnitType::BOARD_UNIT_TYPE_NONE).has_value());
}

}  // namespace
}  // namespace game::test
