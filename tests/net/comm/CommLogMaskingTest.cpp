/*
 * Plants values holding the word SECRET under LoginKey, ReqKey and RequestKey, and checks that the
 * logs show **** in their place. The cases follow the text along its ways out: the line for a sent
 * command, the lines for a received reply in short and long form, and the log gathered for upload.
 * Searches for text that must be present go with the searches for SECRET, since an empty log would
 * pass those.
 */
#include <gtest/gtest.h>

#include "core/define/DEFINE_COMM.h"
#include "core/platform/DebugHelper.h"
#include "engine/device/Device.h"
#include "tests/net/LoopbackServers.h"
#include "tests/net/NetFixture.h"

namespace game::testing {
namespace {

using C = endCTOSCommand;
using S = endSTOCCommand;
using F = endCommCallFlag;

class CommLogMaskingTest : public NetTest {
  protected:
    static void ExpectNoSecret(const engine::LogCapture& log) {
        for (const engine::LogRecord& record : log.Records())
            EXPECT_EQ(record.text.find("SECRET"), std::string::npos) << record.text;
    }
    // Records are joined by a newline, so a phrase is found only if it lies within one record.
    static std::string AllText(const engine::LogCapture& log) {
        std::string text;
        for (const engine::LogRecord& record : log.Records()) text += record.text + "\n";
        return text;
    }
};

TEST_F(CommLogMaskingTest, TheSendLogMasksEverySecretEvenWhereTheLongLogSplitsIt) {
    ReplyServer server;
    CommandAddress::Set(server.Base());
    engine::LogCapture log;
    // The padding puts the long-text logger's first split in the middle of the login key.
    const std::string padding(DebugHelper::MaxChunk - 60, 'p');
    // Masking has to come before the split, because a piece could hold a key's name without its
    // value. The RequestKey value contains a comma, so the mask must reach up to the next name,
    // WorldIndex, and not stop at the first comma.
    Transport().CallCommand(
        C::FRIEND_COOPERATION, F::NONE, {}, {}, {}, {},
        {"Pad", padding, "LoginKey", "SECRET-LOGIN-KEY-0123456789", "ReqKey", "SECRET-REQ", "RequestKey",
         "SECRET, with a comma and blanks", "WorldIndex", "3"});
    ASSERT_TRUE(FramesUntilIdle());

    ExpectNoSecret(log);
    const std::string text = AllText(log);
    EXPECT_NE(text.find("[안내] 명령어 송신 (Command : FRIEND_COOPERATION, Param : Pad : ppp"),
              std::string::npos);
    EXPECT_NE(text.find("ReqKey : ****"), std::string::npos);
    EXPECT_NE(text.find("RequestKey : ****, WorldIndex : 3"), std::string::npos);
    // The server still gets the real values.
    EXPECT_EQ(FieldValue(server.Requests().back().fields, "LoginKey"), "SECRET-LOGIN-KEY-0123456789");
}

TEST_F(CommLogMaskingTest, TheReceiveLogMasksAllThreeSecretsShortOrLong) {
    ReplyServer server;
    CommandAddress::Set(server.Base());
    // The opening {"Pad":" takes eight characters, so the padding ends twelve short of the short
    // log's limit and the cut falls at the login key.
    const std::string pad(DEFINE_COMM::SHORT_LOG_LENGTH - 20, 'x');
    // The keys sit in different places: as plain members, as a number inside a nested object, and
    // as ReqKey=... within another member's text. The number too is replaced by the string ****.
    engine::OrderedJson reply = {
        {"SERVER_LOGIN", {{"Pad", pad}, {"LoginKey", "SECRET-LOGIN-KEY-0123456789"}, {"Active", true}}},
        {"FRIEND_CLOUD",
         {{"RequestKey", "SECRET-R"}, {"Inner", {{"ReqKey", 12345}}}, {"Note", "ReqKey=SECRET-T"}}},
        {"FUNC_NICK", {{"Text", std::string(5000, 'n')}}},
    };
    server.Reply("/cmd_live_1004/ctos/server_login.kxd", reply);
    server.Reply("/cmd_live_1004/ctos/friend_info.kxd", reply);
    RecordHandlers({S::SERVER_LOGIN, S::FRIEND_CLOUD, S::FUNC_NICK});

    for (F flags : {F::SHORT_LOG, F::NONE}) {
        SCOPED_TRACE(flags == F::SHORT_LOG ? "short" : "long");
        engine::LogCapture log;
        const C command = flags == F::SHORT_LOG ? C::SERVER_LOGIN : C::FRIEND_INFO;
        Transport().CallCommand(command, flags, {}, {}, {}, {}, {});
        ASSERT_TRUE(FramesUntilIdle());

        ExpectNoSecret(log);
        // The numeric key does not contain SECRET and needs its own search.
        EXPECT_FALSE(log.Contains("12345"));
        const std::string text = AllText(log);
        EXPECT_NE(text.find(R"("RequestKey":"****")"), std::string::npos);
        EXPECT_NE(text.find(R"("ReqKey":"****")"), std::string::npos);
        EXPECT_NE(text.find("ReqKey=****"), std::string::npos);
        const std::string head = "[안내] 명령어 수신 (Command : FUNC_NICK, Json : ";
        for (const engine::LogRecord& record : log.Records()) {
            // rfind at position 0 tests for a prefix. What follows the head, less one for the
            // closing parenthesis, is the JSON: 1000 characters when cut short, 5011 in full,
            // which is 5000 letters plus the 11 characters of {"Text":""}.
            if (record.text.rfind(head, 0) != 0) continue;
            const std::size_t json = record.text.size() - head.size() - 1;
            EXPECT_EQ(json, flags == F::SHORT_LOG ? 1000u : 5000u + std::string(R"({"Text":""})").size());
        }
    }
}

TEST_F(CommLogMaskingTest, TheUploadedLogIsMaskedAndTheUploadItselfIsNotLogged) {
    ReplyServer server;
    CommandAddress::Set(server.Base());
    Main::SetSetting("LOGIN_GROUP", "LIVE", true);
    Main::SetSetting("LOGIN_ID", "PLAYER1", true);
    Debug::SetDevelopmentBuild(false);
    Debug::SetServerDebugLogMode(true);
    server.Reply("/cmd_live_1004/ctos/friend_info.kxd", {{"FRIEND_CLOUD", {{"RequestKey", "SECRET-R"}}}});
    RecordHandlers({S::FRIEND_CLOUD});

    Transport().CallCommand(C::FRIEND_INFO, F::NONE, {}, {}, {}, {},
                            {"LoginKey", "SECRET-L", "FriendID", "F9"});
    ASSERT_TRUE(FramesUntilIdle());
    // Checked before the flush: the secrets must already be masked in the buffer, not only in the
    // upload.
    EXPECT_EQ(Debug::ServerLogBuffer().find("SECRET"), std::string::npos);

    // Starts after the first exchange, so it holds only what is logged from the flush on. Lines
    // for sent commands go into the upload buffer, so logging this one would put the upload's own
    // text into the next.
    engine::LogCapture log;
    Debug::FlushServerLog();
    ASSERT_TRUE(FramesUntilIdle());
    const ReceivedRequest upload = server.Requests().back();
    EXPECT_EQ(upload.path, "/cmd_live_1004/ctos/server_log.kxd");
    ASSERT_EQ(upload.fields.size(), 5u);
    EXPECT_EQ(upload.fields[0], (std::pair<std::string, std::string>{"GroupID", "LIVE"}));
    EXPECT_EQ(upload.fields[1], (std::pair<std::string, std::string>{"LoginID", "PLAYER1"}));
    EXPECT_EQ(upload.fields[2],
              (std::pair<std::string, std::string>{"Version", engine::Device::AppVersion()}));
    EXPECT_EQ(upload.fields[4].first, "Hash");
    const std::string& logs = FieldValue(upload.fields, "Logs");
    EXPECT_NE(logs.find("[안내] 명령어 송신 (Command : FRIEND_INFO, Param : LoginKey : ****"),
              std::string::npos);
    EXPECT_NE(logs.find(R"("RequestKey":"****")"), std::string::npos);
    EXPECT_EQ(logs.find("SECRET"), std::string::npos);
    EXPECT_FALSE(log.Contains("Command : SERVER_LOG"));
}

}  // namespace
}  // namespace game::testing
