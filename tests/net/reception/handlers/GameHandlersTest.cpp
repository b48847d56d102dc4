// The game entries: the stage start's call order into the player state, the board, the room and
// the monster (on a real board and monster), the result reply once per game, and the server's
// game actions.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "board/monster/GameMonster.h"
#include "board/seat/GameSeat.h"
#include "data/mine/MineSeatServices.h"
#include "net/reception/ReceptionTypes.h"
#include "tests/net/reception/handlers/HandlerFixture.h"

namespace game::handler_tests {
namespace {

// Reads a recorded reply from the net folder of the test data. Each call parses the file afresh,
// so a test may erase or replace keys in its own copy.
engine::OrderedJson Fixture(const std::string& file) {
    std::ifstream in(std::string(GAME_TEST_DATA_DIR) + "/net/" + file);
    std::stringstream text;
    text << in.rdbuf();
    return engine::OrderedJson::parse(text.str());
}

// Wires a real seat, board and monster into the player state, so a stage start can be judged by
// what it leaves on them. Only the room screens remain doubles.
class GameHandlersTest : public HandlerTest {
  protected:
    void SetUp() override {
        // Runs first because it resets Mine; a seat bound before that would not survive the reset.
        HandlerTest::SetUp();
        seat = std::make_unique<GameSeat>(0, 5, 5);
        seat->Initialize();
        seat->SetMonster(&monster);
        // The services know both the board and the monster, and both are then given the same
        // services. This link lets a turn limit set on the monster arrive on the board.
        services.Attach(seat->Board.get(), &monster);
        seat->Board->SetServices(&services);
        monster.SetServices(&services);
        Mine::Instance()->BindSeat({seat.get()});
    }
    void TearDown() override {
        // Mine was given a plain pointer to the seat, so its room information is cleared before
        // the seat is destroyed. It is asked for only if it exists, so tear-down need not create
        // one.
        if (Mine* mine = Mine::Existing()) mine->ResetRoomInformation();
        seat.reset();
        HandlerTest::TearDown();
    }

    // Counts the cells of the unit layer that hold the given unit type.
    [[nodiscard]] int Units(endBoardUnitType unit) const {
        return static_cast<int>(
            seat->Board->GetElementPositionList(endBoardType::BOARD_TYPE_UNIT, static_cast<int>(unit))
                .size());
    }

    MineSeatServices services;
    GameMonster monster;
    // Declared last and so destroyed first: the seat refers to the monster and the services, which
    // must outlive it.
    std::unique_ptr<GameSeat> seat;
};

TEST_F(GameHandlersTest, TheStageStartCallsThePlayerStateTheBoardTheRoomAndTheMonsterInOrder) {
    Present("SceneRoomPrivate", endSceneType::ROOM_PRIVATE);
    GameBoard& board = *seat->Board;
    // The two hooks assigned below replace the recording ones from SetUp for this test, and write
    // their own shorter journal lines.
    ScreenHooks& hooks = ScreenHooks::Main();
    // What each room hook sees of the board and the monster tells which steps ran before it.
    hooks.SceneRoomPrivate_OnReceiveStoryUnit = [&](Scene&, const JsonNode&) {
        journal.push_back("story units");
        EXPECT_TRUE(Mine::Instance()->IsUsedPreItem(endItemIndex::ITEM_INDEX_WITH_STAR)) << "1. pre-items";
        EXPECT_EQ(Units(endBoardUnitType::BOARD_UNIT_TYPE_2), 1) << "2. level design";
        EXPECT_TRUE(board.IsSetFlag(endBoardFlag::GAME_BOARD_RECEIVED)) << "3. board values";
        EXPECT_EQ(static_cast<int>(board.StarScore[1]), 6);
        // Zero is the value before any stage has been applied; the same field reads 12 in the next
        // hook.
        EXPECT_EQ(monster.StageIndex, 0) << "the monster comes after the story units";
    };
    hooks.SceneRoomPrivate_OnStageClearType = [&](Scene&, endRoomStageClearType type) {
        journal.push_back("clear type " + std::string(MemberName(type)));
        EXPECT_EQ(monster.StageIndex, 12) << "5. the monster has its stage";
        EXPECT_EQ(monster.TotalHurdleCount, 1);
        EXPECT_EQ(static_cast<int>(board.TotalTurn), 20) << "the monster handed the limit on to the board";
        EXPECT_EQ(Units(endBoardUnitType::BOARD_UNIT_TYPE_STAR_2), 2) << "6. start items";
    };

    Dispatch(C::GAME_STAGE, Fixture("game_stage.json"));

    // The ready state must come before the start state, and both after the clear type. The
    // exchange reports success only when the whole entry has been carried out.
    EXPECT_EQ(journal, (std::vector<std::string>{"story units", "clear type ROOM_STAGE_CLEAR_TYPE_TURN",
                                                 "SceneRoom.OnServerGameState ACTION_STOC_GAME_STATE_READY 0",
                                                 "SceneRoom.OnServerGameState ACTION_STOC_GAME_STATE_START 0",
                                                 "success"}));
}

TEST_F(GameHandlersTest, AStageStartWithoutALevelDesignLaysOutAnEmptyBoard) {
    Present("SceneRoomPrivate", endSceneType::ROOM_PRIVATE);
    // Gives the board a layout beforehand, so that an empty board afterwards can only come from
    // the reply and not from the initial state.
    seat->Board->ApplyLevelDesign("2 1 1 103");
    engine::OrderedJson stage = Fixture("game_stage.json");
    stage.erase("LevelDesign");
    // The pre-items go as well, so that no item unit takes up a cell that is expected to be empty.
    stage.erase("TotalPreItem");
    Dispatch(C::GAME_STAGE, stage);
    EXPECT_EQ(Units(endBoardUnitType::BOARD_UNIT_TYPE_4), 0);
    // The board is 5 by 5, so 25 empty cells means every one of them.
    EXPECT_EQ(Units(endBoardUnitType::BOARD_UNIT_TYPE_NONE), 25);
}

TEST_F(GameHandlersTest, AStageStartOutsideThePrivateRoomOrWithABadKeyChangesNothing) {
    struct Case {
        const char* name;
        const char* scene;
        endSceneType type;
        const char* badKey;
        const char* logged;
    };
    // The lobby case leaves the reply intact and only the scene is wrong; the other two present
    // the right scene and spoil one key.
    const Case cases[] = {
        {"in the lobby", "SceneLobby", endSceneType::LOBBY, nullptr,
         "(Command : GAME_STAGE, Key : GAME_STAGE, Scene : LOBBY"},
        {"a level design that is an object", "SceneRoomPrivate", endSceneType::ROOM_PRIVATE, "LevelDesign",
         "(Command : GAME_STAGE, Key : LevelDesign)"},
        {"a clear type that is no number", "SceneRoomPrivate", endSceneType::ROOM_PRIVATE, "ClearType",
         "(Command : GAME_STAGE, Key : ClearType)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene::ResetForTests();
        Present(c.scene, c.type);
        journal.clear();
        engine::OrderedJson stage = Fixture("game_stage.json");
        // An object can be read neither as the level design's text nor as the clear type's number.
        if (c.badKey) stage[c.badKey] = engine::OrderedJson{{"x", "y"}};
        Dispatch(C::GAME_STAGE, stage);
        // An entry that is refused is logged, yet the exchange still ends in success and no room
        // hook is called.
        EXPECT_EQ(journal, std::vector<std::string>{"success"});
        EXPECT_EQ(monster.StageIndex, 0);
        // ClearType is used late in the stage start, but a bad one must also keep the earlier
        // steps from happening. The values therefore have to be read before the first of them is
        // applied. The cases share one seat, which works because none of them changes it.
        EXPECT_EQ(Units(endBoardUnitType::BOARD_UNIT_TYPE_2), 0);
        EXPECT_TRUE(Mine::Instance()->PreItem.empty());
        EXPECT_TRUE(log.Contains(c.logged));
    }
}

TEST_F(GameHandlersTest, OneResultPerGameReachesTheRoom) {
    Present("SceneRoomPrivate", endSceneType::ROOM_PRIVATE);
    Dispatch(C::GAME_RESULT, {{"StageIndex", 12}});
    EXPECT_TRUE(Has(R"(SceneRoomPrivate.OnGameEnd {"StageIndex":12})"));
    journal.clear();
    // The recording hook only writes a line and opens nothing, so the result screen is opened by
    // hand to make the second reply a repeat.
    Open("MenuGameEnd");
    Dispatch(C::GAME_RESULT, {{"StageIndex", 12}});
    EXPECT_EQ(journal, std::vector<std::string>{"success"}) << "the open result screen keeps its result";
}

TEST(GameResultRecordTest, TheResultRecordReadsTheReplyAndKeepsTheBoardsOwnHolders) {
    GameBoard board(nullptr, 5, 5);
    // Set before the record is read, so that the change to 7 further down can tell a shared holder
    // from a copied value.
    board.ProcessInformation.HighCombo = 4;
    // The score comes as text and the record mark as the number 2, which must read as true.
    // RewardRedStar is absent and must read as false.
    const JsonNode reply(engine::OrderedJson{{"StageIndex", 12},
                                             {"Reason", 0},
                                             {"TotalScore", "1500"},
                                             {"Clear", true},
                                             {"CardBonus", 1.5},
                                             {"RewardProduct", "coin_100"},
                                             {"NewStageRecord", 2}},
                         "GAME_RESULT");
    const srd_COMMAND_STOC_GAME_RESULT result = srd_COMMAND_STOC_GAME_RESULT::Read(reply, &board);
    // Both score fields are filled from the single TotalScore key.
    EXPECT_EQ(static_cast<int>(result.Score), 1500);
    EXPECT_EQ(static_cast<int>(result.TotalScore), 1500);
    EXPECT_TRUE(result.Clear);
    EXPECT_FLOAT_EQ(static_cast<float>(result.CardBonus), 1.5f);
    EXPECT_EQ(result.RewardProduct, "coin_100");
    EXPECT_TRUE(result.NewStageRecord);
    EXPECT_FALSE(result.RewardRedStar);
    // Asserted, not just expected, because the pointer is dereferenced below.
    ASSERT_NE(result.CountCombo, nullptr);
    board.ProcessInformation.HighCombo = 7;
    EXPECT_EQ(static_cast<int>(*result.CountCombo), 7) << "the board's own holder, not a copy";
}

TEST_F(GameHandlersTest, GameActionsReachAPresentRoomAndAnActionNamingNothingFailsTheEntry) {
    Present("SceneRoomPrivate", endSceneType::ROOM_PRIVATE);
    Dispatch(C::GAME_ACTION,
             {{"Action", "ACTION_STOC_GAME_ACTION_EXTEND_TURN"}, {"Param1", 5}, {"Param2", 0}});
    // Only the first line is compared; the success line of the exchange comes after it.
    EXPECT_EQ(
        journal.front(),
        R"(SceneRoom.OnServerGameAction {"Action":"ACTION_STOC_GAME_ACTION_EXTEND_TURN","Param1":5,"Param2":0})");
    journal.clear();
    // An unknown action name makes the entry fail instead of being skipped. With ALERT_ERROR set,
    // the failure shows the transport dialog and closes the loading menu before the failure
    // callback runs, and the room hook is never reached.
    Dispatch(C::GAME_ACTION, {{"Action", "ACTION_STOC_GAME_ACTION_JUMP"}, {"Param1", 5}}, F::ALERT_ERROR);
    EXPECT_EQ(journal, (std::vector<std::string>{"transport dialog DIALOG_GENERAL_INTERNET_ERROR",
                                                 "MenuLoading.Close", "failure"}));
    EXPECT_TRUE(log.Contains("명령어 처리 불가 (Command : GAME_ACTION"));
}

}  // namespace
}  // namespace game::handler_tests
