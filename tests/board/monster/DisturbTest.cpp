// The disturb pass, the census switching of slots and each kind's firing on fixture boards.
#include "engine/log/Log.h"
#include "tests/board/GoalFixture.h"

namespace game::test {
namespace {

using D = endRoomStageDisturb;
using H = endRoomStageHurdle;
using U = endBoardUnitType;

// Drives the monster's disturb slots in two ways: Pass runs the whole turn step with its gauges,
// while a direct board->ProcessDisturb fires one slot at once. The tests then read the elements,
// the element map and the recorded service calls.
class DisturbTest : public GoalFixture {
  protected:
    // Returns a reference into the monster's table, so a test sees later changes of the slot
    // through it. Reusing a slot starts its gauge at 0 again but leaves InstanceParamX alone.
    srdDisturb& SetDisturb(int slot, D kind, int frequency, int paramX = 0, int paramY = 0) {
        srdDisturb& d = monster.Disturb[slot];
        d.Type = kind;
        d.Active = true;
        d.Frequency = frequency;
        d.ParamX = paramX;
        d.ParamY = paramY;
        d.Gauge = 0;
        // The count grows to take in the slot and is not lowered: filling slot 2 makes it at least
        // 3, and refilling slot 0 leaves it there.
        monster.TotalDisturbCount = std::max(monster.TotalDisturbCount, slot + 1);
        return d;
    }
    // One pass after a turn with or without a merge; answers whether the next unit got reserved.
    bool Pass(bool combined) {
        board->ProcessInformation.CombinedTurn = combined;
        // Cleared first, so the answer speaks for this pass alone. Kinds that act on the board
        // without reserving a unit answer false even when they fire.
        board->ProcessInformation.ReservedNextUnit = U::BOARD_UNIT_TYPE_NONE;
        monster.OnDisturbUpdate(*board);
        return board->ProcessInformation.ReservedNextUnit != U::BOARD_UNIT_TYPE_NONE;
    }
    // Reads the element and not the element map, so a test can check that both were changed.
    [[nodiscard]] int Value(endBoardType layer, int x, int y) const {
        return board->GetElement(layer, x, y)->GetValueCode();
    }
    // Every cell of the board holds a 2 except the listed ones.
    static std::string FullBoardExcept(std::initializer_list<Point> empty) {
        std::string design;
        for (int x = 0; x < 5; ++x) {
            for (int y = 0; y < 5; ++y) {
                if (std::find(empty.begin(), empty.end(), Point{x, y}) != empty.end()) continue;
                // The bar goes in front of each record except the first, which keeps the design
                // free of an empty leading record.
                design += (design.empty() ? "" : "|") + std::string("2 ") + std::to_string(x) + " " +
                          std::to_string(y) + " 102";
            }
        }
        return design;
    }
};

TEST_F(DisturbTest, AGaugeFillsOnlyOnTurnsWithoutAMerge) {
    srdDisturb& black = SetDisturb(0, D::ROOM_STAGE_DISTURB_BLACK_UNIT, 3);
    // Six merging turns at frequency 3 would fire twice if they counted.
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(Pass(true));
    EXPECT_FALSE(Pass(false));
    EXPECT_FALSE(Pass(false));
    // A merge neither fills nor empties the gauge: it stands at 2 before and after, so the next
    // turn without a merge makes 3 and fires.
    EXPECT_FALSE(Pass(true));
    EXPECT_TRUE(Pass(false));
    EXPECT_EQ(board->ProcessInformation.ReservedNextUnit, U::BOARD_UNIT_TYPE_BLACK);
    EXPECT_EQ(black.Gauge, 0);
    EXPECT_TRUE(services.Has("obstacle panel"));

    SetDisturb(0, D::ROOM_STAGE_DISTURB_BLACK_UNIT, 0);
    EXPECT_TRUE(Pass(true));  // frequency 0 fires every pass
    SetDisturb(0, D::ROOM_STAGE_DISTURB_LAND_MULTIPLE_ACTION, 1);
    Lay("0 2 2 201");
    for (int i = 0; i < 3; ++i) Pass(false);
    EXPECT_EQ(Value(endBoardType::BOARD_TYPE_LAND, 2, 2), 201);  // a land action never fills its gauge
    SetDisturb(0, D::ROOM_STAGE_DISTURB_LAND_MULTIPLE_ACTION, 0);
    Pass(true);
    // Firing turns the multiple land back into normal land, and the map keeps new blocks off the
    // cell.
    EXPECT_EQ(Value(endBoardType::BOARD_TYPE_LAND, 2, 2), 101);
    EXPECT_TRUE(board->ElementMap[2][2].AvoidNewBlock);
}

TEST_F(DisturbTest, AOnceSlotEmptiesAfterFiring) {
    const auto slot = monster.RegisterOnceDisturb(D::ROOM_STAGE_DISTURB_STONE_2);
    // An assertion that stops the test, because the optional is dereferenced below.
    ASSERT_TRUE(slot.has_value());
    // A single pass is enough: a slot registered this way fires at the next turn without a merge
    // and then gives up its place.
    EXPECT_TRUE(Pass(false));
    EXPECT_EQ(board->ProcessInformation.ReservedNextUnit, U::BOARD_UNIT_TYPE_STONE_2);
    EXPECT_EQ(monster.Disturb[slot->Index].Type, D::ROOM_STAGE_DISTURB_NONE);
    EXPECT_FALSE(monster.Disturb[slot->Index].Active);
}

TEST_F(DisturbTest, EdgeFogFallsBackToAFreeInnerCell) {
    std::string design;
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 5; ++y) {
            // Ice on all sixteen edge cells leaves the fog no edge to take. The design ends in a
            // bar, onto which the cookie record is joined.
            if (board->IsEdgeCell(x, y))
                design += "1 " + std::to_string(x) + " " + std::to_string(y) + " 151|";
        }
    }
    Lay(design + "2 1 1 451");  // a cookie blocks the first inner cell
    srdDisturb& fog = SetDisturb(0, D::ROOM_STAGE_DISTURB_FOG_LOW, 0, 0, 1);
    // The answer 0 takes the first candidate. With the edge full and a cookie on (1, 1), that is
    // (1, 2).
    random.answers = {0};
    board->ProcessDisturb(fog);
    EXPECT_EQ(Value(endBoardType::BOARD_TYPE_OBSTACLE, 1, 2), 101);
    EXPECT_TRUE(services.Has("effect OBSTACLE_FOG_APPEAR 1,2"));
    EXPECT_TRUE(services.Has("sound Effect/Appear_Obstacle 1"));
}

TEST_F(DisturbTest, WebWithoutAPreferredUnitGoesOnAnyFreeNumber) {
    Lay("2 0 0 105|2 2 2 106|2 3 3 107|1 3 3 101|2 4 4 451");
    srdDisturb& web = SetDisturb(0, D::ROOM_STAGE_DISTURB_WEB, 0, 104, 0);
    // No 8 lies on the board, so the units of other numbers are the candidates. The 64 is already
    // under fog and the cookie is no number, which leaves (0, 0) and (2, 2); the answer 1 picks
    // the second.
    random.answers = {1};
    board->ProcessDisturb(web);
    EXPECT_EQ(Value(endBoardType::BOARD_TYPE_OBSTACLE, 2, 2), 201);

    engine::LogCapture log;
    // The bounds come in the wrong order, 106 before 104. They are exchanged in the slot itself,
    // while the message names them as they were given.
    srdDisturb& swapped = SetDisturb(1, D::ROOM_STAGE_DISTURB_WEB_POISON, 0, 106, 104);
    board->ProcessDisturb(swapped);
    EXPECT_EQ(swapped.ParamY, 106);
    EXPECT_TRUE(log.Contains("(X : BOARD_UNIT_TYPE_32, Y : BOARD_UNIT_TYPE_8)"));
}

TEST_F(DisturbTest, CookiesLeaveOneCellEmpty) {
    Lay(FullBoardExcept({{0, 0}, {2, 3}, {4, 4}}));
    // Three cookies are asked for and three cells are empty, but one has to stay empty, so just
    // two are placed and (4, 4) remains.
    srdDisturb& cookie = SetDisturb(0, D::ROOM_STAGE_DISTURB_COOKIE_2, 0, 3);
    board->ProcessDisturb(cookie);
    EXPECT_EQ(board->GetTotalNonUnitCount(board->ElementMap), 1);
    EXPECT_EQ(Value(endBoardType::BOARD_TYPE_UNIT, 0, 0), 452);
    // The map is changed along with the element, so code that reads the map later in the same turn
    // already sees the cookie.
    EXPECT_EQ(board->ElementMap[0][0].Unit, U::BOARD_UNIT_TYPE_COOKIE_2);
    EXPECT_TRUE(board->ElementMap[0][0].AvoidNewBlock);
    EXPECT_EQ(services.Count("effect UNIT_BOMB 0,0") + services.Count("effect UNIT_BOMB 2,3"), 2);
}

TEST_F(DisturbTest, ReservationKindsChangeTheNextUnit) {
    auto& info = board->ProcessInformation;
    // One reservation rule: the unit reserved before, the slot's parameters, and the unit and
    // parameter expected afterwards.
    struct Case {
        D kind;
        U before;
        int paramX, paramY;
        U after;
        int param;
    };
    // Some kinds alter a reservation and others only fill an empty one. A star 4 is dropped or
    // turned into its red form, while a plain 2 passes unchanged; the red bomb gives way to a star
    // already reserved, but the question star replaces it. The code 999 names no unit and reserves
    // nothing.
    const Case cases[] = {
        {D::ROOM_STAGE_DISTURB_NO_STARS, U::BOARD_UNIT_TYPE_STAR_4, 0, 0, U::BOARD_UNIT_TYPE_NONE, 7},
        {D::ROOM_STAGE_DISTURB_STAR_DIVIDE_INSTEAD, U::BOARD_UNIT_TYPE_STAR_4, 0, 0,
         U::BOARD_UNIT_TYPE_RED_STAR_4, 7},
        {D::ROOM_STAGE_DISTURB_STAR_DIVIDE_INSTEAD, U::BOARD_UNIT_TYPE_2, 0, 0, U::BOARD_UNIT_TYPE_2, 7},
        {D::ROOM_STAGE_DISTURB_BOMB_RED, U::BOARD_UNIT_TYPE_NONE, 4, 4, U::BOARD_UNIT_TYPE_BOMB_RED, 4},
        {D::ROOM_STAGE_DISTURB_BOMB_RED, U::BOARD_UNIT_TYPE_STAR_2, 4, 4, U::BOARD_UNIT_TYPE_STAR_2, 7},
        {D::ROOM_STAGE_DISTURB_QUESTION_STAR, U::BOARD_UNIT_TYPE_STAR_2, 3, 0,
         U::BOARD_UNIT_TYPE_QUESTION_STAR, 3},
        {D::ROOM_STAGE_DISTURB_STAR_DIVIDE_8, U::BOARD_UNIT_TYPE_NONE, 0, 0, U::BOARD_UNIT_TYPE_RED_STAR_8,
         7},
        {D::ROOM_STAGE_DISTURB_NO_REGEN, U::BOARD_UNIT_TYPE_NONE, 0, 0, U::BOARD_UNIT_TYPE_NON_REGEN, 7},
        {D::ROOM_STAGE_DISTURB_ONLY_REGEN_WITH, U::BOARD_UNIT_TYPE_NONE, 103, 0, U::BOARD_UNIT_TYPE_4, 7},
        {D::ROOM_STAGE_DISTURB_ONLY_REGEN_WITH, U::BOARD_UNIT_TYPE_NONE, 999, 0, U::BOARD_UNIT_TYPE_NONE, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(MemberName(c.kind)) + " on " + std::string(MemberName(c.before)));
        info.ReservedNextUnit = c.before;
        // A marker: where 7 is still expected the rule must leave the parameter alone, while the
        // bomb writes 4 and the question star 3.
        info.ReservedNextUnitParam = 7;
        srdDisturb& slot = SetDisturb(0, c.kind, 0, c.paramX, c.paramY);
        board->ProcessDisturb(slot);
        EXPECT_EQ(info.ReservedNextUnit, c.after);
        EXPECT_EQ(info.ReservedNextUnitParam, c.param);
    }
}

TEST_F(DisturbTest, AGhostSwitchesItselfOffUntilTheLastGhostIsGone) {
    srdDisturb& ghost = SetDisturb(0, D::ROOM_STAGE_DISTURB_GHOST_FOG, 1, 5);
    EXPECT_TRUE(Pass(false));
    EXPECT_EQ(board->ProcessInformation.ReservedNextUnit, U::BOARD_UNIT_TYPE_GHOST_FOG);
    EXPECT_FALSE(ghost.Active);
    // At frequency 1 this turn would fire again; the slot being inactive is what prevents it.
    EXPECT_FALSE(Pass(false));

    // With the ghost on the board the census keeps the slot off. Once the ghost is replaced by a
    // plain 2 the slot is switched on again with an empty gauge.
    Lay("2 1 1 521");
    board->CalculateObstacleHurdle(board->ElementMap);
    EXPECT_FALSE(ghost.Active);
    Lay("2 1 1 102");
    board->CalculateObstacleHurdle(board->ElementMap);
    EXPECT_TRUE(ghost.Active);
    EXPECT_EQ(ghost.Gauge, 0);
}

TEST_F(DisturbTest, TheCensusStopsDisturbsWhoseObstaclesAreGone) {
    SetGoal(0, H::ROOM_STAGE_HURDLE_REMOVE_ALL_FOG, 0);
    // Three slots, three outcomes: fog is needed by the goal and still lies on the board, cookies
    // are absent, and the web has no goal tied to it and keeps running without any web on the
    // board.
    srdDisturb& tiedFog = SetDisturb(0, D::ROOM_STAGE_DISTURB_FOG_LOW, 3);
    srdDisturb& cookie = SetDisturb(1, D::ROOM_STAGE_DISTURB_COOKIE_1, 3);
    srdDisturb& web = SetDisturb(2, D::ROOM_STAGE_DISTURB_WEB, 3);  // no web goal on this stage
    Lay("1 0 0 101|2 1 1 102");
    board->CalculateObstacleHurdle(board->ElementMap);
    EXPECT_TRUE(tiedFog.Active);
    EXPECT_FALSE(cookie.Active);  // no cookies on the board
    EXPECT_TRUE(web.Active);

    Lay("2 1 1 102");
    // Opened after the first census, so the fog message can only come from the second one.
    engine::LogCapture log;
    board->CalculateObstacleHurdle(board->ElementMap);
    EXPECT_FALSE(tiedFog.Active);
    EXPECT_TRUE(web.Active);
    EXPECT_TRUE(
        log.Contains("[안내] 방해물 상태 변경 (Index 0, Type ROOM_STAGE_DISTURB_FOG_LOW, Active False)"));
    // Of the three slots only the web is still active.
    EXPECT_EQ(monster.GetTotalDisturbCount(false), 1);
}

TEST_F(DisturbTest, SocketsAreDrawnFromTheLandCodesOnly) {
    Lay("0 0 0 201");
    srdDisturb& socket = SetDisturb(0, D::ROOM_STAGE_DISTURB_UNIT_SOCKET, 0, 401, 404);
    // The first answer picks the cell, the second the land code between 401 and 404. The multiple
    // land at (0, 0) is no candidate, so index 0 means (0, 1).
    random.answers = {0, 402};
    board->ProcessDisturb(socket);
    EXPECT_EQ(Value(endBoardType::BOARD_TYPE_LAND, 0, 1), 402);
    EXPECT_TRUE(services.Has("sound Effect/Appear_Socket 0.7 after 0.1"));

    engine::LogCapture log;
    srdDisturb& broken = SetDisturb(1, D::ROOM_STAGE_DISTURB_UNIT_SOCKET, 0, 100, 120);
    // (0, 1) already holds a socket, so index 0 now points at (0, 2). The range 100 to 120 lets
    // 110 be drawn, which is no socket land, and the cell must keep its normal land.
    random.answers = {0, 110};
    board->ProcessDisturb(broken);
    EXPECT_EQ(Value(endBoardType::BOARD_TYPE_LAND, 0, 1), 402);
    EXPECT_EQ(Value(endBoardType::BOARD_TYPE_LAND, 0, 2), 101);
    EXPECT_TRUE(log.Contains("drew the land 110, no socket land; nothing placed"));
}

TEST_F(DisturbTest, NothingIsPlacedWhereTheBoardHasNoCell) {
    Lay("0 0 0 0|0 0 1 0");
    srdDisturb& cloud = SetDisturb(0, D::ROOM_STAGE_DISTURB_DARKCLOUD, 0);
    // The first two positions have no land and are left out of the candidates, so index 0 lands on
    // (0, 2).
    random.answers = {0};
    board->ProcessDisturb(cloud);
    EXPECT_EQ(Value(endBoardType::BOARD_TYPE_COVER, 0, 0), 0);
    EXPECT_EQ(Value(endBoardType::BOARD_TYPE_COVER, 0, 2), 102);
    // 25 positions less the 2 without land. With both options false the cloud just placed does not
    // lower the count.
    EXPECT_EQ(board->GetTotalNonObstacleCount(board->ElementMap, false, false), 23);
    EXPECT_EQ(board->GetTotalNonUnitCount(board->ElementMap), 23);
}

TEST_F(DisturbTest, TsunamiWarnsThenStrikesItsLine) {
    Lay("2 0 0 104|2 0 1 101|2 0 2 402|2 0 3 104");
    srdDisturb& tsunami = SetDisturb(0, D::ROOM_STAGE_DISTURB_TSUNAMI_LOW, 2, 2);
    random.answers = {0, 0};  // the first column, from its top
    EXPECT_FALSE(Pass(false));
    // At frequency 2 the first pass only warns. The chosen line is kept in InstanceParamX until
    // the strike, which is given no new random answers and must hit the cells that were announced.
    EXPECT_EQ(tsunami.InstanceParamX, 6);
    EXPECT_TRUE(services.Has("effect OBSTACLE_TSUNAMI_ALARM 0,2"));
    // The wave covers three cells, (0, 0) to (0, 2), so the fourth is neither warned nor hit.
    EXPECT_FALSE(services.Has("effect OBSTACLE_TSUNAMI_ALARM 0,3"));
    EXPECT_EQ(Value(endBoardType::BOARD_TYPE_UNIT, 0, 0), 104);

    Pass(false);
    EXPECT_TRUE(services.Has("shake 10 0.8"));
    EXPECT_EQ(Value(endBoardType::BOARD_TYPE_UNIT, 0, 0), 103);  // the 8 becomes a 4
    EXPECT_EQ(Value(endBoardType::BOARD_TYPE_UNIT, 0, 1), 0);    // the 1 is gone
    EXPECT_EQ(Value(endBoardType::BOARD_TYPE_UNIT, 0, 2), 402);  // stones stay
    EXPECT_EQ(Value(endBoardType::BOARD_TYPE_UNIT, 0, 3), 104);  // outside the three cells
    EXPECT_TRUE(board->ElementMap[0][2].AvoidNewBlock);
    // The strike ends the round: the stored line and the gauge both return to 0.
    EXPECT_EQ(tsunami.InstanceParamX, 0);
    EXPECT_EQ(tsunami.Gauge, 0);

    SetDisturb(1, D::ROOM_STAGE_DISTURB_TSUNAMI_HIGH, 2, 0);  // no line bits: nothing
    // Effects, sounds and shakes are recorded as calls, so an unchanged number shows that the slot
    // did nothing visible or audible.
    const int before = static_cast<int>(services.calls.size());
    board->ProcessDisturb(monster.Disturb[1]);
    EXPECT_EQ(static_cast<int>(services.calls.size()), before);
}

TEST_F(DisturbTest, ArrowsThatMayOnlyReverseAreReversed) {
    Lay("1 1 1 301|1 3 3 303|1 2 0 351");
    srdDisturb& arrows = SetDisturb(0, D::ROOM_STAGE_DISTURB_ARROW_RANDOM, 0, 0, 1);
    // The four answers are spent on the walk and the two plain arrows. The first holds UP, so
    // drawing 0 again is no change and the next draw, 1, makes it DOWN; the second takes 3, RIGHT.
    // The split arrow uses no draw, as it has just one other axis to go to.
    random.answers = {1, 0, 1, 3};  // the plain walk; UP rejected, DOWN taken; RIGHT taken
    board->ProcessDisturb(arrows);
    EXPECT_EQ(board->ElementMap[1][1].Obstacle, endBoardObstacleType::BOARD_OBSTACLE_TYPE_ARROW_DOWN);
    EXPECT_EQ(board->ElementMap[3][3].Obstacle, endBoardObstacleType::BOARD_OBSTACLE_TYPE_ARROW_RIGHT);
    EXPECT_EQ(Value(endBoardType::BOARD_TYPE_OBSTACLE, 2, 0), 352);  // a split arrow swaps its axis
    EXPECT_TRUE(services.Has("sound Effect/Action_Arrow 0.5"));
}

}  // namespace
}  // namespace game::test
