// The in-game items as a player uses them in the shipped wiring: a stage of the play pack opened
// from the lobby, a tap on the display's item slot and one on a board tile, then swipes of the
// mouse across the board. After each use the board takes the next swipe and the next item, and
// the units it put back are drawn as units; a boss stage brings its figure on and the figure
// acts within its disturb's schedule.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>

#include "board/monster/GameMonster.h"
#include "board/visual/Effect.h"
#include "board/visual/GameBoardElementBase.h"
#include "engine/anim/SkeletonAnimation.h"
#include "scenes/lobby/SceneLobby.h"
#include "scenes/room/SceneRoomPrivate.h"
#include "tests/scenes/flow/ServerFlowTest.h"

namespace game::scene_tests {
namespace {

using I = endItemIndex;
using D = endDirectionType;

class ItemsInPlayTest : public ServerFlowTest {
  protected:
    // The login through the title, the player put at `stage` with the items, the stage started
    // from the lobby's button, its goal popup tapped away and the board at rest.
    void PlayStage(int stage, const std::map<I, int>& items) {
        Load("102. Nevik Logo");
        ASSERT_TRUE(FramesUntil([] {
            return Scene::GetPresentScene<SceneLobby>() != nullptr && Main::IsSetFlag(Main::LOGINED);
        })) << Logged(log);
        SceneLobby* lobby = Present<SceneLobby>();
        ASSERT_TRUE(FramesUntil([&] { return lobby->IsSetFlag(endSceneFlag::PROCESSED_ROOM_LOBBY); }));
        const std::string player = "(SELECT id FROM account WHERE is_bot = 0)";
        Exec("UPDATE progress SET stage = " + std::to_string(stage) + " WHERE account_id = " + player);
        for (const auto& [item, count] : items) {
            Exec("INSERT OR REPLACE INTO item (account_id, item_index, count) VALUES (" + player + ", " +
                 std::to_string(static_cast<int>(item)) + ", " + std::to_string(count) + ")");
        }
        Mine::Instance()->Information.Stage = stage;
        engine::GameObject* start = lobby->Owner()->Find("_pnBoard/01. Camera/_btStartStage");
        ASSERT_NE(start, nullptr);
        ASSERT_TRUE(FramesUntil([&] { return lobby->FadeState() == endFadeStateType::FINISH; }));
        Tap(DesignPointOf(*start));
        ASSERT_TRUE(FramesUntil([] { return Menu::IsActive(Menu::TypeMenuQuest); })) << Logged(log);
        Tap({384, 683});
        ASSERT_TRUE(FramesUntil([&] {
            room = Present<SceneRoomPrivate>();
            return room && Mine::Instance()->Board &&
                   Mine::Instance()->Board->IsSetFlag(endBoardFlag::GAME_BOARD_RECEIVED) &&
                   Scene::IsAbleProgressTurn() && Idle();
        })) << Logged(log);
        ASSERT_EQ(room->Monster->StageIndex, stage);
        display = room->MenuRoomInstance.Get();
        ASSERT_NE(display, nullptr);
        ASSERT_NE(RoomDisplay::Of(display), nullptr) << "the board plays under the real display";
    }
    [[nodiscard]] static GameBoard& Board() { return *Mine::Instance()->Board; }
    [[nodiscard]] static bool Idle() { return Board().GetState() == endBoardState::IDLE; }
    // Waits for the board to rest again, the server's replies in.
    bool Rests(double seconds = 15) {
        return FramesUntil([] { return Idle() && Comm::Instance()->GetRegisteredCount() == 0; }, seconds);
    }
    void Exec(const std::string& sql) {
        server::Statement statement = localServer->GetDatabase().Prepare(sql);
        (void)statement.Step();
    }

    // The display's item slots are laid out in item order, restore first.
    void TapItemSlot(I item) {
        const int slot = (static_cast<int>(item) - static_cast<int>(I::ITEM_INDEX_RESTORE)) / 10 + 1;
        engine::GameObject* button =
            display->Owner()->Find("03. BottomPanel/_obItem/MenuItem_Item_Slot_" + std::to_string(slot));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->ActiveInHierarchy());
        Tap(DesignPointOf(*button));
        (void)FramesUntil([] { return false; }, 0.1);
    }
    // A tap on the display's tile of the cell, where the player sees it.
    void TapCell(int x, int y) {
        engine::GameObject* tile = display->Owner()->Find("01. Board/_spBoard/_obBoard_" + std::to_string(y) +
                                                          "/_spBoard_Tile_" + std::to_string(x));
        ASSERT_NE(tile, nullptr);
        Tap(DesignPointOf(*tile));
        (void)FramesUntil([] { return false; }, 0.1);
    }
    // A drag across the board in the first direction in which some unit can slide.
    D MovableDirection() {
        for (D direction : {D::LEFT, D::RIGHT, D::UP, D::DOWN}) {
            ElementMapGrid map;
            Board().MakeElementMap(map, true);
            std::vector<srdBoardElementMoveResult> moves;
            (void)Board().CalculateMovableElementList(direction, map, moves, true);
            if (!moves.empty()) return direction;
        }
        return D::NONE;
    }
    void SwipeBoard(D direction) {
        engine::GameObject* input = room->Owner()->Find("03. Unit/01. Camera/01. Unit/_obInput");
        ASSERT_NE(input, nullptr);
        const engine::Vec2 by = direction == D::LEFT    ? engine::Vec2{-160, 0}
                                : direction == D::RIGHT ? engine::Vec2{160, 0}
                                : direction == D::UP    ? engine::Vec2{0, -160}
                                                        : engine::Vec2{0, 160};
        Swipe(DesignPointOf(*input), by);
    }
    // The first swipe that can move units takes a turn.
    void ExpectASwipeTakesATurn(const char* after) {
        const D direction = MovableDirection();
        ASSERT_NE(direction, D::NONE) << "no unit can slide " << after;
        const int turn = static_cast<int>(Board().Turn);
        SwipeBoard(direction);
        ASSERT_TRUE(Rests()) << Logged(log);
        EXPECT_EQ(static_cast<int>(Board().Turn), turn + 1) << "the first swipe " << after;
    }
    // A cell with a number unit on it and nothing over it (the item takes the top layer).
    static Point NumberCell() {
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y) {
                const cldElementMap& cell = Board().ElementMap[x][y];
                if (GameBoard::IsDropBoardUnit(cell.Unit, false) &&
                    cell.Obstacle == endBoardObstacleType::BOARD_OBSTACLE_TYPE_NONE &&
                    cell.Cover == endBoardCoverType::BOARD_COVER_TYPE_NONE)
                    return {x, y};
            }
        return {-1, -1};
    }
    // Read from the unit layer itself: the cell map is rebuilt only at some steps.
    static int NumberUnits() {
        int count = 0;
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y)
                count += GameBoard::IsDropBoardUnit(
                    UnitOf(Board().GetElement(endBoardType::BOARD_TYPE_UNIT, x, y)->GetValueCode()), false);
        return count;
    }
    static int Playing(endEffectType kind) {
        int count = 0;
        for (Effect* slot : engine::World::Main().FindObjectsOfType<Effect>(true))
            if (slot->Type() == kind && slot->IsPlayingEffect()) ++count;
        return count;
    }
    // Uses the item through its slot and a tap on the cell and waits for the board to rest.
    void UseItem(I item, Point cell) {
        TapItemSlot(item);
        ASSERT_TRUE(room->UnitSelectingData.IsSelecting)
            << "the slot aims " << MemberName(item) << " (board " << MemberName(Board().GetState()) << ", "
            << Mine::Instance()->GetItemCount(item) << " held)\n"
            << Logged(log);
        TapCell(cell.X, cell.Y);
        ASSERT_FALSE(room->UnitSelectingData.IsSelecting)
            << "the tile picks the cell for " << MemberName(item);
        ASSERT_TRUE(Rests()) << MemberName(item) << " holds the board in " << MemberName(Board().GetState())
                             << "\n"
                             << Logged(log);
    }

    engine::LogCapture log;
    SceneRoomPrivate* room = nullptr;
    Menu* display = nullptr;
};

class StaffInPlay : public ItemsInPlayTest, public ::testing::WithParamInterface<int> {};

TEST_P(StaffInPlay, RemovesTheTappedUnitAndTheBoardTakesTheNextSwipeUndoAndItem) {
    ASSERT_NO_FATAL_FAILURE(PlayStage(GetParam(), {{I::ITEM_INDEX_STAFF, 2}, {I::ITEM_INDEX_RESTORE, 1}}));
    const Point target = NumberCell();
    ASSERT_GE(target.X, 0);
    const int units = NumberUnits();

    UseItem(I::ITEM_INDEX_STAFF, target);
    EXPECT_EQ(Board().ElementMap[target.X][target.Y].Unit, endBoardUnitType::BOARD_UNIT_TYPE_NONE);
    EXPECT_EQ(NumberUnits(), units - 1);
    EXPECT_EQ(Mine::Instance()->GetItemCount(I::ITEM_INDEX_STAFF), 1);

    ExpectASwipeTakesATurn("after the staff");
    UseItem(I::ITEM_INDEX_RESTORE, NumberCell());
    EXPECT_EQ(Mine::Instance()->GetItemCount(I::ITEM_INDEX_RESTORE), 0) << "the undo was taken";
    ExpectASwipeTakesATurn("after the undo");
    UseItem(I::ITEM_INDEX_STAFF, NumberCell());
    EXPECT_EQ(Mine::Instance()->GetItemCount(I::ITEM_INDEX_STAFF), 0) << "the second staff was taken";
    ExpectASwipeTakesATurn("after the second staff");
}

INSTANTIATE_TEST_SUITE_P(Stages, StaffInPlay, ::testing::Values(2, 20));

TEST_F(ItemsInPlayTest, TheFirstSwipeAfterTheSprayMoves) {
    ASSERT_NO_FATAL_FAILURE(PlayStage(20, {{I::ITEM_INDEX_SPRAY, 1}}));
    const int units = NumberUnits();
    TapItemSlot(I::ITEM_INDEX_SPRAY);
    ASSERT_TRUE(room->UnitSelectingData.IsSelecting);
    TapCell(2, 2);
    ASSERT_EQ(Playing(endEffectType::ITEM_SPRAY), 1);
    // The player swipes once the spray has played out, as the board looks ready again.
    ASSERT_TRUE(FramesUntil([] { return Playing(endEffectType::ITEM_SPRAY) == 0; }, 10));
    const int turn = static_cast<int>(Board().Turn);
    const D direction = MovableDirection();
    ASSERT_NE(direction, D::NONE);
    SwipeBoard(direction);
    ASSERT_TRUE(FramesUntil([&] { return static_cast<int>(Board().Turn) > turn && Idle(); }, 10))
        << "the first swipe after the spray was dropped (board " << MemberName(Board().GetState()) << ")\n"
        << Logged(log);
    EXPECT_EQ(static_cast<int>(Board().Turn), turn + 1);
    EXPECT_GT(NumberUnits(), units + 1) << "the spray dropped units, the turn its next one";
    EXPECT_EQ(Mine::Instance()->GetItemCount(I::ITEM_INDEX_SPRAY), 0);
    ExpectASwipeTakesATurn("after that");
}

TEST_F(ItemsInPlayTest, AfterAnUndoTheUnitsAreDrawnAsUnits) {
    ASSERT_NO_FATAL_FAILURE(PlayStage(20, {{I::ITEM_INDEX_RESTORE, 1}}));
    // Swipes until one merges: the undo then brings back two units and takes the merged one.
    for (int swipe = 0; swipe < 12 && !Board().ProcessInformation.CombinedTurn; ++swipe)
        ExpectASwipeTakesATurn("of the stage");
    ASSERT_TRUE(Board().ProcessInformation.CombinedTurn) << "no swipe merged";
    const int turn = static_cast<int>(Board().Turn);
    UseItem(I::ITEM_INDEX_RESTORE, NumberCell());
    EXPECT_EQ(static_cast<int>(Board().Turn), turn - 1) << "the turn was taken back";
    (void)FramesUntil([] { return false; }, 1.0);
    int drawn = 0;
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 5; ++y) {
            auto* element =
                dynamic_cast<GameBoardElementBase*>(Board().GetElement(endBoardType::BOARD_TYPE_UNIT, x, y));
            ASSERT_NE(element, nullptr);
            if (!GameBoard::IsDropBoardUnit(Board().ElementMap[x][y].Unit, false)) continue;
            engine::SkeletonAnimation* skeleton = element->Asset().AnimatorSkeletal;
            ASSERT_NE(skeleton, nullptr);
            const std::string animation = skeleton->CurrentAnimationName(0);
            EXPECT_TRUE(animation == "Idle" || animation == "Idle_Alpha")
                << "(" << x << ", " << y << ") plays " << animation;
            EXPECT_EQ(element->GetState(), endBoardElementState::IDLE) << "(" << x << ", " << y << ")";
            EXPECT_NEAR(skeleton->PartPose(0).scale.x, 1.0f, 0.05f)
                << "(" << x << ", " << y << ") at full size";
            ++drawn;
        }
    }
    EXPECT_GT(drawn, 0);
}

TEST_F(ItemsInPlayTest, ABossStageShowsItsFigureAndTheFigureActsWithinItsSchedule) {
    ASSERT_NO_FATAL_FAILURE(PlayStage(20, {}));
    GameMonster& monster = *room->Monster;
    ASSERT_EQ(monster.StageClass, endRoomStageClass::ROOM_STAGE_CLASS_BOSS);
    engine::GameObject* node = display->Owner()->Find("02. TopPanel/_obMonster/_privateRoomMonster");
    ASSERT_NE(node, nullptr);
    auto* figure = node->GetComponent<engine::SkeletonAnimation>();
    ASSERT_NE(figure, nullptr);
    EXPECT_TRUE(figure->Owner()->ActiveInHierarchy()) << "the boss is on screen";
    EXPECT_NE(figure->SkeletonDataAsset(), nullptr) << "the boss wears its figure";
    // Beside the board, inside the screen.
    const engine::Vec2 at = DesignPointOf(*figure->Owner());
    EXPECT_GT(at.x, 0);
    EXPECT_LT(at.x, 768);
    EXPECT_GT(at.y, 0);
    EXPECT_LT(at.y, 1366);

    int frequency = 0;
    for (const srdDisturb& slot : monster.Disturb)
        if (slot.Active) frequency = std::max(frequency, static_cast<int>(slot.Frequency.Value()));
    ASSERT_GT(frequency, 0) << "the boss has a disturb";
    // Which cells hold an obstacle; a merge can clear one while the monster lays another, so
    // the act shows as a cell that gains one.
    const auto obstacles = [] {
        std::array<bool, 25> held{};
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y)
                held[static_cast<std::size_t>(x * 5 + y)] =
                    Board().ElementMap[x][y].Obstacle != endBoardObstacleType::BOARD_OBSTACLE_TYPE_NONE;
        return held;
    };
    const auto gained = [](const std::array<bool, 25>& before, const std::array<bool, 25>& after) {
        for (std::size_t i = 0; i < before.size(); ++i)
            if (after[i] && !before[i]) return true;
        return false;
    };
    bool laid = false;
    bool attacked = false;
    // Turns with a merge hold the gauge: the schedule is counted in turns without one.
    for (int swipe = 0; swipe < 3 * frequency && !laid; ++swipe) {
        const D direction = MovableDirection();
        if (direction == D::NONE) break;
        const auto before = obstacles();
        SwipeBoard(direction);
        (void)FramesUntil([&] {
            attacked = attacked || figure->CurrentAnimationName(0) == "Attack";
            return Idle() && Comm::Instance()->GetRegisteredCount() == 0;
        });
        laid = gained(before, obstacles());
    }
    EXPECT_TRUE(laid) << "the boss's disturb put something on the board";
    EXPECT_TRUE(attacked) << "the figure attacks as it acts";
}

}  // namespace
}  // namespace game::scene_tests
