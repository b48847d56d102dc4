/*
 * Checks the values the board takes from received JSON and the effect of items bought before the
 * stage. Star thresholds and the difficulty band come from OnReceiveBoard, while OnReceiveStage
 * works on a design applied beforehand, because it counts goals on the laid-out cells. The start
 * item tests call ApplyStartItems alone, on boards with a known number of empty cells. Items are
 * read from the services object, so they must be set before the call that uses them.
 */
#include "engine/log/Log.h"
#include "tests/board/BoardFixture.h"

namespace game::test {
namespace {

using U = endBoardUnitType;

class StageValuesTest : public BoardFixture {
  protected:
    void Receive(const char* json) { board.OnReceiveBoard(nlohmann::json::parse(json)); }
    // Copies the three scores into an array, so that one comparison covers them and a failure
    // prints the whole set.
    [[nodiscard]] std::array<int, 3> Thresholds() const {
        return {board.StarScore[0], board.StarScore[1], board.StarScore[2]};
    }
};

TEST_F(StageValuesTest, StarThresholdsFollowTheStartBaseAndPercentages) {
    struct Case {
        const char* json;
        int easierStar;  // 0: item not bought
        std::array<int, 3> expected;
    };
    // A threshold is StartBase times the percentage, cut to a whole number: 30 x 45% = 13.5 gives
    // 13. An item value of 50 halves the percentages first, so 20 and 40 become 10 and 20, and a
    // base of 40 gives 4 and 8. Missing or zero percentages fall back to 20 and 45, as in the last
    // row, where 50 x 45% = 22.5 gives 22.
    const Case cases[] = {
        {R"({"StartBase": 30, "StarScore": "0 20 45"})", 0, {0, 6, 13}},
        {R"({"StartBase": 40, "StarScore": "0 0 0"})", 0, {0, 8, 18}},
        {R"({"StartBase": 40, "StarScore": "0 20 40"})", 50, {0, 4, 8}},
        {R"({"StartBase": 40, "StarScore": "10 20 40"})", 1, {0, 8, 18}},  // 1% makes them 0: defaults
        {R"({"StartBase": 40})", 0, {0, 8, 18}},
        {R"({"StartBase": "50", "StarScore": "0 30"})", 0, {0, 15, 22}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Removes the item of the previous case, which would otherwise lower the next thresholds
        // too.
        services.preItems.clear();
        if (c.easierStar) services.preItems[BoardPreItem::ITEM_INDEX_EASIER_STAR] = c.easierStar;
        Receive(c.json);
        EXPECT_EQ(Thresholds(), c.expected);
    }
}

TEST_F(StageValuesTest, DifficultyBandFollowsTheStageLists) {
    Receive(R"({"RandomKey": 77, "DifficultyMin": 0.3, "DifficultyMax": 0.6, "StageIndex": 11})");
    EXPECT_EQ(board.ProcessInformation.RandomKey, 77);
    EXPECT_FLOAT_EQ(board.ProcessInformation.DifficultyMin, 0.3f);
    EXPECT_FLOAT_EQ(board.ProcessInformation.DifficultyMax, 0.6f);
    Receive(R"({"DifficultyMin": 0.3, "DifficultyMax": 0.6, "StageIndex": 5})");
    EXPECT_FLOAT_EQ(board.ProcessInformation.DifficultyMin, 1.0f);
    EXPECT_FLOAT_EQ(board.ProcessInformation.DifficultyMax, 1.0f);
    // Stage 10 is on both the minimum and the maximum list. The 0.0 shows that the maximum list
    // wins.
    Receive(R"({"DifficultyMin": 0.3, "DifficultyMax": 0.6, "StageIndex": 10})");
    EXPECT_FLOAT_EQ(board.ProcessInformation.DifficultyMin, 0.0f);
    EXPECT_FLOAT_EQ(board.ProcessInformation.DifficultyMax, 0.0f);
    EXPECT_TRUE(board.IsSetFlag(endBoardFlag::GAME_BOARD_RECEIVED));
    EXPECT_FALSE(services.Has("game over GAME_OVER_TURN"));
}

TEST_F(StageValuesTest, MissingOrMalformedKeysReadAsZero) {
    Receive(R"({"RandomKey": "abc", "StartBase": [1], "DifficultyMin": "x"})");
    EXPECT_EQ(board.ProcessInformation.RandomKey, 0);
    EXPECT_EQ(Thresholds(), (std::array<int, 3>{0, 0, 0}));
    EXPECT_FLOAT_EQ(board.ProcessInformation.DifficultyMin, 0.0f);
    // A payload that is a list has no keys to look up, and it too must pass without throwing.
    board.OnReceiveBoard(nlohmann::json::array());
    EXPECT_TRUE(board.IsSetFlag(endBoardFlag::GAME_BOARD_RECEIVED));
}

TEST_F(StageValuesTest, BoardReceivedWhileFinishingEndsTheGame) {
    engine::LogCapture log;
    board.SetState(endBoardState::PREPARE_FINISH, false);
    Receive(R"({"StartBase": 30})");
    EXPECT_TRUE(log.Contains("[안내] 게임 종료 처리"));
    EXPECT_TRUE(services.Has("game over GAME_OVER_TURN"));
}

TEST_F(StageValuesTest, StageReceptionRenewsTheMapAndCountsPreItems) {
    // Only the elements are filled here. The map is left to OnReceiveStage, so the 4 found in the
    // cell below proves that reception renewed it.
    board.ApplyLevelDesign("2 1 1 103");
    board.OnReceiveStage(nlohmann::json::parse(R"({"StageIndex": 3, "TotalPreItem": 2})"));
    EXPECT_EQ(Cell(1, 1).Unit, U::BOARD_UNIT_TYPE_4);
    // The goals are counted on the laid-out board: one number unit, no obstacle.
    EXPECT_EQ(services.CountStartingWith("goal ROOM_STAGE_HURDLE_KEEP_UNIT_UNDER 1 "), 1);
    EXPECT_TRUE(services.Has("goal ROOM_STAGE_HURDLE_REMOVE_ALL_DISTURB 0 0"));
    EXPECT_TRUE(services.Has("story unit"));
    EXPECT_FALSE(board.IsSetFlag(endBoardFlag::NO_PROC_STAR));
    EXPECT_TRUE(board.ProcessInformation.ItemUsed);
}

TEST(StageRuleListTest, ListsMatchOnlyTheirStages) {
    EXPECT_TRUE(GameBoard::IsNoBonusStarStage(1));
    EXPECT_FALSE(GameBoard::IsNoBonusStarStage(2));
    EXPECT_FALSE(GameBoard::IsNoTurnLimitStage(0 + 1));
    EXPECT_TRUE(GameBoard::IsMinimumDifficultyStage(18));
    EXPECT_FALSE(GameBoard::IsMinimumDifficultyStage(11));
    EXPECT_TRUE(GameBoard::IsMaximumDifficultyStage(10));
    EXPECT_TRUE(GameBoard::IsMinimumDifficultyStage(10));
}

class StartItemsTest : public BoardFixture {
  protected:
    int StarsOnBoard() const {
        int stars = 0;
        for (int x = 0; x < 5; ++x) {
            for (int y = 0; y < 5; ++y) {
                stars += board.GetElement<endBoardUnitType>(x, y).GetValue() == U::BOARD_UNIT_TYPE_STAR_2;
            }
        }
        return stars;
    }
    // A board whose only empty cells with land are the first `free` cells of column 0..4 order.
    void LayWithFreeCells(int free) {
        std::string design = "0 4 4 0";  // a position without a cell is never a target
        int index = 0;
        for (int x = 0; x < 5; ++x) {
            for (int y = 0; y < 5; ++y, ++index) {
                // The index runs as x * 5 + y, so 3 free cells are 0,0 to 0,2 and 10 are the first
                // two columns. The corner is skipped because it has no land.
                if (index >= free && !(x == 4 && y == 4)) {
                    design += "|2 " + std::to_string(x) + " " + std::to_string(y) + " 511";
                }
            }
        }
        Lay(design);
    }
};

// Five stars with three free cells leave two over, and the turn for them is set to 1. With ten
// free cells all five fit, nothing is owed, and the turn becomes 99999.
TEST_F(StartItemsTest, StarsFillEmptyCellsAndTheRestAreOwedLater) {
    services.preItems[BoardPreItem::ITEM_INDEX_WITH_STAR] = 5;
    LayWithFreeCells(3);
    board.ApplyStartItems();
    EXPECT_EQ(StarsOnBoard(), 3);
    EXPECT_EQ(board.ProcessInformation.WithStarItemTurn, 1);
    EXPECT_EQ(board.GetElement<endBoardUnitType>(4, 4).GetValue(), U::BOARD_UNIT_TYPE_NONE);

    LayWithFreeCells(10);
    board.ApplyStartItems();
    EXPECT_EQ(StarsOnBoard(), 5);
    EXPECT_EQ(board.ProcessInformation.WithStarItemTurn, 99999);
    // The first listed position is one that received a star, so its unit must be in the appearing
    // state.
    const Point first = board.ItemEffectPositionList.front();
    EXPECT_EQ(board.GetElement(endBoardType::BOARD_TYPE_UNIT, first.X, first.Y)->GetState(),
              endBoardElementState::APPEAR);
}

TEST_F(StartItemsTest, NoItemNoStars) {
    Lay("");
    board.ApplyStartItems();
    EXPECT_EQ(StarsOnBoard(), 0);
    // The list holds all 5 x 5 cells even without an item, so its length says nothing about how
    // many stars were placed.
    EXPECT_EQ(board.ItemEffectPositionList.size(), 25u);
}

}  // namespace
}  // namespace game::test
