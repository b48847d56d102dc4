// The server entries: the login decision (version, version flag, account state, scene) across
// the logins of one run, the server clock, the terms and notices, and account removal.
#include <gtest/gtest.h>

#include "core/platform/API.h"
#include "core/platform/Debug.h"
#include "engine/device/Device.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/time/Clock.h"
#include "net/reception/handlers/ClientVersion.h"
#include "tests/net/reception/handlers/HandlerFixture.h"

namespace game::handler_tests {
namespace {

// Login builds the replies and AppNumber supplies the app's own version, so the expected outcomes
// hold whatever version the app is built with. The login state lives in Main's flags and outlasts
// a single dispatch, which is why the tests send several replies in a row and look at the flags,
// the stored key and the journal after them.
class ServerHandlersTest : public HandlerTest {
  protected:
    // A login reply requiring a version one dotless step above or below the app's own.
    static engine::OrderedJson Login(bool active, long long required, const char* key = "key-1") {
        // A required version of 0 demands nothing, so callers pass it when the version should play
        // no part.
        return {{"DebugLog", false}, {"Active", active}, {"ClientVersion", required}, {"LoginKey", key}};
    }
    // Gives the version as one number, the form the replies carry, so that adding 1 always asks
    // for something newer than the app.
    static long long AppNumber() { return ClientVersion::DotlessNumber(engine::Device::AppVersion()); }
};

// Parts have to be compared as numbers: with the dots removed, 1.0.10 would become 1010 and look
// newer than 1.1.0 at 110. A requirement without dots is matched against the app's dotless number
// instead, so 1.0.4 is older than 105 and 1.0.5 is not. "0" and an empty text require nothing.
TEST(ClientVersionTest, DottedVersionsCompareByPartsPlainNumbersAsTheServerWritesThem) {
    struct Case {
        const char* app;
        const char* required;
        bool older;
    };
    const Case cases[] = {
        {"1.0.10", "1.1.0", true},  {"1.1.0", "1.0.10", false}, {"1.0.4", "1.0.4", false},
        {"1.0.4", "1.0.4.1", true}, {"2.0", "1.9.9", false},    {"1.0.4", "105", true},
        {"1.0.5", "105", false},    {"1.0.4", "0", false},      {"1.0.4", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClientVersion::IsOlder(c.app, c.required), c.older) << c.app << " against " << c.required;
}

TEST_F(ServerHandlersTest, TheLoginTableAcrossTwoLoginsOfOneRun) {
    struct Step {
        engine::OrderedJson reply;
        std::vector<std::string> expected;  // journal of this login
        bool logined;
        // True only once a login has found the app outdated. An accepted login leaves it false, so
        // it does not simply mean that a check took place.
        bool versionChecked;
    };
    struct Case {
        const char* name;
        const char* scene;
        endSceneType type;
        std::vector<Step> steps;
    };
    // The name describes the app, not the number: the reply asks for one above the app's version,
    // which makes the app the older side.
    const long long older = AppNumber() + 1;
    const long long current = 0;
    // In the second case the third reply requires no version at all and is still refused, because
    // the flag set by the first login outlives it. The first reply there counts as a "success"
    // although nobody is logged in, since the title takes over with the update offer.
    const std::vector<Case> cases = {
        {"accepted at the title",
         "SceneTitle",
         endSceneType::TITLE,
         {{Login(true, current), {"SceneTitle.OnLogined", "success"}, true, false}}},
        {"outdated at the title: the update offer once, then refused for good",
         "SceneTitle",
         endSceneType::TITLE,
         {{Login(true, older), {"SceneTitle.OnRequestClientUpdate", "success"}, false, true},
          {Login(true, older), {"failure"}, false, true},
          {Login(true, current), {"failure"}, false, true}}},
        {"outdated in the lobby: refused at once",
         "SceneLobby",
         endSceneType::LOBBY,
         {{Login(true, older), {"failure"}, false, true}}},
        {"an account the server does not accept",
         "SceneTitle",
         endSceneType::TITLE,
         {{Login(false, current), {"failure"}, false, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reception::ResetForTests();
        // Cleared for each case but not for each step, because the later steps are there to meet
        // what the earlier logins left behind.
        Main::UnsetFlag(Main::VERSION_CHECKED | Main::LOGINED | Main::PROCESSED_FIRST_LOGIN_EVENT);
        Scene::ResetForTests();
        Present(c.scene, c.type);
        for (const Step& step : c.steps) {
            journal.clear();
            Dispatch(C::SERVER_LOGIN, step.reply);
            EXPECT_EQ(journal, step.expected);
            EXPECT_EQ(Main::IsSetFlag(Main::LOGINED), step.logined);
            EXPECT_EQ(Main::IsSetFlag(Main::VERSION_CHECKED), step.versionChecked);
            EXPECT_EQ(Main::GetSetting("LOGIN_KEY", true), "key-1") << "the key is kept whatever the outcome";
        }
    }
}

TEST_F(ServerHandlersTest, TheFirstAcceptedLoginRunsTheFirstLoginActionsOnceAndSwitchesRemoteLogging) {
    Present("SceneLobby", endSceneType::LOBBY);
    engine::OrderedJson reply = Login(true, 0);
    reply["DebugLog"] = true;
    Dispatch(C::SERVER_LOGIN, reply);
    EXPECT_TRUE(Main::IsSetFlag(Main::PROCESSED_FIRST_LOGIN_EVENT));
    EXPECT_TRUE(Debug::GetServerDebugLogMode());
    // The same reply with the switch turned back shows that each login applies DebugLog, not just
    // the first, and the scene is told of both logins.
    reply["DebugLog"] = false;
    Dispatch(C::SERVER_LOGIN, reply);
    EXPECT_FALSE(Debug::GetServerDebugLogMode());
    EXPECT_EQ(Count("SceneLobby.OnLogined"), 2);
}

TEST_F(ServerHandlersTest, AnUnreadableLoginReplyIsAFailedLoginThatChangesNothing) {
    Present("SceneTitle", endSceneType::TITLE);
    // The reply holds a readable new key next to an unreadable Active. The old key must survive,
    // so nothing may be stored before the whole reply has been read. A readable login that is
    // refused does store its key.
    Main::SetSetting("LOGIN_KEY", "old", true);
    Dispatch(C::SERVER_LOGIN, {{"Active", {{"nested", 1}}}, {"ClientVersion", 0}, {"LoginKey", "new"}});
    EXPECT_EQ(journal, (std::vector<std::string>{"failure"}));
    EXPECT_EQ(Main::GetSetting("LOGIN_KEY", true), "old");
    EXPECT_FALSE(Main::IsSetFlag(Main::LOGINED));
    EXPECT_TRUE(log.Contains("(Command : SERVER_LOGIN, Key : Active)"));
}

TEST_F(ServerHandlersTest, TheServerClockOffsetFollowsEachStatus) {
    // The wall clock is pinned so that the offsets come out exact: 1700000001000 less
    // 1700000000000 is 1000.
    engine::Clock::Main().UseManualWallClock(1'700'000'000'000);
    Dispatch(C::SERVER_STATUS, {{"StaticTime", "1700000001000"}});
    EXPECT_EQ(API::ServerTimeDiff(), 1000);
    // This time is sent as a number, the one before as text, and both must be read. The offset is
    // replaced, not added to: -500 is measured from the clock, where a running sum would give 500.
    Dispatch(C::SERVER_STATUS, {{"StaticTime", 1'699'999'999'500LL}});
    EXPECT_EQ(API::ServerTimeDiff(), -500);
    Dispatch(C::SERVER_STATUS, {{"StaticTime", "soon"}});
    EXPECT_EQ(API::ServerTimeDiff(), -500) << "a clock that is no number changes nothing";
    EXPECT_TRUE(log.Contains("(Command : SERVER_STATUS, Key : StaticTime)"));
}

TEST_F(ServerHandlersTest, TheTermsReachOnlyAPresentTitle) {
    Present("SceneLobby", endSceneType::LOBBY);
    // Without the title the terms go nowhere and the log says so, yet the entry still counts as a
    // success.
    Dispatch(C::SERVER_TERMS, {{"Service", "S"}, {"Privacy", "P"}});
    EXPECT_EQ(journal, (std::vector<std::string>{"success"}));
    EXPECT_TRUE(log.Contains("(Command : SERVER_TERMS, Key : SERVER_TERMS, Scene : LOBBY"));
    journal.clear();
    Scene::ResetForTests();
    Present("SceneTitle", endSceneType::TITLE);
    Dispatch(C::SERVER_TERMS, {{"Service", "S"}, {"Privacy", "P"}});
    EXPECT_EQ(journal, (std::vector<std::string>{"SceneTitle.OnReceiveLicense S / P", "success"}));
}

TEST_F(ServerHandlersTest, AccountRemovalLogsOutForgetsEverythingStoredAndThanksThePlayer) {
    Main::SetFlag(Main::LOGINED);
    // A flag and a stored value are put in place first, so that the log-out and the wiping of the
    // preferences can each be seen. The open menu gives the farewell dialog something to lie over.
    engine::PreferenceStore::Main().SetString("TermsAgreement", "1");
    Open("MenuOption");
    Dispatch(C::SERVER_SECESSION, engine::OrderedJson::object());
    EXPECT_FALSE(Main::IsSetFlag(Main::LOGINED));
    EXPECT_FALSE(engine::PreferenceStore::Main().HasKey("TermsAgreement"));
    EXPECT_TRUE(Has("dialog REQUEST_SECESSION_GAME_THANK over MenuOption with answer"));
}

}  // namespace
}  // namespace game::handler_tests
