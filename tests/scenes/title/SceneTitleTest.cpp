// The title and its login flow: the guest login going out by itself about a second after the
// start with the guest identity written (and never logged in the clear), the status line's
// running dots, a failed login offering the guest button for a retry, an accepted one entering
// the lobby, the version offer, and the title character's scale on wide screens.

#include <gtest/gtest.h>

#include "core/platform/API.h"
#include "data/notice/Notice.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "net/comm/Comm.h"
#include "net/comm/CommWWWInstance.h"
#include "scenes/lobby/SceneLobby.h"
#include "scenes/title/SceneTitle.h"
#include "tests/scenes/SceneFlowSupport.h"

namespace game::scene_tests {
namespace {

using Button = SceneTitle::endButtonType;

// Drives the title through its own routines. The usual order is Start, then SecondsUntilLogin,
// then an outcome for the login: FailLogin, an accepted login or a version offer.
class SceneTitleTest : public SceneFlowTest {
  protected:
    // Gives null when the scene that came up isn't the title, so tests that depend on it assert
    // the result.
    SceneTitle* Start() {
        Load("200. Title");
        return Present<SceneTitle>();
    }
    static std::string Status(const SceneTitle& title) { return title.Label_LoadingDesc->Text(); }
    // The button array is indexed by the button type's value.
    static bool GuestShown(const SceneTitle& title) {
        return title.Array_Object_Login_Button[static_cast<int>(Button::LOGIN_GUEST)]->ActiveSelf();
    }
    // Steps until the login goes out; the seconds it took.
    double SecondsUntilLogin(double limit) {
        const double start = Now();
        while (!Sent("SERVER_LOGIN") && Now() - start < limit) RunFrames(1);
        // About the limit when no login went out. Callers that ignore the value notice that by
        // what they check next.
        return Now() - start;
    }
    // The transport gives up on the login.
    void FailLogin() {
        // The handler comes with the login request, so a login must have gone out before this is
        // called.
        ASSERT_TRUE(loginFailure);
        // A local that the failure routine works with, so the frame that runs the routine has to
        // pass before this function returns.
        CommWWWInstance exchange("http://127.0.0.1/cmd_dev/ctos/server_login.kxd");
        Comm::Instance()->StartCallBack(loginFailure(exchange, {}), "failure");
        RunFrames(1);
    }
};

TEST_F(SceneTitleTest, TheGuestLoginGoesOutByItselfWithTheGuestIdentityAndTheIDMasked) {
    engine::LogCapture log;
    // A nick left by an earlier login, so that the empty one found later proves it was
    // overwritten.
    Main::SetSetting("LOGIN_NICK", "old nick", true);
    SceneTitle* title = Start();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->Label_Version->Text(), "v" + engine::Device::AppVersion());

    // Nothing is tapped: the title sends the guest login by itself after about 1 s, and the 3 s
    // limit only ends the wait if it doesn't.
    EXPECT_NEAR(SecondsUntilLogin(3.0), 1.0, 0.1);
    EXPECT_EQ(sent, std::vector<std::string>{"SERVER_LOGIN"});
    const std::string id = API::GetUniqueIdentifier();
    EXPECT_EQ(Main::GetSetting("USER_ID", false), id);
    EXPECT_EQ(Main::GetSetting("LOGIN_ID", true), id);
    // The flag chooses between the decoded and the stored text, so the same key gives the identity
    // with true and something else with false.
    EXPECT_NE(Main::GetSetting("LOGIN_ID", false), id) << "stored in the program's Base64 variant";
    EXPECT_EQ(Main::GetSetting("LOGIN_NICK", true), "");
    EXPECT_EQ(Mine::GetPlatformType(), endPlatformType::PLATFORM_TYPE_GUEST);
    EXPECT_FALSE(title->IsActiveTerms);
    EXPECT_FALSE(GuestShown(*title)) << "a working first start never shows the button";
    // Compares the beginning only, since the number of dots after it depends on the moment.
    EXPECT_EQ(Status(*title).rfind("Logging in", 0), 0u);

    EXPECT_TRUE(log.Contains("[안내] 로그인 요청 (ID : ****)"));
    // Looks through every record, not just the login line, so the identity can't slip out in
    // another message.
    for (const engine::LogRecord& record : log.Records()) EXPECT_EQ(record.text.find(id), std::string::npos);
}

TEST_F(SceneTitleTest, TheLoginWaitsForTheLastMaintenanceNoticeToClose) {
    std::vector<Notice::NoticeCallBack> shown;
    Notice::srdServices screen;
    screen.FetchNoticeScreen = [] { return true; };
    // Keeps the callback in place of closing, which leaves the notice open until the test asks for
    // the next.
    screen.ShowNoticeScreen = [&shown](endNoticeShowType, const srdNoticeElement&,
                                       const Notice::NoticeCallBack& next) { shown.push_back(next); };
    // Both the screen and the two notices must be in place before the title starts, because it
    // looks for them on its way to the login.
    Notice::SetServices(screen);
    Notice::Instance()->Parse_Notice(
        "7|TEXT|INSPECTION|http://127.0.0.1/notice/7\n8|TEXT|INSPECTION|http://127.0.0.1/notice/8");
    SceneTitle* title = Start();
    Advance(3.0);
    // Only the first of the two is shown after 3 s, although the login would have gone out after
    // about 1 s.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(sent.empty()) << "a notice stays open: the title waits";
    // The screen asks for the next one when it closes, as the notice screen does.
    Notice::Instance()->ShowNotice(endNoticeShowType::INSPECTION, shown.back());
    Advance(1.0);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(sent.empty());
    // The third request finds no notice left; that is what lets the login go, and two frames are
    // enough for it.
    Notice::Instance()->ShowNotice(endNoticeShowType::INSPECTION, shown.back());
    RunFrames(2);
    EXPECT_EQ(sent, std::vector<std::string>{"SERVER_LOGIN"});
    EXPECT_FALSE(title->IsActiveTerms);
}

TEST_F(SceneTitleTest, TheDotsRunEveryThirdOfASecondAndGoOnWhenTheTextChanges) {
    SceneTitle* title = Start();
    SecondsUntilLogin(3.0);
    title->CoordinateLoadingDesc("TEXT_TITLE_LOGIN_LOADING", true);
    // The counter may stand at any of its three values here, so the checks compare against this
    // one.
    const int first = title->CountLoadingDesc_Dot;
    std::vector<std::string> seen{Status(*title)};
    for (int i = 0; i < 3; ++i) {
        Advance(0.3);
        seen.push_back(Status(*title));
    }
    // Three steps later the counter is where it began; the texts cycle through three lengths.
    EXPECT_EQ(title->CountLoadingDesc_Dot, first);
    // Each 0.3 s moves the counter one step through its three values, so the fourth sample equals
    // the first while neighbours differ.
    EXPECT_EQ(seen[0], seen[3]);
    EXPECT_NE(seen[0], seen[1]);
    EXPECT_NE(seen[1], seen[2]);

    const int before = title->CountLoadingDesc_Dot;
    title->CoordinateLoadingDesc("TEXT_TITLE_LOGIN_PROGRESS", true);
    // Setting a text moves the counter on by one as well: from 2 it goes to (2 + 1) % 3 = 0, and
    // from 0 to 1, where a reset would always give the same value.
    EXPECT_EQ(title->CountLoadingDesc_Dot, (before + 1) % 3) << "the dots are not reset by a new text";
    title->CoordinateLoadingDesc("TEXT_TITLE_LOGIN_SERVER_ERROR", false);
    const std::string fixed = Status(*title);
    // Long enough for three steps of the dots, had they still been running.
    Advance(1.0);
    EXPECT_EQ(Status(*title), fixed) << "a text without dots stays as it is";
}

TEST_F(SceneTitleTest, AFailedLoginShowsTheGuestButtonAndATapTriesAgain) {
    SceneTitle* title = Start();
    SecondsUntilLogin(3.0);
    FailLogin();
    EXPECT_TRUE(GuestShown(*title));
    EXPECT_EQ(Status(*title), "Could not log in. Tap the button to try again.");
    Advance(2.0);
    // Two seconds is twice the wait before the first login, so an automatic retry would have shown
    // by now.
    EXPECT_EQ(sent.size(), 1u) << "nothing retries by itself";
    EXPECT_FALSE(Menu::IsActive(Menu::TypeMenuConfirm)) << "a failed login shows no dialog";

    ASSERT_TRUE(Click(title->Array_Object_Login_Button[static_cast<int>(Button::LOGIN_GUEST)].Get()));
    RunFrames(2);
    EXPECT_FALSE(GuestShown(*title));
    // The tap hides the button again and sends exactly one more login.
    EXPECT_EQ(sent, (std::vector<std::string>{"SERVER_LOGIN", "SERVER_LOGIN"}));
}

TEST_F(SceneTitleTest, AClickWhoseTagNamesNoLoginButtonSendsAndShowsNothing) {
    SceneTitle* title = Start();
    SecondsUntilLogin(3.0);
    // Brings the guest button up first; a wrongly accepted click would hide it and send a second
    // login.
    FailLogin();
    engine::GameObject* odd = engine::GameObject::Create("odd");
    // The handler reads which login is meant from the clicked object's tag, and this one matches
    // no button type.
    odd->AddComponent<engine::UIButtonMessage>()->tag = "LOGIN_EMAIL";
    title->StartRoutine(title->OnClickLogin(odd), "OnClickLogin");
    RunFrames(2);
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_TRUE(GuestShown(*title));
}

TEST_F(SceneTitleTest, AnAcceptedLoginEntersTheLobbyWithoutTheLoadingOverlay) {
    SceneTitle* title = Start();
    SecondsUntilLogin(3.0);
    // Started directly in place of a server reply. The status is checked before a frame has run,
    // so the text is set at once and not after the scene change.
    title->StartRoutine(title->OnLogined(), "OnLogined");
    EXPECT_EQ(Status(*title).rfind("Entering the island", 0), 0u);
    Advance(0.5);
    EXPECT_EQ(ActiveScene(), "300. Game");
    EXPECT_NE(Present<SceneLobby>(), nullptr);
}

TEST_F(SceneTitleTest, TheVersionOfferHoldsItsDialogAndADeclineShowsTheButtonWithAnEmptyLine) {
    SceneTitle* title = Start();
    SecondsUntilLogin(3.0);
    title->OnRequestClientUpdate();
    // Null also when the highest menu is something other than a confirm dialog.
    auto* dialog = dynamic_cast<MenuConfirm*>(Menu::HighestMenu());
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsCurrentConfirmType(endConfirmType::DIALOG_LOGIN_VERSION));
    EXPECT_EQ(Status(*title), "");
    // Another dialog cannot take its place while it shows.
    MenuConfirm::Show(nullptr, endConfirmType::DIALOG_GENERAL_INTERNET_ERROR, false, nullptr);
    EXPECT_TRUE(dialog->IsCurrentConfirmType(endConfirmType::DIALOG_LOGIN_VERSION));

    // The table's version dialog has an OK button only: the offer ends as declined.
    ASSERT_TRUE(Click(
        dialog->Components.ArrayButton[static_cast<int>(MenuConfirm::endButtonType::OK)].ObjectButton.Get()));
    RunFrames(1);
    // Declining leads back to the same button as a failed login, but with an empty status line,
    // and the app goes on running.
    EXPECT_TRUE(GuestShown(*title));
    EXPECT_EQ(Status(*title), "");
    EXPECT_FALSE(engine::Application::Main().IsQuitting());
}

TEST_F(SceneTitleTest, AcceptingTheVersionOfferQuitsTheApp) {
    engine::LogCapture log;
    SceneTitle* title = Start();
    // The handler is called directly because the dialog shown has no YES button to click.
    EXPECT_EQ(title->OnConfirmUpdate(true, ConfirmTypes::endButtonType::YES),
              ConfirmTypes::endConfirmReturnType::CLOSE);
    EXPECT_TRUE(log.Contains("[안내] 마켓 연결 시도"));
    EXPECT_TRUE(engine::Application::Main().IsQuitting());
}

struct RatioCase {
    int width;
    int height;
    // The scale expected on both sides of a width to height ratio of 3:4.
    float scale;
};

class TitleCharacterScale : public SceneTitleTest, public ::testing::WithParamInterface<RatioCase> {};

TEST_P(TitleCharacterScale, FollowsTheScreenRatio) {
    // Set before the title starts, which is when the scale is worked out.
    engine::Device::Instance().SetScreenSize(GetParam().width, GetParam().height);
    SceneTitle* title = Start();
    EXPECT_FLOAT_EQ(title->Transform_Spine->LocalScale().x, GetParam().scale);
}

// 768 / 1366 is about 0.562 and 1024 / 1366 about 0.7496, both full size. One pixel more, 1025 /
// 1366, is about 0.7504 and shrinks to 0.9. 1536 / 2048 is exactly 0.75 and shrinks too, so the
// limit itself counts as wide.
INSTANTIATE_TEST_SUITE_P(Screens, TitleCharacterScale,
                         ::testing::Values(RatioCase{768, 1366, 1.0f}, RatioCase{1024, 1366, 1.0f},
                                           RatioCase{1025, 1366, 0.9f}, RatioCase{1536, 2048, 0.9f}));

}  // namespace
}  // namespace game::scene_tests
