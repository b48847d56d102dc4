// The visual cell element: which animation a value and state show, the unit skins, the
// completion of merge animations, standard places and scales, value labels and the reactions
// when an animation starts.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/board/VisualBoardFixture.h"

namespace game::test {
namespace {

using S = endBoardElementState;
using T = endBoardType;

// Expected places and scales are float products such as b * 1.05f, whose last bits can differ from
// the element's own arithmetic, so they are compared within this margin.
constexpr float kEps = 1e-4f;

// Drives single elements of the inherited board straight through their own calls, without playing
// a turn, so a failure points at the element and not at the game rules.
class CellElementTest : public VisualBoardTest {
  protected:
    // Writes a value as the rules do, then forces a state and shows it.
    void Show(GameBoardElementBase& element, int value, S state) {
        // The order matters: a value write can change the state by itself, as the cookie test
        // below shows, so the wanted state is set after it and the animation is chosen last from
        // both.
        element.SetValueCode(value, endBoardElementMoveType::NONE, true);
        element.SetState(state);
        element.AssignAnimation();
    }
};

// One row of the lookup table: the first three fields go in, the last two are expected after
// AssignAnimation.
struct LookupCase {
    T layer;
    int value;
    S state;
    const char* animation;  // "" when hidden
    // Differs from state where the lookup ends in DESTROY. Hidden does not imply destroyed: a
    // normal land is hidden yet stays IDLE.
    S stateAfter;
};

TEST_F(CellElementTest, ValueAndStateChooseTheAnimationOrHideTheElement) {
    // The name does not follow from the state alone. In IDLE_ALPHA the plain 8 plays "Idle_Alpha",
    // while the star 8 plays "Idle" and still keeps IDLE_ALPHA.
    const LookupCase cases[] = {
        {T::BOARD_TYPE_UNIT, Code(endBoardUnitType::BOARD_UNIT_TYPE_8), S::IDLE, "Idle", S::IDLE},
        {T::BOARD_TYPE_UNIT, Code(endBoardUnitType::BOARD_UNIT_TYPE_8), S::IDLE_ALPHA, "Idle_Alpha",
         S::IDLE_ALPHA},
        {T::BOARD_TYPE_UNIT, Code(endBoardUnitType::BOARD_UNIT_TYPE_STAR_8), S::IDLE_ALPHA, "Idle",
         S::IDLE_ALPHA},
        {T::BOARD_TYPE_UNIT, Code(endBoardUnitType::BOARD_UNIT_TYPE_BOMB_RED), S::IDLE, "Bomb_Stay", S::IDLE},
        {T::BOARD_TYPE_UNIT, Code(endBoardUnitType::BOARD_UNIT_TYPE_STAR_256), S::IDLE, "", S::DESTROY},
        {T::BOARD_TYPE_LAND, Code(endBoardLandType::BOARD_LAND_TYPE_MULTIPLE), S::IDLE,
         "Operator_Multiple_Stand", S::IDLE},
        {T::BOARD_TYPE_LAND, Code(endBoardLandType::BOARD_LAND_TYPE_NORMAL), S::IDLE, "", S::IDLE},
        {T::BOARD_TYPE_LAND, Code(endBoardLandType::BOARD_LAND_TYPE_QUESTION), S::IDLE, "", S::DESTROY},
        {T::BOARD_TYPE_OBSTACLE, Code(endBoardObstacleType::BOARD_OBSTACLE_TYPE_ARROW_UP), S::DISABLE,
         "Arrow_Up_Disable", S::DISABLE},
        {T::BOARD_TYPE_OBSTACLE, Code(endBoardObstacleType::BOARD_OBSTACLE_TYPE_ARROW_NONE), S::DISABLE, "",
         S::DESTROY},
        {T::BOARD_TYPE_COVER, Code(endBoardCoverType::BOARD_COVER_TYPE_BLACK_CLOUD), S::IDLE,
         "Cloud_Dark_Stand", S::IDLE},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(std::string(MemberName(c.layer)) + " " + std::to_string(c.value) + " " +
                     std::string(MemberName(c.state)));
        // Rows of one layer share the same element, which is why the loop must leave it clean at
        // its end.
        GameBoardElementBase& element = Element(c.layer, 2, 2);
        Show(element, c.value, c.state);
        EXPECT_EQ(element.GetState(), c.stateAfter);
        // The std::string wrapper compares text; two bare const char pointers would be compared by
        // address.
        EXPECT_EQ(Shown(element), std::string(c.animation) != "");
        if (std::string(c.animation) != "") {
            EXPECT_EQ(Playing(element), c.animation);
        }
        // Empties the element so that neither the state nor the animation of this row, such as a
        // DESTROY, reaches the next row on the same layer.
        Show(element, 0, S::IDLE);
    }
}

TEST_F(CellElementTest, UnitsWearTheSkinOfTheirNumberAndMudCoversIt) {
    Lay(UnitRow(0, "64 . . . ."));
    GameBoardElementBase& unit = Unit(0, 0);
    EXPECT_EQ(unit.Asset().AnimatorSkeletal->Skin(), "BOARD_UNIT_TYPE_64");
    // The flag leaves the value at 64. AssignAnimation follows each flag change here, as the skin
    // is chosen again from value and flags together.
    unit.SetFlag(endBoardElementFlag::COVER_WITH_MUD);
    unit.AssignAnimation();
    EXPECT_EQ(unit.Asset().AnimatorSkeletal->Skin(), "BOARD_UNIT_TYPE_MUD");
    // The number's skin has to come back from the value the unit still holds, since nothing writes
    // 64 again.
    unit.UnsetFlag(endBoardElementFlag::COVER_WITH_MUD);
    unit.AssignAnimation();
    EXPECT_EQ(unit.Asset().AnimatorSkeletal->Skin(), "BOARD_UNIT_TYPE_64");
}

TEST_F(CellElementTest, AMergeOnAnArrowEndsInTheSeeThroughIdle) {
    // The arrow and the 8 must share cell 1,1: UnitRow(1, ...) fills row 1 and the 8 stands in its
    // second column.
    Lay(Join({"1 1 1 " + std::to_string(Code(endBoardObstacleType::BOARD_OBSTACLE_TYPE_ARROW_UP)),
              UnitRow(1, ". 8 . . .")}));
    GameBoardElementBase& unit = Unit(1, 1);
    // The state is forced without a real merge, so the test covers just the animation and what its
    // completion does.
    unit.SetState(S::COMBINE_ALPHA);
    unit.AssignAnimation();
    EXPECT_EQ(Playing(unit), "Union_Alpha");
    // Long enough for "Union_Alpha" to finish. The test never sets IDLE_ALPHA itself, so the
    // change of state has to come from the completion.
    Run(2.0);
    EXPECT_EQ(unit.GetState(), S::IDLE_ALPHA);
    EXPECT_EQ(Playing(unit), "Idle_Alpha");
    // The completion handler under this key must be gone once it has run; a leftover could fire
    // again when a later animation completes.
    EXPECT_EQ(unit.Asset().AnimatorSkeletal->State().CompleteCount(GameBoardElementBase::kReturnIdleAlpha),
              0);
}

TEST_F(CellElementTest, AnUnchangedUnitKeepsItsAnimationRunning) {
    Lay(UnitRow(0, "4 . . . ."));
    GameBoardElementBase& unit = Unit(0, 0);
    // Moves the track off its start. The ASSERT below guards this: at time 0 a restarted animation
    // would look the same as a running one.
    Run(0.3);
    const float before = unit.Asset().AnimatorSkeletal->State().Current(0)->time;
    ASSERT_GT(before, 0.0f);
    // Value, state and flags are unchanged, so this call must leave the track alone; a restart
    // would put its time back to 0.
    unit.AssignAnimation();
    EXPECT_FLOAT_EQ(unit.Asset().AnimatorSkeletal->State().Current(0)->time, before);
}

TEST_F(CellElementTest, StandardPlacesFollowTheBoardGeometryAndTheLayerDepth) {
    const BoardVector2 p = DEFINE_BOARD::GAME_PRIVATE_BOARD_POSITION;
    const BoardVector2 i = DEFINE_BOARD::GAME_PRIVATE_BOARD_UNIT_INTERVAL;
    Lay(UnitRow(0, "2 . . . ."));
    const engine::Vec3 unit = Unit(0, 0).Asset().Object->LocalPosition();
    // Column 0 adds no interval, which leaves the board origin and a fixed shift of 2 to the left.
    EXPECT_NEAR(unit.x, p.x - 2, kEps);
    EXPECT_NEAR(unit.y, p.y, kEps);
    EXPECT_NEAR(unit.z, -30, kEps);
    // The laid text names a unit in row 0 and nothing at 4,4, so an element has its standard place
    // without being given a value.
    const engine::Vec3 land = Element(T::BOARD_TYPE_LAND, 4, 4).Asset().Object->LocalPosition();
    EXPECT_NEAR(land.x, p.x + 4 * i.x - 2, kEps);
    // Rows grow downwards, so y falls by one interval per row while x rises by one per column.
    EXPECT_NEAR(land.y, p.y - 4 * i.y, kEps);
    // Smaller z is nearer the viewer: a land at -10 lies behind a unit at -30.
    EXPECT_NEAR(land.z, -10, kEps);
    // A sliding unit passes in front of resting units.
    EXPECT_NEAR(Unit(0, 0).GetStandardPosition(1, 0, 0, 0, -0.5f).z, -30.5f, kEps);
}

// Width and height are kept apart because some kinds are stretched unevenly, for example 1.05 by
// 1.15 for 256.
struct ScaleCase {
    int value;
    float x;
    float y;
};

TEST_F(CellElementTest, UnitScalesGrowWithTheNumberAndFixedKindsIgnoreTheBoard) {
    // The x part is the base for both axes, so the expected heights also rest on the board's scale
    // being equal in x and y.
    const float b = DEFINE_BOARD::GAME_PRIVATE_BOARD_UNIT_SIZE_SCALE.x;
    // Rows with b follow the board's size and rows with bare numbers do not. The factors do not
    // simply rise: 2048 is 1.2 wide, 65536 is back at 1.1.
    const ScaleCase cases[] = {
        {Code(endBoardUnitType::BOARD_UNIT_TYPE_128), b, b},
        {Code(endBoardUnitType::BOARD_UNIT_TYPE_256), b * 1.05f, b * 1.15f},
        {Code(endBoardUnitType::BOARD_UNIT_TYPE_2048), b * 1.2f, b * 1.15f},
        {Code(endBoardUnitType::BOARD_UNIT_TYPE_65536), b * 1.1f, b * 1.1f},
        {Code(endBoardUnitType::BOARD_UNIT_TYPE_STAR_4), b * 1.1f, b * 1.1f},
        {Code(endBoardUnitType::BOARD_UNIT_TYPE_STONE_8), 0.82f, 0.82f},
        {Code(endBoardUnitType::BOARD_UNIT_TYPE_BOMB_CYAN), 0.78f, 0.73f},
        {Code(endBoardUnitType::BOARD_UNIT_TYPE_COOKIE_2), 0.8f, 0.8f},
    };
    // One unit takes the values in turn, so each write must replace the scale. If it multiplied,
    // 2048 after 256 would be 1.05 * 1.2 = 1.26 wide instead of 1.2.
    GameBoardElementBase& unit = Unit(3, 3);
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.value);
        unit.SetValueCode(c.value, endBoardElementMoveType::NONE, true);
        // The scale sits on the inner Object_Unit, while the place is read from the outer Object.
        const engine::Vec3 scale = unit.Asset().Object_Unit->LocalScale();
        EXPECT_NEAR(scale.x, c.x, kEps);
        EXPECT_NEAR(scale.y, c.y, kEps);
    }
    // A merge result is placed with the moving value forced.
    unit.SetValueCode(Code(endBoardUnitType::BOARD_UNIT_TYPE_2), endBoardElementMoveType::NONE, true);
    // The unit still holds 2, so a width of 1.15 can come from nothing but the 512 passed in. The
    // depth goes from the resting -30 to -31, in front of resting units.
    unit.ArrangePosition(Code(endBoardUnitType::BOARD_UNIT_TYPE_512), 0, 0, -1, 1);
    EXPECT_NEAR(unit.Asset().Object_Unit->LocalScale().x, b * 1.15f, kEps);
    EXPECT_NEAR(unit.Asset().Object->LocalPosition().z, -31, kEps);
    // A sheet layer scales its sprite: a multiply land at 0.8 of the land size.
    Lay("0 0 0 " + std::to_string(Code(endBoardLandType::BOARD_LAND_TYPE_MULTIPLE)));
    // Here the factor applies to the size value and lands on the sprite sheet, not to the size
    // scale on Object_Unit as for units.
    EXPECT_NEAR(Element(T::BOARD_TYPE_LAND, 0, 0).Asset().SpriteSheet->Scale().x,
                DEFINE_BOARD::GAME_PRIVATE_BOARD_UNIT_SIZE_VALUE.x * 0.8f, kEps);
}

TEST_F(CellElementTest, ValueLabelsShowParametersInTheirLayersStyle) {
    // Text and visibility are read separately, because a label can be emptied and its object
    // switched off as two steps.
    const auto text = [](const GameBoardElementBase& e) { return e.Asset().Label_SubValue->Text(); };
    const auto shown = [](const GameBoardElementBase& e) { return e.Asset().Object_Label->ActiveSelf(); };
    GameBoardElementBase& bomb = Unit(0, 0);
    bomb.SetValueCode(Code(endBoardUnitType::BOARD_UNIT_TYPE_BOMB_RED), endBoardElementMoveType::NONE, true);
    bomb.SetParam(3);
    bomb.RefreshParamText();
    EXPECT_EQ(text(bomb), "3");
    EXPECT_TRUE(shown(bomb));
    EXPECT_EQ(bomb.Asset().Label_SubValue->GetColor(), (engine::Color{1, 1, 1, 1}));
    // The last count before zero turns the label from white to red.
    bomb.SetParam(1);
    bomb.RefreshParamText();
    EXPECT_EQ(bomb.Asset().Label_SubValue->GetColor(), (engine::Color{1, 0, 0, 1}));
    // For a bomb zero means no label at all: the text is emptied and the label object is switched
    // off.
    bomb.SetParam(0);
    bomb.RefreshParamText();
    EXPECT_EQ(text(bomb), "");
    EXPECT_FALSE(shown(bomb));

    GameBoardElementBase& web = Element(T::BOARD_TYPE_OBSTACLE, 1, 0);
    web.SetValueCode(Code(endBoardObstacleType::BOARD_OBSTACLE_TYPE_WEB_POISON),
                     endBoardElementMoveType::NONE, true);
    // The same parameter that reads "1" on a bomb becomes a warning sign on this web.
    web.SetParam(1);
    web.RefreshParamText();
    EXPECT_EQ(text(web), "!");

    GameBoardElementBase& cloud = Element(T::BOARD_TYPE_COVER, 2, 0);
    cloud.SetValueCode(Code(endBoardCoverType::BOARD_COVER_TYPE_BLACK_CLOUD), endBoardElementMoveType::NONE,
                       true);
    // Zero is a real count on the cloud, unlike on the bomb above, so it has to be printed.
    cloud.SetParam(0);
    cloud.RefreshParamText();
    EXPECT_EQ(text(cloud), "0");
    // Under the cloud a unit's count is hidden.
    GameBoardElementBase& hidden = Unit(2, 0);
    // This unit is in the cloud's cell 2,0. Its count of 4 would otherwise show, so the empty text
    // is owed to the cover.
    hidden.SetValueCode(Code(endBoardUnitType::BOARD_UNIT_TYPE_BOMB_BLUE), endBoardElementMoveType::NONE,
                        true);
    hidden.SetParam(4);
    hidden.RefreshParamText();
    EXPECT_EQ(text(hidden), "");

    // A land's count hides under any obstacle.
    GameBoardElementBase& hole = Element(T::BOARD_TYPE_LAND, 3, 0);
    hole.SetValueCode(Code(endBoardLandType::BOARD_LAND_TYPE_HOLE_RED), endBoardElementMoveType::NONE, true);
    hole.SetParam(2);
    hole.RefreshParamText();
    // Proves the count is visible first, so that the empty text further down can be put down to
    // the obstacle.
    EXPECT_EQ(text(hole), "2");
    Element(T::BOARD_TYPE_OBSTACLE, 3, 0)
        .SetValueCode(Code(endBoardObstacleType::BOARD_OBSTACLE_TYPE_ICE_LOW), endBoardElementMoveType::NONE,
                      true);
    // The hole's parameter is still 2; refreshing its label again is what takes the new obstacle
    // in the cell into account.
    hole.RefreshParamText();
    EXPECT_EQ(text(hole), "");
}

// One merge result with the calls it must cause; an empty shake also makes the loop skip the
// missile check.
struct MergeReactionCase {
    int unit;
    const char* shake;    // "" for none
    const char* missile;  // "" for none
};

TEST_F(CellElementTest, MergesIntoHighNumbersShakeTheCameraAndLaunchTheMissileSound) {
    // The rows sit on both sides of a step: 32 gives no shake, 64 gives the weaker one, and 32768
    // the stronger one with a louder missile sound.
    const MergeReactionCase cases[] = {
        {Code(endBoardUnitType::BOARD_UNIT_TYPE_32), "", ""},
        {Code(endBoardUnitType::BOARD_UNIT_TYPE_64), "shake 10 0.5", "sound Effect/Missile_Start 0.1"},
        {Code(endBoardUnitType::BOARD_UNIT_TYPE_32768), "shake 50 0.5", "sound Effect/Missile_Start 0.2"},
    };
    for (const MergeReactionCase& c : cases) {
        SCOPED_TRACE(c.unit);
        // Without this, calls recorded by an earlier row could satisfy the checks of a later one.
        services.calls.clear();
        GameBoardElementBase& unit = Unit(1, 1);
        unit.SetValueCode(c.unit, endBoardElementMoveType::NONE, true);
        unit.SetState(S::COMBINE);
        // Called directly, so the reactions are recorded at once and no time has to run.
        unit.OnAnimationStart(c.unit);
        // Counting by prefix also catches a second shake or one with other numbers, which looking
        // for the exact text would miss.
        EXPECT_EQ(services.CountStartingWith("shake"), std::string(c.shake).empty() ? 0 : 1);
        if (!std::string(c.shake).empty()) {
            EXPECT_TRUE(services.Has(c.shake));
            EXPECT_TRUE(services.Has(c.missile));
        }
        // Sound and goal are expected for every row, 32 included: they belong to any merge here,
        // not to the high numbers.
        EXPECT_TRUE(services.Has("sound Effect/Combine2 0.1"));
        EXPECT_TRUE(services.Has("goal ROOM_STAGE_HURDLE_MAKE_UNIT " + std::to_string(c.unit) + " 0"));
    }
}

TEST_F(CellElementTest, ASecondBonusMergeOnTheSameCellReplacesItsEntry) {
    services.turnBonusCloud = 2;
    GameBoardElementBase& unit = Unit(4, 4);
    unit.SetValueCode(Code(endBoardUnitType::BOARD_UNIT_TYPE_8), endBoardElementMoveType::NONE, true);
    unit.SetState(S::COMBINE);
    unit.OnAnimationStart(unit.GetValueCode());
    // A different bonus tells the two starts apart: an entry left from the first would still read
    // 2.
    services.turnBonusCloud = 3;
    // Both starts use cell 4,4 as the key, so the entry must be overwritten; an insertion that
    // rejects a duplicate key would throw here.
    EXPECT_NO_THROW(unit.OnAnimationStart(unit.GetValueCode()));
    ASSERT_EQ(board->ProcessInformation.TurnBonusAnimation_Cloud.size(), 1u);
    EXPECT_EQ(static_cast<int>(board->ProcessInformation.TurnBonusAnimation_Cloud.at({4, 4})), 3);
}

TEST_F(CellElementTest, BreakingTheLastCookieHidesTheElementButPlaysItsReaction) {
    Lay(UnitRow(0, "#451 . . . ."));
    // Drops what laying the board recorded, so the checks below see just the reaction to the
    // break.
    services.calls.clear();
    GameBoardElementBase& unit = Unit(0, 0);
    // The last argument is false, unlike in the other tests here, and the write itself must play
    // the reaction: no AssignAnimation or OnAnimationStart follows.
    unit.SetValueCode(0, endBoardElementMoveType::NONE, false);
    // Writing 0 empties the cell, yet the state names the break and not DESTROY, although the
    // element is already hidden.
    EXPECT_EQ(unit.GetState(), S::APPEAR_COOKIE_BREAK);
    EXPECT_FALSE(Shown(unit));
    EXPECT_TRUE(services.Has("sound Effect/Break_Cookie 1"));
    EXPECT_TRUE(services.Has("effect OBSTACLE_COOKIE_BREAK 0,0"));
    EXPECT_TRUE(services.Has("effect UNIT_BOMB 0,0"));
}

TEST_F(CellElementTest, AnElementWhoseCloneIsGoneDoesNothing) {
    Lay(UnitRow(0, "2 . . . ."));
    GameBoardElementBase& unit = Unit(0, 0);
    // Leaves the element without its object, so the two calls after it must cope with null; a
    // dereference would crash the test.
    unit.Uninitialize();
    unit.SetValueCode(Code(endBoardUnitType::BOARD_UNIT_TYPE_4), endBoardElementMoveType::NONE, true);
    unit.Refresh();
    // Still null: neither the write nor the refresh may build a new clone.
    EXPECT_EQ(unit.Asset().Object, nullptr);
}

}  // namespace
}  // namespace game::test
