// The mailbox, the settings screen's coupon and the notice popup against the local game server on
// an ephemeral port, through the real command builders, transport, reply queue and handlers: a
// coupon typed in the settings arrives as a post, taking it adds its coins once, taking all takes
// what the server can grant and keeps what it cannot, an expired post never shows, and a notice's
// text comes from the server's page.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "data/mine/DataStartup.h"
#include "engine/http/HttpClient.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "net/comm/Comm.h"
#include "net/comm/CommandAddress.h"
#include "net/reception/Reception.h"
#include "net/startup/NetStartup.h"
#include "net/transmission/Transmission.h"
#include "screens/social/MailSettingsScreens.h"
#include "screens/social/mail/MenuMessageManagement.h"
#include "screens/social/notice/MenuNotice.h"
#include "screens/social/settings/MenuOption.h"
#include "screens/social/settings/SettingsCommands.h"
#include "server/LocalServer.h"
#include "server/db/Database.h"
#include "server/db/PostStore.h"
#include "server/util/Clock.h"
#include "tests/screens/ServerFrames.h"
#include "tests/screens/social/SocialFixture.h"
#include "tests/server/LocalServerFixture.h"

namespace game::social_tests {
namespace {

constexpr std::int64_t kServerNow = 1'767'225'600'000LL + 12 * 3'600'000LL;

class MailServerTest : public SocialTest {
  protected:
    void SetUp() override {
        SocialTest::SetUp();
        now = kServerNow;
        ResetNet();
        ConnectDataServices();
        ConnectNetServices();
        SettingsCommands::ResetForTests();
        // The menus' text download through the real transport.
        MenuHooks::Main().GetHTTP = nullptr;
        ConnectMailSettingsScreens();
        auto& app = engine::Application::Main();
        app.AddPhaseHook(engine::FramePhase::HttpPoll, [] { engine::HttpClient::Instance().Poll(); });
        app.AddPhaseHook(engine::FramePhase::Updates, [] {
            if (Main::Hooks().ReceptionUpdate) Main::Hooks().ReceptionUpdate();
            if (Main::Hooks().CommUpdate) Main::Hooks().CommUpdate();
        });

        server::LocalServerConfig config;
        config.port = 0;
        config.listen = true;
        config.database = ":memory:";
        config.content = std::filesystem::path(GAME_RESOURCE_DIR) / "server" / "play";
        config.clock = &clock;
        config.settings.group = "LIVE";
        config.settings.seed = 7;
        localServer = std::make_unique<server::LocalServer>(std::move(config));
        ASSERT_TRUE(localServer->Start()) << localServer->Error();
        CommandAddress::Set(localServer->CommandAddress());
        Main::SetSetting("LOGIN_GROUP", "LIVE", true);
        Main::SetSetting("LOGIN_ID", "MAILSERVER00000000000000000000A1", true);

        EnterScene("SceneTitle");
        ASSERT_NE(Transmission::Func_COMMAND_CTOS_SERVER_LOGIN({}), nullptr);
        ASSERT_TRUE(FramesUntil([] { return Main::IsSetFlag(Main::LOGINED) && Idle(); })) << "login";
        Scene::ResetForTests();
        EnterScene("SceneLobby");
        Mine::Instance()->SceneInformation.SceneType = endSceneType::LOBBY;
        player = Held("SELECT id FROM account WHERE is_bot = 0");
        ASSERT_GT(player, 0);
    }
    void TearDown() override {
        ResetNet();
        localServer.reset();
        SettingsCommands::ResetForTests();
        SocialTest::TearDown();
    }

    static void ResetNet() {
        DisconnectDataServices();
        engine::HttpClient::ResetForTests();
        Comm::ResetForTests();
        Reception::ResetForTests();
        Transmission::ResetForTests();
    }
    static bool FramesUntil(const std::function<bool()>& done) { return ServerFramesUntil(done); }
    static bool Idle() { return Comm::Instance()->GetRegisteredCount() == 0; }
    // Waits for the exchanges to end and their replies to be applied.
    static void Settle() {
        ASSERT_TRUE(FramesUntil(Idle));
        RunFrames(2);
    }

    std::int64_t Held(const std::string& sql) {
        server::Statement statement = localServer->GetDatabase().Prepare(sql);
        return statement.Step() ? statement.Int64(0) : -1;
    }
    std::int64_t PostsHeld() {
        return Held("SELECT COUNT(*) FROM post WHERE account_id = " + std::to_string(player));
    }
    void Mail(const std::string& product, int value, std::int64_t expires = 0) {
        server::PostRow post;
        post.productId = product;
        post.value = value;
        post.type = 20;
        post.param = "From the team";
        post.expiresMs = expires;
        server::PostStore(localServer->GetDatabase()).Send(player, post, kServerNow);
    }
    static int Coins() { return Mine::Instance()->Property.Coin; }

    MenuMessageManagement* OpenMailbox() {
        auto* mailbox = Menu::OpenMenu<MenuMessageManagement>(backdrop, 9);
        RunFrames(1);
        return mailbox;
    }

    server::ManualClock clock{kServerNow};
    std::unique_ptr<server::LocalServer> localServer;
    std::int64_t player = 0;
};

TEST_F(MailServerTest, ACouponArrivesAsAPostAndTakingItAddsItsCoinsOnce) {
    auto* settings = Menu::OpenMenu<MenuOption>(backdrop, 9);
    RunFrames(1);
    ASSERT_TRUE(Click(settings->Owner()->Find("07. FunctionPanel/_bt_COUPON")));
    RunFrames(1);
    ASSERT_TRUE(DialogIs(endConfirmType::INPUT_COUPON));
    Dialog()->Components.Input.InputInstance->SetValue("WELCOME");
    Answer(MenuConfirm::endButtonType::YES);
    Settle();
    EXPECT_TRUE(DialogIs(endConfirmType::COUPON_SUCCESS)) << DialogText();
    Answer(MenuConfirm::endButtonType::OK);
    settings->SetActive(false, true);

    MenuMessageManagement* mailbox = OpenMailbox();
    ASSERT_EQ(mailbox->PostCount, 1);
    MenuMessageManagement::srdSlot* row = mailbox->GetSlotByOrderIndex(0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->ProductID, "reward.coin.1");
    const int before = Coins();
    ASSERT_TRUE(Click(row->BTTake.Get()));
    Settle();
    EXPECT_EQ(Coins(), before + 500);
    EXPECT_EQ(mailbox->PostCount, 0);
    EXPECT_TRUE(Shown(mailbox->Components.ObjectNoneMessage.Get()));
    EXPECT_EQ(PostsHeld(), 0);
}

TEST_F(MailServerTest, TakingAllKeepsWhatTheServerCannotGrantAndExpiredPostsNeverShow) {
    Mail("reward.coin.1", 40);
    Mail("reward.cloud.1", 3);
    Mail("no.such.product", 1);
    Mail("reward.coin.1", 999, kServerNow - 1);  // expired before it is listed
    Transmission::Func_COMMAND_CTOS_FUNC_POST_LIST();
    Settle();
    MenuMessageManagement* mailbox = OpenMailbox();
    ASSERT_EQ(mailbox->PostCount, 3);
    EXPECT_EQ(mailbox->TotalCloudCount, 3);

    const int coins = Coins();
    ASSERT_TRUE(Click(mailbox->Owner()->Find("03. Bottom Panel/_btAllTake")));
    Settle();
    EXPECT_EQ(Coins(), coins + 40);
    // The post the server could not grant stays, on both sides.
    ASSERT_EQ(mailbox->PostCount, 1);
    EXPECT_EQ(mailbox->GetSlotByOrderIndex(0)->ProductID, "no.such.product");
    EXPECT_EQ(Held("SELECT COUNT(*) FROM post WHERE account_id = " + std::to_string(player) +
                   " AND product_id = 'no.such.product'"),
              1);

    // Taking it alone is refused the same way: nothing is lost.
    ASSERT_TRUE(Click(mailbox->GetSlotByOrderIndex(0)->BTTake.Get()));
    Settle();
    EXPECT_EQ(mailbox->PostCount, 1);
    EXPECT_EQ(Coins(), coins + 40);
}

TEST_F(MailServerTest, ANoticeShowsTheServersPage) {
    const std::string page = "http://127.0.0.1:" + std::to_string(localServer->Port()) + "/notice/1.txt";
    Notice::Instance()->ClearNoticeList();
    Notice::Instance()->Parse_Notice("1|TEXT|NORMAL|" + page + "|\n2|TEXT|NORMAL|" + page + ".missing|");
    int finished = 0;
    Notice::Instance()->ShowNotice(endNoticeShowType::NORMAL, [&finished]() -> engine::Routine {
        ++finished;
        co_return;
    });
    auto* popup = dynamic_cast<MenuNotice*>(Menu::RegisteredMenu(MenuNotice::kClassName));
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(FramesUntil([popup] { return popup->GetVisible(); }));
    EXPECT_NE(popup->Components.LabelNotice->Text().find("Welcome to the local server!"), std::string::npos)
        << popup->Components.LabelNotice->Text();
    ASSERT_TRUE(Click(popup->Owner()->Find("03. Footer/_btConfirm")));
    // The second page is not there: it is skipped and the chain ends.
    ASSERT_TRUE(FramesUntil([&finished] { return finished == 1; }));
    EXPECT_FALSE(popup->GetVisible());
}

}  // namespace
}  // namespace game::social_tests
