/*
 * Follows a command from its argument list to the request that reaches a loopback server: the
 * address setting and the server version form the path, the arguments become form fields in pairs,
 * and a Hash is added unless the caller gave one. The later cases cover calls that must not reach
 * a server, because an argument lacks its partner or the address is neither https nor this
 * machine. The first kind returns a null exchange, the second an exchange that has already failed.
 */
#include <gtest/gtest.h>

#include "core/define/DEFINE.h"
#include "tests/net/LoopbackServers.h"
#include "tests/net/NetFixture.h"

namespace game::testing {
namespace {

using C = endCTOSCommand;
using F = endCommCallFlag;

class CommFramingTest : public NetTest {
  protected:
    // Sends one command and waits until the server has it and the exchange is reaped.
    static ReceivedRequest SendAndCapture(ReplyServer& server, C command, std::vector<std::string> args) {
        // The count is taken first because one server may serve several calls; exactly one more
        // request means that the last in the list is the one just sent.
        const std::size_t before = server.RequestCount();
        EXPECT_NE(Transport().CallCommand(command, F::NONE, {}, {}, {}, {}, std::move(args)), nullptr);
        EXPECT_TRUE(FramesUntilIdle());
        EXPECT_EQ(server.RequestCount(), before + 1);
        return server.Requests().back();
    }
};

TEST_F(CommFramingTest, FramesFieldsInOrderWithOneHashAndTheCommandPath) {
    ReplyServer server;
    CommandAddress::Set(server.Base());
    struct Case {
        const char* name;
        C command;
        std::vector<std::string> args;
        Fields expectedBeforeHash;  // the caller's pairs as they must arrive, in order
        bool hashAdded;
        const char* path;
    };
    const Case cases[] = {
        {"no arguments: the Hash pair alone",
         C::SERVER_PING,
         {},
         {},
         true,
         "/cmd_live_1004/ctos/server_ping.kxd"},
        {"pairs keep their order, Hash goes last",
         C::SERVER_LOGIN,
         {"GroupID", "LIVE", "LoginID", "ABC123", "Nick", "이름 & more=1"},
         {{"GroupID", "LIVE"}, {"LoginID", "ABC123"}, {"Nick", "이름 & more=1"}},
         true,
         "/cmd_live_1004/ctos/server_login.kxd"},
        {"a Hash of the caller stays where it is and is not doubled",
         C::ITEM_USE,
         {"GroupID", "LIVE", "Hash", "42", "ItemIndex", "300"},
         {{"GroupID", "LIVE"}, {"Hash", "42"}, {"ItemIndex", "300"}},
         false,
         "/cmd_live_1004/ctos/item_use.kxd"},
        {"empty values travel as empty values",
         C::FUNC_NICK,
         {"Nick", ""},
         {{"Nick", ""}},
         true,
         "/cmd_live_1004/ctos/func_nick.kxd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReceivedRequest request = SendAndCapture(server, c.command, c.args);
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.path, c.path);
        Fields expected = c.expectedBeforeHash;
        // An ASSERT, since the loop below indexes the fields by the expected size. Six login
        // arguments make three pairs and the added Hash a fourth field; the six of ITEM_USE
        // already include a Hash and stay at three.
        ASSERT_EQ(request.fields.size(), expected.size() + (c.hashAdded ? 1 : 0));
        for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(request.fields[i], expected[i]);
        int hashes = 0;
        for (const auto& [name, value] : request.fields) hashes += name == "Hash" ? 1 : 0;
        EXPECT_EQ(hashes, 1);
        if (c.hashAdded) {
            const std::string& hash = request.fields.back().second;
            EXPECT_EQ(request.fields.back().first, "Hash");
            EXPECT_FALSE(hash.empty());
            EXPECT_EQ(hash.find_first_not_of("0123456789"), std::string::npos) << hash;
        }
        // Every field name and value is sent in the variant, never in the clear.
        EXPECT_EQ(request.body.find("GroupID"), std::string::npos);
    }
}

// Command and arguments are the same both times, so a Hash derived from them alone would come out
// equal and fail here.
TEST_F(CommFramingTest, TwoCommandsDrawDifferentHashes) {
    ReplyServer server;
    CommandAddress::Set(server.Base());
    const std::string first = FieldValue(SendAndCapture(server, C::SERVER_PING, {}).fields, "Hash");
    const std::string second = FieldValue(SendAndCapture(server, C::SERVER_PING, {}).fields, "Hash");
    EXPECT_NE(first, second);
}

TEST_F(CommFramingTest, DeveloperVersionAndAFullAddressShapeThePath) {
    ReplyServer server;
    // The version replaces the {0} mark in the path, so this value gives /cmd_dev/ where the other
    // cases get /cmd_live_1004/.
    DEFINE::SERVER_VERSION = std::string(DEFINE::SERVER_VERSION_DEV);
    // The setting may also carry the path with its version mark.
    DEFINE::COMMAND_ADDRESS = server.Base() + "cmd_{0}/ctos/";
    EXPECT_EQ(SendAndCapture(server, C::ROOM_WORLD_OPEN, {}).path, "/cmd_dev/ctos/room_world_open.kxd");
}

TEST_F(CommFramingTest, OddArgumentsSendNothing) {
    ReplyServer server;
    CommandAddress::Set(server.Base());
    engine::LogCapture log;
    EXPECT_EQ(Transport().CallCommand(C::SERVER_LOGIN, F::NONE, {}, {}, {}, {}, {"GroupID"}), nullptr);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "[에러] CTOS Command 파라메터 오류 (Command : SERVER_LOGIN)"));
    EXPECT_EQ(Transport().GetRegisteredCount(), 0);
    // A request would reach the server's threads while frames pass, so the count is read only
    // after twenty of them.
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(CommFramingTest, CommandAddressIsHttpsOrThisMachine) {
    struct Case {
        const char* address;
        bool acceptable;
    };
    const Case cases[] = {
        {"https://game.example.com/", true},
        {"https://game.example.com:8443/base/", true},
        {"http://127.0.0.1:8080/", true},
        {"http://localhost:9000", true},
        {"http://[::1]:9000/", true},
        {"http://game.example.com/", false},
        {"http://127.0.0.1.example.com/", false},
        {"http://127.0.0.1@example.com/", false},
        {"ftp://127.0.0.1/", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(CommandAddress::IsAcceptable(c.address), c.acceptable) << c.address;

    // Set adds the missing slash and the command path but keeps the {0} mark; CommandUrl fills it
    // in and appends the command name in lower case.
    CommandAddress::Set("https://game.example.com");
    EXPECT_EQ(DEFINE::COMMAND_ADDRESS, "https://game.example.com/cmd_{0}/ctos/");
    EXPECT_EQ(CommandAddress::CommandUrl(C::SERVER_LOGIN),
              "https://game.example.com/cmd_live_1004/ctos/server_login.kxd");
}

TEST_F(CommFramingTest, AnUnusableAddressFailsTheCallInsteadOfHoldingIt) {
    for (const char* address : {"", "http://game.example.com/"}) {
        SCOPED_TRACE(address);
        // Written straight into the setting, not through CommandAddress::Set, so the call itself
        // has to find the address unusable.
        DEFINE::COMMAND_ADDRESS = address;
        engine::LogCapture log;
        int failures = 0;
        CommCmdInstance* exchange = Transport().CallCommand(
            C::SERVER_LOGIN, F::CANCEL_POSTCALL | F::ALERT_ERROR, {}, Counting(failures), {}, {}, {});
        // Non-null although the call has failed. The log line, callback and dialog are all due
        // before CallCommand returns, as no frame is stepped ahead of these checks.
        ASSERT_NE(exchange, nullptr);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[경고] 웹 전송 주소가 없음"));
        EXPECT_EQ(failures, 1);
        EXPECT_EQ(DialogCount(endConfirmType::DIALOG_GENERAL_INTERNET_ERROR), 1);
        // Reaped on the next tick, so the next login is accepted.
        Frame();
        EXPECT_EQ(Transport().GetRegisteredCount(), 0);
        dialogs.clear();
    }
}

}  // namespace
}  // namespace game::testing
