/*
 * Checks the logging front end: when messages are printed, what goes into the remote buffer, and
 * when that buffer is uploaded. A message passes the mode check and the masking of secrets, is
 * printed, and in remote mode is also added to the buffer if it is plain text without a context.
 * Once the buffer is past its limit it goes to the uploader as a whole, through a flush host if
 * one is set. Debug keeps all of this in static state, so the fixture resets it before and after
 * each test and collects uploads in a vector.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/platform/Debug.h"
#include "core/platform/DebugHelper.h"
#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/World.h"

namespace {

using game::Debug;

// The exact text a buffer holds after a reset. Comparing with it shows that no entry has been
// added.
const std::string kHeader = "\n\n" + std::string(146, '*') + "\n";

// The uploader refers to the fixture itself, so the reset in TearDown must come before the fixture
// goes away. A test may replace the uploader after SetUp.
class DebugTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Debug::ResetForTests();
        Debug::SetUploader([this](const std::string& logs) {
            uploads.push_back(logs);
            return true;
        });
    }
    void TearDown() override {
        Debug::ResetForTests();
        engine::World::Main().Reset();
    }
    std::vector<std::string> uploads;
    engine::LogCapture log;
};

TEST_F(DebugTest, PrintsInDevelopmentOrRemoteModeOnly) {
    Debug::SetDevelopmentBuild(false);
    Debug::Log("[안내] 보이지 않음");
    Debug::LogWarning("[경고] 보이지 않음");
    Debug::LogError(42);
    EXPECT_TRUE(log.Records().empty());
    EXPECT_EQ(Debug::ServerLogBuffer(), kHeader);

    // The development build is still off, so remote mode alone is enough to bring printing back.
    Debug::SetServerDebugLogMode(true);
    Debug::LogError("[에러] 보임");
    ASSERT_EQ(log.Records().size(), 1u);
    EXPECT_EQ(log.Records()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log.Records()[0].text, "[에러] 보임");
}

TEST_F(DebugTest, RemoteBufferTakesOnlyPlainTextMessages) {
    Debug::SetServerDebugLogMode(true);
    // The context's name is appended in brackets to the printed line. The object is left to the
    // world, which TearDown resets.
    auto* context = engine::GameObject::Create("Menu_Pause");
    Debug::Log(12345);                               // a number: printed only
    Debug::LogWarning("[경고] 문맥 있음", context);  // with a context: printed only
    EXPECT_EQ(Debug::ServerLogBuffer(), kHeader);
    EXPECT_TRUE(log.Contains("12345"));
    EXPECT_TRUE(log.Contains("[경고] 문맥 있음 (Menu_Pause)"));

    Debug::Log("[안내] 기록됨");
    const std::string& buffer = Debug::ServerLogBuffer();
    ASSERT_TRUE(buffer.starts_with(kHeader + "\n["));
    // "\n[yyyy/MM/dd HH:mm:ss thread] message ::: method at (file:line)"
    const std::string entry = buffer.substr(kHeader.size());
    // The entry starts with a line break and a bracket, so the year fills 2 to 5 and the slashes
    // fall on 6 and 9. The colon after the hour is at 15.
    EXPECT_EQ(entry[6], '/');
    EXPECT_EQ(entry[9], '/');
    EXPECT_EQ(entry[15], ':');
    EXPECT_NE(entry.find(" 1] [안내] 기록됨 ::: "), std::string::npos);
    // The calling place is that of the test, not of Debug, and the file is given without its
    // folders. TestBody is the method googletest generates for a test.
    EXPECT_NE(entry.find(" at (DebugTest.cpp:"), std::string::npos);
    EXPECT_NE(entry.find("TestBody"), std::string::npos);
}

TEST_F(DebugTest, UploadStartsOnlyPastTheLimit) {
    Debug::SetServerDebugLogMode(true);
    // Stops about 600 units short, which leaves space for the measuring entry and the sized one
    // that follow.
    while (Debug::ServerLogBufferUnits() < Debug::MaxBufferSize - 600)
        Debug::Log("[안내] 로그 채우기 0123456789");
    // One entry sized to land exactly on 4096 text units (Hangul is one unit a character).
    // One call site, so every entry carries the same calling-code suffix.
    const auto attach = [](const std::string& message) { Debug::AttachServerLog(message); };
    const int before = Debug::ServerLogBufferUnits();
    // An empty message costs just the time stamp and the suffix, which are the same length in the
    // next entry. If 400 units were left and that cost were 150, a message of 250 letters would
    // fill the buffer exactly.
    attach("");
    const int entryOverhead = Debug::ServerLogBufferUnits() - before;
    const int room = Debug::MaxBufferSize - Debug::ServerLogBufferUnits();
    // Must stop the test: a negative count would turn into an enormous string length below.
    ASSERT_GT(room, entryOverhead);
    attach(std::string(room - entryOverhead, 'a'));
    EXPECT_EQ(Debug::ServerLogBufferUnits(), Debug::MaxBufferSize);
    EXPECT_TRUE(uploads.empty());

    attach("b");  // 4097 and more: the whole buffer goes at once
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_TRUE(uploads[0].starts_with(kHeader));
    // The closing bracket belongs to the suffix of the last entry, so the one that crossed the
    // limit was sent whole.
    EXPECT_TRUE(uploads[0].ends_with(")"));
    EXPECT_TRUE(Debug::ServerLogBuffer().empty());

    // Later uploads carry no header.
    Debug::FlushServerLog();
    EXPECT_EQ(uploads.size(), 1u);  // empty buffer: nothing to do
    Debug::Log("[안내] 다음");
    Debug::FlushServerLog();
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_TRUE(uploads[1].starts_with("\n["));
    EXPECT_TRUE(Debug::ServerLogBuffer().empty());
}

TEST_F(DebugTest, FlushWithRemoteModeOffDiscards) {
    Debug::SetServerDebugLogMode(true);
    // The line is buffered while remote mode is on. The flush looks at the mode at its own time,
    // so it empties the buffer without sending.
    Debug::Log("[안내] 한 줄");
    Debug::SetServerDebugLogMode(false);
    Debug::FlushServerLog();
    EXPECT_TRUE(uploads.empty());
    EXPECT_TRUE(Debug::ServerLogBuffer().empty());
}

TEST_F(DebugTest, OverflowRunsOnTheHostOrInlineWhenTheHostIsGone) {
    Debug::SetServerDebugLogMode(true);
    int started = 0;
    bool hostAlive = true;
    // The host receives the upload as a step to run and answers whether it took it. When it
    // answers false, Debug must do the upload itself.
    Debug::SetFlushHost([&](std::function<void()> step) {
        if (!hostAlive) {
            // As a manager refusing creation at shutdown does: it logs while refusing.
            Debug::LogWarning("[Singleton] Instance 'Mine' already destroyed on application quit.");
            return false;
        }
        ++started;
        step();
        return true;
    });
    // Fourteen lines of 300 letters already make 4200, past the 4096 limit even without stamps, so
    // twenty are sure to overflow.
    const std::string line(300, 'x');
    for (int i = 0; i < 20; ++i) Debug::Log(line);
    EXPECT_GE(started, 1);
    const auto uploadsWithHost = uploads.size();
    // This host runs each step at once, so every start has produced exactly one upload.
    EXPECT_EQ(uploadsWithHost, static_cast<std::size_t>(started));

    hostAlive = false;
    for (int i = 0; i < 200; ++i) Debug::Log(line);
    // No recursion, and the buffer never holds more than one entry past the limit.
    EXPECT_GT(uploads.size(), uploadsWithHost);
    EXPECT_LE(Debug::ServerLogBufferUnits(), Debug::MaxBufferSize + 400);
    // The line logged by the refusing host came in the middle of a flush. It must not reach the
    // buffer, where it could set off the next flush.
    for (const auto& upload : uploads) EXPECT_EQ(upload.find("[Singleton]"), std::string::npos);
}

TEST_F(DebugTest, UploaderLoggingDoesNotReenter) {
    Debug::SetServerDebugLogMode(true);
    // Replaces the uploader from SetUp with one that logs while sending. If that line were
    // buffered, each upload would feed the next one.
    Debug::SetUploader([this](const std::string& logs) {
        Debug::Log("[안내] 업로드 중");  // the transport logging its own work
        uploads.push_back(logs);
        return true;
    });
    for (int i = 0; i < 30; ++i) Debug::Log(std::string(300, 'y'));
    ASSERT_FALSE(uploads.empty());
    for (const auto& upload : uploads) EXPECT_EQ(upload.find("업로드 중"), std::string::npos);
}

TEST_F(DebugTest, SecretsAreMasked) {
    struct Case {
        const char* text;
        const char* masked;
    };
    // A value ends at an ampersand, a quote, a comma or a blank, and the text around it stays. The
    // bracketed list shows a key and its value as neighbouring items. Names must match whole, so
    // MyLoginKey and LoginKeys keep their values.
    for (const Case c : {
             Case{"LoginKey=abc123&Nick=x", "LoginKey=****&Nick=x"},
             Case{"{\"LoginKey\":\"abc\",\"ReqKey\": \"42\"}",
                  "{\"LoginKey\":\"****\",\"ReqKey\": \"****\"}"},
             Case{"RequestKey : 99 done", "RequestKey : **** done"},
             Case{"[LoginKey, s3cr3t, GroupID, LIVE]", "[LoginKey, ****, GroupID, LIVE]"},
             Case{"MyLoginKey=keep LoginKeys=keep", "MyLoginKey=keep LoginKeys=keep"},
             Case{"no key here", "no key here"},
             Case{"Coupon=SPRING-2026&GroupID=LIVE", "Coupon=****&GroupID=LIVE"},
         })
        EXPECT_EQ(Debug::MaskSecrets(c.text), c.masked) << c.text;

    Debug::SetServerDebugLogMode(true);
    // Masking has to come before both outputs, so the printed line and the remote buffer are
    // checked separately.
    Debug::Log("[안내] 송신 LoginKey=topsecret");
    EXPECT_FALSE(log.Contains("topsecret"));
    EXPECT_EQ(Debug::ServerLogBuffer().find("topsecret"), std::string::npos);
    EXPECT_TRUE(Debug::IsSecretField("ReqKey"));
    EXPECT_FALSE(Debug::IsSecretField("LoginID"));
}

TEST_F(DebugTest, LongLogPrintsPiecesOfAThousand) {
    game::DebugHelper::LongLog(std::string(2500, 'z'));
    ASSERT_EQ(log.Records().size(), 3u);
    EXPECT_EQ(log.Records()[0].text.size(), 1000u);
    EXPECT_EQ(log.Records()[1].text.size(), 1000u);
    EXPECT_EQ(log.Records()[2].text.size(), 500u);
    log.Clear();
    game::DebugHelper::LongLog("");
    EXPECT_TRUE(log.Records().empty());
    // Hangul counts one unit per character and is never split inside a character.
    std::string hangul;
    // Each syllable is three bytes in UTF-8, so 1001 of them are 3003 bytes. Cut by bytes that
    // would be four pieces, counted by characters it is 1000 and 1.
    for (int i = 0; i < 1001; ++i) hangul += "한";
    game::DebugHelper::LongLog(hangul);
    ASSERT_EQ(log.Records().size(), 2u);
    EXPECT_EQ(log.Records()[1].text, "한");
}

TEST_F(DebugTest, BreakAndLinesGoThroughTheirHooks) {
    int breaks = 0, lines = 0;
    Debug::SetBreakHandler([&] { ++breaks; });
    Debug::SetLineDrawer([&](engine::Vec3, engine::Vec3, Debug::Color, float, bool) { ++lines; });
    Debug::Break();
    Debug::DrawLine({0, 0, 0}, {1, 1, 0}, {});
    // Without a development build Break no longer reaches its handler, while lines are still
    // passed on. That is why one break but two lines are counted.
    Debug::SetDevelopmentBuild(false);
    Debug::Break();
    Debug::DrawLine({0, 0, 0}, {1, 1, 0}, {}, 2.0f, false);
    EXPECT_EQ(breaks, 1);
    EXPECT_EQ(lines, 2);
}

}  // namespace
