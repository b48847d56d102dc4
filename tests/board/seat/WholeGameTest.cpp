// Whole games, headless, from the stage-start reply to the result command: each scripted game
// asserts the fields of the one result command the board sent.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "tests/board/GoalFixture.h"
#include "tests/board/HeadlessGame.h"

namespace game::test {
namespace {

using D = endDirectionType;
using R = endGameOverReason;
using H = endRoomStageHurdle;

// Builds the stage-start reply. The limit is a number of turns when clearType is 0 and a number of
// seconds when it is 1. The try count of 3 comes back in the result as StageTry.
std::string Reply(const std::string& design, int limit, int clearType = 0) {
    nlohmann::json reply = {{"StageIndex", 101},      {"ClearType", clearType}, {"ClearLimit", limit},
                            {"TryCount", 3},          {"RandomKey", 777},       {"StartBase", 100},
                            {"StarScore", "0 20 45"}, {"DifficultyMin", 0.5},   {"DifficultyMax", 0.8},
                            {"LevelDesign", design}};
    return reply.dump();
}

// What the value means depends on the kind: a unit code for MAKE_UNIT_UPPER, a count of units for
// KEEP_UNIT_UNDER.
FakeGoal MakeGoal(H kind, int value) {
    FakeGoal goal;
    goal.Priority = kHurdlePriorityMain;
    goal.Kind = kind;
    goal.Value1 = value;
    return goal;
}

std::string SampleStage() {
    // A file that cannot be opened raises no error here and yields an empty string, so the caller
    // has to check for that before it starts a game.
    std::ifstream file(std::string(GAME_TEST_DATA_DIR) + "/board/sample_stage.json");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// A strip of three cells (the rest of the board has no land): 32 and 64 at the ends. One swipe
// right leaves a new small unit, the 32 and the 64 side by side with no merge and no free cell.
std::string DeadEndStrip() {
    // Each record is "layer x y value". Layer 0 is the land and value 0 takes the cell out of the
    // board. Three cells of row 0 are skipped, which leaves 22 such records.
    std::string design;
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 5; ++y) {
            if (y == 0 && x < 3) continue;
            design += (design.empty() ? "" : "|") + std::string("0 ") + std::to_string(x) + " " +
                      std::to_string(y) + " 0";
        }
    }
    // The units come after the land: 32 at x = 0 and 64 at x = 2. A swipe right moves the 32 to x
    // = 1 beside the 64, and the new unit takes x = 0.
    return design + "|" + DesignRow(0, "32 . 64");
}

TEST(WholeGameTest, ATurnStageIsWonWhenTheMergeMeetsTheGoal) {
    HeadlessGame game;
    // The two 4s of the design make the 8 this goal asks for, so a single swipe left wins.
    game.services.goals = {
        MakeGoal(H::ROOM_STAGE_HURDLE_MAKE_UNIT_UPPER, Code(endBoardUnitType::BOARD_UNIT_TYPE_8))};
    game.Start(Reply(DesignRow(0, "4 4 . . ."), 20));
    ASSERT_EQ(game.board.GetState(), endBoardState::IDLE);

    game.Swipe(D::LEFT);
    game.Frames(61);  // the result command waits 1 s before it reads the board

    ASSERT_EQ(game.services.results.size(), 1u);
    const srdGameResult& result = game.services.results[0];
    EXPECT_EQ(result.Reason, R::GAME_OVER_SUCCESS);
    EXPECT_EQ(result.StageTurnUse, 1);
    EXPECT_EQ(result.StageTurnLeft, 19);
    EXPECT_EQ(result.StageGivenTurn, 20);
    EXPECT_EQ(result.StageTry, 3);
    EXPECT_FALSE(result.AlreadyClear);
    EXPECT_EQ(game.board.GetState(), endBoardState::PREPARE_FINISH);
    // Only the first cell is compared, because the swipe also brings a new unit whose place is not
    // part of this test.
    EXPECT_EQ(game.Row(0).substr(0, 1), "8");
    EXPECT_EQ(game.services.turns.size(), 1u);
}

TEST(WholeGameTest, ATurnStageIsLostWhenItsTurnsRunOut) {
    HeadlessGame game;
    // A 65536 is far out of reach in a few turns, so the game can only end for the reason under
    // test. The later tests use this goal in the same way.
    game.services.goals = {
        MakeGoal(H::ROOM_STAGE_HURDLE_MAKE_UNIT_UPPER, Code(endBoardUnitType::BOARD_UNIT_TYPE_65536))};
    game.Start(Reply(DesignRow(0, "2 . . . ."), 3));

    // Going back and forth keeps units moving. The cap of 40 ends the loop even if some swipes use
    // no turn, and the checks below then fail where an endless loop would hang.
    for (int i = 0; i < 40 && !game.Over(); ++i) game.Swipe(i % 2 ? D::LEFT : D::RIGHT);
    game.Frames(61);

    ASSERT_EQ(game.services.results.size(), 1u);
    EXPECT_EQ(game.services.results[0].Reason, R::GAME_OVER_TURN);
    EXPECT_EQ(game.services.results[0].StageTurnLeft, 0);
    EXPECT_EQ(game.services.results[0].StageTurnUse, 3);
    EXPECT_EQ(game.board.GetState(), endBoardState::PREPARE_FINISH);
    // A fourth swipe is not played.
    game.Swipe(D::UP);
    EXPECT_EQ(static_cast<int>(game.board.Turn), 3);
    EXPECT_EQ(game.services.results.size(), 1u);
}

TEST(WholeGameTest, ATimeStageIsLostWhenItsSecondsRunOutButNotWhilePaused) {
    HeadlessGame game;
    game.services.goals = {
        MakeGoal(H::ROOM_STAGE_HURDLE_MAKE_UNIT_UPPER, Code(endBoardUnitType::BOARD_UNIT_TYPE_65536))};
    game.Start(Reply(DesignRow(0, "2 . . . ."), 5, 1));

    // 600 frames are 10 s, twice the limit of 5 s, so the game would be over by now if the held
    // clock had counted.
    game.services.clockHeld = true;  // the pause menu is on top for 10 s
    game.Frames(600);
    EXPECT_EQ(static_cast<int>(game.board.Turn), 0);
    EXPECT_FALSE(game.Over());

    game.services.clockHeld = false;
    game.Swipe(D::RIGHT);
    // Eight seconds cover the 5 s limit and the 1 s wait before the result, with some to spare.
    game.Frames(60 * 8);

    ASSERT_EQ(game.services.results.size(), 1u);
    EXPECT_EQ(game.services.results[0].Reason, R::GAME_OVER_TIME);
    // One swipe was made against a limit of 5, yet the rest is 0 and not 4: in a time stage this
    // field follows the seconds, while StageTurnUse still counts swipes.
    EXPECT_EQ(game.services.results[0].StageTurnLeft, 0);
    EXPECT_EQ(game.services.results[0].StageTurnUse, 1);
    // Running out of time ends in FINISH, where running out of turns ends in PREPARE_FINISH.
    EXPECT_EQ(game.board.GetState(), endBoardState::FINISH);
}

TEST(WholeGameTest, ABoardThatCanNoLongerMoveEndsTheGame) {
    HeadlessGame game;
    game.services.goals = {
        MakeGoal(H::ROOM_STAGE_HURDLE_MAKE_UNIT_UPPER, Code(endBoardUnitType::BOARD_UNIT_TYPE_65536))};
    game.Start(Reply(DeadEndStrip(), 20));

    game.Swipe(D::RIGHT);
    game.Frames(61);

    ASSERT_EQ(game.services.results.size(), 1u) << game.Row(0);
    EXPECT_EQ(game.services.results[0].Reason, R::GAME_OVER_MOVE);
    EXPECT_EQ(game.services.results[0].StageTurnUse, 1);
    // With 19 of 20 turns left, the turn limit cannot be what ended the game.
    EXPECT_EQ(game.services.results[0].StageTurnLeft, 19);
    EXPECT_EQ(game.board.GetState(), endBoardState::FINISH);
}

TEST(WholeGameTest, UndoTakesAMergeBackWithTheTurnAndTheGoal) {
    HeadlessGame game;
    game.services.goals = {
        MakeGoal(H::ROOM_STAGE_HURDLE_MAKE_UNIT_UPPER, Code(endBoardUnitType::BOARD_UNIT_TYPE_65536))};
    game.Start(Reply(DesignRow(0, "2 2 . . 16"), 20));
    // A copy taken before the swipe, to compare the whole grid with after the undo.
    const ElementMapGrid before = game.board.ElementMap;

    game.Swipe(D::LEFT);
    ASSERT_EQ(game.Row(0).substr(0, 1), "4");
    ASSERT_EQ(static_cast<int>(game.board.Turn), 1);
    // The swipe stored one snapshot, and the undo needs it. With an empty history there would be
    // nothing to go back to.
    ASSERT_EQ(game.board.GetPlayHistoryCount(), 1);

    // An item runs in a fixed order: request, start, use, end. The server flag is set before the
    // end step because without it the board stays in HOLDING, as the staff shows in the next test.
    ASSERT_TRUE(game.board.RequestItemUse(BoardItem::ITEM_INDEX_RESTORE));
    EXPECT_FLOAT_EQ(game.board.ProcessItemUseStart(BoardItem::ITEM_INDEX_RESTORE, 0, 0), 1.3f);
    game.board.ProcessItemUse(BoardItem::ITEM_INDEX_RESTORE, 0, 0);
    game.board.SetFlag(endBoardFlag::ITEM_SERVER_PROCESS_FINISHED);
    game.board.ProcessItemUseEnd(BoardItem::ITEM_INDEX_RESTORE, 0, 0);

    EXPECT_EQ(game.board.GetState(), endBoardState::IDLE);
    EXPECT_EQ(game.Row(0), "2 2 . . 16");
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 5; ++y)
            EXPECT_EQ(game.board.ElementMap[x][y].Unit, before[x][y].Unit) << x << "," << y;
    }
    // The undo gives the turn back and uses up its snapshot, so it leaves no entry of its own in
    // the history.
    EXPECT_EQ(static_cast<int>(game.board.Turn), 0);
    EXPECT_EQ(game.board.GetPlayHistoryCount(), 0);
    EXPECT_FALSE(game.Over());
    // The game goes on from there.
    game.Swipe(D::LEFT);
    EXPECT_EQ(static_cast<int>(game.board.Turn), 1);
}

TEST(WholeGameTest, AnItemIsUsedAndAnotherCancelled) {
    HeadlessGame game;
    game.services.goals = {
        MakeGoal(H::ROOM_STAGE_HURDLE_MAKE_UNIT_UPPER, Code(endBoardUnitType::BOARD_UNIT_TYPE_65536))};
    game.services.itemParams[Code(BoardItem::ITEM_INDEX_SPRAY)] = 3;
    // The added record is on layer 1, the obstacles, at (1, 0), the cell that holds the 4. The two
    // layers share the cell, so one can be cleared without the other.
    game.Start(Reply(DesignRow(0, "2 4 . . .") + "|1 1 0 101", 20));  // fog over the 4

    // The staff clears the fog and leaves the unit.
    ASSERT_TRUE(game.board.RequestItemUse(BoardItem::ITEM_INDEX_STAFF));
    EXPECT_FLOAT_EQ(game.board.ProcessItemUseStart(BoardItem::ITEM_INDEX_STAFF, 1, 0), 0.6f);
    game.board.ProcessItemUse(BoardItem::ITEM_INDEX_STAFF, 1, 0);
    // The end step comes too early here. It must leave the board held and do no harm, because the
    // same call is made again once the server flag is set.
    game.board.ProcessItemUseEnd(BoardItem::ITEM_INDEX_STAFF, 1, 0);
    EXPECT_EQ(game.board.GetState(), endBoardState::HOLDING);  // the server half is not done yet
    game.board.SetFlag(endBoardFlag::ITEM_SERVER_PROCESS_FINISHED);
    game.board.ProcessItemUseEnd(BoardItem::ITEM_INDEX_STAFF, 1, 0);
    EXPECT_EQ(game.board.GetState(), endBoardState::IDLE);
    EXPECT_EQ(game.board.ElementMap[1][0].Obstacle, endBoardObstacleType::BOARD_OBSTACLE_TYPE_NONE);
    EXPECT_EQ(game.Row(0), "2 4 . . .");

    // The spray is requested, then given up: nothing changes and swipes are taken again.
    ASSERT_TRUE(game.board.RequestItemUse(BoardItem::ITEM_INDEX_SPRAY));
    // A swipe while an item is pending is dropped: the board stays in HOLDING, and the row checked
    // further down has not moved.
    game.board.RequestElementMove(D::RIGHT);
    EXPECT_EQ(game.board.GetState(), endBoardState::HOLDING);
    game.board.ProcessItemCancel(BoardItem::ITEM_INDEX_SPRAY);
    EXPECT_EQ(game.board.GetState(), endBoardState::IDLE);
    game.board.ProcessItemUse(BoardItem::ITEM_INDEX_SPRAY, 0, 0);  // a late reply for the cancelled use
    EXPECT_EQ(game.Row(0), "2 4 . . .");
    // The snapshot belongs to the use and not to the request, so a cancelled item adds nothing
    // that an undo could go back to.
    EXPECT_EQ(game.board.GetPlayHistoryCount(), 1);  // the staff's snapshot only

    game.Swipe(D::RIGHT);
    EXPECT_EQ(static_cast<int>(game.board.Turn), 1);
    EXPECT_FALSE(game.Over());
}

TEST(WholeGameTest, AContinueAfterAFailedGoalPlaysOnAndEndsAgainWithASecondResult) {
    HeadlessGame game;
    // The keep goal takes slot 0, and the continue below has to clear exactly that slot. The
    // second goal stays open, so the game still has something to play for.
    FakeGoal keep = MakeGoal(H::ROOM_STAGE_HURDLE_KEEP_UNIT_UNDER, 2);
    game.services.goals = {
        keep, MakeGoal(H::ROOM_STAGE_HURDLE_MAKE_UNIT_UPPER, Code(endBoardUnitType::BOARD_UNIT_TYPE_32))};
    game.Start(Reply(DesignRow(0, "2 . . . 8"), 10));

    game.Swipe(D::RIGHT);  // a new unit makes three numbers: the keep goal fails
    game.Frames(3);
    // Three frames are enough, because the request goes out well before the result command with
    // its 1 s wait.
    ASSERT_EQ(game.services.requests.size(), 1u);
    EXPECT_EQ(game.services.requests[0], R::GAME_OVER_HURDLE);

    // The action is given as a number here and by its name in the next test, and the board accepts
    // both. Param1 asks for at least 5 turns to play on with; 10 - 1 = 9 are left, so the total
    // stays at 10.
    game.board.OnServerGameAction(nlohmann::json::parse(R"({"Action": 2, "Param1": 5, "Param2": 1})"));
    // The failed goal is replaced by NONE. If it stayed, three units on the board would fail it
    // again at once.
    EXPECT_EQ(game.services.Count("change goal 0 ROOM_STAGE_HURDLE_NONE"), 1);
    EXPECT_EQ(static_cast<int>(game.board.TotalTurn), 10);  // 9 were left, more than 5
    game.Settle();
    EXPECT_EQ(game.board.GetState(), endBoardState::IDLE);

    // The second end may come from the 32, the turn limit or a locked board, depending on the new
    // units. That is why only the failed keep goal is ruled out as its reason.
    for (int i = 0; i < 40 && game.services.requests.size() < 2; ++i) game.Swipe(i % 2 ? D::LEFT : D::RIGHT);
    game.Frames(61);
    // The continue does not swallow the first result: both ends are reported, and the second entry
    // belongs to the second end.
    ASSERT_EQ(game.services.results.size(), 2u);
    EXPECT_NE(game.services.results[1].Reason, R::GAME_OVER_HURDLE);
    EXPECT_EQ(game.services.results[1].StageTurnLeft,
              static_cast<int>(game.board.TotalTurn) - game.board.Turn);
}

TEST(WholeGameTest, AContinueAfterTheBoardLockedRemixesAndEndsAgainWhenTheRemixCannotHelp) {
    HeadlessGame game;
    game.services.goals = {
        MakeGoal(H::ROOM_STAGE_HURDLE_MAKE_UNIT_UPPER, Code(endBoardUnitType::BOARD_UNIT_TYPE_65536))};
    game.Start(Reply(DeadEndStrip(), 20));
    game.Swipe(D::RIGHT);
    game.Frames(3);
    ASSERT_EQ(game.services.requests.size(), 1u);

    game.board.OnServerGameAction(
        nlohmann::json::parse(R"({"Action": "ACTION_STOC_GAME_ACTION_CONTINUE", "Param1": 3, "Param2": 5})"));
    EXPECT_EQ(game.services.Count("effect ITEM_REMIX 0,0"), 1);
    // The effect starts at once, but the remix itself comes later. After 60 frames the game must
    // not have ended again yet; after 130 in all, about 2.2 s, it must have.
    game.Frames(60);  // 1 s: the remix has not come yet
    EXPECT_EQ(game.services.requests.size(), 1u);
    game.Frames(70);
    // Three units on three cells cannot merge in any order: the game ends again, once.
    ASSERT_EQ(game.services.requests.size(), 2u);
    EXPECT_EQ(game.services.requests[1], R::GAME_OVER_MOVE);
    // Another 1.5 s leaves time for the second result's 1 s wait, and would also show a game that
    // keeps ending over and over.
    game.Frames(90);
    EXPECT_EQ(game.services.requests.size(), 2u);
    EXPECT_EQ(game.services.results.size(), 2u);
}

// The seat's own monster and the local scorer: goals read from the stage reply, points from
// the turn record, the clear decided by the monster.
class SeatGameServices : public GoalServices {
  public:
    std::vector<endGameOverReason> requests;
    std::vector<int> shownScores;  // what the display was told, in order
    engine::Component* host = nullptr;
    // Only notes the reason and sends no result command, so a test that wants the result's fields
    // has to call MakeGameResult itself.
    void RequestGameResult(endGameOverReason reason) { requests.push_back(reason); }
    void DisplayUpdateScore(int score) { shownScores.push_back(score); }
    [[nodiscard]] engine::Component* RoutineHost() const override { return host; }
    // The base class connects its own handlers first and these two are added. All of them go into
    // the caller's collection, which therefore decides how long they stay connected.
    void Listen(BoardEvents& events, Connections& into) override {
        GoalServices::Listen(events, into);
        into += events.GameOver.Connect(this, &SeatGameServices::RequestGameResult);
        into += events.ScoreChanged.Connect(this, &SeatGameServices::DisplayUpdateScore);
    }
};

// A seat with its real monster, laid out from a stage reply in the order of the stage start.
class SeatGame {
  public:
    // The order matters: services and monster are attached before the stage data arrives, and the
    // level design is laid before the board and the monster read the reply. READY comes before
    // START, as in a real stage start.
    explicit SeatGame(const std::string& reply) {
        engine::ResetEngineState();
        engine::Clock::Main().UseManualWallClock(1'700'000'000'000LL);
        API::ResetForTests();
        services.server = &server;
        services.host = engine::GameObject::Create("Mine")->AddComponent<RoutineHostComponent>();
        seat.SetMonster(&monster);
        board.SetServices(&services);
        board.Initialize();
        monster.SetServices(&services);
        services.Attach(&board, &monster);
        Server::SetSeatSource([this] { return &seat; });

        const nlohmann::json stage = nlohmann::json::parse(reply);
        board.ApplyLevelDesign(stage.value("LevelDesign", std::string()));
        board.OnReceiveBoard(stage);
        monster.OnReceiveStage(engine::OrderedJson::parse(reply));
        board.ClearType = endRoomStageClearType::ROOM_STAGE_CLEAR_TYPE_TURN;
        // Total and given turns start out equal. A reply without a ClearLimit falls back to 20.
        board.TotalTurn = board.GivenTurn = stage.value("ClearLimit", 20);
        board.OnReceiveStage(stage);
        board.OnServerGameState(end_COMMAND_STOC_GAME_STATE::ACTION_STOC_GAME_STATE_READY, 0);
        board.OnServerGameState(end_COMMAND_STOC_GAME_STATE::ACTION_STOC_GAME_STATE_START, 0);
        // Nothing here plays the opening scenes, so the flags that they have been shown are set by
        // hand. Two frames then bring the board to IDLE, which both tests check first.
        board.SetFlag(endBoardFlag::SHOWED_CONDITION | endBoardFlag::SHOWED_READY_GO |
                      endBoardFlag::SHOWED_TUTORIAL);
        Frames(2);
    }
    // The seat source captures this object and has to go with it. The services are detached by
    // hand because, as a later member, they are destroyed before the seat that holds the board.
    ~SeatGame() {
        Server::SetSeatSource(nullptr);
        board.SetServices(nullptr);
        engine::ResetEngineState();
    }
    // A copy would leave the seat source and the attached pointers aimed at the members of the
    // first object.
    SeatGame(const SeatGame&) = delete;
    SeatGame& operator=(const SeatGame&) = delete;

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The engine frame does not update the board, so the update is called by hand, after
            // the engine has moved time on.
            engine::Application::Main().RunFrame(1.0 / 60);
            board.OnUpdate();
        }
    }
    [[nodiscard]] int CellsWith(endBoardType layer, int code) const {
        int count = 0;
        for (int x = 0; x < 5; ++x) {
            for (int y = 0; y < 5; ++y)
                count += board.GetElement(layer, x, y)->GetValueCode() == code ? 1 : 0;
        }
        return count;
    }

    // The seat must stay above the board reference: members are initialised in the order of
    // declaration, and the reference is taken from the seat.
    GameSeat seat{0, 5, 5};
    GameMonster monster;
    SeatGameServices services;
    Server server;
    GameBoard& board = seat.GetBoard();
};

TEST(WholeGameTest, ASeatWithItsMonsterAndTheLocalScorerPlaysAStageToItsClear) {
    SeatGame game(R"({"StageIndex": 2, "ClearType": 0, "ClearLimit": 10, "TryCount": 1,
        "RandomKey": 4242, "StartBase": 100, "StarScore": "0 20 45", "TotalHurdle": 1,
        "Hurdle_0": {"Priority": 0, "Type": 101, "Count": 2},
        "LevelDesign": "2 0 0 102|2 1 0 102|2 0 4 103|2 2 4 103"})");
    GameBoard& board = game.board;
    ASSERT_EQ(board.GetState(), endBoardState::IDLE);

    // Units move one cell per swipe. The pair at (0, 0) and (1, 0) merges, while the 4 at (2, 4)
    // only gets to (1, 4), next to the one at (0, 4). That is one combine of the two the goal
    // needs.
    board.RequestElementMove(D::LEFT);  // the 2s merge; the second 4 comes one cell closer
    game.Frames(10);
    ASSERT_TRUE(game.services.requests.empty());
    const int firstTurnScore = board.Score;
    EXPECT_GT(firstTurnScore, 0);
    // The display is told the starting 0 as well, and then hears of the first turn once.
    EXPECT_EQ(game.services.shownScores, (std::vector<int>{0, firstTurnScore})) << "the display follows";
    board.RequestElementMove(D::LEFT);  // the 4s merge: the second combine clears the stage
    game.Frames(10);
    EXPECT_GT(board.Score, firstTurnScore) << "the clearing turn's merge scores too";
    EXPECT_EQ(game.services.shownScores.back(), board.Score);

    ASSERT_EQ(game.services.requests.size(), 1u);
    EXPECT_EQ(game.services.requests[0], R::GAME_OVER_SUCCESS);
    EXPECT_TRUE(game.monster.Hurdle[0].Complete);
    // Two swipes out of 10 leave 8. The result is built directly because these services only note
    // the request.
    EXPECT_EQ(board.MakeGameResult(R::GAME_OVER_SUCCESS).StageTurnLeft, 8);
}

// The board starts without cookies, clouds or mud: their disturbs are switched off before the
// first turn and never put any on it, and a goal to remove every cookie is met at once.
TEST(WholeGameTest, AtTheStageStartDisturbsWithoutTheirObstaclesStopAndEmptyRemoveGoalsComplete) {
    SeatGame game(R"({"StageIndex": 2, "ClearType": 0, "ClearLimit": 10, "TryCount": 1,
        "RandomKey": 4242, "StartBase": 100, "StarScore": "0 20 45", "TotalHurdle": 2,
        "Hurdle_0": {"Priority": 0, "Type": 101, "Count": 9},
        "Hurdle_1": {"Priority": 1, "Type": 351, "Count": 0},
        "TotalDisturb": 3,
        "Disturb_0": {"Type": 251, "Frequency": 1},
        "Disturb_1": {"Type": 601, "Frequency": 1},
        "Disturb_2": {"Type": 610, "Frequency": 1},
        "LevelDesign": "2 0 0 102|2 4 4 103"})");
    ASSERT_EQ(game.board.GetState(), endBoardState::IDLE);
    // Checked before the first swipe, so it is the stage start that switched them off and not a
    // turn.
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_FALSE(game.monster.Disturb[slot].Active)
            << MemberName(game.monster.Disturb[slot].Type.Value());
    EXPECT_TRUE(game.monster.Hurdle[1].Complete);
    // This goal needs 9, far more than three swipes can bring, so it keeps the game open although
    // the other goal is already met.
    EXPECT_FALSE(game.monster.Hurdle[0].Complete);

    for (const D direction : {D::UP, D::RIGHT, D::DOWN}) {
        game.board.RequestElementMove(direction);
        game.Frames(20);
    }
    EXPECT_GE(static_cast<int>(game.board.Turn), 3);
    EXPECT_EQ(game.CellsWith(endBoardType::BOARD_TYPE_UNIT, Code(endBoardUnitType::BOARD_UNIT_TYPE_COOKIE_1)),
              0);
    EXPECT_EQ(
        game.CellsWith(endBoardType::BOARD_TYPE_COVER, Code(endBoardCoverType::BOARD_COVER_TYPE_BLACK_CLOUD)),
        0);
    // One completed goal out of two must not end the game.
    EXPECT_TRUE(game.services.requests.empty());
}

// Random games of the sample stage end, each with exactly one result, and never hang.
TEST(WholeGameTest, TwoHundredRandomGamesOfTheSampleStageEndWithOneResultEach) {
    const std::string stage = SampleStage();
    // An empty text means the sample file was not read. Stopping here gives a clear failure in
    // place of a parse error in the first game.
    ASSERT_FALSE(stage.empty());
    int turns = 0;
    for (int seed = 1; seed <= 200; ++seed) {
        HeadlessGame game(seed);
        game.services.goals = {
            MakeGoal(H::ROOM_STAGE_HURDLE_MAKE_UNIT_UPPER, Code(endBoardUnitType::BOARD_UNIT_TYPE_32))};
        // Every third seed slides for 0.27 s and the others move at once, so 66 of the 200 games
        // also pass through the frames in which units are still under way.
        game.board.SetHeadlessSlideSeconds(seed % 3 == 0 ? 0.27f : 0.0f);
        game.Start(stage);
        // The standard fixes the output of mt19937 for a given seed, so a seed named in a failure
        // message gives the same swipes again.
        std::mt19937 directions(static_cast<unsigned>(seed));
        int swipes = 0;
        // The cap ends a game that never finishes; the check for exactly one result then fails and
        // names the seed.
        while (!game.Over() && swipes < 500) {
            game.board.RequestElementMove(static_cast<D>(directions() % 4));
            // Each swipe has to come to rest within a bounded wait before the next is sent. A
            // board that never settles stops the test and reports its state.
            ASSERT_TRUE(game.Settle(2000))
                << "seed " << seed << " stuck in " << MemberName(game.board.GetState());
            ++swipes;
        }
        game.Frames(65);
        ASSERT_EQ(game.services.results.size(), 1u) << "seed " << seed;
        turns += game.services.results[0].StageTurnUse;
    }
    // More than 200 turns over 200 games means more than one turn per game on average, so the
    // games were really played and did not end at the start.
    EXPECT_GT(turns, 200);
}

}  // namespace
}  // namespace game::test
