/*
 * Pins down which unit enters the board after a turn and in which cell, as CalculateNewBlock
 * decides it. The tests set stage, turn, random key and difficulty band, lay the cells from a text
 * design and then compare the returned placement. A tutorial row or a reservation can settle the
 * answer outright; otherwise candidate cells are ranked, and band and key pick among them. Board,
 * services and random answers are shared through the fixture, so a second call in a test sees what
 * the first left behind, such as a used-up reservation.
 */
#include "engine/log/Log.h"
#include "tests/board/BoardFixture.h"

namespace game::test {
namespace {

using U = endBoardUnitType;

class NewBlockTest : public BoardFixture {
  protected:
    // Sets the inputs of the placement rule but leaves the cells alone, so it can run before or
    // after Lay and repeatedly on one board. The same value for low and high narrows the band to a
    // single point.
    void Stage(int stageIndex, int turn, int randomKey = 12345, float low = 0.5f, float high = 0.8f) {
        services.stageIndex = stageIndex;
        board.Turn = turn;
        board.ProcessInformation.RandomKey = randomKey;
        board.ProcessInformation.DifficultyMin = low;
        board.ProcessInformation.DifficultyMax = high;
    }
    static std::string Text(const srdAppearPosition& p) {
        return UnitText(p.Unit) + " at " + std::to_string(p.X) + "," + std::to_string(p.Y) +
               (p.Fixed ? " fixed" : "");
    }
    // Every cell filled with a stone except the listed design.
    static std::string FullBoardExcept(const std::vector<Point>& free) {
        std::string design;
        for (int x = 0; x < 5; ++x) {
            for (int y = 0; y < 5; ++y) {
                // A listed cell gets no entry at all, so callers can append their own land,
                // obstacle or unit for it.
                if (std::find(free.begin(), free.end(), Point{x, y}) != free.end()) continue;
                design += (design.empty() ? "" : "|") +
                          ("2 " + std::to_string(x) + " " + std::to_string(y) + " 400");
            }
        }
        return design;
    }
};

TEST_F(NewBlockTest, FixedTutorialRowPlacesItsUnitOrReservesIt) {
    Stage(18, 5);
    Lay("");
    EXPECT_EQ(Text(board.CalculateNewBlock()), "s2 at 4,1 fixed");
    Lay("2 4 1 104");
    const srdAppearPosition moved = board.CalculateNewBlock();
    EXPECT_EQ(UnitText(moved.Unit), "s2");  // the only candidate, placed by rank
    EXPECT_FALSE(moved.Fixed);
    EXPECT_FALSE(moved.X == 4 && moved.Y == 1);
}

// The row answers on turn 7 although no turn 7 is set up for it. Without a merge it gives no unit
// and no cell, yet counts as fixed; once a 2 was merged it gives a 2 at 0,2.
TEST_F(NewBlockTest, TurnZeroRowServesEveryTurnOfItsStage) {
    Stage(1, 7);
    Lay("");
    const srdAppearPosition none = board.CalculateNewBlock();
    EXPECT_EQ(Text(none), ". at -1,-1 fixed");
    board.ProcessInformation.CombinedUnits = {U::BOARD_UNIT_TYPE_2};
    EXPECT_EQ(Text(board.CalculateNewBlock()), "2 at 0,2 fixed");
}

TEST_F(NewBlockTest, HighestMergedUnitWithARowDecides) {
    Stage(2, 3);
    Lay("");
    board.ProcessInformation.CombinedUnits = {U::BOARD_UNIT_TYPE_2, U::BOARD_UNIT_TYPE_8};
    EXPECT_EQ(UnitText(board.CalculateNewBlock().Unit), "8");
    // 16 is the highest merged unit but has no row for this stage, so the choice falls back to the
    // 2.
    board.ProcessInformation.CombinedUnits = {U::BOARD_UNIT_TYPE_2, U::BOARD_UNIT_TYPE_16};
    EXPECT_EQ(UnitText(board.CalculateNewBlock().Unit), "2");
    EXPECT_EQ(board.ProcessInformation.ReservedNextUnit, U::BOARD_UNIT_TYPE_NONE);  // used up
}

TEST_F(NewBlockTest, NonRegenReservationPlacesNothingAndStays) {
    engine::LogCapture log;
    Stage(30, 3);
    Lay("");
    board.ProcessInformation.ReservedNextUnit = U::BOARD_UNIT_TYPE_NON_REGEN;
    EXPECT_EQ(Text(board.CalculateNewBlock()), ". at 0,0 fixed");
    EXPECT_TRUE(log.Contains("[안내] 다음 유닛 생성하지 않기 요청."));
    // Unlike an ordinary reserved unit, this one is not used up by the call.
    EXPECT_EQ(board.ProcessInformation.ReservedNextUnit, U::BOARD_UNIT_TYPE_NON_REGEN);
}

TEST_F(NewBlockTest, ReservedUnitKeepsItsParameter) {
    Stage(30, 3);
    Lay(FullBoardExcept({{2, 2}}));
    board.ProcessInformation.ReservedNextUnit = U::BOARD_UNIT_TYPE_BOMB_CYAN;
    board.ProcessInformation.ReservedNextUnitParam = 7;
    const srdAppearPosition p = board.CalculateNewBlock();
    EXPECT_EQ(Text(p), "#511 at 2,2");
    EXPECT_EQ(p.UnitParam, 7);
    EXPECT_EQ(board.ProcessInformation.ReservedNextUnitParam, 0);
}

// The search runs in tiers: a hole is refused at first but accepted when nothing else is free. On
// the second board the hole is also the cell of the last new block, so the webbed cell at 3,3
// wins.
TEST_F(NewBlockTest, LaterTiersTakeCellsTheFirstOnesExclude) {
    Stage(30, 3);
    Lay(Join({FullBoardExcept({{1, 1}}), "0 1 1 301"}));  // the only free cell is a hole
    EXPECT_EQ(Text(board.CalculateNewBlock()), "1 at 1,1");
    Lay(Join({FullBoardExcept({{1, 1}, {3, 3}}), "1 3 3 201|1 1 1 301"}));
    board.LastNewBlockX = 1;
    board.LastNewBlockY = 1;
    EXPECT_EQ(Text(board.CalculateNewBlock()), "1 at 3,3");  // tier 2: webbed, but not the last new cell
}

TEST_F(NewBlockTest, NoFreeCellGivesNoUnitAndNotFixed) {
    engine::LogCapture log;
    Stage(30, 3);
    Lay(Join({FullBoardExcept({{0, 0}}), "0 0 0 0"}));  // the last gap has no land
    EXPECT_EQ(Text(board.CalculateNewBlock()), ". at -1,-1");
    EXPECT_TRUE(log.Contains("[안내] 적합한 공간을 찾지 못함."));
}

TEST_F(NewBlockTest, TwoEntersOnlyWhereItWouldMergeTwice) {
    Stage(30, 3);
    Lay(FullBoardExcept({{0, 0}, {1, 0}}));
    EXPECT_EQ(board.SimulateNewBlock(0, 0, U::BOARD_UNIT_TYPE_2)[0].Combine, 0);
    Lay(Join({FullBoardExcept({{0, 0}, {1, 0}, {0, 1}}), "2 1 0 102|2 0 1 102"}));
    const auto s = board.SimulateNewBlock(0, 0, U::BOARD_UNIT_TYPE_2);
    // There is one result per direction. The 2 at 0,0 meets the one at 1,0 on both horizontal
    // slides and the one at 0,1 on both vertical slides, so the merges add up to 1 + 1 + 1 + 1 =
    // 4.
    EXPECT_EQ(s[0].Combine + s[1].Combine + s[2].Combine + s[3].Combine, 4);
    // Easiest band: the 2 that merges in every direction outranks any 1.
    Stage(30, 3, 12345, 1.0f, 1.0f);
    EXPECT_EQ(Text(board.CalculateNewBlock()), "2 at 0,0");
}

TEST_F(NewBlockTest, SameBoardKeyTurnAndBandGiveTheSamePlacement) {
    LayStage(Join({UnitRow(0, "2 . 4 . ."), UnitRow(2, ". 8 . 2 ."), UnitRow(4, "1 . . . 16")}),
             R"({"StageIndex": 30, "RandomKey": 987654, "DifficultyMin": 0.5, "DifficultyMax": 0.8})");
    board.Turn = 9;
    const srdAppearPosition first = board.CalculateNewBlock();
    const srdAppearPosition second = board.CalculateNewBlock();
    EXPECT_EQ(Text(first), Text(second));
}

// Golden placements: any change to the rule or to the keyed generator changes these.
TEST_F(NewBlockTest, GoldenPlacementsForFixedBoardsKeysAndTurns) {
    // Neighbouring rows vary one input to show that it matters: on the sparse board key 12345
    // gives 2,1 on turn 4 but 2,4 on turn 5, and key 777 on turn 4 also leaves 2,1.
    struct Case {
        const char* design;
        int key;
        int turn;
        float low;
        float high;
        const char* expected;
    };
    // The case table stores c_str() pointers, so these strings must stay alive and unchanged until
    // the loop ends.
    const std::string crowded =
        Join({UnitRow(0, "2 4 8 2 ."), UnitRow(1, "4 . 2 . 8"), UnitRow(2, ". 16 . 4 2"),
              UnitRow(3, "8 . 4 . ."), UnitRow(4, ". 2 . 32 4")});
    const std::string sparse = Join({UnitRow(1, ". 2 . . ."), UnitRow(3, ". . . 4 .")});
    // The empty and sparse rows were checked by hand against the rule (only 1s enter there).
    const Case cases[] = {
        {"", 1, 1, 0.5f, 0.8f, "1 at 1,4"},
        {sparse.c_str(), 12345, 4, 0.5f, 0.8f, "1 at 2,1"},
        {sparse.c_str(), 12345, 5, 0.5f, 0.8f, "1 at 2,4"},
        {sparse.c_str(), 777, 4, 0.5f, 0.8f, "1 at 2,4"},
        {crowded.c_str(), 12345, 20, 0.5f, 0.8f, "1 at 4,3"},
        {crowded.c_str(), 12345, 20, 0.0f, 0.0f, "1 at 2,2"},
        {crowded.c_str(), 12345, 20, 1.0f, 1.0f, "2 at 3,1"},
        {crowded.c_str(), -5, 33, 0.5f, 0.8f, "1 at 4,3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.design) + " key " + std::to_string(c.key) + " turn " +
                     std::to_string(c.turn));
        Stage(30, c.turn, c.key, c.low, c.high);
        Lay(c.design);
        EXPECT_EQ(Text(board.CalculateNewBlock()), c.expected);
    }
}

TEST_F(NewBlockTest, VariousDropItemMayReserveAFour) {
    Stage(30, 3);
    Lay("");
    services.preItems[BoardPreItem::ITEM_INDEX_VARIOUS_DROP] = 30;
    // With an item value of 30 the four comes from roll 70 upwards (100 - 30), so 70 is the lowest
    // hit and 69 the highest miss.
    random.answers = {70};
    EXPECT_EQ(UnitText(board.CalculateNewBlock().Unit), "4");
    random.answers = {69};
    EXPECT_NE(UnitText(board.CalculateNewBlock().Unit), "4");
}

// Ten free cells among stones give ten candidates (only 1s enter), so a band of b picks the
// candidate at trunc(b x 10). A decimal band must pick what its reader expects: 0.7 of 10 is
// the 7th, the same as the unambiguous 0.75.
TEST_F(NewBlockTest, DecimalBandsBoundWhereTheirReaderExpects) {
    Lay(FullBoardExcept({{0, 0}, {2, 0}, {4, 0}, {1, 1}, {3, 1}, {0, 2}, {2, 2}, {4, 2}, {1, 3}, {3, 3}}));
    const auto pick = [this](float band) {
        Stage(30, 3, 12345, band, band);
        return Text(board.CalculateNewBlock());
    };
    struct Case {
        float band;
        float unambiguous;  // the same bound, far from a whole product
    };
    // 0.7f is stored slightly below 0.7, so its exact product with 10 is about 6.9999999 and plain
    // truncation would give 6, while 0.75 gives 7.5 and thus 7. 0.9f falls short in the same way.
    for (const Case c : {Case{0.7f, 0.75f}, Case{0.9f, 0.95f}, Case{0.3f, 0.35f}, Case{0.6f, 0.65f}}) {
        SCOPED_TRACE(c.band);
        EXPECT_EQ(pick(c.band), pick(c.unambiguous));
    }
    // 0.65 x 10 truncates to 6 and 0.75 x 10 to 7. Without this check the pairs above would also
    // match if the band had no effect.
    EXPECT_NE(pick(0.65f), pick(0.75f)) << "neighbouring positions are different cells";
}

TEST_F(NewBlockTest, OutlandishDifficultyBandStaysSafe) {
    // 1.0e30 times a candidate count is far beyond the range of an int, so this band tests the
    // bound before it becomes an index.
    Stage(30, 3, 12345, -3.0f, 1.0e30f);
    Lay(FullBoardExcept({{2, 2}}));
    const srdAppearPosition p = board.CalculateNewBlock();
    // The band's top lies beyond the candidates, so every tier may come up empty: no crash,
    // no cell off the board.
    EXPECT_TRUE(p.Unit == U::BOARD_UNIT_TYPE_NONE || (p.X == 2 && p.Y == 2));
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// The sizes catch a row dropped or added by accident. The sampled row has X at -1 and is not
// fixed, so it names a unit without naming a cell.
TEST(StaticNextUnitTest, TablesHoldTheirRows) {
    EXPECT_EQ(GameBoard::StaticNextUnit().size(), 16u);
    EXPECT_EQ(GameBoard::StaticNextUnitWhenCombined().size(), 20u);
    const auto& row = GameBoard::StaticNextUnitWhenCombined().at(
        TupleModule::Tuple<>::Create(3, endBoardUnitType::BOARD_UNIT_TYPE_2));
    EXPECT_EQ(row.Unit, endBoardUnitType::BOARD_UNIT_TYPE_1);
    EXPECT_EQ(row.X, -1);
    EXPECT_FALSE(row.Fixed);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

class FixedCellWithoutLandTest : public BoardFixture {};

TEST_F(FixedCellWithoutLandTest, FixedRowOnACellWithoutLandIsPlacedByRank) {
    services.stageIndex = 18;
    board.Turn = 5;
    // On an empty board this stage and turn put s2 at 4,1. Here that cell loses its land instead
    // of being occupied, and the row keeps its unit but not its place.
    Lay("0 4 1 0");
    const srdAppearPosition p = board.CalculateNewBlock();
    EXPECT_EQ(p.Unit, endBoardUnitType::BOARD_UNIT_TYPE_STAR_2);
    EXPECT_FALSE(p.Fixed);
    EXPECT_FALSE(p.X == 4 && p.Y == 1);
}

}  // namespace
}  // namespace game::test
