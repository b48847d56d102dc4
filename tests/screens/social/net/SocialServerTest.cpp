// The friend ranking screen against the local game server on an ephemeral port, through the real
// command builders, transport, reply queue and reply handlers: a new player's bot friends fill the
// list, a gift from a row goes through once, a second one the same day is refused by the server
// and changes nothing here, and a friend's profile read opens the popup with the server's values.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "data/mine/DataStartup.h"
#include "engine/http/HttpClient.h"
#include "engine/ui/UILabel.h"
#include "net/comm/Comm.h"
#include "net/comm/CommandAddress.h"
#include "net/reception/Reception.h"
#include "net/startup/NetStartup.h"
#include "net/transmission/Transmission.h"
#include "screens/social/profile/MenuProfile.h"
#include "screens/social/ranking/MenuFriendManagement.h"
#include "screens/social/ranking/PrefabSlotRanking.h"
#include "server/LocalServer.h"
#include "server/db/Database.h"
#include "server/util/Clock.h"
#include "tests/screens/ServerFrames.h"
#include "tests/screens/social/SocialFixture.h"
#include "tests/server/LocalServerFixture.h"

namespace game::social_tests {
namespace {

using Button = PrefabSlotRanking::endButtonType;

// Noon of a day, so that no time zone puts the server's clock at a day's edge.
constexpr std::int64_t kServerNow = 1'767'225'600'000LL + 12 * 3'600'000LL;
constexpr std::int64_t kMinuteMs = 60'000;

class SocialServerTest : public SocialTest {
  protected:
    void SetUp() override {
        SocialTest::SetUp();
        now = kServerNow;  // the device's clock agrees with the server's
        ResetNet();
        ConnectDataServices();
        ConnectNetServices();
        SocialCommands::ResetForTests();  // the real command builders instead of the recorders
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
        config.content = std::filesystem::path(GAME_RESOURCE_DIR) / "server" / "play";  // with its bots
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
        Main::SetSetting("LOGIN_ID", "SOCIALSERVER000000000000000000A1", true);

        EnterScene("SceneTitle");
        ASSERT_NE(Transmission::Func_COMMAND_CTOS_SERVER_LOGIN({}), nullptr);
        ASSERT_TRUE(FramesUntil([] { return Main::IsSetFlag(Main::LOGINED) && Idle(); })) << "login";
        Scene::ResetForTests();
        EnterScene("SceneLobby");
        player = Held("SELECT id FROM account WHERE is_bot = 0");
        ASSERT_GT(player, 0);
    }
    void TearDown() override {
        ResetNet();  // the client lets go of its connections before the server stops
        localServer.reset();
        SocialTest::TearDown();
    }

    static void ResetNet() {
        DisconnectDataServices();
        engine::HttpClient::ResetForTests();
        Comm::ResetForTests();
        Reception::ResetForTests();
        Transmission::ResetForTests();
    }

    // Steps frames until `done` holds or a minute of real time has passed.
    static bool FramesUntil(const std::function<bool()>& done) { return ServerFramesUntil(done); }
    static bool Idle() { return Comm::Instance()->GetRegisteredCount() == 0; }

    std::int64_t Held(const std::string& sql) {
        server::Statement statement = localServer->GetDatabase().Prepare(sql);
        return statement.Step() ? statement.Int64(0) : -1;
    }
    std::string HeldText(const std::string& sql) {
        server::Statement statement = localServer->GetDatabase().Prepare(sql);
        return statement.Step() ? statement.Text(0) : std::string("<none>");
    }
    std::int64_t GiftsCounted() {
        return Held("SELECT value FROM counter WHERE name = 'SEND_CLOUD' AND account_id = " +
                    std::to_string(player));
    }
    std::string Where(const std::string& publicId) {
        return " WHERE account_id = " + std::to_string(player) +
               " AND friend_id = (SELECT id FROM account WHERE public_id = '" + publicId + "')";
    }

    MenuFriendManagement* OpenRanking() {
        auto* screen = Menu::OpenMenu<MenuFriendManagement>(backdrop, 9);
        RunFrames(1);
        return screen;
    }
    // The shown rows of friends other than the player, top first.
    static std::vector<PrefabSlotRanking*> FriendRows(MenuFriendManagement* screen) {
        std::vector<PrefabSlotRanking*> rows;
        for (int pool : screen->List().DisplayOrder())
            if (screen->Slot(pool)->Data_FriendInformation.Type != FriendType::MINE)
                rows.push_back(screen->Slot(pool));
        return rows;
    }
    // Clicks the row's gift, says yes in the dialog and waits for the reply.
    static void SendGift(PrefabSlotRanking* row) {
        ASSERT_TRUE(Click(row->ButtonObject(Button::CLOUD_SEND)));
        RunFrames(1);
        ASSERT_TRUE(DialogIs(endConfirmType::SEND_CLOUD_GAME_FRIEND)) << DialogText();
        Answer(MenuConfirm::endButtonType::YES);
        ASSERT_TRUE(FramesUntil(Idle));
        RunFrames(2);
    }
    static int SentCloudPoints() {
        const Mine* mine = Mine::Existing();
        const auto* element =
            mine ? mine->GetAchievementElement(endAchievementType::SEND_CLOUD, "") : nullptr;
        return element ? static_cast<int>(mine->GetCachedAchievementPoint(*element)) : -1;
    }

    std::string ServerLog() {
        const std::lock_guard<std::mutex> lock(logMutex);
        return serverLog;
    }

    std::mutex logMutex;  // the server logs from its own threads; declared before it, so it outlives it
    std::string serverLog;
    server::ManualClock clock{kServerNow};
    std::unique_ptr<server::LocalServer> localServer;
    std::int64_t player = 0;
};

TEST_F(SocialServerTest, TheRankingListsTheServersBotFriends) {
    MenuFriendManagement* screen = OpenRanking();
    const std::int64_t held =
        Held("SELECT COUNT(*) FROM friend WHERE account_id = " + std::to_string(player));
    ASSERT_GT(held, 0) << "a new player's bots";
    EXPECT_EQ(Friend::Instance()->GetFriendCountByType(FriendType::GAME_FRIEND), held);
    const std::vector<PrefabSlotRanking*> rows = FriendRows(screen);
    ASSERT_FALSE(rows.empty());
    for (PrefabSlotRanking* row : rows) {
        const Friend::srdFriend& entry = row->Data_FriendInformation;
        EXPECT_EQ(entry.Type, FriendType::GAME_FRIEND) << entry.ID;
        EXPECT_EQ(Held("SELECT is_bot FROM account WHERE public_id = '" + entry.ID + "'"), 1) << entry.ID;
        EXPECT_EQ(Held("SELECT COUNT(*) FROM friend" + Where(entry.ID)), 1) << entry.ID;
        EXPECT_EQ(row->Data_ButtonType, Button::CLOUD_SEND) << entry.ID;
    }
}

TEST_F(SocialServerTest, AGiftGoesThroughOnceADayAndTheRefusedSecondChangesNothing) {
    MenuFriendManagement* screen = OpenRanking();
    const std::vector<PrefabSlotRanking*> rows = FriendRows(screen);
    ASSERT_FALSE(rows.empty());
    PrefabSlotRanking* row = rows.front();
    const std::string id = row->Data_FriendInformation.ID;
    const int points = SentCloudPoints();
    ASSERT_GE(points, 0) << "the pack counts sent gifts";

    SendGift(row);
    EXPECT_EQ(Held("SELECT last_gift_ms FROM friend" + Where(id)), kServerNow);
    EXPECT_EQ(GiftsCounted(), 1);
    EXPECT_EQ(row->Data_FriendInformation.ID, id) << "the reply redrew the same row";
    EXPECT_EQ(row->Data_ButtonType, Button::CLOUD_SENT);
    EXPECT_EQ(Friend::GetElapsedCloudGiftTime(id), 0) << "the gift time is stored";
    EXPECT_FALSE(Friend::IsEnableSendCloudMessage(id));
    EXPECT_EQ(SentCloudPoints(), points + 1);
    EXPECT_EQ(Dialog(), nullptr);

    // The device's clock runs a day ahead while the server's day has not changed: the row offers
    // the gift again, and the server, whose day counts, refuses it.
    now += (PrefabSlotRanking::CLOUD_GIFT_REST_MINUTES + 1) * kMinuteMs;
    screen->Refresh_Slot(row->Data_Slot_Index);
    ASSERT_EQ(row->Data_ButtonType, Button::CLOUD_SEND);
    const int elapsed = Friend::GetElapsedCloudGiftTime(id);
    const auto cache = Mine::Existing()->GetAchievementCache();

    SendGift(row);
    EXPECT_NE(ServerLog().find("FRIEND_CLOUD to " + id + " not sent: already sent today"), std::string::npos)
        << ServerLog();
    EXPECT_EQ(Held("SELECT last_gift_ms FROM friend" + Where(id)), kServerNow);
    EXPECT_EQ(GiftsCounted(), 1);
    EXPECT_EQ(row->Data_ButtonType, Button::CLOUD_SEND) << "a refused gift leaves the gift open";
    EXPECT_EQ(Friend::GetElapsedCloudGiftTime(id), elapsed) << "a refused gift stores no time";
    EXPECT_TRUE(Friend::IsEnableSendCloudMessage(id));
    EXPECT_EQ(SentCloudPoints(), points + 1) << "a refused gift is not counted as sent";
    EXPECT_EQ(Mine::Existing()->GetAchievementCache(), cache);
    EXPECT_EQ(Dialog(), nullptr);
}

TEST_F(SocialServerTest, AFriendsProfileReadOpensThePopupWithTheServersValues) {
    MenuFriendManagement* screen = OpenRanking();
    const std::vector<PrefabSlotRanking*> rows = FriendRows(screen);
    ASSERT_FALSE(rows.empty());
    const Friend::srdFriend listed = rows.front()->Data_FriendInformation;  // the best of the bots
    const std::string of =
        " WHERE account_id = (SELECT id FROM account WHERE public_id = '" + listed.ID + "')";
    const std::int64_t stars = Held("SELECT COALESCE(SUM(best_star), 0) FROM stage_record" + of);
    ASSERT_GT(stars, 0) << "a bot with records, so that no value reads as a default";

    ASSERT_TRUE(Click(rows.front()->ButtonObject(Button::SHOW_PROFILE)));
    auto* popup = Menu::GetMenu<MenuProfile>(9, true);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return popup->GetVisible() && Idle(); }));

    EXPECT_EQ(popup->ID, listed.ID);
    EXPECT_FALSE(popup->IsMine);
    EXPECT_EQ(popup->FriendType, FriendType::GAME_FRIEND);
    EXPECT_EQ(popup->Components.LableNick->Text(),
              HeldText("SELECT nick FROM account WHERE public_id = '" + listed.ID + "'"));
    EXPECT_EQ(popup->Components.LabelStageValue->Text(),
              std::to_string(std::max<std::int64_t>(1, Held("SELECT stage FROM progress" + of))));
    EXPECT_EQ(popup->Components.LabelStarValue->Text(), std::to_string(stars));
    EXPECT_EQ(popup->Components.LabelStarValue->Text(), std::to_string(listed.Star)) << "as the list shows";
    EXPECT_EQ(popup->Components.LabelAchievement->Text(),
              std::to_string(Held("SELECT COALESCE(SUM(star), 0) FROM achievement" + of)));
    for (int grade = 1; grade <= 3; ++grade)
        EXPECT_EQ(popup->Components.ArrayLabelGradeCount[static_cast<std::size_t>(grade - 1)]->Text(),
                  std::to_string(Held("SELECT COUNT(*) FROM stage_record" + of +
                                      " AND best_star = " + std::to_string(grade))))
            << "grade " << grade;
}

}  // namespace
}  // namespace game::social_tests
