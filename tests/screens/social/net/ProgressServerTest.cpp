// The achievement screen and the attendance book against the local game server on an ephemeral
// port, through the real command builders, transport, reply queue and reply handlers: a reward
// claimed once with the reward popup shown and a second claim that changes nothing, and the
// attendance book opened by the lobby's attendance reply, claimed, and closed by the reply.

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
#include "screens/cards/CardScreens.h"
#include "screens/social/achievements/SlotAchievement.h"
#include "server/LocalServer.h"
#include "server/db/Database.h"
#include "server/util/Clock.h"
#include "tests/screens/ServerFrames.h"
#include "tests/screens/social/ProgressFixture.h"
#include "tests/server/LocalServerFixture.h"

namespace game::social_tests {
namespace {

// Noon of a day, so that no time zone puts the server's clock at a day's edge.
constexpr std::int64_t kServerNow = 1'767'225'600'000LL + 12 * 3'600'000LL;

class ProgressServerTest : public ProgressTest {
  protected:
    void SetUp() override {
        ProgressTest::SetUp();
        now = kServerNow;
        ResetNet();
        ConnectDataServices();
        ConnectNetServices();
        ConnectCardScreens();  // the reward popup
        MenuAchievement::Commands() = MenuAchievement::Builders();
        MenuAttendanceBook::ClaimCommand() = &MenuAttendanceBook::ClaimByTransmission;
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
        config.logSink = [this](server::LogLevel, std::string_view line) {
            const std::lock_guard<std::mutex> lock(logMutex);
            serverLog += std::string(line) + "\n";
        };
        localServer = std::make_unique<server::LocalServer>(std::move(config));
        ASSERT_TRUE(localServer->Start()) << localServer->Error();
        CommandAddress::Set(localServer->CommandAddress());
        Main::SetSetting("LOGIN_GROUP", "LIVE", true);
        Main::SetSetting("LOGIN_ID", "PROGRESSSERVER0000000000000000A1", true);

        EnterScene("SceneTitle");
        ASSERT_NE(Transmission::Func_COMMAND_CTOS_SERVER_LOGIN({}), nullptr);
        ASSERT_TRUE(ServerFramesUntil([] { return Main::IsSetFlag(Main::LOGINED) && Idle(); })) << "login";
        Scene::ResetForTests();
        EnterScene("SceneLobby");
        player = Held("SELECT id FROM account WHERE is_bot = 0");
        ASSERT_GT(player, 0);
    }
    void TearDown() override {
        ResetNet();
        localServer.reset();
        ProgressTest::TearDown();
    }
    static void ResetNet() {
        DisconnectDataServices();
        engine::HttpClient::ResetForTests();
        Comm::ResetForTests();
        Reception::ResetForTests();
        Transmission::ResetForTests();
    }
    static bool Idle() { return Comm::Instance()->GetRegisteredCount() == 0; }
    static void WaitForReplies() {
        ASSERT_TRUE(ServerFramesUntil(Idle));
        RunFrames(2);
    }
    std::int64_t Held(const std::string& sql) {
        server::Statement statement = localServer->GetDatabase().Prepare(sql);
        return statement.Step() ? statement.Int64(0) : -1;
    }
    std::string HeldText(const std::string& sql) {
        server::Statement statement = localServer->GetDatabase().Prepare(sql);
        return statement.Step() ? statement.Text(0) : std::string("<none>");
    }
    std::string Own(const std::string& column, const std::string& table) {
        return "SELECT " + column + " FROM " + table + " WHERE account_id = " + std::to_string(player);
    }
    std::string ServerLog() {
        const std::lock_guard<std::mutex> lock(logMutex);
        return serverLog;
    }

    std::mutex logMutex;
    std::string serverLog;
    server::ManualClock clock{kServerNow};
    std::unique_ptr<server::LocalServer> localServer;
    std::int64_t player = 0;
};

TEST_F(ProgressServerTest, AnAchievementRewardIsClaimedOnceAndShown) {
    Mine* mine = Mine::Instance();
    ASSERT_GT(mine->CountAchievement(), 0) << "the pack's achievements came with the login";
    // A first login day: the server counted it, and the player's own count agrees.
    mine->SetAchievementPoint(endAchievementType::PLAY_LOGIN, "", EncryptInt(1));
    auto* screen = Menu::OpenMenu<MenuAchievement>(backdrop, 9);
    RunFrames(1);
    SlotAchievement* row = nullptr;
    for (int pool : screen->List().DisplayOrder())
        if (screen->Slot(pool)->AchievementElement.Type == endAchievementType::PLAY_LOGIN)
            row = screen->Slot(pool);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->IsClaimable());
    const std::int64_t diamonds = Held(Own("diamond", "wallet"));

    // Two clicks before the reply: the second is not sent while the first is pending.
    ASSERT_TRUE(Click(row->ButtonObject()));
    ASSERT_TRUE(Click(row->ButtonObject()));
    WaitForReplies();
    EXPECT_EQ(Held(Own("star", "achievement") + " AND kind = 'PLAY_LOGIN'"), 1);
    EXPECT_EQ(Held(Own("diamond", "wallet")), diamonds + 1) << "the first star's reward, once";
    EXPECT_TRUE(Menu::IsActive("MenuReward")) << "the reward popup shows the reward";

    // The server's data redrew the row: the next star is far off and the button is off.
    SlotAchievement* redrawn = nullptr;
    for (int pool : screen->List().DisplayOrder())
        if (screen->Slot(pool)->AchievementElement.Type == endAchievementType::PLAY_LOGIN)
            redrawn = screen->Slot(pool);
    ASSERT_NE(redrawn, nullptr);
    EXPECT_EQ(redrawn->AchievementElement.Star, 1);
    EXPECT_FALSE(redrawn->IsClaimable());
    EXPECT_FALSE(Click(redrawn->ButtonObject()));
    redrawn->StartRoutine(redrawn->OnClickFunc(redrawn->ButtonObject()), "OnClickFunc");
    RunFrames(1);
    EXPECT_TRUE(Idle()) << "a row that cannot claim sends nothing";

    // A claim that still reaches the server is refused and changes nothing.
    Transmission::Func_COMMAND_CTOS_ACHIEVEMENT_REWARD(endAchievementType::PLAY_LOGIN, "");
    WaitForReplies();
    EXPECT_EQ(Held(Own("star", "achievement") + " AND kind = 'PLAY_LOGIN'"), 1);
    EXPECT_EQ(Held(Own("diamond", "wallet")), diamonds + 1);
}

TEST_F(ProgressServerTest, ANewNicknameIsKeptOnceTheServerHasStoredIt) {
    auto* screen = Menu::OpenMenu<MenuAchievement>(backdrop, 9);
    RunFrames(1);
    ASSERT_TRUE(Click(screen->Owner()->Find("02. Content/_spPlayer/_btChangeNick")));
    RunFrames(1);
    ASSERT_TRUE(DialogIs(endConfirmType::INPUT_CHANGE_NICK));
    Dialog()->Components.Input.InputInstance->SetValue(" 무지개 ");
    Answer(MenuConfirm::endButtonType::YES);
    WaitForReplies();
    EXPECT_EQ(Mine::GetNick(true), "무지개");
    EXPECT_EQ(HeldText("SELECT nick FROM account WHERE id = " + std::to_string(player)), "무지개");
}

TEST_F(ProgressServerTest, TheLobbysAttendanceOpensTheBookAndItsClaimClosesIt) {
    // The lobby screen's repeated try, which opens the book with the count.
    ScreenHooks::Main().MenuLobbyWorld_RepeatActiveMenuAttendanceBook = [](Scene&) {
        MenuAttendanceBook::Show(Menu::HighestMenu(), Mine::Instance()->Information.AttendanceCount);
    };
    Transmission::Func_COMMAND_CTOS_ROOM_LOBBY();
    WaitForReplies();
    auto* book = dynamic_cast<MenuAttendanceBook*>(Menu::RegisteredMenu(MenuAttendanceBook::kClassName));
    ASSERT_NE(book, nullptr) << ServerLog();
    ASSERT_TRUE(book->GetVisible());
    EXPECT_EQ(book->AttendanceDayCount, 1);
    Advance(1.2);

    const std::int64_t coins = Held(Own("coin", "wallet"));
    ASSERT_TRUE(Click(book->Owner()->Find("03. Bottom/_btClaim")));
    RunFrames(1);
    WaitForReplies();
    EXPECT_FALSE(book->GetVisible()) << "the claim's reply closes the book";
    EXPECT_EQ(Held(Own("coin", "wallet")), coins + 20) << "the first day's coins";
    EXPECT_FALSE(DialogIs(endConfirmType::DIALOG_ATTENDANCE_CLAIMED)) << "only a bonus claim says so";
    EXPECT_GT(Held(Own("claimed_day", "attendance")), 0);

    // Today is taken: a second claim is refused and the book stays open to try again later.
    MenuAttendanceBook::Show(Menu::HighestMenu(), 1);
    ASSERT_TRUE(Click(book->Owner()->Find("03. Bottom/_btClaim")));
    RunFrames(1);
    WaitForReplies();
    EXPECT_EQ(Held(Own("coin", "wallet")), coins + 20);
    EXPECT_TRUE(book->GetVisible());
}

}  // namespace
}  // namespace game::social_tests
