// The stage start popup against the local game server on an ephemeral port, through the real
// command builders, transport and reply handlers: a booster chosen in the popup is consumed by
// the server, and the lobby is told to switch to the room.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "core/media/ResourceManager.h"
#include "data/mine/DataStartup.h"
#include "engine/app/Application.h"
#include "engine/http/HttpClient.h"
#include "menus/loading/MenuLoading.h"
#include "net/comm/Comm.h"
#include "net/comm/CommandAddress.h"
#include "net/hooks/ScreenHooks.h"
#include "net/reception/Reception.h"
#include "net/startup/NetStartup.h"
#include "net/transmission/Transmission.h"
#include "screens/play/PlayScreens.h"
#include "screens/play/ready/MenuGameReady.h"
#include "server/LocalServer.h"
#include "server/db/Database.h"
#include "server/util/Clock.h"
#include "tests/screens/play/PlayScreenTest.h"
#include "tests/server/LocalServerFixture.h"
#include "tests/support/FramesUntil.h"

namespace game::play_tests {
namespace {

// Runs client and server in one process, so a stage start travels over real HTTP and ends in rows
// of the server's database. SetUp swaps the recording doubles for the real commands, adds frame
// hooks that poll HTTP and then update reception and commands, and points the client at the
// started server. Replies are handled while frames run, so a test sends, waits with FramesUntil
// for a flag or counter plus Idle, and then compares the server's rows with the client's own data.
class MenuGameReadyServerTest : public PlayScreenTest {
  protected:
    void SetUp() override {
        PlayScreenTest::SetUp();
        engine::HttpClient::ResetForTests();
        Comm::ResetForTests();
        Reception::ResetForTests();
        Transmission::ResetForTests();
        ScreenHooks::ResetForTests();
        ConnectDataServices();
        ConnectNetServices();
        // Has to follow the base SetUp, which puts the recording doubles in place; the other way
        // round they would replace the real commands.
        ConnectPlayScreens();  // the real commands instead of the recording doubles
        auto& app = engine::Application::Main();
        app.AddPhaseHook(engine::FramePhase::HttpPoll, [] { engine::HttpClient::Instance().Poll(); });
        app.AddPhaseHook(engine::FramePhase::Updates, [] {
            if (Main::Hooks().ReceptionUpdate) Main::Hooks().ReceptionUpdate();
            if (Main::Hooks().CommUpdate) Main::Hooks().CommUpdate();
        });
        // Counts the lobby's room switch instead of loading a room. The lambda is a coroutine with
        // a capture, so its body reads `this` through the stored hook; the hook has to stay in
        // place until the routine has run.
        ScreenHooks::Main().SceneLobby_OnRequestRoom = [this](Scene&, JsonNode) -> engine::Routine {
            ++roomsOpened;
            co_return;
        };

        server::LocalServerConfig config;
        // Port 0 lets the system pick a free port, so the address is known only after Start and is
        // read from the server below, before the first command goes out.
        config.port = 0;
        config.listen = true;
        config.database = ":memory:";
        config.content = server::test::TinyPack();
        config.clock = &clock;
        config.settings.group = "LIVE";
        config.settings.seed = 7;
        config.logSink = [](server::LogLevel, std::string_view) {};
        localServer = std::make_unique<server::LocalServer>(std::move(config));
        ASSERT_TRUE(localServer->Start()) << localServer->Error();
        CommandAddress::Set(localServer->CommandAddress());
        Main::SetSetting("LOGIN_GROUP", "LIVE", true);
        Main::SetSetting("LOGIN_ID", "PLAYSCREENS00000000000000000000A1", true);
        engine::GameObject* camera = MakeCamera("Camera_Loading", 19);
        ResourceManager::Instance()->ClonePrefab("Menu_Loading", camera, true, false);
    }
    // The server goes first, while the clock it was given a pointer to still exists; the client's
    // network state is reset next, and the base fixture is torn down last.
    void TearDown() override {
        localServer.reset();
        engine::HttpClient::ResetForTests();
        Comm::ResetForTests();
        Reception::ResetForTests();
        Transmission::ResetForTests();
        ScreenHooks::ResetForTests();
        DisconnectDataServices();
        PlayScreenTest::TearDown();
    }

    static bool Idle() { return Comm::Instance()->GetRegisteredCount() == 0; }
    // Returns the first column of the first row, or -1 without a row, so a missing item row cannot
    // pass for a count of 0.
    std::int64_t Held(const std::string& sql) {
        server::Statement statement = localServer->GetDatabase().Prepare(sql);
        return statement.Step() ? statement.Int64(0) : -1;
    }
    [[nodiscard]] std::string Logged() const {
        std::string text;
        for (const engine::LogRecord& record : log.Records()) text += record.text.substr(0, 200) + "\n";
        return text;
    }

    server::ManualClock clock{1'767'225'600'000LL};
    std::unique_ptr<server::LocalServer> localServer;
    int roomsOpened = 0;
};

TEST_F(MenuGameReadyServerTest, TheChosenBoosterIsConsumedByTheServerAndTheRoomOpens) {
    Scene* title = engine::GameObject::Create("SceneTitle")->AddComponent<NamedScene>("SceneTitle");
    title->SetPresentSceneType(endSceneType::TITLE);
    ASSERT_NE(Transmission::Func_COMMAND_CTOS_SERVER_LOGIN({}), nullptr);
    ASSERT_TRUE(FramesUntil([] { return Main::IsSetFlag(Main::LOGINED) && Idle(); })) << Logged();
    const int stage = mine->Information.Stage;
    ASSERT_GT(stage, 0);
    // The starting count is pinned to 1, so the 0 read after the start proves that exactly one
    // booster was taken.
    ASSERT_EQ(Held("SELECT count FROM item WHERE item_index = 200"), 1) << "a new account's booster";
    const std::int64_t clouds = Held("SELECT cloud FROM stamina");

    title->Owner()->SetActive(false);
    MenuGameReady* popup = MenuGameReady::Show(EnterLobby(), stage);
    ASSERT_NE(popup, nullptr);
    RunFrames(1);
    ASSERT_TRUE(Click(popup->ItemSlot(1)));
    RunFrames(1);
    ASSERT_TRUE(Click(popup->Owner()->Find("04. Content/_btStart")));
    // Waits for both the room switch and an empty command list, so no exchange is still open when
    // the rows are read.
    ASSERT_TRUE(FramesUntil([&] { return roomsOpened == 1 && Idle(); })) << Logged();

    EXPECT_EQ(Held("SELECT count FROM item WHERE item_index = 200"), 0);
    EXPECT_EQ(mine->GetItemCount(endItemIndex::ITEM_INDEX_BONUS_TURN), 0) << "the reply's item list";
    EXPECT_LT(Held("SELECT cloud FROM stamina"), clouds);
    EXPECT_TRUE(Main::IsSetFlag(Main::REQUESTED_GAME_START)) << "held until the room takes over";
    MenuLoading::Close();
}

}  // namespace
}  // namespace game::play_tests
