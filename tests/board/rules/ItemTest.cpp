// Items and cards on the board: when a use is taken, what each one changes, the two halves of
// an item use, and replies that arrive for no pending use or for a cell off the board.
#include <gtest/gtest.h>

#include "tests/board/HeadlessGame.h"

namespace game::test {
namespace {

using S = endBoardState;
using U = endBoardUnitType;
using I = BoardItem;
using H = endRoomStageHurdle;

std::string Reply(const std::string& design, int clearType = 0) {
    nlohmann::json reply = {{"StageIndex", 101}, {"ClearType", clearType}, {"ClearLimit", 20},
                            {"RandomKey", 5},    {"StartBase", 100},       {"LevelDesign", design}};
    return reply.dump();
}

// Stones (400) on every cell but the listed ones.
std::string StonesExcept(std::initializer_list<Point> open) {
    std::string design;
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 5; ++y) {
            bool free = false;
            for (Point p : open) free = free || (p.X == x && p.Y == y);
            if (free) continue;
            design +=
                (design.empty() ? "" : "|") + ("2 " + std::to_string(x) + " " + std::to_string(y) + " 400");
        }
    }
    return design;
}

class ItemTest : public ::testing::Test {
  protected:
    ItemTest() {
        FakeGoal goal;
        goal.Priority = kHurdlePriorityMain;
        goal.Kind = H::ROOM_STAGE_HURDLE_MAKE_UNIT_UPPER;
        goal.Value1 = Code(U::BOARD_UNIT_TYPE_65536);
        game.services.goals = {goal};
    }
    // Request, start, use and both halves of the end, as the room scene and the server drive them.
    void Use(I item, int x, int y) {
        ASSERT_TRUE(game.board.RequestItemUse(item)) << MemberName(item);
        ASSERT_GT(game.board.ProcessItemUseStart(item, x, y), 0.0f) << MemberName(item);
        game.board.ProcessItemUse(item, x, y);
        game.board.SetFlag(endBoardFlag::ITEM_SERVER_PROCESS_FINISHED);
        game.board.ProcessItemUseEnd(item, x, y);
        ASSERT_EQ(game.board.GetState(), S::IDLE);
    }
    BoardElement* At(endBoardType layer, int x, int y) { return game.board.GetElement(layer, x, y); }
    HeadlessGame game;
};

TEST_F(ItemTest, RequestsAreRefusedWithTheirDialogWhenTheItemCannotHelp) {
    game.Start(Reply(DesignRow(0, "2 . . . .")));
    struct Case {
        I item;
        int dialog;
    };
    for (const Case& c : {Case{I::ITEM_INDEX_RESTORE, 14}, Case{I::ITEM_INDEX_STAFF, 11},
                          Case{I::ITEM_INDEX_STOP_OBSTACLE, 13}}) {
        EXPECT_FALSE(game.board.RequestItemUse(c.item)) << MemberName(c.item);
        EXPECT_EQ(game.services.Count("confirm " + std::to_string(c.dialog)), 1) << MemberName(c.item);
        EXPECT_EQ(game.board.GetState(), S::IDLE);
    }
    EXPECT_FALSE(game.board.RequestItemUse(static_cast<I>(390)));
    EXPECT_EQ(game.board.GetState(), S::IDLE);

    // Not idle: refused without a dialog.
    game.board.RequestElementMove(endDirectionType::RIGHT);
    const std::size_t dialogs = game.services.calls.size();
    EXPECT_FALSE(game.board.RequestItemUse(I::ITEM_INDEX_REMIX));
    EXPECT_EQ(game.services.calls.size(), dialogs);
}

TEST_F(ItemTest, TheStaffTakesOneLayerAtATime) {
    // (0,0) a 2 under fog; (1,0) a 4; (2,1) a special land under a white cloud; (3,3) devil stones.
    game.Start(Reply(DesignRow(0, "2 4 8 . .") +
                     "|1 0 0 101|0 2 1 201|3 2 1 101|2 3 3 431|4 3 3 6|2 4 4 431|4 4 4 1"));
    Use(I::ITEM_INDEX_STAFF, 0, 0);
    EXPECT_EQ(At(endBoardType::BOARD_TYPE_OBSTACLE, 0, 0)->GetValueCode(), 0);
    EXPECT_EQ(At(endBoardType::BOARD_TYPE_UNIT, 0, 0)->GetValueCode(), Code(U::BOARD_UNIT_TYPE_2));
    Use(I::ITEM_INDEX_STAFF, 0, 0);
    EXPECT_EQ(At(endBoardType::BOARD_TYPE_UNIT, 0, 0)->GetValueCode(), 0);

    Use(I::ITEM_INDEX_STAFF, 2, 1);  // aimed at the cloud: the land changes, the white cloud stays
    EXPECT_EQ(At(endBoardType::BOARD_TYPE_LAND, 2, 1)->GetValueCode(),
              Code(endBoardLandType::BOARD_LAND_TYPE_NORMAL));
    EXPECT_EQ(At(endBoardType::BOARD_TYPE_COVER, 2, 1)->GetValueCode(), 101);

    Use(I::ITEM_INDEX_STAFF, 3, 3);
    EXPECT_EQ(At(endBoardType::BOARD_TYPE_UNIT, 3, 3)->GetParam(), 3);
    Use(I::ITEM_INDEX_STAFF, 4, 4);
    EXPECT_EQ(At(endBoardType::BOARD_TYPE_UNIT, 4, 4)->GetValueCode(), 0);

    // A cell with nothing the staff could take cannot be aimed at.
    ASSERT_TRUE(game.board.RequestItemUse(I::ITEM_INDEX_STAFF));
    EXPECT_FLOAT_EQ(game.board.ProcessItemUseStart(I::ITEM_INDEX_STAFF, 4, 0), 0.0f);
    EXPECT_FLOAT_EQ(game.board.ProcessItemUseStart(I::ITEM_INDEX_STAFF, 7, 0), 0.0f);
    EXPECT_EQ(game.board.GetState(), S::HOLDING);
}

TEST_F(ItemTest, SprayPlacesTheSmallerOfItsParameterAndTheFreeCells) {
    game.services.itemParams[Code(I::ITEM_INDEX_SPRAY)] = 3;
    game.Start(Reply(StonesExcept({{0, 0}, {1, 0}})));
    Use(I::ITEM_INDEX_SPRAY, 0, 0);
    EXPECT_NE(At(endBoardType::BOARD_TYPE_UNIT, 0, 0)->GetValueCode(), 0);
    EXPECT_NE(At(endBoardType::BOARD_TYPE_UNIT, 1, 0)->GetValueCode(), 0);

    HeadlessGame wide;
    wide.services.goals = game.services.goals;
    wide.services.itemParams[Code(I::ITEM_INDEX_SPRAY)] = 3;
    wide.Start(Reply(StonesExcept({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}) + "|0 4 0 0"));
    ASSERT_TRUE(wide.board.RequestItemUse(I::ITEM_INDEX_SPRAY));
    EXPECT_EQ(wide.board.ItemEffectPositionList.size(), 4u);  // a position without land is no cell
    wide.board.ProcessItemUse(I::ITEM_INDEX_SPRAY, 0, 0);
    int placed = 0;
    for (int x = 0; x < 5; ++x)
        placed += wide.board.GetElement(endBoardType::BOARD_TYPE_UNIT, x, 0)->GetValueCode() ? 1 : 0;
    EXPECT_EQ(placed, 3);
    EXPECT_EQ(wide.board.GetElement(endBoardType::BOARD_TYPE_UNIT, 4, 0)->GetValueCode(), 0);
}

TEST_F(ItemTest, TheBoardIsReleasedByWhicheverHalfOfTheUseFinishesLast) {
    game.Start(Reply(DesignRow(0, "2 4 . . .")));
    ASSERT_TRUE(game.board.RequestItemUse(I::ITEM_INDEX_REMIX));
    game.board.ProcessItemUseEnd(I::ITEM_INDEX_REMIX, 0, 0);  // the effect ends first
    EXPECT_EQ(game.board.GetState(), S::HOLDING);
    game.board.ProcessItemUse(I::ITEM_INDEX_REMIX, 0, 0);  // the reply, as the player state applies it
    game.board.SetFlag(endBoardFlag::ITEM_SERVER_PROCESS_FINISHED);
    if (game.board.GetState() == S::HOLDING &&
        game.board.IsSetFlag(endBoardFlag::ITEM_CLIENT_PROCESS_FINISHED))
        game.board.SetState(S::IDLE, true);
    EXPECT_EQ(game.board.GetState(), S::IDLE);
    EXPECT_EQ(game.board.GetPlayHistoryCount(), 1);  // the remix can be undone
}

// The effect's end looks like the end of the use to the player: a swipe made while the server's
// half still holds the board is played once it lets go; one made while aiming is not kept.
TEST_F(ItemTest, ASwipeAfterTheEffectEndedIsPlayedWhenTheServersHalfReleasesTheBoard) {
    game.Start(Reply(DesignRow(0, "2 4 . . .")));
    ASSERT_TRUE(game.board.RequestItemUse(I::ITEM_INDEX_REMIX));
    game.board.RequestElementMove(endDirectionType::RIGHT);  // aiming: dropped
    game.board.ProcessItemUseEnd(I::ITEM_INDEX_REMIX, 0, 0);
    game.board.RequestElementMove(endDirectionType::RIGHT);
    game.Frames(2);
    EXPECT_EQ(game.board.GetState(), S::HOLDING);
    EXPECT_EQ(static_cast<int>(game.board.Turn), 0);
    game.board.SetFlag(endBoardFlag::ITEM_SERVER_PROCESS_FINISHED);
    game.board.SetState(S::IDLE, true);  // as the player state releases it
    game.Frames(60);
    EXPECT_EQ(static_cast<int>(game.board.Turn), 1) << "the kept swipe was played once";
    game.Frames(60);
    EXPECT_EQ(static_cast<int>(game.board.Turn), 1);
}

TEST_F(ItemTest, ARepliedUseIsAppliedOnlyWhenItIsPendingAndOnTheBoard) {
    game.services.itemParams[Code(I::ITEM_INDEX_SPRAY)] = 5;
    game.Start(Reply(DesignRow(0, "2 4 . . .")));
    const auto units = [&] {
        int n = 0;
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y)
                n += game.board.GetElement(endBoardType::BOARD_TYPE_UNIT, x, y)->GetValueCode() ? 1 : 0;
        return n;
    };
    game.board.ProcessItemUse(I::ITEM_INDEX_SPRAY, 0, 0);  // nothing was requested
    EXPECT_EQ(units(), 2);

    ASSERT_TRUE(game.board.RequestItemUse(I::ITEM_INDEX_SPRAY));
    game.board.ProcessItemUse(I::ITEM_INDEX_BOMB, 0, 0);    // another item
    game.board.ProcessItemUse(I::ITEM_INDEX_SPRAY, -1, 9);  // a cell off the board
    EXPECT_EQ(units(), 2);
    EXPECT_EQ(game.board.GetPlayHistoryCount(), 0);
    game.board.ProcessItemUse(I::ITEM_INDEX_SPRAY, 0, 0);
    EXPECT_EQ(units(), 7);
    game.board.ProcessItemUse(I::ITEM_INDEX_SPRAY, 0, 0);  // the same reply again
    EXPECT_EQ(game.board.GetPlayHistoryCount(), 1);
}

TEST_F(ItemTest, AnItemThatMeetsTheLastGoalEndsTheStageOnceTheBoardIsReleased) {
    game.services.goals[0].Value1 = Code(U::BOARD_UNIT_TYPE_4);
    game.services.goals[0].Kind = H::ROOM_STAGE_HURDLE_MAKE_UNIT_UPPER;
    game.Start(Reply(DesignRow(0, "2 2 . . .")));
    game.board.GetElement(endBoardType::BOARD_TYPE_UNIT, 3, 3)
        ->SetValueCode(103, endBoardElementMoveType::APPEAR, false);
    game.board.RenewElementMap(true);
    ASSERT_TRUE(game.board.RequestItemUse(I::ITEM_INDEX_REMIX));
    game.board.ProcessItemUse(I::ITEM_INDEX_REMIX, 0, 0);
    game.board.SetFlag(endBoardFlag::ITEM_SERVER_PROCESS_FINISHED);
    game.board.ProcessItemUseEnd(I::ITEM_INDEX_REMIX, 0, 0);
    EXPECT_EQ(game.board.GetState(), S::PREPARE_TURN);
    game.Frames(2);
    ASSERT_EQ(game.services.requests.size(), 1u);
    EXPECT_EQ(game.services.requests[0], endGameOverReason::GAME_OVER_SUCCESS);
}

TEST_F(ItemTest, CardsFollowTheirAbility) {
    game.Start(Reply(DesignRow(0, "2 4 . . .") + "|2 2 2 453|3 3 3 102|4 3 3 2|2 3 3 431|4 3 3 4"));
    const BoardCard turns{1, endCardAbility::TURN_ADD, 3};
    const BoardCard time{2, endCardAbility::TIME_ADD, 3};
    const BoardCard power{3, endCardAbility::ITEM_STAFF, 2};
    const BoardCard refill{4, endCardAbility::OBSTACLE_RECOUNT, 0};

    EXPECT_FALSE(game.board.RequestCardUse(0, time));
    EXPECT_EQ(game.services.Count("confirm 155"), 1);

    ASSERT_TRUE(game.board.RequestCardUse(0, turns));
    EXPECT_FLOAT_EQ(game.board.ProcessCardUseStart(0, turns, 0, 0), 0.7f);
    game.board.ProcessCardUse(0, turns, 0, 0);
    game.board.ProcessCardUseEnd(0, turns, 0, 0);
    EXPECT_EQ(static_cast<int>(game.board.TotalTurn), 23);
    EXPECT_EQ(static_cast<int>(game.board.BonusTurn), 3);
    EXPECT_EQ(game.board.GetState(), S::IDLE);
    game.board.ProcessCardUse(0, turns, 0, 0);  // a second reply for the same use
    EXPECT_EQ(static_cast<int>(game.board.TotalTurn), 23);

    ASSERT_TRUE(game.board.RequestCardUse(1, power));
    game.board.ProcessCardUse(1, power, 2, 2);
    game.board.ProcessCardUseEnd(1, power, 2, 2);
    EXPECT_EQ(game.board.GetElement(endBoardType::BOARD_TYPE_UNIT, 2, 2)->GetValueCode(),
              0);  // cookie 3 at once

    // The refill card fills only the first layer with a count: the cover, back to its start.
    game.board.GetElement(endBoardType::BOARD_TYPE_COVER, 3, 3)->SetParam(1);
    game.board.GetElement(endBoardType::BOARD_TYPE_UNIT, 3, 3)->SetParam(1);
    ASSERT_TRUE(game.board.RequestCardUse(2, refill));
    EXPECT_FLOAT_EQ(game.board.ProcessCardUseStart(2, refill, 3, 3), 0.6f);
    game.board.ProcessCardUse(2, refill, 3, 3);
    EXPECT_EQ(game.board.GetElement(endBoardType::BOARD_TYPE_COVER, 3, 3)->GetParam(), 2);
    EXPECT_EQ(game.board.GetElement(endBoardType::BOARD_TYPE_UNIT, 3, 3)->GetParam(), 1);

    // A card reply for a slot with no pending use changes nothing.
    game.board.ProcessCardCancel(2, refill);
    game.board.ProcessCardUse(5, turns, 0, 0);
    EXPECT_EQ(static_cast<int>(game.board.TotalTurn), 23);
}

// Whatever the ability, an applied card frees its slot once; a reply for no pending use does not.
TEST(CardSlotTest, EveryAppliedCardTellsThePlayerStateItsSlotIsUsableAgain) {
    using A = endCardAbility;
    struct Case {
        A ability;
        int clearType;
    };
    for (const Case c : {Case{A::NONE, 0}, Case{A::TURN_ADD, 0}, Case{A::TIME_ADD, 1}, Case{A::DROP_ADD, 0},
                         Case{A::STAR_ADD, 0}, Case{A::OBSTACLE_RECOUNT, 0}, Case{A::SCORE_AMPLIFICATION, 0},
                         Case{A::SCORE_PENALTY, 0}, Case{A::ITEM_STAFF, 0}, Case{A::ITEM_REMIX, 0},
                         Case{A::ITEM_SPRAY, 0}}) {
        HeadlessGame game;
        FakeGoal goal;
        goal.Priority = kHurdlePriorityMain;
        goal.Kind = H::ROOM_STAGE_HURDLE_MAKE_UNIT_UPPER;
        goal.Value1 = Code(U::BOARD_UNIT_TYPE_65536);
        game.services.goals = {goal};
        game.Start(Reply(DesignRow(0, "2 4 . . 8"), c.clearType));
        const BoardCard card{7, c.ability, 1};

        ASSERT_TRUE(game.board.RequestCardUse(2, card)) << MemberName(c.ability);
        game.board.ProcessCardUse(2, card, 1, 0);
        EXPECT_EQ(game.services.Count("card slot 2 usable"), 1) << MemberName(c.ability);
        game.board.ProcessCardUse(2, card, 1, 0);
        EXPECT_EQ(game.services.Count("card slot 2 usable"), 1) << MemberName(c.ability);
        game.board.ProcessCardUseEnd(2, card, 1, 0);
    }
}

}  // namespace
}  // namespace game::test
