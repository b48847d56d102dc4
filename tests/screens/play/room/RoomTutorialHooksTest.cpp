// The room's own rules for tutorial steps in the real room: which steps pass the display's gate
// (by condition, turn, made units and goal index, and outside the room), what the phase and
// turn changes do to the board, the goals and their slots, and the timing of the story-unit
// walk that runs between the ready state and the goal popup.

#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "core/media/Sound.h"
#include "engine/log/Log.h"
#include "engine/ui/UISprite.h"
#include "screens/play/widgets/PrefabSlotTarget.h"
#include "tests/screens/play/room/RoomDisplayTest.h"

namespace game::play_tests {
namespace {

using C = endTutorialConditionType;
using H = endRoomStageHurdle;

// Drives the tutorial rules through a live room rather than a mock. Play() enters the stage and
// keeps its display in `screen`. A test then edits the board and the goal record in place, hands a
// Step() to CoordinateTutorial and reads back the board, goal, icon and stamps. Goal(), GoalIcon()
// and Stamped() need Play() to have succeeded first. The walk tests start the stage themselves and
// leave `screen` null, because their stage data must be changed before the start.
class RoomTutorialHooksTest : public RoomDisplayTest {
  protected:
    MenuRoomPrivate* Play() { return screen = PlayStageWithoutSteps(); }
    // Starts from DisplayStep and sets just the fields under test. A turn of -1 means the step
    // names no turn. The message is the payload that CHANGE_PHASE and CHANGE_TURN parse.
    static srdTutorialElement Step(endTutorialType kind, C condition, int param, int turn,
                                   std::string message = "Tap here.") {
        srdTutorialElement step = DisplayStep(kind);
        step.TypeCondition = condition;
        step.TypeConditionParam = param;
        step.Turn = turn;
        step.Message = std::move(message);
        return step;
    }
    // Hands out the live record, not a copy, so writing through it changes the state the gate
    // reads. The index is not checked here.
    static srdHurdle& Goal(int index) { return Mine::Instance()->Seat->GetMonster()->Hurdle[index]; }
    std::string GoalIcon(int slot) const {
        return screen->TargetSlotWidget(slot)
            ->Owner()
            ->Find("_spIcon")
            ->GetComponent<engine::UISprite>()
            ->SpriteName();
    }
    // Reads the stamp's own active flag, not its state in the hierarchy, so a stamp left on is
    // found even if something above it is hidden.
    bool Stamped(int slot, const char* stamp) const {
        return screen->TargetSlotWidget(slot)->Owner()->Find(stamp)->ActiveSelf();
    }

    MenuRoomPrivate* screen = nullptr;
};

// ---- the gate ----

struct GateCase {
    // Becomes part of the gtest name, so it must be unique in the suite and hold no spaces or
    // punctuation.
    const char* name;
    C condition;
    // Its meaning follows the condition: a unit code for MAKE_UNIT, a goal index for
    // HURDLE_INCOMPLETE, and -1 for NONE.
    int param;
    int turn;
    std::set<endBoardUnitType> madeThisTurn;
    // Written to goal 0 whatever goal index the step asks about.
    bool goalComplete;
    bool passes;
};

class TutorialGate : public RoomTutorialHooksTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(TutorialGate, AStepPassesByItsConditionTurnAndTheRoomsState) {
    const GateCase& c = GetParam();
    ASSERT_NE(Play(), nullptr);
    // The cases with goal index 1 and above count on this: with a second goal, index 1 would be a
    // real one.
    ASSERT_EQ(Mine::Instance()->Seat->GetMonster()->TotalHurdleCount, 1) << "the fixture has one goal";
    // Written directly, with no turn played between here and the check, so the gate sees exactly
    // this set.
    Board().ProcessInformation.CombinedUnits = c.madeThisTurn;
    Goal(0).Complete = c.goalComplete;
    // A STAGE step does nothing once through, so the answer is the gate's alone.
    EXPECT_EQ(screen->CoordinateTutorial(Step(endTutorialType::STAGE, c.condition, c.param, c.turn)),
              c.passes);
}

// Unit codes count powers of two from 101, so 104 is 2 to the power of 3, the 8. That is why {U4}
// fails a step asking for 104 and {U4, U8} passes it.
constexpr auto U8 = endBoardUnitType::BOARD_UNIT_TYPE_8;
constexpr auto U4 = endBoardUnitType::BOARD_UNIT_TYPE_4;

INSTANTIATE_TEST_SUITE_P(
    Cases, TutorialGate,
    ::testing::Values(
        // A made unit waits for its merge unless the step names a turn; the turn itself is the
        // engine's to check.
        GateCase{"MakeUnitAnyTurnNothingMade", C::MAKE_UNIT, 104, -1, {}, false, false},
        GateCase{"MakeUnitAnyTurnAnotherMade", C::MAKE_UNIT, 104, -1, {U4}, false, false},
        GateCase{"MakeUnitAnyTurnItsUnitMade", C::MAKE_UNIT, 104, -1, {U4, U8}, false, true},
        GateCase{"MakeUnitAtTurnThree", C::MAKE_UNIT, 104, 3, {}, false, true},
        // An open goal passes whatever the turn; a goal index the stage lacks never does.
        GateCase{"OpenGoal", C::HURDLE_INCOMPLETE, 0, -1, {}, false, true},
        GateCase{"CompleteGoal", C::HURDLE_INCOMPLETE, 0, 0, {}, true, false},
        GateCase{"GoalPastTheLast", C::HURDLE_INCOMPLETE, 1, 0, {}, false, false},
        GateCase{"GoalTwoOfOne", C::HURDLE_INCOMPLETE, 2, 0, {}, false, false},
        GateCase{"GoalPastTheArray", C::HURDLE_INCOMPLETE, 4, 0, {}, false, false},
        GateCase{"NegativeGoal", C::HURDLE_INCOMPLETE, -1, 0, {}, false, false},
        // Any other condition needs a turn.
        GateCase{"NoneAnyTurn", C::NONE, -1, -1, {}, false, false},
        GateCase{"NoneAtTurnZero", C::NONE, -1, 0, {}, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoomTutorialHooksTest, AStepOfferedOutsideTheRoomIsRefusedAndLogged) {
    ASSERT_NE(Play(), nullptr);
    // Changes only the scene type the room reports. The display stays alive, so the same object
    // can be asked again below.
    room->SetPresentSceneType(endSceneType::LOBBY);
    engine::LogCapture log;
    EXPECT_FALSE(screen->CoordinateTutorial(Step(endTutorialType::STAGE, C::NONE, -1, 0)));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[에러] 발행할 수 없는 튜토리얼 경우의 수 (SceneType : " +
                                 std::to_string(static_cast<int>(endSceneType::LOBBY)) + ")"));
    // The same step passes once the scene type is back, which pins the refusal on the scene type
    // and not on the step.
    room->SetPresentSceneType(endSceneType::ROOM_PRIVATE);
    EXPECT_TRUE(screen->CoordinateTutorial(Step(endTutorialType::STAGE, C::NONE, -1, 0)));
}

// ---- phase and turn changes ----

struct PhaseCase {
    const char* name;
    // Turns, a bar, then four texts for the goal: kind, Value1, a third text this test does not
    // check, and the total. "15|111 106 0 2" gives 15 turns and a goal of two units of code 106.
    const char* message;
    bool changes;  // the board's turns and the goal records are reset
    // Not compared when `changes` is false; the old total is expected instead.
    int turns;     // the new total and given turns
    H goalKind;    // the first goal afterwards
    int goalValue1;
    int goalTotal;
    bool warns;  // an unknown goal kind is logged
};

class ChangePhase : public RoomTutorialHooksTest, public ::testing::WithParamInterface<PhaseCase> {};

TEST_P(ChangePhase, SetsTheTurnsResetsTheGoalsAndMayReplaceTheFirstGoal) {
    const PhaseCase& c = GetParam();
    ASSERT_NE(Play(), nullptr);
    GameBoard& board = Board();
    // The values set from here on differ from what a phase change leaves, so a field it fails to
    // touch shows up below.
    board.Turn = 7;
    board.BonusTurn = 2;
    board.ClearTurn = 5;
    board.SetFlag(endBoardFlag::PRINT_TURN_NO_LIMIT);
    Goal(0).Count = 1;
    Goal(0).Complete = true;
    screen->OnActiveClearStamp(0, true);
    // Slot 1 has no goal on this stage, yet its stamp must go too: the reset covers all three
    // slots, not just those in use.
    screen->OnActiveFailedStamp(1, true);
    const int totalBefore = board.TotalTurn;
    const std::string iconBefore = GoalIcon(0);

    engine::LogCapture log;
    // The step counts as handled even when its message has no bar and nothing changes, so this
    // holds for all the cases.
    ASSERT_TRUE(screen->CoordinateTutorial(Step(endTutorialType::CHANGE_PHASE, C::NONE, -1, 0, c.message)));

    const srdHurdle& goal = Goal(0);
    EXPECT_EQ(goal.Type.Value(), c.goalKind);
    EXPECT_EQ(goal.Value1.Value(), c.goalValue1);
    EXPECT_EQ(goal.TotalCount.Value(), c.goalTotal);
    EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "[경고] 튜토리얼의 목표 종류를 알 수 없음"), c.warns);
    if (!c.changes) {
        EXPECT_EQ(static_cast<int>(board.Turn), 7);
        EXPECT_EQ(static_cast<int>(board.TotalTurn), totalBefore);
        EXPECT_TRUE(goal.Complete.Value());
        EXPECT_TRUE(Stamped(0, "_spCheckV"));
        return;
    }
    EXPECT_EQ(static_cast<int>(board.Turn), 0);
    EXPECT_EQ(static_cast<int>(board.ClearTurn), 0);
    EXPECT_EQ(static_cast<int>(board.BonusTurn), 0);
    EXPECT_EQ(static_cast<int>(board.TotalTurn), c.turns);
    EXPECT_EQ(static_cast<int>(board.GivenTurn), c.turns);
    // The flag was set beforehand, so 15 turns must leave it set and 0 turns must clear it.
    EXPECT_EQ(board.IsSetFlag(endBoardFlag::PRINT_TURN_NO_LIMIT), c.turns >= 1);
    EXPECT_EQ(goal.Count.Value(), 0);
    EXPECT_FALSE(goal.Complete.Value());
    EXPECT_FALSE(Mine::Instance()->Seat->GetMonster()->ShowCompleteMessage);
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_FALSE(Stamped(slot, "_spCheckV")) << slot;
        EXPECT_FALSE(Stamped(slot, "_spCheckX")) << slot;
    }
    // The slot shows the goal the phase left.
    EXPECT_EQ(GoalIcon(0), c.goalValue1 == 104 ? iconBefore : "Unit_BOARD_UNIT_TYPE_32");
}

INSTANTIATE_TEST_SUITE_P(
    Messages, ChangePhase,
    ::testing::Values(PhaseCase{"NewGoalByName", "15|ROOM_STAGE_HURDLE_MAKE_UNIT 106 0 1", true, 15,
                                H::ROOM_STAGE_HURDLE_MAKE_UNIT, 106, 1, false},
                      PhaseCase{"NewGoalByNumber", "15|111 106 0 2", true, 15, H::ROOM_STAGE_HURDLE_MAKE_UNIT,
                                106, 2, false},
                      PhaseCase{"TurnsOnly", "15|", true, 15, H::ROOM_STAGE_HURDLE_MAKE_UNIT, 104, 1, false},
                      PhaseCase{"ThreeGoalTextsAreNoGoal", "15|111 106 0", true, 15,
                                H::ROOM_STAGE_HURDLE_MAKE_UNIT, 104, 1, false},
                      PhaseCase{"UnknownGoalKind", "15|NOT_A_GOAL 106 0 1", true, 15,
                                H::ROOM_STAGE_HURDLE_MAKE_UNIT, 104, 1, true},
                      PhaseCase{"NoTurns", "0|", true, 0, H::ROOM_STAGE_HURDLE_MAKE_UNIT, 104, 1, false},
                      PhaseCase{"WithoutABar", "15", false, 0, H::ROOM_STAGE_HURDLE_MAKE_UNIT, 104, 1,
                                false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoomTutorialHooksTest, ChangeTurnCountsTheNewTurnsFromThoseAlreadyPlayed) {
    ASSERT_NE(Play(), nullptr);
    GameBoard& board = Board();
    // The new total is the 7 turns played plus the number in the message: "5" gives 12 and "-2"
    // gives 5. Text that is no number counts as 0 and gives 7. The flag follows the message's
    // number, not the total, so "0" clears it although the total is 7.
    struct {
        const char* message;
        int total;
        bool noLimitShown;
    } cases[] = {{"5", 12, true}, {"0", 7, false}, {"-2", 5, false}, {"junk", 7, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Set again on each pass, because the pass before has zeroed the bonus turns and may have
        // cleared the flag.
        board.Turn = 7;
        board.BonusTurn = 3;
        board.SetFlag(endBoardFlag::PRINT_TURN_NO_LIMIT);
        ASSERT_TRUE(
            screen->CoordinateTutorial(Step(endTutorialType::CHANGE_TURN, C::NONE, -1, 0, c.message)));
        EXPECT_EQ(static_cast<int>(board.TotalTurn), c.total);
        EXPECT_EQ(static_cast<int>(board.Turn), 7) << "the turns played stay";
        EXPECT_EQ(static_cast<int>(board.BonusTurn), 0);
        EXPECT_EQ(board.IsSetFlag(endBoardFlag::PRINT_TURN_NO_LIMIT), c.noLimitShown);
    }
}

// ---- the story-unit walk ----

struct WalkCase {
    const char* name;
    const char* unitUse;
    // Each entry reached costs 0.1 s, a good one 1.1 s more, and the end of the walk a last 0.1 s.
    // Two good entries take 0.1 + 1.1 + 0.1 + 1.1 + 0.1 = 2.5 s. A bad value ends the walk, so
    // entries after it add nothing.
    double seconds;  // from the walk's start to the goal popup
    // Also tells whether a good entry came before any bad one, which decides the inventory text
    // expected at the end.
    bool plays;      // the unit sound
    bool warns;
};

class StoryUnitWalk : public RoomTutorialHooksTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(StoryUnitWalk, WaitsForEachEntryAndOpensTheGoalPopupAfterTheLastOrTheFirstBadValue) {
    const WalkCase& c = GetParam();
    Mine::Instance()->SceneInformation.StageIndex = kStageWithoutSteps;
    Mine::Instance()->Information.Stage = kStageWithoutSteps;
    engine::OrderedJson data = Stage();
    data["UnitUse"] = c.unitUse;
    // Must not be empty, or the walk emptying it could not be told from the walk leaving it alone.
    data["UnitInventory"] = "4 2";
    room = EnterRoom(false);
    ASSERT_NE(room, nullptr);
    // Drops sounds played up to now, so a unit sound found later comes from this walk.
    Sound::Instance()->ClearPlayHistory();
    engine::LogCapture log;
    StartStage(*room, data);  // the ready state: the walk starts after the room's delay
    const double start = Now() + SceneRoom::STORY_UNIT_DELAY;
    // Runs one frame at a time so that the opening time is known to within a frame. Returns -1
    // when the limit passes without a popup.
    const auto popupAt = [](double limit) {
        const double from = Now();
        while (!Menu::IsActive(Menu::TypeMenuQuest) && Now() - from < limit) {
            EXPECT_FALSE(Scene::IsAbleProgressTurn()) << "turns stay blocked during the walk";
            RunFrames(1);
        }
        return Menu::IsActive(Menu::TypeMenuQuest) ? Now() : -1.0;
    };
    // The limit counts from now, not from `start`, so the two spare seconds also have to cover
    // STORY_UNIT_DELAY.
    const double opened = popupAt(c.seconds + 2.0);
    ASSERT_GE(opened, 0.0) << "no goal popup";
    EXPECT_NEAR(opened - start, c.seconds, 0.06) << "opened after " << opened - start << " s";

    const auto& played = Sound::Instance()->PlayHistory();
    EXPECT_EQ(std::count(played.begin(), played.end(), "Effect/Unit_Use") > 0, c.plays);
    EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "[경고] 스토리 유닛 오류 (UnitInventory : "), c.warns);
    // A good value empties the inventory text before a bad one logs it.
    if (c.warns) {
        // GoodThenBad must log an empty inventory, since its 2 was accepted first; BadFirst must
        // log the untouched "4 2".
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                                 std::string("(UnitInventory : ") + (c.plays ? "" : "4 2") + ")"));
    }
    EXPECT_EQ(room->UnitInventory, c.plays ? "" : "4 2");
    for (const auto& slot : MenuRoomPrivate::DataInstance_RoomPrivate()->GetComponents().StoryUnitSlot)
        EXPECT_FALSE(slot && slot->ActiveInHierarchy()) << "the story-unit row stays hidden";
}

// A good value has at most one bit set, so 0 and 2 pass while 3 and 6 stop the walk. Entries that
// do not split into three texts are no error: in the last case three of them cost 0.1 s each, with
// no warning.
INSTANTIATE_TEST_SUITE_P(Texts, StoryUnitWalk,
                         ::testing::Values(
                             // The empty list is one empty entry, waited for and passed over.
                             WalkCase{"Empty", "", 0.2, false, false},
                             WalkCase{"Blank", "   ", 0.2, false, false},
                             WalkCase{"TwoGood", "2 1 1|4 1 1", 0.1 + 1.1 + 0.1 + 1.1 + 0.1, true, false},
                             WalkCase{"GoodThenBad", "2 1 1|3 2 2|4 1 1", 0.1 + 1.1 + 0.1 + 0.1, true, true},
                             WalkCase{"BadFirst", "6 1 1|2 1 1", 0.1 + 0.1, false, true},
                             WalkCase{"ZeroIsGood", "0 1 1", 0.1 + 1.1 + 0.1, true, false},
                             WalkCase{"MalformedArePassedOver", "2 1 1||8 0 0 1|1 1",
                                      0.1 + 1.1 + 0.1 + 0.1 + 0.1 + 0.1, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::play_tests
