/*
 * Checks the board's data model without any visuals: the name tables of the enumerations, the
 * level-design text, the exchange between the map grid and the board's elements, the state an
 * element takes when its value changes, and the readiness, seat and size rules. Most board tests
 * lay a design with Lay and then compare two views of it, the grid read through Cell and the
 * elements read through GetElement. The player seat source is set outside the objects under test,
 * so the seat test puts it back at its end.
 */
#include "board/model/PlayerSeat.h"
#include "board/seat/GameSeat.h"
#include "engine/log/Log.h"
#include "tests/board/BoardFixture.h"

namespace game::test {
namespace {

using U = endBoardUnitType;
using L = endBoardLandType;
using O = endBoardObstacleType;
using C = endBoardCoverType;
using M = endBoardElementMoveType;

// The loop walks the table itself and so cannot notice a missing member; the expected count does
// that. Going both ways also exposes two entries that share a name or a value, since a lookup can
// return just one of them.
template <typename E>
void ExpectNamesRoundTrip(int expectedCount) {
    EXPECT_EQ(MemberCount<E>(), expectedCount);
    for (const auto& [member, name] : EnumMembers<E>::kList) {
        EXPECT_EQ(ParseMember<E>(name), member) << name;
        EXPECT_EQ(MemberName(member), name);
    }
}

TEST(BoardEnumerationTest, EveryMemberNameReadsBackToItsMember) {
    ExpectNamesRoundTrip<endBoardLandType>(24);
    ExpectNamesRoundTrip<endBoardObstacleType>(19);
    ExpectNamesRoundTrip<endBoardUnitType>(73);
    ExpectNamesRoundTrip<endBoardCoverType>(3);
    ExpectNamesRoundTrip<endBoardType>(7);
    ExpectNamesRoundTrip<endBoardFlag>(14);
    ExpectNamesRoundTrip<endBoardElementState>(22);
    ExpectNamesRoundTrip<endBoardElementMoveType>(20);
    ExpectNamesRoundTrip<endGameOverReason>(9);
    ExpectNamesRoundTrip<endEffectType>(58);
    EXPECT_EQ(MemberName(U::BOARD_UNIT_TYPE_64), "BOARD_UNIT_TYPE_64");
    EXPECT_EQ(ParseMember<endRoomStageHurdle>("ROOM_STAGE_HURDLE_BREAK_COOKIES"),
              endRoomStageHurdle::ROOM_STAGE_HURDLE_BREAK_COOKIES);
    // A value without a member gives an empty name, not a failure.
    EXPECT_EQ(MemberName(static_cast<U>(999)), "");
    // The number units are powers of two, so a 3 has no member and parsing answers with an empty
    // optional.
    EXPECT_FALSE(ParseMember<U>("BOARD_UNIT_TYPE_3").has_value());
}

class LevelDesignTest : public BoardFixture {};

TEST_F(LevelDesignTest, EmptyDesignGivesTwentyFiveBareNormalCells) {
    Lay("");
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 5; ++y) {
            EXPECT_EQ(Cell(x, y).Land, L::BOARD_LAND_TYPE_NORMAL);
            EXPECT_EQ(Cell(x, y).Obstacle, O::BOARD_OBSTACLE_TYPE_NONE);
            EXPECT_EQ(Cell(x, y).Unit, U::BOARD_UNIT_TYPE_NONE);
            EXPECT_EQ(Cell(x, y).Cover, C::BOARD_COVER_TYPE_NONE);
        }
    }
}

TEST_F(LevelDesignTest, RecordsWriteEachLayerAndTheParameters) {
    // A record reads layer, x, y, value. Layers 0 to 3 are land, obstacle, unit and cover; 4 and 5
    // carry the parameter and the flag parameter, which belong to the position and not to one
    // layer. The flag record for (1, 1) stands before the cookie record for the same cell, so a
    // later value must not wipe it.
    Lay("0 2 2 0|2 0 0 102|1 4 0 151|4 4 0 2|3 1 1 101|0 3 3 201|5 1 1 3|2 1 1 453");
    EXPECT_EQ(Cell(2, 2).Land, L::BOARD_LAND_TYPE_NONE);
    EXPECT_EQ(Cell(0, 0).Unit, U::BOARD_UNIT_TYPE_2);
    EXPECT_EQ(Cell(4, 0).Obstacle, O::BOARD_OBSTACLE_TYPE_ICE_LOW);
    // The single record "4 4 0 2" is expected on all four layers of (4, 0), including the unit
    // layer, where no unit lies.
    EXPECT_EQ(Cell(4, 0).ObstacleParam, 2);
    EXPECT_EQ(Cell(4, 0).UnitParam, 2);
    EXPECT_EQ(board.GetElement(endBoardType::BOARD_TYPE_LAND, 4, 0)->GetParam(), 2);
    EXPECT_EQ(board.GetElement(endBoardType::BOARD_TYPE_COVER, 4, 0)->GetParam(), 2);
    EXPECT_EQ(Cell(1, 1).Cover, C::BOARD_COVER_TYPE_WHITE_CLOUD);
    EXPECT_EQ(Cell(1, 1).Unit, U::BOARD_UNIT_TYPE_COOKIE_3);
    EXPECT_EQ(Cell(1, 1).UnitFlagParam, 3);
    EXPECT_EQ(board.GetElement(endBoardType::BOARD_TYPE_LAND, 1, 1)->GetFlagParam(), 3);
    EXPECT_EQ(Cell(3, 3).Land, L::BOARD_LAND_TYPE_MULTIPLE);
    EXPECT_EQ(board.GetElement<endBoardUnitType>(0, 0).GetValue(), U::BOARD_UNIT_TYPE_2);
}

TEST_F(LevelDesignTest, LaterRecordsOverwriteEarlierOnes) {
    // Both records name the unit layer of (0, 0): 102 puts a 2 there, then 104 replaces it with an
    // 8.
    Lay("2 0 0 102|2 0 0 104");
    EXPECT_EQ(Cell(0, 0).Unit, U::BOARD_UNIT_TYPE_8);
}

TEST_F(LevelDesignTest, BadRecordsAreSkippedAndLogged) {
    engine::LogCapture log;
    // One fault for each rule: too few numbers, an unknown layer, x past the edge, a negative y, a
    // value without a member, and a piece that is no number. The last two records are odd but
    // valid, and the closing bars add empty ones that must place nothing.
    Lay("2 0 0|7 1 1 102|2 5 0 102|2 0 -1 102|2 1 1 999|x 1 1 102|2 2 2 102 77|  2   3 3 103 ||");
    EXPECT_TRUE(log.Contains("\"2 0 0\" has fewer than four numbers; record skipped"));
    EXPECT_TRUE(log.Contains("\"7 1 1 102\" names no layer"));
    EXPECT_TRUE(log.Contains("\"2 5 0 102\" lies outside the board"));
    EXPECT_TRUE(log.Contains("\"2 0 -1 102\" lies outside the board"));
    EXPECT_TRUE(log.Contains("\"2 1 1 999\" holds no value of its layer"));
    // A piece that is no number reads as 0: layer 0 (land) gets value 102, a member.
    EXPECT_EQ(Cell(1, 1).Land, L::BOARD_LAND_TYPE_NORMAL_NON_REGEN);
    EXPECT_EQ(Cell(1, 1).Unit, U::BOARD_UNIT_TYPE_NONE);
    EXPECT_EQ(Cell(2, 2).Unit, U::BOARD_UNIT_TYPE_2);  // extra pieces ignored
    EXPECT_EQ(Cell(3, 3).Unit, U::BOARD_UNIT_TYPE_4);  // extra blanks tolerated
    // Counting over the whole board shows that no skipped record ended up in some other cell, as
    // "2 5 0 102" would if its x wrapped around. The two units are those at (2, 2) and (3, 3).
    int units = 0;
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 5; ++y) units += Cell(x, y).Unit != U::BOARD_UNIT_TYPE_NONE;
    }
    EXPECT_EQ(units, 2);
}

TEST_F(LevelDesignTest, APositionWithoutLandHoldsNothingWhateverTheRecordOrder) {
    engine::LogCapture log;
    // The land is taken away by the last record, after unit, obstacle and cover were written.
    // Checking each record as it is read would therefore miss this case; the cell has to be judged
    // once the design is complete.
    Lay("2 2 2 102|1 2 2 151|3 2 2 101|0 2 2 0");
    EXPECT_EQ(Cell(2, 2).Land, L::BOARD_LAND_TYPE_NONE);
    EXPECT_EQ(Cell(2, 2).Unit, U::BOARD_UNIT_TYPE_NONE);
    EXPECT_EQ(Cell(2, 2).Obstacle, O::BOARD_OBSTACLE_TYPE_NONE);
    EXPECT_EQ(Cell(2, 2).Cover, C::BOARD_COVER_TYPE_NONE);
    EXPECT_TRUE(log.Contains("(2, 2) has no land"));
}

class ElementMapTest : public BoardFixture {};

TEST_F(ElementMapTest, MapRoundTripsThroughTheElements) {
    Lay("2 0 0 102|4 0 0 5|1 1 0 202|4 1 0 1|3 2 0 102|0 3 0 311|2 4 4 511|4 4 4 3");
    // A copy, so the edits below reach the board only through ApplyElementMap.
    ElementMapGrid written = board.ElementMap;
    written[0][0].UnitFlag = endBoardElementFlag::COVER_WITH_MUD;
    written[0][0].UnitFlagParam = 9;
    // The unit goes but its parameter 3, from the record "4 4 4 3", stays in the written grid. The
    // comparison below expects 0 there, since an empty cell gives back no unit parameter.
    written[4][4].Unit = U::BOARD_UNIT_TYPE_NONE;
    written[3][3].Unit = U::BOARD_UNIT_TYPE_8;
    written[3][3].UnitParam = 4;
    board.ApplyElementMap(written);
    // Starts out blank, so what it holds afterwards comes from the elements and not from the grid
    // that was applied.
    ElementMapGrid read{};
    board.MakeElementMap(read, true);
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 5; ++y) {
            SCOPED_TRACE(testing::Message() << "cell " << x << "," << y);
            EXPECT_EQ(read[x][y].Land, written[x][y].Land);
            EXPECT_EQ(read[x][y].Obstacle, written[x][y].Obstacle);
            EXPECT_EQ(read[x][y].Unit, written[x][y].Unit);
            EXPECT_EQ(read[x][y].Cover, written[x][y].Cover);
            EXPECT_EQ(read[x][y].ObstacleParam, written[x][y].ObstacleParam);
            EXPECT_EQ(read[x][y].UnitParam,
                      written[x][y].Unit == U::BOARD_UNIT_TYPE_NONE ? 0 : written[x][y].UnitParam);
            EXPECT_EQ(read[x][y].UnitFlag, written[x][y].UnitFlag);
            EXPECT_EQ(read[x][y].UnitFlagParam,
                      written[x][y].Unit == U::BOARD_UNIT_TYPE_NONE ? 0 : written[x][y].UnitFlagParam);
            // Not compared with the written grid: a map made by this call is expected to have
            // LateMove set in each cell.
            EXPECT_TRUE(read[x][y].LateMove);
        }
    }
}

TEST_F(ElementMapTest, MovedUnitClearsItsOldCellBeforeArriving) {
    Lay("2 0 0 103|4 0 0 0");
    ElementMapGrid map = board.ElementMap;
    // A move is two edits: the old cell becomes empty and the new one takes the value, both marked
    // MOVE. Here the 4 goes from (0, 0) to (1, 0), and clearing the source must not take the
    // arrived unit with it.
    map[0][0].Unit = U::BOARD_UNIT_TYPE_NONE;
    map[0][0].MoveType = M::MOVE;
    map[1][0].Unit = U::BOARD_UNIT_TYPE_4;
    map[1][0].MoveType = M::MOVE;
    board.ApplyElementMap(map);
    EXPECT_EQ(board.GetElement<endBoardUnitType>(0, 0).GetValue(), U::BOARD_UNIT_TYPE_NONE);
    EXPECT_EQ(board.GetElement<endBoardUnitType>(1, 0).GetValue(), U::BOARD_UNIT_TYPE_4);
}

TEST_F(ElementMapTest, ValueChangesPickTheElementState) {
    using S = endBoardElementState;
    Lay("1 0 0 102|1 1 0 301|2 1 0 102|2 2 0 452");
    BoardElement& fog = *board.GetElement(endBoardType::BOARD_TYPE_OBSTACLE, 0, 0);
    // The state follows the value that is left, not the new one: high fog turning low plays the
    // high break, and low fog turning to nothing plays the low break.
    fog.SetValueCode(Code(O::BOARD_OBSTACLE_TYPE_FOG_LOW), M::NONE, false);
    EXPECT_EQ(fog.GetState(), S::APPEAR_FOG_BREAK_HIGH);
    fog.SetValueCode(0, M::NONE, false);
    EXPECT_EQ(fog.GetState(), S::APPEAR_FOG_BREAK_LOW);
    BoardElement& onArrow = *board.GetElement(endBoardType::BOARD_TYPE_UNIT, 1, 0);
    // This unit stands on the arrow laid by "1 1 0 301", which gives it the alpha idle state. The
    // next call repeats the value with a true last argument and is expected to return it to plain
    // idle, so an unchanged value still picks a state.
    onArrow.SetValueCode(Code(U::BOARD_UNIT_TYPE_4), M::NONE, false);
    EXPECT_EQ(onArrow.GetState(), S::IDLE_ALPHA);
    onArrow.SetValueCode(Code(U::BOARD_UNIT_TYPE_4), M::NONE, true);
    EXPECT_EQ(onArrow.GetState(), S::IDLE);
    BoardElement& cookie = *board.GetElement(endBoardType::BOARD_TYPE_UNIT, 2, 0);
    // The cookie goes down in steps: from 2 to 1 only its chocolate breaks, from 1 to nothing the
    // cookie itself does.
    cookie.SetValueCode(Code(U::BOARD_UNIT_TYPE_COOKIE_1), M::NONE, false);
    EXPECT_EQ(cookie.GetState(), S::APPEAR_COOKIE_CHOCO_BREAK);
    cookie.SetValueCode(0, M::NONE, false);
    EXPECT_EQ(cookie.GetState(), S::APPEAR_COOKIE_BREAK);
    // An arbitrary number that shows the element noting the process index at which its value last
    // changed.
    board.ProcessInformation.ProcIndex = 42;
    cookie.SetValueCode(Code(U::BOARD_UNIT_TYPE_2), M::APPEAR, false);
    EXPECT_EQ(cookie.GetState(), S::APPEAR);
    EXPECT_EQ(cookie.GetLastValueUpdatedProcIndex(), 42);
}

TEST_F(ElementMapTest, ElementLookupsOffTheBoardAnswerNone) {
    EXPECT_EQ(board.GetElement(endBoardType::BOARD_TYPE_UNIT, 5, 0), nullptr);
    EXPECT_EQ(board.GetElement(endBoardType::BOARD_TYPE_UNIT, 0, -1), nullptr);
    // The parameter is a layer of the design text only and has no elements, so even a position on
    // the board gives null.
    EXPECT_EQ(board.GetElement(endBoardType::BOARD_TYPE_PARAM, 0, 0), nullptr);
    // The typed lookup returns an object that tests false where the plain one returns a null
    // pointer.
    EXPECT_FALSE(board.GetElement<endBoardUnitType>(7, 7));
    Lay("2 1 1 102|2 3 4 102");
    const auto cells = board.GetElementPositionList(endBoardType::BOARD_TYPE_UNIT, 102);
    EXPECT_EQ(cells, (std::vector<std::pair<int, int>>{{1, 1}, {3, 4}}));
}

TEST(GameBoardFlagTest, ReadinessNeedsAllFiveReadyBits) {
    GameBoard board(nullptr, 5, 5);
    board.SetFlag(endBoardFlag::GAME_STATE_RECEIVED);
    // IsSetFlag is satisfied by one bit of the mask while IsReadyToPlay wants them all, so the two
    // must not be exchanged.
    EXPECT_TRUE(board.IsSetFlag(GameBoard::kReadyMask));  // any bit
    EXPECT_FALSE(board.IsReadyToPlay());
    board.SetFlag(endBoardFlag::GAME_BOARD_RECEIVED | endBoardFlag::SHOWED_CONDITION |
                  endBoardFlag::SHOWED_READY_GO);
    EXPECT_FALSE(board.IsReadyToPlay());
    // The tutorial bit is the fifth and last one needed; NO_PROC_STAR lies outside the mask and
    // does not get in the way.
    board.SetFlag(endBoardFlag::SHOWED_TUTORIAL | endBoardFlag::NO_PROC_STAR);
    EXPECT_TRUE(board.IsReadyToPlay());
    board.UnsetFlag(endBoardFlag::SHOWED_READY_GO);
    EXPECT_FALSE(board.IsReadyToPlay());
}

TEST(GameSeatTest, SeatOwnsABoardOfItsIndex) {
    GameSeat seat(0, 5, 5);
    seat.Initialize();
    EXPECT_EQ(seat.GetBoard().Seat, &seat);
    EXPECT_EQ(seat.GetBoard().SeatIndex, 0);
    // With no source set the player's index counts as 0, which makes seat 0 the player's own.
    // IsMine asks the source on each call, so the answer changes as soon as one is installed.
    EXPECT_TRUE(seat.IsMine());
    SetPlayerSeatIndexSource([] { return 1; });
    EXPECT_FALSE(seat.IsMine());
    // The source is not part of the seat, so leaving it set would make later tests see player 1.
    SetPlayerSeatIndexSource(nullptr);
}

TEST(GameBoardSizeTest, OversizedBoardIsClampedToFiveByFive) {
    engine::LogCapture log;
    // Only the width is too large: 7 becomes 5, and the board is built and logged about instead of
    // being refused.
    GameBoard board(nullptr, 7, 5);
    EXPECT_EQ(board.CountX, 5);
    EXPECT_TRUE(log.Contains("does not fit the 5 x 5 board"));
}

}  // namespace
}  // namespace game::test
