// What start-up connects: the player data's and the app root's command seams reach the builders,
// a failed item use hands the item back to the player data, and the log upload sends SERVER_LOG
// in pieces the server takes.
#include <gtest/gtest.h>

#include "core/app/Main.h"
#include "data/json/JsonNode.h"
#include "data/mine/DataHooks.h"
#include "net/startup/ServerLogPieces.h"
#include "proto/Utf8.h"
#include "server/Dispatcher.h"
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

// The server keeps at most 64 KB of "Logs" a request in a body of at most 256 KB; a long log
// arrives in such pieces, in order and whole, whatever its text.
TEST_F(NetStartupTest, ALongLogGoesUpInPiecesTheServerTakesWhole) {
    static_assert(ServerLogPieces::SERVER_BODY_BYTES <= server::Dispatcher::kMaxBodyBytes);
    std::string korean;
    for (int line = 0; korean.size() < 150'000; ++line)
        korean += "\n[2026/12/28 09:30:00 1] [안내] 명령어 수신 (Command : ROOM_STAGE_LIST, Json : " +
                  std::to_string(line) + " 스테이지 목록)";
    // A character two of whose four Base64 letters the form escapes: about the costliest text.
    std::string costly;
    while (costly.size() < 120'000) costly += "\uFFFF";
    // Bytes that are no text travel as the replacement character, three bytes each.
    const std::string broken(60'000, '\xFF');
    struct Case {
        const char* name;
        const std::string& text;
        std::string arrives;
    };
    const Case cases[] = {
        {"Korean lines", korean, korean},
        {"costly characters", costly, costly},
        {"bytes that are no text", broken, proto::Utf8::Sanitize(broken)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Raw HTTP: the test's HTTP library caps form bodies below the game server's limit.
        SocketServer logServer({{SocketServer::Action::Answer, EncodeReply({{"SERVER_OK", {}}})}});
        CommandAddress::Set(logServer.Base());
        ASSERT_TRUE(UploadServerLog(c.text));
        ASSERT_TRUE(FramesUntilIdle());
        const std::vector<std::string> bodies = logServer.Bodies();
        ASSERT_GE(bodies.size(), 3u);
        std::string joined;
        for (const std::string& body : bodies) {
            EXPECT_LE(body.size(), ServerLogPieces::SERVER_BODY_BYTES);
            const std::string piece = FieldValue(DecodeCommandForm(body), "Logs");
            EXPECT_LE(piece.size(), ServerLogPieces::SERVER_LOG_TEXT_BYTES);
            joined += piece;
        }
        EXPECT_EQ(joined, c.arrives);
        EXPECT_FALSE(log.Contains("로그 업로드 실패"));
    }
}

// Pieces are cut after a line end when one is in the second half, never inside a character.
TEST_F(NetStartupTest, LogPiecesEndAtALineOrACharacter) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t max;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {"short: one piece", "abc", 8, {"abc"}},
        {"empty: none", "", 8, {}},
        {"after the line end", "abcdef\nghij", 8, {"abcdef\n", "ghij"}},
        {"a line end too early is not used", "a\nbcdefghij", 8, {"a\nbcdefg", "hij"}},
        {"before a Korean character", "abcdef한글", 8, {"abcdef", "한글"}},
        {"three-byte characters only", "한국어", 4, {"한", "국", "어"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ServerLogPieces::Split(c.text, c.max), c.pieces);
    }
}

}  // namespace
}  // namespace game::testing
