// The lobby shell and world unlocking against the local game server on an ephemeral port,
// through the real command builders, transport, reply queue and reply handlers: a guest logs
// in, the lobby shell shows the server's wallet and opens the friend list; a world gate's ask
// for a world the server will not open yet shows it locked and a direct open is refused; with
// the player's frontier at the next world, an advertisement's claim makes the server mark it
// ready and the open goes through, the world opening only on the server's reply.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "data/mine/DataStartup.h"
#include "engine/http/HttpClient.h"
#include "net/comm/Comm.h"
#include "net/comm/CommandAddress.h"
#include "net/reception/Reception.h"
#include "net/startup/NetStartup.h"
#include "net/transmission/Transmission.h"
#include "screens/social/SocialScreens.h"
#include "server/LocalServer.h"
#include "server/db/Database.h"
#include "server/util/Clock.h"
#include "tests/screens/ServerFrames.h"
#include "tests/screens/world/LobbyShellFixture.h"
#include "tests/server/LocalServerFixture.h"

namespace game::world_tests {
namespace {

constexpr std::int64_t kServerNow = 1'767'225'600'000LL + 12 * 3'600'000LL;

class UnlockServerTest : public LobbyShellTest {
  protected:
    void SetUp() override {
        LobbyShellTest::SetUp();
        ResetNet();
        ConnectDataServices();
        ConnectNetServices();
        ConnectSocialScreens();
        ConnectWorldScreens();  // the real command builders instead of the recorders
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
        config.logSink = [](server::LogLevel, std::string_view) {};
        localServer = std::make_unique<server::LocalServer>(std::move(config));
        ASSERT_TRUE(localServer->Start()) << localServer->Error();
        CommandAddress::Set(localServer->CommandAddress());
        Main::SetSetting("LOGIN_GROUP", "LIVE", true);
        Main::SetSetting("LOGIN_ID", "LOBBYSERVER0000000000000000000A1", true);

        EnterScene("SceneTitle");
        ASSERT_NE(Transmission::Func_COMMAND_CTOS_SERVER_LOGIN({}), nullptr);
        ASSERT_TRUE(ServerFramesUntil([] { return Main::IsSetFlag(Main::LOGINED) && Idle(); })) << "login";
        Scene::ResetForTests();
        EnterScene("SceneLobby");
        Scene::SetFadeState(endFadeStateType::FINISH);
        player = Held("SELECT id FROM account WHERE is_bot = 0");
        ASSERT_GT(player, 0);
        mine = Mine::Instance();
        OpenLobby();
        Lay();
    }
    void TearDown() override {
        ResetNet();
        localServer.reset();
        LobbyShellTest::TearDown();
    }
    static void ResetNet() {
        DisconnectDataServices();
        engine::HttpClient::ResetForTests();
        Comm::ResetForTests();
        Reception::ResetForTests();
        Transmission::ResetForTests();
    }
    static bool Idle() { return Comm::Instance()->GetRegisteredCount() == 0; }
    std::int64_t Held(const std::string& sql) {
        server::Statement statement = localServer->GetDatabase().Prepare(sql);
        return statement.Step() ? statement.Int64(0) : -1;
    }
    void Exec(const std::string& sql) {
        server::Statement statement = localServer->GetDatabase().Prepare(sql);
        (void)statement.Step();
    }
    MenuUnlockWorld* Popup() const {
        auto* popup = dynamic_cast<MenuUnlockWorld*>(Menu::RegisteredMenu(MenuUnlockWorld::kClassName));
        return popup && popup->GetVisible() ? popup : nullptr;
    }
    void Settle() {
        ASSERT_TRUE(ServerFramesUntil(Idle));
        RunFrames(3);
    }

    server::ManualClock clock{kServerNow};
    std::unique_ptr<server::LocalServer> localServer;
    std::int64_t player = 0;
};

TEST_F(UnlockServerTest, TheShellShowsTheServersWalletAndOpensTheFriendList) {
    const std::int64_t coins = Held("SELECT coin FROM wallet WHERE account_id = " + std::to_string(player));
    ASSERT_GE(coins, 0);
    Shell()->OnChangeMineStatus();
    EXPECT_EQ(LabelText(lobby->Owner(), "02. Top/_spCoin/_lbValue"),
              API::IntToStr(static_cast<int>(coins), true));
    ASSERT_TRUE(Click(lobby->Owner()->Find("04. Bottom/_btFriend")));
    Settle();
    EXPECT_TRUE(Menu::IsActive("MenuFriendManagement"));
}

TEST_F(UnlockServerTest, AWorldTheServerWillNotOpenStaysLockedAndAnOpenIsRefused) {
    list->OnClick_Unlock(2);
    Settle();
    MenuUnlockWorld* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->IsReadyToOpen);
    EXPECT_EQ(popup->TargetWorldIndex, 2);
    Transmission::Func_COMMAND_CTOS_ROOM_WORLD_OPEN();
    Settle();
    EXPECT_EQ(mine->Information.World, 1);
    EXPECT_EQ(Held("SELECT world FROM progress WHERE account_id = " + std::to_string(player)), 1);
}

TEST_F(UnlockServerTest, AnAdvertisementsClaimIsCheckedAndTheWorldOpensOnTheServersWord) {
    // The player has finished world 1: the frontier is the first stage of world 2.
    Exec("UPDATE progress SET stage = 21 WHERE account_id = " + std::to_string(player));
    list->OnClick_Unlock(2);
    Settle();
    MenuUnlockWorld* popup = Popup();
    ASSERT_NE(popup, nullptr);
    ASSERT_FALSE(popup->IsReadyToOpen) << "no stars yet";

    popup->OnRewardedAd(endAdsReturn::SUCCESS, engine::AdReward{"ad.world.1", 1});
    Settle();
    ASSERT_TRUE(popup->IsReadyToOpen) << "the server accepted the advertisement";
    EXPECT_EQ(mine->Information.World, 1) << "not open before the server says so";
    ASSERT_TRUE(Click(popup->Owner()->Find("03. Footer/_spFooter/_btButton_open")));
    Settle();
    EXPECT_EQ(mine->Information.World, 2);
    EXPECT_EQ(Held("SELECT world FROM progress WHERE account_id = " + std::to_string(player)), 2);
    EXPECT_EQ(Popup(), nullptr) << "the open reply hides the popup";
}

}  // namespace
}  // namespace game::world_tests
