// Unit slides on the injected clock: their timing, the cut-off of merging slides, the end
// reports to the board, slides of an earlier game, and ends that arrive while the tween
// helper walks its own list.

#include <gtest/gtest.h>

#include "engine/time/Clock.h"
#include "tests/board/VisualBoardFixture.h"

namespace game::test {
namespace {

using S = endBoardElementState;
using M = endBoardElementMoveType;
using D = endDirectionType;

constexpr double kStep = 0.005;

class SlideTest : public VisualBoardTest {
  protected:
    // Computes the swipe on the cell map and starts one slide per move through the board, as
    // the turn does: each sliding element is on the board's moving list until its end.
    std::vector<srdBoardElementMoveResult> Swipe(D direction) {
        board->ProcessInformation.MovingDirection = direction;
        std::vector<srdBoardElementMoveResult> moves;
        board->RenewElementMap(true);
        board->CalculateMovableElementList(direction, board->ElementMap, moves, false);
        for (const auto& move : moves) board->ProcessElementMove(move);
        return moves;
    }
    [[nodiscard]] size_t Moving() const { return board->ProcessInformation.MovingElement.size(); }
    // Runs frames until a slide ends or `limit` seconds pass; the time it took.
    double RunUntilEnd(double limit) {
        const size_t before = Moving();
        const double start = engine::Clock::Main().Time();
        while (Moving() == before && engine::Clock::Main().Time() - start < limit) Frame(kStep);
        return engine::Clock::Main().Time() - start;
    }
};

struct CutOffCase {
    D direction;
    const char* design;
    double cutOff;
};

TEST_F(SlideTest, MergingSlidesAreCutShortByDirection) {
    const CutOffCase cases[] = {
        {D::UP, "2 0 0 102|2 0 1 102", 0.14},
        {D::DOWN, "2 0 3 102|2 0 4 102", 0.17},
        {D::LEFT, "2 0 0 102|2 1 0 102", 0.17},
        {D::RIGHT, "2 3 0 102|2 4 0 102", 0.17},
    };
    for (const CutOffCase& c : cases) {
        SCOPED_TRACE(std::string(MemberName(c.direction)));
        Lay(c.design);
        const auto moves = Swipe(c.direction);
        ASSERT_EQ(moves.size(), 1u);
        ASSERT_EQ(moves[0].Type, M::COMBINE);
        ASSERT_EQ(Moving(), 1u);
        const double ended = RunUntilEnd(1.0);
        ASSERT_EQ(Moving(), 0u);
        EXPECT_GT(ended, c.cutOff - 1e-3);
        EXPECT_LT(ended, c.cutOff + 0.02);
        const Point to = moves[0].NewPosition;
        GameBoardElementBase& result = Unit(to.X, to.Y);
        EXPECT_EQ(result.GetState(), S::COMBINE);
        EXPECT_EQ(Playing(result), "Union");
        EXPECT_EQ(result.Asset().AnimatorSkeletal->Skin(), "BOARD_UNIT_TYPE_4");
        EXPECT_FALSE(Shown(Unit(moves[0].OldPosition.X, moves[0].OldPosition.Y)));
        EXPECT_TRUE(services.Has("effect UNIT_COMBINE " + std::to_string(to.X) + "," + std::to_string(to.Y)));
        Run(1.0);
    }
}

TEST_F(SlideTest, APlainSlideEndsOneFrameAfterItsTween) {
    Lay("2 3 0 103");
    const auto moves = Swipe(D::LEFT);
    ASSERT_EQ(moves.size(), 1u);
    ASSERT_EQ(moves[0].Type, M::MOVE);
    GameBoardElementBase& moving = Unit(3, 0);
    EXPECT_EQ(moving.GetState(), S::MOVE);
    EXPECT_EQ(Playing(moving), "Jump");
    // Frames of 10 ms: the 0.27 s tween completes in the 27th frame.
    for (int i = 0; i < 26; ++i) Frame(0.01);
    EXPECT_EQ(Moving(), 1u);
    Frame(0.01);
    EXPECT_EQ(Moving(), 1u) << "the end is reported a frame after the visual end";
    EXPECT_EQ(Unit(2, 0).GetState(), S::IDLE);
    EXPECT_FALSE(Shown(moving));
    Frame(0.01);
    EXPECT_EQ(Moving(), 0u);
}

TEST_F(SlideTest, SlidesOfAnEarlierGameNeverReachTheNextOne) {
    Lay("2 3 0 103|2 0 4 102|2 0 3 102");
    const auto moves = Swipe(D::LEFT);
    ASSERT_FALSE(moves.empty());
    GameBoardElementBase& moving = Unit(3, 0);
    const size_t sliding = Moving();
    board->BeginNewGameGeneration();  // the game restarts while the slide runs
    services.calls.clear();
    Run(0.6);
    EXPECT_EQ(Moving(), sliding) << "no end of the earlier game reaches the board";
    EXPECT_EQ(services.CountStartingWith("effect"), 0);
    const engine::Vec3 home = moving.GetStandardPosition(3, 0, 0, 0, 0);
    EXPECT_NEAR(moving.Asset().Object->LocalPosition().x, home.x, 1e-3);
}

TEST_F(SlideTest, AnEndDuringTheTweenHelpersWalkCanStartTheNextSlide) {
    // A merge ends inside the tween helper's update of its own tween; the room answers with a
    // post move of the merged unit, a new tween started while the helper walks its list.
    Lay("2 0 0 102|2 0 1 102|2 3 4 103");
    auto* roomScene = room->GetComponent<RoomDouble>();
    int followUps = 0;
    roomScene->SetHandler(GameBoardElementBase::kMoveUpdateMessage, [&](const engine::Message& message) {
        const auto& record = std::any_cast<const srdBoardElementMoveEventParam&>(message);
        const size_t before = Moving();
        record.Element->OnMoveUpdate(record);
        if (Moving() < before && followUps++ == 0) {
            board->ElementMap[0][1].Unit = endBoardUnitType::BOARD_UNIT_TYPE_4;
            board->ProcessElementMove({M::MOVE, D::DOWN, {0, 0}, {0, 1}, true});
        }
    });
    Swipe(D::UP);
    ASSERT_EQ(Moving(), 2u);
    Run(0.5, kStep);
    EXPECT_EQ(followUps, 1);
    EXPECT_EQ(Moving(), 0u) << "the merge, the plain slide and the follow-up all ended once";
    EXPECT_EQ(engine::iTween::Count(), 0u);
}

TEST_F(SlideTest, APostMoveSlidesHiddenPoseAndAMoveWithoutDirectionDoesNothing) {
    Lay("2 2 2 103");
    srdBoardElementMoveResult post{M::MOVE, D::RIGHT, {2, 2}, {3, 2}, true};
    board->RenewElementMap(true);
    Unit(2, 2).Move(post);
    EXPECT_EQ(Unit(2, 2).GetState(), S::DESTROY);  // no row for POST_MOVE
    EXPECT_TRUE(Shown(Unit(2, 2))) << "the object is switched on again for the slide";
    EXPECT_EQ(engine::iTween::Count(), 1u);

    srdBoardElementMoveResult none{M::MOVE, D::NONE, {1, 1}, {1, 2}, false};
    Unit(1, 1).Move(none);
    EXPECT_EQ(Unit(1, 1).MoveInformation(), none);
    EXPECT_EQ(engine::iTween::Count(), 1u);
    // Through the board such a move still ends, on the board's own clock.
    board->ProcessElementMove(none);
    Frame();
    board->OnUpdate();
    EXPECT_TRUE(board->ProcessInformation.MovingElement.empty());
}

TEST_F(SlideTest, TheDestinationStateFollowsTheMoveAndTheObstacle) {
    using O = endBoardObstacleType;
    EXPECT_EQ(GameBoardElementBase::GetSuitableAnimation(M::COMBINE, O::BOARD_OBSTACLE_TYPE_NONE),
              S::COMBINE);
    EXPECT_EQ(GameBoardElementBase::GetSuitableAnimation(M::COMBINE, O::BOARD_OBSTACLE_TYPE_ARROW_UP),
              S::COMBINE_ALPHA);
    EXPECT_EQ(
        GameBoardElementBase::GetSuitableAnimation(M::COMBINE_DIVIDE_PARAM, O::BOARD_OBSTACLE_TYPE_ICE_LOW),
        S::COMBINE);
    EXPECT_EQ(GameBoardElementBase::GetSuitableAnimation(M::COMBINE_STONE, O::BOARD_OBSTACLE_TYPE_ARROW_UP),
              S::APPEAR_STONE_BREAK);
    EXPECT_EQ(GameBoardElementBase::GetSuitableAnimation(M::MOVE, O::BOARD_OBSTACLE_TYPE_ARROW_LEFT),
              S::IDLE_ALPHA);
    EXPECT_EQ(GameBoardElementBase::GetSuitableAnimation(M::COMBINE_BOMB, O::BOARD_OBSTACLE_TYPE_NONE),
              S::IDLE);
}

TEST_F(SlideTest, AStaleEndStillReportsButChangesNothing) {
    Lay("2 3 0 103");
    Swipe(D::LEFT);
    // A later step takes the destination cell before the slide ends.
    board->ElementMap[2][0].LastProcIndex = board->ProcessInformation.ProcIndex + 5;
    Unit(2, 0).SetState(S::IDLE);
    services.calls.clear();
    Run(0.4);
    EXPECT_EQ(Moving(), 0u) << "the end is still reported";
    EXPECT_EQ(Unit(2, 0).GetState(), S::IDLE);
    EXPECT_EQ(services.CountStartingWith("effect"), 0);
}

}  // namespace
}  // namespace game::test
