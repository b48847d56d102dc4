// One reply field reads as the same number whoever reads it: the stage reply's, the monster's
// goals', the game actions' and the item table's readers against the data layer's JsonNode,
// over the forms a server might send (numbers, fractions, flags, number texts with blanks or a
// sign, words, values past the int range, nothing).
#include <gtest/gtest.h>

#include "data/json/JsonNode.h"
#include "data/text/Item.h"
#include "engine/app/EngineReset.h"
#include "tests/board/GoalFixture.h"
#include "tests/board/HeadlessGame.h"

namespace game::test {
namespace {

// Each a JSON value as it would stand in a reply.
const char* const kValues[] = {"7",
                               "-7",
                               "7.9",
                               "-7.9",
                               "true",
                               "false",
                               "\"7\"",
                               "\" +7 \"",
                               "\"7x\"",
                               "\"\"",
                               "\"7.5\"",
                               "3000000000",
                               "\"3000000000\"",
                               "1e300",
                               "null",
                               "[7]",
                               "{}",
                               "18446744073709551615"};

engine::OrderedJson Member(const char* key, const char* value) {
    return engine::Json::ParseOrNull(std::string("{\"") + key + "\": " + value + "}", "test");
}

int Expected(const char* value) {
    return JsonNode(engine::Json::ParseOrNull(value, "test")).AsInt(0);
}

class ReplyNumbersTest : public GoalFixture {};

TEST_F(ReplyNumbersTest, TheStageReplyAndTheGoalsReadAsTheDataLayerDoes) {
    for (const char* value : kValues) {
        SCOPED_TRACE(value);
        const engine::OrderedJson stage = Member("RandomKey", value);
        board->OnReceiveBoard(nlohmann::json::parse(stage.dump()));
        EXPECT_EQ(board->ProcessInformation.RandomKey, Expected(value));
        board->OnReceiveBoard(nlohmann::json::parse(Member("DifficultyMin", value).dump()));
        EXPECT_FLOAT_EQ(board->ProcessInformation.DifficultyMin,
                        JsonNode(engine::Json::ParseOrNull(value, "test")).AsFloat());

        monster.OnReceiveStage(Member("ClearLimit", value));
        EXPECT_EQ(monster.Level.LimitTurn, Expected(value));
    }
}

TEST(ReplyNumbersItemTest, TheItemTableReadsAsTheDataLayerDoes) {
    for (const char* value : kValues) {
        SCOPED_TRACE(value);
        engine::ResetEngineState();
        Item::ResetForTests();
        Item* items = Item::Instance();
        items->ParseAdditionalProperties(engine::Json::ParseOrNull(
            std::string(R"({"ti":1,"0":{"i":330,"p":)") + value + R"(,"s":0}})", "test"));
        EXPECT_EQ(items->GetParamInt(endItemIndex::ITEM_INDEX_SPRAY), Expected(value));
    }
    engine::ResetEngineState();
    Item::ResetForTests();
}

TEST(ReplyNumbersActionTest, AnExtensionReadsItsTurnsAsTheDataLayerDoes) {
    for (const char* value : kValues) {
        SCOPED_TRACE(value);
        HeadlessGame game;
        FakeGoal goal;
        goal.Priority = kHurdlePriorityMain;
        goal.Kind = endRoomStageHurdle::ROOM_STAGE_HURDLE_MAKE_UNIT_UPPER;
        goal.Value1 = Code(endBoardUnitType::BOARD_UNIT_TYPE_65536);
        game.services.goals = {goal};
        game.Start(StageReply(DesignRow(0, "2 . . . ."), 20, 31, 0));
        game.board.Turn = 20;
        ASSERT_TRUE(game.board.RequestGameOver(endGameOverReason::GAME_OVER_TURN));
        game.board.OnServerGameAction(
            nlohmann::json::parse(std::string(R"({"Action": 0, "Param1": )") + value + "}"));
        // Only a positive number of turns extends the game.
        const int turns = Expected(value);
        EXPECT_EQ(static_cast<int>(game.board.TotalTurn), turns > 0 ? 20 + turns : 20);
    }
}

}  // namespace
}  // namespace game::test
