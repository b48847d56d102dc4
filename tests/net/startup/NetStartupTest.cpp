// What start-up connects: the player data's and the app root's command seams reach the builders,
// a failed item use hands the item back to the player data, and the log upload sends SERVER_LOG.
#include <gtest/gtest.h>

#include "core/app/Main.h"
#include "data/json/JsonNode.h"
#include "data/mine/DataHooks.h"
#include "tests/net/LoopbackServers.h"
#include "tests/net/NetFixture.h"

namespace game::testing {
namespace {

class NetStartupTest : public NetTest {
  protected:
    void SetUp() override {
        NetTest::SetUp();
        DataHooks::ResetForTests();
        ConnectNetServices();
        server.emplace();
        CommandAddress::Set(server->Base());
    }
    void TearDown() override {
        server.reset();
        DataHooks::ResetForTests();
        NetTest::TearDown();
    }

    [[nodiscard]] std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        for (const ReceivedRequest& request : server->Requests()) paths.push_back(request.path);
        return paths;
    }

    engine::LogCapture log;
    std::optional<ReplyServer> server;
};

TEST_F(NetStartupTest, TheSeamsOfThePlayerDataAndTheAppRootReachTheirCommands) {
    DataHooks& data = DataHooks::Main();
    data.Func_COMMAND_CTOS_FUNC_POST_TAKE(5);
    ASSERT_TRUE(FramesUntilIdle());
    data.Func_COMMAND_CTOS_FUNC_POST_TAKE_ALL();
    ASSERT_TRUE(FramesUntilIdle());
    data.Func_COMMAND_CTOS_ACHIEVEMENT_UPDATE(engine::OrderedJson{{"CLEAR_STAGE|", "00"}});
    ASSERT_TRUE(FramesUntilIdle());
    Main::Hooks().SendServerPing();
    ASSERT_TRUE(FramesUntilIdle());
    Main::Hooks().SendReviewAnswer(true);
    ASSERT_TRUE(FramesUntilIdle());
    ASSERT_TRUE(UploadServerLog("one line"));
    ASSERT_TRUE(FramesUntilIdle());
    const std::vector<std::string> expected = {
        "/cmd_live_1004/ctos/func_post_take.kxd",     "/cmd_live_1004/ctos/func_post_take_all.kxd",
        "/cmd_live_1004/ctos/achievement_update.kxd", "/cmd_live_1004/ctos/server_ping.kxd",
        "/cmd_live_1004/ctos/func_review.kxd",        "/cmd_live_1004/ctos/server_log.kxd"};
    EXPECT_EQ(Paths(), expected);
}

TEST_F(NetStartupTest, TheFriendListsLeaderboardRequestGetsItsRecordEntry) {
    server->Reply("/cmd_live_1004/ctos/room_record.kxd",
                  {{"ROOM_RECORD", {{"Total", 2}, {"R0", {{"ID", "a"}}}}}});
    std::string got;
    DataHooks::Main().Func_COMMAND_CTOS_ROOM_RECORD(EncryptInt(12),
                                                    [&got](const JsonNode& entry) -> engine::Routine {
                                                        got = entry.Path() + " " + entry.Dump();
                                                        return {};
                                                    },
                                                    {});
    ASSERT_TRUE(FramesUntilIdle());
    EXPECT_EQ(got, R"(ROOM_RECORD {"Total":2,"R0":{"ID":"a"}})");
    EXPECT_EQ(FieldValue(server->Requests().back().fields, "StageIndex"), "12");
}

TEST_F(NetStartupTest, AFailedItemUseHandsTheItemBackToThePlayerData) {
    server->OnAnything([](const ReceivedRequest&, httplib::Response& res) { res.status = 500; });
    int returned = -1;
    DataHooks::Main().Func_COMMAND_CTOS_ITEM_USE(endItemIndex::ITEM_INDEX_BOMB, 1, 2,
                                                 [&returned](const std::any& param) -> engine::Routine {
                                                     returned = std::any_cast<int>(param);
                                                     return {};
                                                 });
    ASSERT_TRUE(FramesUntilIdle());
    EXPECT_EQ(returned, 350);
    EXPECT_EQ(DialogCount(endConfirmType::DIALOG_GENERAL_INTERNET_ERROR), 1);
}

}  // namespace
}  // namespace game::testing
