// What the dispatcher answers before any handler runs: paths and versions it does not serve,
// methods, forms it cannot decode, a missing "Hash", an oversize body, an unknown command; and
// that a refused request changes nothing and is logged with its request id.
#include <gtest/gtest.h>

#include "server/Dispatcher.h"
#include "tests/server/LocalServerFixture.h"

namespace server::test {
namespace {

// Drives the dispatcher in process: SetUp starts the server with default options, so no socket is
// opened. The first test hands raw method, path and body to Handle and reads HTTP statuses, while
// the others send through a logged-in WireClient and read the JSON reply. The refusal tests take a
// Snapshot after login and compare it at the end, so whatever login writes belongs to the
// baseline.
class DispatcherTest : public LocalServerFixture {
  protected:
    void SetUp() override { StartServer(); }
};

TEST_F(DispatcherTest, AnswersWhatIsNoCommandWithHttpStatuses) {
    WireClient c = LoggedIn();
    const std::string before = Snapshot();
    // A well-formed form, so the 404 rows that carry it can fail only on their path.
    const std::string ping = WireClient::EncodeForm({{"GroupID", "LIVE"}, {"Hash", "5"}});
    struct Case {
        const char* what;
        std::string method, path, body;
        int status;
    };
    // The last row's body is 262,145 bytes, one more than 256 KiB.
    const Case cases[] = {
        {"an unknown command", "POST", "/cmd_live_1004/ctos/server_pong.kxd", ping, 404},
        {"a command without a builder", "POST", "/cmd_live_1004/ctos/func_chat.kxd", ping, 404},
        {"a version not served", "POST", "/cmd_dev/ctos/server_ping.kxd", ping, 404},
        {"no extension", "POST", "/cmd_live_1004/ctos/server_ping", ping, 404},
        {"upper case", "POST", "/cmd_live_1004/ctos/SERVER_PING.kxd", ping, 404},
        {"a GET", "GET", "/cmd_live_1004/ctos/server_ping.kxd", "", 405},
        {"no Hash", "POST", "/cmd_live_1004/ctos/server_ping.kxd",
         WireClient::EncodeForm({{"GroupID", "LIVE"}}), 400},
        {"a Hash that is no number", "POST", "/cmd_live_1004/ctos/server_ping.kxd",
         WireClient::EncodeForm({{"GroupID", "LIVE"}, {"Hash", "12a"}}), 400},
        {"an empty body", "POST", "/cmd_live_1004/ctos/room_lobby.kxd", "", 400},
        {"a duplicated field", "POST", "/cmd_live_1004/ctos/room_lobby.kxd",
         WireClient::EncodeForm({{"Hash", "1"}, {"Hash", "2"}}), 400},
        {"an oversize body", "POST", "/cmd_live_1004/ctos/server_log.kxd", std::string(256 * 1024 + 1, 'A'),
         413},
    };
    for (const Case& c : cases) {
        const HttpAnswer answer = Server().GetDispatcher().Handle(c.method, c.path, c.body, "127.0.0.1");
        EXPECT_EQ(answer.status, c.status) << c.what;
    }
    EXPECT_EQ(Snapshot(), before);
    // Several rows share status 400; the log text is what tells a malformed form from a bad
    // "Hash".
    EXPECT_TRUE(Logged("refused: the form is malformed"));
    EXPECT_TRUE(Logged("refused: no well-formed \"Hash\""));
}

TEST_F(DispatcherTest, AMissingOrMistypedFieldIsRefusedAndChangesNothing) {
    WireClient c = LoggedIn();
    const std::string before = Snapshot();
    const WireReply missing = c.Send(proto::endCTOSCommand::ITEM_USE, {{"ItemIndex", "350"}, {"ItemX", "1"}});
    EXPECT_EQ(missing.Misc(), "ERROR bad request: ItemY");
    // "1.0" is a whole number in value but still refused, because the field must be written as an
    // integer.
    const WireReply mistyped = c.RoomRequest(1, "", 0, {{"StageIndex", "1.0"}});
    EXPECT_EQ(mistyped.Misc(), "ERROR bad request: StageIndex");
    // All digits this time, but 99999999999 is beyond the 32-bit maximum of 2147483647.
    const WireReply outOfRange = c.RoomRequest(1, "", 0, {{"StageIndex", "99999999999"}});
    EXPECT_EQ(outOfRange.Misc(), "ERROR bad request: StageIndex");
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(Logged("ITEM_USE refused (field \"ItemY\" is missing)"));
}

TEST_F(DispatcherTest, EveryCommandAnswersWithANonEmptyReply) {
    WireClient c = LoggedIn();
    // The bound is fixed: a command numbered above 48 is not covered until it is raised. Values
    // without a member name are skipped, so gaps in the numbering do no harm.
    for (int value = 0; value <= 48; ++value) {
        const auto command = static_cast<proto::endCTOSCommand>(value);
        if (proto::MemberName(command).empty()) continue;
        // No fields are passed, so a command that needs some must still answer 200 with a JSON
        // object that says something. One client serves the whole loop, so state left by one
        // command carries over to the next.
        const WireReply reply = c.Send(command, {});
        if (reply.status == 404) continue;
        ASSERT_EQ(reply.status, 200) << proto::MemberName(command);
        ASSERT_TRUE(reply.json.is_object()) << proto::MemberName(command) << " " << reply.body;
        // empty() is also false for a bare JSON string or number, so this check relies on the
        // object check before it.
        EXPECT_FALSE(reply.json.empty()) << proto::MemberName(command);
        EXPECT_FALSE(reply.Has("ROOM_LOBBY")) << proto::MemberName(command);
    }
}

}  // namespace
}  // namespace server::test
