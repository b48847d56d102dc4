// Using an item on the board: the cell a press picks, the request accepted (aiming with the
// item blind, swipes off) or refused, a cell the board answers with no delay keeping the aim,
// the effects of each item with their reservations and the shake, the item command after the
// board's delay, the effect's end to the player state or, in a tutorial, to the display, and
// cancelling by the display's button.

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "tests/scenes/room/RoomTestSupport.h"

namespace game::scene_tests {
namespace {

using I = endItemIndex;
using E = endEffectType;

// A world-space press and the cell it should give. Rows count downwards, so y = 0.4 is row 0 and y
// = -0.49 is row 4.
struct PressCase {
    float x;
    float y;
    int column;
    int row;
};

// Needs no room or scene, because CellOfPress is called on the class itself.
class CellOfPress : public ::testing::TestWithParam<PressCase> {};

TEST_P(CellOfPress, FollowsTheBoardsClickGrid) {
    const Point cell = SceneRoomPrivate::CellOfPress({GetParam().x, GetParam().y});
    EXPECT_EQ(cell.X, GetParam().column);
    EXPECT_EQ(cell.Y, GetParam().row);
}

// The cases fit five columns 0.2 wide whose right edge belongs to the cell: x = 0.5 is still
// column 4, while x = -0.5 already falls outside as -1. Positions off the board come back as -1 or
// 5 rather than being clamped, so the caller has to check the range.
INSTANTIATE_TEST_SUITE_P(Presses, CellOfPress,
                         ::testing::Values(PressCase{-0.4f, 0.4f, 0, 0}, PressCase{0.5f, -0.49f, 4, 4},
                                           PressCase{-0.5f, 0.4f, -1, 0}, PressCase{0.1f, 0.0f, 2, 2},
                                           PressCase{0.51f, 0.51f, 5, -1}));

class ItemUseTest : public RoomTest {
  protected:
    // The base set-up has to run first, since it connects the play screens the room uses.
    // EnterRoom(true) then puts the recording display into the scene, which is what fills the
    // display pointer used by the tests.
    void SetUp() override {
        RoomTest::SetUp();
        room = EnterRoom(true);
        // A fatal failure here makes the test framework skip the test body, so the tests can use
        // room without checking it again.
        ASSERT_NE(room, nullptr);
        // A resting board with two number units and free cells.
        Board().ApplyLevelDesign("2 0 0 102|2 1 0 103");
        Board().RenewElementMap(true);
        Board().SetState(endBoardState::IDLE, false);
        // Records the command instead of sending it, as item number, column and row: the remix at
        // column 3, row 2 becomes ITEM_USE(320,3,2). The failure callback is ignored, so no test
        // here sees a failed command.
        DataHooks::Main().Func_COMMAND_CTOS_ITEM_USE = [this](endItemIndex item, int x, int y,
                                                              DataHooks::FailureCallBack) {
            sent.push_back("ITEM_USE(" + std::to_string(static_cast<int>(item)) + "," + std::to_string(x) +
                           "," + std::to_string(y) + ")");
        };
    }
    // A press on the centre of a cell, as the board's input reports it while the board holds.
    void PressCell(int x, int y) {
        // The cell centre is worked out in the board's own units, then scaled and moved by the
        // unit root's transform into world space. Row offsets are subtracted because y grows
        // upwards. Indexes such as -1 or 5 simply land outside the board, which the off-board test
        // relies on.
        engine::GameObject* units = room->Owner()->Find("03. Unit/01. Camera/01. Unit");
        const engine::Vec3 origin = units->Position();
        const engine::Vec3 scale = units->LossyScale();
        const BoardVector2 first = Board().Rect.Board.Position;
        const BoardVector2 step = Board().Rect.Unit.Interval;
        const engine::Vec2 world{origin.x + (first.x + step.x * static_cast<float>(x)) * scale.x,
                                 origin.y + (first.y - step.y * static_cast<float>(y)) * scale.y};
        room->OnPressSelectUnit({nullptr, true, world});
    }
    [[nodiscard]] bool SwipesOn() const { return room->Components.InputController->ActiveTurn(); }

    SceneRoomPrivate* room = nullptr;
};

TEST_F(ItemUseTest, AnAcceptedItemIsAimedAPickedCellPlaysItAndTheCommandGoesOutAfterTheDelay) {
    room->OnRequestItemUse(I::ITEM_INDEX_REMIX);
    EXPECT_TRUE(room->UnitSelectingData.IsSelecting);
    EXPECT_EQ(room->UnitSelectingData.ItemIndex, I::ITEM_INDEX_REMIX);
    EXPECT_TRUE(display->blind);
    // The arguments are the active state, the blind type as a number, the item number and the
    // alpha cut to three characters.
    EXPECT_TRUE(display->Called("SetActiveBlind(true,0,320,0.5)"));
    EXPECT_TRUE(display->Called("SetActiveItemDesc(true,320)"));
    EXPECT_FALSE(SwipesOn());
    EXPECT_TRUE(room->IsActiveClickPrevention);

    PressCell(3, 2);
    EXPECT_EQ(Playing(E::ITEM_REMIX), 1);
    EXPECT_TRUE(CameraShake::Instance()->Active);
    // Aim, blind and swipes are released as soon as the cell is accepted, well before the command
    // goes out.
    EXPECT_FALSE(room->UnitSelectingData.IsSelecting);
    EXPECT_FALSE(display->blind);
    EXPECT_TRUE(SwipesOn());
    // The two steps bracket the delay: 1.2 s is just short of 1.3 s, and 1.4 s in total is just
    // past it.
    Advance(1.2);
    EXPECT_TRUE(sent.empty()) << "the board needs 1.3 s for the remix";
    Advance(0.2);
    EXPECT_EQ(sent, std::vector<std::string>{"ITEM_USE(320,3,2)"});
}

TEST_F(ItemUseTest, ACellTheBoardAnswersWithoutADelayKeepsTheAimAndTheBlind) {
    room->OnRequestItemUse(I::ITEM_INDEX_STAFF);
    ASSERT_TRUE(room->UnitSelectingData.IsSelecting);
    PressCell(4, 4);  // nothing there to remove
    EXPECT_TRUE(room->UnitSelectingData.IsSelecting);
    EXPECT_TRUE(display->blind);
    EXPECT_EQ(Playing(E::ITEM_STAFF), 0);
    // The aim survived the refused press, so a second press on an occupied cell uses the same
    // request without asking again.
    PressCell(1, 0);
    EXPECT_EQ(Playing(E::ITEM_STAFF), 1);
    Advance(0.7);
    EXPECT_EQ(Playing(E::UNIT_COMBINE_EXPLOSION_SMALL), 1) << "reserved 0.65 s after the staff";
    EXPECT_EQ(sent, std::vector<std::string>{"ITEM_USE(310,1,0)"});
}

TEST_F(ItemUseTest, APressOffTheBoardOrWhileNothingIsAimedChangesNothing) {
    PressCell(2, 2);
    EXPECT_EQ(Playing(E::ITEM_REMIX), 0);
    room->OnRequestItemUse(I::ITEM_INDEX_REMIX);
    PressCell(5, 2);
    PressCell(-1, 0);
    EXPECT_TRUE(room->UnitSelectingData.IsSelecting);
    EXPECT_EQ(Playing(E::ITEM_REMIX), 0);
    // Longer than the remix's 1.3 s delay, so a command wrongly scheduled by one of these presses
    // would have shown up by now.
    Advance(2.0);
    EXPECT_TRUE(sent.empty());
}

TEST_F(ItemUseTest, ARefusedItemIsCancelledAndTheRoomStaysIdle) {
    room->OnRequestItemUse(I::ITEM_INDEX_RESTORE);  // no turn to take back yet
    EXPECT_FALSE(room->UnitSelectingData.IsSelecting);
    EXPECT_FALSE(display->blind);
    EXPECT_TRUE(SwipesOn());
    EXPECT_EQ(Board().GetState(), endBoardState::IDLE);
}

TEST_F(ItemUseTest, AnUnhandledItemRaisesTheBlindWithoutAimingAndTheCancelButtonLowersIt) {
    engine::LogCapture log;
    // Called directly, without going through OnRequestItemUse, to reach the branch for an item
    // that has no use action.
    room->ProcessAcceptRequestItemUse(I::ITEM_INDEX_FUNCTION_TURN_ADD);
    EXPECT_FALSE(room->UnitSelectingData.IsSelecting);
    EXPECT_TRUE(display->blind);
    EXPECT_TRUE(display->Called("SetActiveBlind(true,0,0,0.5)")) << "shown as the unknown item";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[에러] 적절한 아이템 사용 액션에 배정되지 않음"));
    room->RequestCancelItemUse();
    EXPECT_FALSE(display->blind);
    EXPECT_TRUE(SwipesOn());
}

struct EffectCase {
    const char* name;
    I item;
    std::vector<E> atOnce;
    // Must be in ascending order with at least 0.1 s between entries, and a kind may appear only
    // once and not in atOnce, because each one is expected to be silent just before its time.
    std::vector<std::pair<double, E>> later;  // seconds after the start
};

// Takes only the parameter interface, since ItemUseTest already brings the test base class and
// TestWithParam would add a second one.
class ItemEffects : public ItemUseTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(ItemEffects, PlayAtOnceAndAsReservedWithAShake) {
    const EffectCase& c = GetParam();
    // Starts the effect routine alone, without aiming or a press. No frame runs before the next
    // check, so the immediate effects must start before the routine first waits.
    room->StartRoutine(room->OnProcessItemUseStart(c.item, 2, 2), "use");
    for (E kind : c.atOnce) EXPECT_EQ(Playing(kind), 1) << MemberName(kind);
    EXPECT_TRUE(CameraShake::Instance()->Active);
    EXPECT_FLOAT_EQ(CameraShake::Instance()->ShakeAmount, 3.0f);
    EXPECT_FLOAT_EQ(CameraShake::Instance()->ShakeTime, 0.2f);
    double at = 0;
    for (const auto& [seconds, kind] : c.later) {
        // Checks 0.05 s before and after each reservation, with at holding the time already
        // passed. For the stop obstacle the clock stops at 0.05, 0.15, 2.45 and 2.55 s.
        Advance(seconds - 0.05 - at);
        EXPECT_EQ(Playing(kind), 0) << MemberName(kind) << " too early";
        Advance(0.1);
        EXPECT_EQ(Playing(kind), 1) << MemberName(kind);
        at = seconds + 0.05;
    }
}

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores. An empty later list leaves just the immediate effects and the shake to check.
INSTANTIATE_TEST_SUITE_P(
    Items, ItemEffects,
    ::testing::Values(
        EffectCase{"Restore", I::ITEM_INDEX_RESTORE, {E::ITEM_RESTORE}, {{0.1, E::EXPLOSION_DUST}}},
        EffectCase{"Spray", I::ITEM_INDEX_SPRAY, {E::ITEM_SPRAY}, {}},
        EffectCase{"StarBooster", I::ITEM_INDEX_STAR_BOOSTER, {E::ITEM_STAR_BOOSTER}, {}},
        EffectCase{"Bomb", I::ITEM_INDEX_BOMB, {E::ITEM_BOMB}, {}},
        EffectCase{"StopObstacle",
                   I::ITEM_INDEX_STOP_OBSTACLE,
                   {E::ITEM_STOP_OBSTACLE},
                   {{0.1, E::EXPLOSION_DUST}, {2.5, E::UNIT_COMBINE_EXPLOSION_SMALL}}}),
    [](const ::testing::TestParamInfo<EffectCase>& info) { return std::string(info.param.name); });

// Both explosions are due at the same moment, 2.5 s, which the table above can't express because
// its entries need a gap between them.
TEST_F(ItemUseTest, TheStopObstacleItemReservesBothExplosionsAtTheCellAboveTheBoard) {
    room->StartRoutine(room->OnProcessItemUseStart(I::ITEM_INDEX_STOP_OBSTACLE, 1, 1), "use");
    Advance(2.55);
    EXPECT_EQ(Playing(E::UNIT_COMBINE_EXPLOSION_SMALL), 1);
    EXPECT_EQ(Playing(E::UNIT_COMBINE_EXPLOSION_BIG), 1);
}

TEST_F(ItemUseTest, TheEffectsEndGoesToTheBoardOrInATutorialToTheDisplay) {
    room->OnRequestItemUse(I::ITEM_INDEX_REMIX);
    PressCell(0, 0);
    Advance(1.4);
    // The item effect's end reaches the room through the effect manager.
    EffectManager::Instance()->Hooks().OnProcessItemUseEnd(static_cast<int>(I::ITEM_INDEX_REMIX), 0, 0);
    // With no tutorial open, the end is passed on as a board flag and the display hears nothing.
    // The display's call list is never cleared, so this also shows that the later call comes from
    // the second end.
    EXPECT_TRUE(Board().IsSetFlag(endBoardFlag::ITEM_CLIENT_PROCESS_FINISHED));
    EXPECT_FALSE(display->Called("OnProcessItemUseEndInTutorial(320)"));

    MakeMenu(std::string(Menu::TypeMenuTutorial), roomCamera);
    ASSERT_NE(Menu::OpenMenu(Menu::TypeMenuTutorial, nullptr, 15), nullptr);
    // Cleared so that the last check proves the tutorial path leaves the flag alone, rather than
    // seeing the one set above.
    Board().UnsetFlag(endBoardFlag::ITEM_CLIENT_PROCESS_FINISHED);
    room->OnProcessItemUseEnd(I::ITEM_INDEX_REMIX, 0, 0);
    EXPECT_TRUE(display->Called("OnProcessItemUseEndInTutorial(320)"));
    EXPECT_FALSE(Board().IsSetFlag(endBoardFlag::ITEM_CLIENT_PROCESS_FINISHED));
}

// Unlike the blind for an item, this one must leave swipes on, because the player is meant to drag
// in the one direction allowed.
TEST_F(ItemUseTest, TheTutorialsDragBlindLimitsTheDirectionAndKeepsSwipesOn) {
    room->SetActiveBlind(true, endDirectionType::UP);
    EXPECT_EQ(room->Components.InputController->AbleDragDirection(), endDirectionType::UP);
    EXPECT_TRUE(SwipesOn());
    EXPECT_TRUE(display->Called("SetActiveBlind(true,2,-1,0.5)"));
    room->SetActiveBlind(false, endDirectionType::NONE);
    EXPECT_FALSE(display->blind);
}

}  // namespace
}  // namespace game::scene_tests
