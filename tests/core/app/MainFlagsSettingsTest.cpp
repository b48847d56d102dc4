// App flags with multi-bit masks, the settings table with its encoded login values, error
// texts and the launch link.

#include <gmock/gmock.h>

#include <map>

#include "core/platform/ApiPlatform.h"
#include "tests/core/app/AppFixture.h"

namespace game::testing {
namespace {

class MainFlagsSettingsTest : public AppTest {};

TEST_F(MainFlagsSettingsTest, AMaskTestsTrueWhenAnyOfItsBitsIsSet) {
    Main::SetFlag(Main::LOGINED | Main::HOLD_PACKET);

    struct Case {
        std::uint32_t mask;
        bool expected;
    };
    // The mask HOLD_PACKET | QUIT passes although QUIT was not set, because one shared bit is
    // enough. NONE has no bit to share, so it reads false even while flags are up.
    const Case cases[] = {
        {Main::LOGINED, true}, {Main::HOLD_PACKET | Main::QUIT, true}, {Main::QUIT | Main::DEV_MODE, false},
        {Main::NONE, false},   {Main::VERSION_CHECKED, false},
    };
    for (const Case& c : cases) EXPECT_EQ(Main::IsSetFlag(c.mask), c.expected) << "mask " << c.mask;

    // Clearing works bit by bit: QUIT was not set and is left clear, and HOLD_PACKET lies outside
    // the mask, so it stays up.
    Main::UnsetFlag(Main::LOGINED | Main::QUIT);
    EXPECT_FALSE(Main::IsSetFlag(Main::LOGINED));
    EXPECT_TRUE(Main::IsSetFlag(Main::HOLD_PACKET));
}

TEST_F(MainFlagsSettingsTest, LoginSettingsAreStoredEncodedAndReadBackDecoded) {
    Main::SetSetting("LOGIN_ID", "player-7", true);
    // Reading with false returns the stored form, so it must equal the encoder's own output for
    // the same text.
    EXPECT_EQ(Main::GetSetting("LOGIN_ID", false), API::EncodeBase64("player-7", true));
    EXPECT_NE(Main::GetSetting("LOGIN_ID", false), "player-7");
    EXPECT_EQ(Main::GetSetting("LOGIN_ID", true), "player-7");

    // A login value never sits in the table as plain text, even when asked for.
    Main::SetSetting("LOGIN_KEY", "secret-key", false);
    EXPECT_NE(Main::GetSetting("LOGIN_KEY", false), "secret-key");
    EXPECT_EQ(Main::GetSetting("LOGIN_KEY", true), "secret-key");

    // USER_ID is not forced into encoded form, so false keeps it readable, and a second write
    // replaces the first.
    Main::SetSetting("USER_ID", "device-1", false);
    EXPECT_EQ(Main::GetSetting("USER_ID", false), "device-1");
    Main::SetSetting("USER_ID", "device-2", false);
    EXPECT_EQ(Main::GetSetting("USER_ID", false), "device-2");

    // A key that was not stored reads as empty text, even when decoding is asked for.
    EXPECT_EQ(Main::GetSetting("NEVER_SET", true), "");
}

TEST_F(MainFlagsSettingsTest, FullSettingTakesThePiecesThatHaveAKeyAndValue) {
    // Pieces are cut at '|'. Broken has no '=' and is skipped, A=1=2 keeps 1 and drops the rest,
    // =empty is stored under the empty key, and the call still returns true.
    EXPECT_TRUE(Main::SetFullSetting("DefaultStage=12|Broken|A=1=2|=empty|"));
    EXPECT_EQ(Main::GetSetting("DefaultStage", false), "12");
    EXPECT_EQ(Main::GetSetting("A", false), "1");
    EXPECT_EQ(Main::GetSetting("", false), "empty");
    EXPECT_EQ(Main::GetSetting("Broken", false), "");
}

class RecordingPlatform : public ApiPlatform {
  public:
    std::string GetLanguageString(std::string_view key) const override {
        asked.emplace_back(key);
        // The answer repeats the key, so the expected texts below show which key was asked for.
        return "text of " + std::string(key);
    }
    mutable std::vector<std::string> asked;
};

TEST_F(MainFlagsSettingsTest, ErrorTextIsLookedUpWithASevenDigitCode) {
    RecordingPlatform platform;
    API::SetPlatform(&platform);
    EXPECT_EQ(Main::GetErrorString(1000004), "text of Text_Error_Code_1000004");
    EXPECT_EQ(Main::GetErrorString(5), "text of Text_Error_Code_0000005");
    // The platform is a local of this test, so API must let go of its address before it goes out
    // of scope.
    API::SetPlatform(nullptr);
}

TEST_F(MainFlagsSettingsTest, LaunchLinkParametersFollowTheFirstQuestionMark) {
    using Map = std::map<std::string, std::string>;
    // A piece without '=' becomes a key with an empty value, and the gap in && becomes an entry
    // whose key and value are both empty.
    EXPECT_EQ(Main::ParseURI("app://open?action=1&request_id=77&flag&&world_index=3"),
              (Map{{"action", "1"}, {"request_id", "77"}, {"flag", ""}, {"", ""}, {"world_index", "3"}}));
    EXPECT_EQ(Main::ParseURI("?action=1"), Map{});  // the question mark must follow the first character
    EXPECT_EQ(Main::ParseURI(""), Map{});
}

TEST_F(MainFlagsSettingsTest, WithoutALaunchLinkTheCooperationCommandStaysDormant) {
    RecordHooks();
    Main* main = StartMain();
    Main::SetSetting("LOGIN_ID", "me", true);
    // Start-up has already recorded its own calls, which must go before the empty check below can
    // mean anything.
    calls.clear();

    main->InitializeDevice();
    main->OnFirstLogin();

    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(Main::IsSetFlag(Main::PROCESSED_COOPERATION));
    EXPECT_EQ(Main::GetURI("action"), "");
}

}  // namespace
}  // namespace game::testing
