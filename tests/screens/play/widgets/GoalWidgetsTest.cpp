// The goal slot widget: the look of every goal kind in the room and in the menus, the progress
// texts, the stamps, the description popup a tap opens and when a tap is ignored; and the
// interference panel: its rows, their gauge pieces, the blinking last turn and the stacking.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "core/media/ResourceManager.h"
#include "engine/tween/TweenAlpha.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIButtonMessage.h"
#include "engine/ui/UIWidget.h"
#include "screens/play/widgets/MenuTargetDesc.h"
#include "screens/play/widgets/ObstacleInformation.h"
#include "screens/play/widgets/PrefabSlotTarget.h"
#include "screens/play/widgets/SlotObstacleEventGuide.h"
#include "tests/screens/play/PlayScreenTest.h"

namespace game::play_tests {
namespace {

using H = endRoomStageHurdle;
using D = endRoomStageDisturb;
using Parent = PrefabSlotTarget::endSlotParent;

// Builds one goal from its kind and numbers, with other fields left as the element's own
// constructor sets them. The argument order differs from the field order: count comes before
// value2, so Goal(kind, 7, 2, 9) means value 1 is 7, count is 2 and value 2 is 9.
cldHurdleElement Goal(H kind, int value1, int count, int value2 = 0) {
    cldHurdleElement goal;
    // The element keeps its kind as a plain int, so the enum needs a cast here; the stage pack
    // test casts the other way.
    goal.TypeHurdle = static_cast<int>(kind);
    goal.Value1 = value1;
    goal.Value2 = value2;
    goal.Count = count;
    return goal;
}

// One expected look, checked once for the room and once for the menus. An empty icon also means
// that IsSupported has to refuse the goal.
struct LookCase {
    H kind;
    int value1;
    const char* icon;       // "" when the goal has no look
    const char* roomValue;  // the number in the game room
    const char* menuValue;  // the number elsewhere
    // The scales are expected even for goals without an icon: MAKE_UNIT with value 400 has no look
    // but still reports 0.8 in the room and 1.0 in the menus, because the scale follows the kind
    // and not the value.
    float roomScale;
    float menuScale;
};

// Count 3 and value 1 as given; the number a goal shows is its count, its value 1 (sums) or,
// for the obstacles, nothing before the room counts them.
const LookCase kLooks[] = {
    {H::ROOM_STAGE_HURDLE_COMBINE_UPPER, 0, "Unit_BOARD_TARGET_COMBINE", "3", "3", 0.75f, 0.9f},
    {H::ROOM_STAGE_HURDLE_COMBO_CONSECUTION, 10, "Unit_BOARD_TARGET_COMBO_10", "3", "3", 0.75f, 0.9f},
    {H::ROOM_STAGE_HURDLE_COMBO_CONSECUTION, 7, "", "", "", 0.75f, 0.9f},
    {H::ROOM_STAGE_HURDLE_COMBO_CONSECUTION, 0, "", "", "", 0.75f, 0.9f},
    {H::ROOM_STAGE_HURDLE_COMBO_SIMULTANEITY, 5, "Unit_BOARD_TARGET_MULTI_COMBINE_5", "3", "3", 0.75f, 0.9f},
    {H::ROOM_STAGE_HURDLE_COMBO_SIMULTANEITY, 2, "Unit_BOARD_TARGET_MULTI_COMBINE_2", "3", "3", 0.75f, 0.9f},
    {H::ROOM_STAGE_HURDLE_COMBO_SIMULTANEITY, 6, "", "", "", 0.75f, 0.9f},
    {H::ROOM_STAGE_HURDLE_MAKE_UNIT, 107, "Unit_BOARD_UNIT_TYPE_64", "3", "3", 0.8f, 1.0f},
    {H::ROOM_STAGE_HURDLE_MAKE_UNIT, 201, "Unit_BOARD_UNIT_TYPE_STAR_2", "3", "3", 0.8f, 1.0f},
    {H::ROOM_STAGE_HURDLE_MAKE_UNIT, 400, "", "", "", 0.8f, 1.0f},
    {H::ROOM_STAGE_HURDLE_MAKE_STAR, 203, "Unit_BOARD_UNIT_TYPE_STAR_8", "3", "3", 0.85f, 1.0f},
    {H::ROOM_STAGE_HURDLE_MAKE_RED_STAR, 211, "Unit_BOARD_UNIT_TYPE_RED_STAR_2", "3", "3", 0.85f, 1.0f},
    {H::ROOM_STAGE_HURDLE_MAKE_RED_STAR, 118, "", "", "", 0.85f, 1.0f},
    {H::ROOM_STAGE_HURDLE_REMOVE_ALL_FOG, 0, "Unit_BOARD_OBSTACLE_TYPE_FOG", "3", "", 0.675f, 0.81f},
    {H::ROOM_STAGE_HURDLE_REMOVE_ALL_WEB, 0, "Unit_BOARD_OBSTACLE_TYPE_WEB", "3", "", 0.75f, 0.9f},
    {H::ROOM_STAGE_HURDLE_REMOVE_ALL_WEB_NORMAL, 0, "Unit_BOARD_OBSTACLE_TYPE_WEB", "3", "", 0.75f, 0.9f},
    {H::ROOM_STAGE_HURDLE_REMOVE_ALL_WEB_POISON, 0, "Unit_BOARD_OBSTACLE_TYPE_WEB_POISON", "3", "", 0.75f,
     0.9f},
    {H::ROOM_STAGE_HURDLE_REMOVE_ALL_ICE, 0, "Unit_BOARD_OBSTACLE_TYPE_ICE", "3", "", 0.75f, 0.9f},
    {H::ROOM_STAGE_HURDLE_REMOVE_ALL_STONE, 0, "Unit_BOARD_UNIT_TYPE_STONE", "3", "", 0.75f, 0.9f},
    {H::ROOM_STAGE_HURDLE_REMOVE_ALL_BLACK_UNIT, 0, "Unit_BOARD_UNIT_TYPE_BLACK", "3", "", 0.8f, 1.0f},
    {H::ROOM_STAGE_HURDLE_REMOVE_ALL_COOKIE, 0, "Unit_BOARD_UNIT_TYPE_COOKIE", "3", "", 0.75f, 0.9f},
    {H::ROOM_STAGE_HURDLE_REMOVE_ALL_BOMB, 0, "Unit_BOARD_UNIT_TYPE_BOMB_BLACK", "3", "", 0.75f, 0.9f},
    {H::ROOM_STAGE_HURDLE_REMOVE_ALL_BOMB_CYAN, 0, "Unit_BOARD_UNIT_TYPE_BOMB_CYAN", "3", "", 0.75f, 0.9f},
    {H::ROOM_STAGE_HURDLE_REMOVE_ALL_BOMB_GRAY, 0, "Unit_BOARD_UNIT_TYPE_BOMB_GRAY", "3", "", 0.75f, 0.9f},
    {H::ROOM_STAGE_HURDLE_REMOVE_ALL_BOMB_RED, 0, "Unit_BOARD_UNIT_TYPE_BOMB_RED", "3", "", 0.75f, 0.9f},
    {H::ROOM_STAGE_HURDLE_REMOVE_ALL_BOMB_BLUE, 0, "Unit_BOARD_UNIT_TYPE_BOMB_BLUE", "3", "", 0.75f, 0.9f},
    {H::ROOM_STAGE_HURDLE_REMOVE_ALL_BOMB_BLACK, 0, "Unit_BOARD_UNIT_TYPE_BOMB_BLACK", "3", "", 0.75f, 0.9f},
    {H::ROOM_STAGE_HURDLE_KEEP_SUM_UPPER, 500, "Unit_BOARD_TARGET_SUM_HIGH", "500", "500", 0.75f, 0.9f},
    {H::ROOM_STAGE_HURDLE_KEEP_SUM_UNDER, 200, "Unit_BOARD_TARGET_SUM_LOW", "200", "200", 0.75f, 0.9f},
    {H::ROOM_STAGE_HURDLE_SCORE, 1000, "", "", "", 0.59f, 0.59f},
    {H::ROOM_STAGE_HURDLE_NONE, 0, "", "", "", 0.59f, 0.59f},
};

// Describes each row's goal twice, changing only the room flag, so a difference between the two
// looks can come from nowhere else. The count is 3 in every row, which tells the two number
// sources apart: KEEP_SUM_UPPER with value 500 must show 500 and not 3.
TEST(GoalLookTest, EveryGoalKindHasItsIconNumberAndScaleInTheRoomAndInTheMenus) {
    for (const LookCase& c : kLooks) {
        // All rows share the same assertion lines, so the trace is what tells a failing row from
        // the others.
        SCOPED_TRACE(std::string(MemberName(c.kind)) + " value " + std::to_string(c.value1));
        const cldHurdleElement goal = Goal(c.kind, c.value1, 3);
        const auto room = PrefabSlotTarget::DescribeLook(goal, true);
        const auto menu = PrefabSlotTarget::DescribeLook(goal, false);
        EXPECT_EQ(room.IconSprite, c.icon);
        EXPECT_EQ(menu.IconSprite, c.icon);
        EXPECT_EQ(room.ValueText, c.roomValue);
        EXPECT_EQ(menu.ValueText, c.menuValue);
        EXPECT_FLOAT_EQ(room.IconScale, c.roomScale);
        EXPECT_FLOAT_EQ(menu.IconScale, c.menuScale);
        // Sum goals show longer numbers and get the smaller font, 28 instead of 35. The size is
        // compared for the menu look only.
        const bool sum =
            c.kind == H::ROOM_STAGE_HURDLE_KEEP_SUM_UPPER || c.kind == H::ROOM_STAGE_HURDLE_KEEP_SUM_UNDER;
        EXPECT_EQ(menu.ValueFontSize, sum ? 28 : 35);
        // The support check must agree with the icon column. Wrapping the icon in a string
        // compares the text, where two char pointers would compare addresses.
        EXPECT_EQ(PrefabSlotTarget::IsSupported(goal), std::string(c.icon) != "");
    }
}

// Gives each test a slot attached to a bare object under the menu camera. The helpers read what
// the slot has drawn, from its sprite, label and anchor, and not the goal it was handed, so a goal
// that is stored but never drawn makes a test fail.
class GoalSlotTest : public PlayScreenTest {
  protected:
    // The base set-up runs first because the holder hangs under its menu camera. A failed
    // assertion in here keeps the test body from running, so the tests use the slot without
    // checking it again.
    void SetUp() override {
        PlayScreenTest::SetUp();
        holder = engine::GameObject::Create("_obSlot1", menuCamera);
        slot = PrefabSlotTarget::Attach(holder, Parent::MENU_GAME_READY);
        ASSERT_NE(slot, nullptr);
    }
    [[nodiscard]] std::string Icon() const { return slot->IconSprite()->SpriteName(); }
    [[nodiscard]] bool IconShown() const { return slot->IconSprite()->Owner()->ActiveSelf(); }
    [[nodiscard]] std::string Value() const { return slot->ValueLabel()->Text(); }
    [[nodiscard]] bool ValueShown() const { return slot->ValueLabel()->Owner()->ActiveSelf(); }
    [[nodiscard]] float IconScale() const { return slot->IconSprite()->Owner()->LocalScale().x; }
    // The number's height is kept in its anchor's pixel offset, which is where a room look and a
    // menu look place it differently.
    [[nodiscard]] float ValueOffsetY() const {
        return slot->ValueLabel()->Owner()->GetComponent<engine::UIAnchor>()->PixelOffset().y;
    }
    // Presses the slot as if it stood on the named screen: tag2 carries the screen's name, so one
    // slot can play both a room slot and a start popup slot without being attached again. The
    // message must go out even when the tap is to be ignored, which leaves the decision to the
    // slot's handler. One frame then runs before the caller looks for the popup.
    void Tap(const char* parent) {
        auto* message = slot->Owner()->GetComponent<engine::UIButtonMessage>();
        message->tag2 = parent;
        ASSERT_TRUE(message->Send());
        RunFrames(1);
    }

    engine::GameObject* holder = nullptr;
    PrefabSlotTarget* slot = nullptr;
};

// The stages `make play` serves: a main goal the slots cannot draw shows the player an empty
// slot in the start popup, the goal popup and the in-game display.
TEST(GoalLookTest, EveryMainGoalOfThePlayPackHasALook) {
    // Counts the goals that were really checked, since an empty folder or a pack without main
    // goals would otherwise pass without a single expectation.
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(GAME_RESOURCE_DIR) /
                                                                 "server/play/stages")) {
        // The files may come in whatever order the directory gives them; each one is checked on
        // its own.
        std::ifstream in(entry.path());
        // With exceptions turned off, an unreadable or malformed file yields a discarded value
        // that contains no key, so the next assertion fails and names the file.
        const nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(file.contains("stages")) << entry.path();
        for (const nlohmann::json& stage : file["stages"])
            for (const nlohmann::json& goal : stage["goals"]) {
                // Only goals of priority 0 count as main goals here; the others are neither
                // checked nor counted.
                if (goal["priority"] != 0) continue;
                // The pack stores the kind as the enum's number. Count is passed before value 2,
                // as the helper expects.
                const cldHurdleElement main = Goal(static_cast<H>(goal["type"].get<int>()), goal["value1"],
                                                   goal["count"], goal["value2"]);
                // The message names the stage, the kind and value 1, enough to find the goal in
                // the pack.
                EXPECT_TRUE(PrefabSlotTarget::IsSupported(main))
                    << "stage " << stage["index"] << ": kind " << goal["type"] << " " << goal["value1"];
                ++checked;
            }
    }
    // A pack that shrinks below 200 main goals fails here even if each remaining goal has a look,
    // so the bound has to move with the pack.
    EXPECT_GE(checked, 200);
}

// CoordinateTargetLook returns the look's scale in both places but applies it to the icon only in
// the menus. In the room the caller gets 0.8 back while the icon stays at the size it had.
TEST_F(GoalSlotTest, ALookInTheMenusScalesTheIconAndALookInTheRoomLeavesTheScaleToTheDisplay) {
    // 0.3 is the scale of no look, so it shows clearly whether the call left the icon alone or
    // overwrote it.
    slot->SetIconSize(0.3f);
    EXPECT_FLOAT_EQ(slot->CoordinateTargetLook(Goal(H::ROOM_STAGE_HURDLE_MAKE_UNIT, 107, 3), true), 0.8f);
    EXPECT_EQ(Icon(), "Unit_BOARD_UNIT_TYPE_64");
    EXPECT_EQ(Value(), "3");
    EXPECT_TRUE(ValueShown());
    EXPECT_FLOAT_EQ(IconScale(), 0.3f);
    EXPECT_FLOAT_EQ(ValueOffsetY(), -45.0f);

    // The same slot is drawn again, so everything the room look set must be replaced: the number
    // comes from value 1 (200) and not from the count (1), the font shrinks, and the label moves
    // from -45 to -60.
    EXPECT_FLOAT_EQ(slot->CoordinateTargetLook(Goal(H::ROOM_STAGE_HURDLE_KEEP_SUM_UNDER, 200, 1), false),
                    0.9f);
    EXPECT_EQ(Value(), "200");
    EXPECT_EQ(slot->ValueLabel()->FontSize(), 28);
    EXPECT_FLOAT_EQ(IconScale(), 0.9f);
    EXPECT_FLOAT_EQ(ValueOffsetY(), -60.0f);

    // An obstacle goal outside the room has no number yet.
    slot->CoordinateTargetLook(Goal(H::ROOM_STAGE_HURDLE_REMOVE_ALL_ICE, 0, 4), false);
    EXPECT_EQ(Icon(), "Unit_BOARD_OBSTACLE_TYPE_ICE");
    EXPECT_FALSE(ValueShown());
    // The size is back at 35 even while the number is hidden, so the sum goal's small font does
    // not stick to the slot.
    EXPECT_EQ(slot->ValueLabel()->FontSize(), 35);
}

// The log line lists kind, value 1, value 2 and count in that order. The goal below is built with
// value 1 of 7, count 2 and value 2 of 9, which gives 201:7:9:2.
TEST_F(GoalSlotTest, AGoalWithoutALookIsLoggedAndShowsNeitherIconNorNumber) {
    slot->CoordinateTargetLook(Goal(H::ROOM_STAGE_HURDLE_COMBO_CONSECUTION, 7, 2, 9), false);
    EXPECT_TRUE(log.Contains("[에러] 지원하지 않거나 문제가 있는 클리어 조건 : 201:7:9:2"));
    EXPECT_FALSE(IconShown());
    EXPECT_FALSE(ValueShown());
    // The goal is still the slot's: a later look replaces it.
    ASSERT_TRUE(slot->GetPresentHurdle());
    // The failed look hid both the icon and the number, so a drawable goal has to switch them on
    // again as well as fill them.
    slot->CoordinateTargetLook(Goal(H::ROOM_STAGE_HURDLE_COMBINE_UPPER, 0, 5), false);
    EXPECT_TRUE(IconShown());
    EXPECT_EQ(Value(), "5");
}

// Three ways to turn a count and a maximum into text. Make and combo goals show maximum minus
// count and store it in Remain: 1 of 3 gives 2, and 5 of 3 stops at 0. Obstacle goals show the
// count itself, with -2 raised to 0. Sum goals show both, as 120/200. The last two leave Remain at
// 0.
TEST_F(GoalSlotTest, ProgressShowsWhatIsLeftTheCountOrCountAndMaximumByKind) {
    struct Case {
        cldHurdleElement goal;
        int count;
        int maximum;
        const char* shown;
        int remain;
    } cases[] = {
        {Goal(H::ROOM_STAGE_HURDLE_MAKE_UNIT, 107, 3), 1, 3, "2", 2},
        {Goal(H::ROOM_STAGE_HURDLE_MAKE_UNIT, 107, 3), 5, 3, "0", 0},
        {Goal(H::ROOM_STAGE_HURDLE_COMBO_SIMULTANEITY, 3, 2), 1, 2, "1", 1},
        {Goal(H::ROOM_STAGE_HURDLE_REMOVE_ALL_ICE, 0, 4), 3, 4, "3", 0},
        {Goal(H::ROOM_STAGE_HURDLE_REMOVE_ALL_COOKIE, 0, 4), -2, 4, "0", 0},
        {Goal(H::ROOM_STAGE_HURDLE_KEEP_SUM_UNDER, 200, 1), 120, 200, "120/200", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // The look must come first, because it hands the slot the goal whose kind selects the
        // progress text. One slot runs through all the cases, so the ice goal's Remain of 0 also
        // shows that the 1 of the case before is not carried over.
        slot->CoordinateTargetLook(c.goal, true);
        slot->CoordinateTargetValue(c.count, c.maximum);
        EXPECT_EQ(Value(), c.shown);
        EXPECT_EQ(slot->GetPresentHurdle()->Remain, c.remain);
    }
    // A kind without progress keeps its text; a closed slot ignores progress.
    slot->CoordinateTargetLook(Goal(H::ROOM_STAGE_HURDLE_SCORE, 10, 1), true);
    slot->CoordinateTargetValue(4, 9);
    EXPECT_EQ(Value(), "");
    // Closing drops the goal and puts a placeholder sprite in the icon, so the progress that
    // follows finds nothing to count for and must not bring the number back.
    slot->CoordinateTargetClose();
    EXPECT_EQ(Icon(), "Unit_NONE");
    slot->CoordinateTargetValue(1, 2);
    EXPECT_FALSE(ValueShown());
    EXPECT_FALSE(slot->GetPresentHurdle());
}

// A stamp and the number take turns: showing the stamp hides the number and taking it away brings
// the number back. A reset clears the stamps and the number together, but the icon and the goal
// survive it.
TEST_F(GoalSlotTest, AStampHidesTheNumberAndAResetHidesBothStampsButKeepsTheGoal) {
    slot->CoordinateTargetLook(Goal(H::ROOM_STAGE_HURDLE_COMBINE_UPPER, 0, 5), true);
    slot->ShowCompleteImage(true);
    EXPECT_TRUE(slot->CompleteStamp()->ActiveSelf());
    EXPECT_FALSE(ValueShown());
    slot->ShowCompleteImage(false);
    EXPECT_TRUE(ValueShown());
    slot->ShowFailureImage(true);
    EXPECT_TRUE(slot->FailureStamp()->ActiveSelf());
    slot->ResetComponents();
    EXPECT_FALSE(slot->FailureStamp()->ActiveSelf());
    EXPECT_FALSE(slot->CompleteStamp()->ActiveSelf());
    EXPECT_FALSE(ValueShown());
    EXPECT_EQ(Icon(), "Unit_BOARD_TARGET_COMBINE");
    EXPECT_TRUE(slot->GetPresentHurdle());
}

// The popup takes over the slot's icon, number and goal, so the expected values are those of the
// menu look: scale 1.0 and the count 3.
TEST_F(GoalSlotTest, ATapOpensTheGoalsDescriptionWithItsIconNumberAndSentence) {
    EnterLobby();
    slot->CoordinateTargetLook(Goal(H::ROOM_STAGE_HURDLE_MAKE_UNIT, 107, 3), false);
    Tap("MENU_GAME_READY");
    ASSERT_TRUE(Menu::IsActive<MenuTargetDesc>());
    auto* desc = Menu::GetMenu<MenuTargetDesc>(9, false);
    EXPECT_EQ(desc->Icon->SpriteName(), "Unit_BOARD_UNIT_TYPE_64");
    EXPECT_FLOAT_EQ(desc->Icon->Owner()->LocalScale().x, 1.0f);
    EXPECT_EQ(LabelAt(*desc, "05. Contents/_lbItemCount")->Text(), "3");
    // The expected sentence comes from the same stage text function with the goal's count and
    // value, so rewording the language table does not break the test. It must not be empty, or two
    // missing sentences would count as equal.
    const std::string sentence =
        Stage::GetHurdleContent(endRoomStageHurdlePriority::ROOM_STAGE_HURDLE_PRIORITY_MAIN,
                                H::ROOM_STAGE_HURDLE_MAKE_UNIT, 0, 3, 107, 0, 0, 0, true, false, false);
    EXPECT_FALSE(sentence.empty());
    EXPECT_EQ(LabelAt(*desc, "05. Contents/_lbExplanation")->Text(), sentence);
    // The description has to lie above the other open menus, or the player would not see it.
    EXPECT_EQ(Menu::HighestMenu(), desc);
}

// Progress of 3 out of 3 leaves nothing to do, so the popup writes the completed text in place of
// the number. A sum goal at 0 of 50 reads 0/50, which starts with a zero but is not a finished
// goal, so it has to be shown unchanged.
TEST_F(GoalSlotTest, ACompletedGoalsDescriptionSaysDoneAndACountOfMaximumStaysAsItIs) {
    EnterLobby();
    slot->CoordinateTargetLook(Goal(H::ROOM_STAGE_HURDLE_MAKE_UNIT, 107, 3), true);
    slot->CoordinateTargetValue(3, 3);
    Tap("GAME_ROOM");
    auto* desc = Menu::GetMenu<MenuTargetDesc>(9, false);
    ASSERT_TRUE(Menu::IsActive<MenuTargetDesc>());
    EXPECT_EQ(LabelAt(*desc, "05. Contents/_lbItemCount")->Text(), Text("TEXT_TARGET_COMPLETED"));

    // The popup is closed before the slot gets its next goal, so the text read below comes from a
    // new opening. The same menu object is expected to serve again, which is why desc can still be
    // used.
    desc->SetActive(false, true);
    slot->CoordinateTargetLook(Goal(H::ROOM_STAGE_HURDLE_KEEP_SUM_UPPER, 50, 1), true);
    slot->CoordinateTargetValue(0, 50);
    Tap("GAME_ROOM");
    EXPECT_EQ(LabelAt(*desc, "05. Contents/_lbItemCount")->Text(), "0/50");
}

// Covers the two reasons to ignore a tap: the slot has no goal, or it is a room slot while the
// board is in PREPARE_FINISH or FINISH.
TEST_F(GoalSlotTest, TapsAreIgnoredWithoutAGoalAndOnARoomSlotOnceTheGameIsEnding) {
    EnterRoom();
    Tap("GAME_ROOM");
    EXPECT_FALSE(Menu::IsActive<MenuTargetDesc>()) << "no goal yet";

    slot->CoordinateTargetLook(Goal(H::ROOM_STAGE_HURDLE_COMBINE_UPPER, 0, 5), true);
    for (endBoardState state : {endBoardState::PREPARE_FINISH, endBoardState::FINISH}) {
        // The state is set directly on the board, so no game has to be played to its end.
        seat.GetBoard().SetState(state, false);
        Tap("GAME_ROOM");
        EXPECT_FALSE(Menu::IsActive<MenuTargetDesc>()) << MemberName(state);
    }
    // The start popup's slots are not the room's.
    Tap("MENU_GAME_READY");
    // The board is still in FINISH at this point, so the screen name in the message is the only
    // thing that lets this tap through.
    EXPECT_TRUE(Menu::IsActive<MenuTargetDesc>());
}

// ---- interference panel ----

class ObstaclePanelTest : public PlayScreenTest {
  protected:
    // The panel is cloned from its real prefab, so the tests also depend on the rows, gauge pieces
    // and anchors wired up there. The clone is checked before its component is asked for, and one
    // frame runs before a test starts.
    void SetUp() override {
        PlayScreenTest::SetUp();
        engine::GameObject* clone =
            ResourceManager::Instance()->ClonePrefab("Pre_Obstacle", menuCamera, true, false);
        ASSERT_NE(clone, nullptr);
        panel = clone->GetComponent<ObstacleInformation>();
        ASSERT_NE(panel, nullptr);
        RunFrames(1);
    }
    // The number must lie between 0 and MaxSlot - 1: outside that range the panel returns null,
    // and this helper uses the object at once.
    SlotObstacleEventGuide* Row(int i) {
        return panel->GetSlotOjbect(i)->GetComponent<SlotObstacleEventGuide>();
    }
    // Lists the sprite names of the visible pieces in array order, so a comparison checks their
    // number, their pictures and their sequence together.
    static std::vector<std::string> ShownPieces(SlotObstacleEventGuide* row) {
        std::vector<std::string> names;
        for (const auto& piece : row->SpriteArrayGauge)
            if (piece->Owner()->ActiveSelf()) names.push_back(piece->SpriteName());
        return names;
    }
    // Fills one interference of the monster. The turns left are the frequency minus the gauge, so
    // 5 and 2 leave 3. Nothing is redrawn until the panel is told through OnChangeObstacleState.
    void SetDisturb(int index, D kind, bool active, int frequency, int gauge) {
        srdDisturb& disturb = monster.Disturb[index];
        disturb.Active = active;
        disturb.Type = kind;
        disturb.Frequency = frequency;
        disturb.Gauge = gauge;
    }

    ObstacleInformation* panel = nullptr;
};

TEST_F(ObstaclePanelTest, ARowShowsOneGaugePiecePerTurnLeftAndTakesTheirWidth) {
    // The list test reads rows 0 to 2, so the prefab has to offer exactly these three.
    ASSERT_EQ(panel->MaxSlot, 3);
    SlotObstacleEventGuide* row = Row(0);
    // Seven turns must fit with room to spare, otherwise the expected pieces would depend on the
    // gauge's limit.
    ASSERT_GE(row->DataMaxGauge, 8);
    row->Coordinate(D::ROOM_STAGE_DISTURB_FOG_LOW, 7);
    EXPECT_EQ(row->SpriteIcon->SpriteName(), "Icon_Disturb_101");
    // The first four pieces have pictures of their own; from the fifth on they share
    // Image_Gauge_5, so seven turns end with it three times.
    EXPECT_EQ(ShownPieces(row),
              (std::vector<std::string>{"Image_Gauge_1", "Image_Gauge_2", "Image_Gauge_3", "Image_Gauge_4",
                                        "Image_Gauge_5", "Image_Gauge_5", "Image_Gauge_5"}));
    // One piece takes its own width plus the gap in its anchor's offset; the cast drops any
    // fraction of that gap.
    const int piece =
        row->SpriteArrayGauge[0]->Width() + static_cast<int>(row->AnchorArrayGauge[0]->PixelOffset().x);
    const int start =
        row->SpriteIcon->Width() + static_cast<int>(row->AnchorDefaultContainer->PixelOffset().x);
    // The row is as wide as the icon part plus seven pieces. The hidden pieces of the gauge add
    // nothing.
    EXPECT_EQ(row->Widget_Main->Width(), start + 7 * piece);
    // Each piece sits right of the one before it.
    RunFrames(1);
    for (int i = 1; i < 7; ++i)
        EXPECT_GT(row->SpriteArrayGauge[i]->Owner()->Position().x,
                  row->SpriteArrayGauge[i - 1]->Owner()->Position().x);

    // Without a kind the whole row goes away, even though three turns are given.
    row->Coordinate(D::ROOM_STAGE_DISTURB_NONE, 3);
    EXPECT_FALSE(row->Owner()->ActiveSelf());
}

// One turn left switches on the first piece's alpha tween. The test follows it through a redraw
// with the same count and then through a return to more turns.
TEST_F(ObstaclePanelTest, WithOneTurnLeftTheFirstPieceBlinksUntilMoreTurnsAreLeft) {
    SlotObstacleEventGuide* row = Row(0);
    row->Coordinate(D::ROOM_STAGE_DISTURB_STONE, 1);
    EXPECT_EQ(ShownPieces(row).size(), 1u);
    engine::TweenAlpha* blink = row->TweenAlphaArrayGauge[0].Get();
    ASSERT_NE(blink, nullptr);
    EXPECT_TRUE(blink->Enabled());
    // The time step has to land inside the fade: at either end of it, alpha would be 0 or 1 and
    // could not show whether the blink is moving.
    Advance(0.2);
    const float midway = row->SpriteArrayGauge[0]->Alpha();
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 1.0f);
    // Drawn again with one turn left, the running blink keeps its rhythm.
    row->Coordinate(D::ROOM_STAGE_DISTURB_STONE, 1);
    // No time passes between the two readings, so an unchanged alpha means the redraw did not
    // restart the tween.
    EXPECT_FLOAT_EQ(row->SpriteArrayGauge[0]->Alpha(), midway);

    row->Coordinate(D::ROOM_STAGE_DISTURB_STONE, 3);
    // Stopping the tween is not enough, since the piece would stay as faint as it was at that
    // moment; its alpha has to return to 1 as well.
    EXPECT_FALSE(blink->Enabled());
    EXPECT_FLOAT_EQ(row->SpriteArrayGauge[0]->Alpha(), 1.0f);
}

// Rows are filled without gaps: the interference at index 1 is inactive, so the one at index 2
// moves up into row 1 and row 2 stays hidden. Row 0 has 5 - 2 = 3 turns left and row 1 has 6 - 5 =
// 1.
TEST_F(ObstaclePanelTest, ThePanelListsTheActiveInterferencesInOrderAndHidesWithNone) {
    SetDisturb(0, D::ROOM_STAGE_DISTURB_ICE_LOW, true, 5, 2);
    SetDisturb(1, D::ROOM_STAGE_DISTURB_WEB, false, 4, 0);
    SetDisturb(2, D::ROOM_STAGE_DISTURB_BOMB_RED, true, 6, 5);
    panel->OnChangeObstacleState(&monster);
    EXPECT_TRUE(panel->Owner()->ActiveSelf());
    EXPECT_EQ(Row(0)->DataTypeDisturb, D::ROOM_STAGE_DISTURB_ICE_LOW);
    EXPECT_EQ(Row(0)->DataRemainCount, 3);
    EXPECT_EQ(Row(1)->DataTypeDisturb, D::ROOM_STAGE_DISTURB_BOMB_RED);
    EXPECT_EQ(Row(1)->DataRemainCount, 1);
    EXPECT_FALSE(Row(2)->Owner()->ActiveSelf());
    // Rows hang under one another.
    RunFrames(1);
    // The y axis points up, so the later row has the smaller y.
    EXPECT_LT(Row(1)->Owner()->Position().y, Row(0)->Owner()->Position().y);

    // Both active entries are switched off with their numbers unchanged, so the active flag alone
    // decides whether an interference is listed.
    SetDisturb(0, D::ROOM_STAGE_DISTURB_ICE_LOW, false, 5, 2);
    SetDisturb(2, D::ROOM_STAGE_DISTURB_BOMB_RED, false, 6, 5);
    panel->OnChangeObstacleState(&monster);
    EXPECT_FALSE(panel->Owner()->ActiveSelf());
    // Without a room the panel has nothing to list.
    panel->SetActive(true);
    // The previous step already hid the panel, so it is shown again first; otherwise the check
    // below would pass even if this call did nothing.
    panel->OnChangeObstacleState();
    EXPECT_FALSE(panel->Owner()->ActiveSelf());
}

// Checks both ends of the valid range and the numbers just beyond them. A number outside gives
// null and is not moved to the nearest row, so callers can tell that no such row exists.
TEST_F(ObstaclePanelTest, ARowNumberOutsideThePanelHasNoObject) {
    EXPECT_NE(panel->GetSlotOjbect(0), nullptr);
    EXPECT_NE(panel->GetSlotOjbect(panel->MaxSlot - 1), nullptr);
    EXPECT_EQ(panel->GetSlotOjbect(panel->MaxSlot), nullptr);
    EXPECT_EQ(panel->GetSlotOjbect(-1), nullptr);
}

}  // namespace
}  // namespace game::play_tests
