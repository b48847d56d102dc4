#pragma once
// Screens against the local game server: any packaged-menu fixture (`Base`) plus the real
// transport, command builders and reply handlers talking to a LocalServer on an ephemeral port
// (a content pack, a manual clock), and a player logged in and in the lobby. Helpers step frames
// until a condition holds and read what the server stores; the server's log lines are kept.
// Use: class MyServerTest : public ServerBackedTest<MyScreenTest> { ... MyServerTest() :
// ServerBackedTest("MYSERVER00000000000000000000000A1") {} };

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "core/app/Main.h"
#include "data/mine/DataStartup.h"
#include "engine/http/HttpClient.h"
#include "net/comm/Comm.h"
#include "net/comm/CommandAddress.h"
#include "net/reception/Reception.h"
#include "net/startup/NetStartup.h"
#include "net/transmission/Transmission.h"
#include "scenes/base/Scene.h"
#include "server/LocalServer.h"
#include "server/db/Database.h"
#include "server/util/Clock.h"
#include "tests/support/FramesUntil.h"

namespace game {

template <class Base>
class ServerBackedTest : public Base {
  protected:
    // Noon of a day, so that no time zone puts the server's clock at a day's edge.
    static constexpr std::int64_t kServerNow = 1'767'225'600'000LL + 12 * 3'600'000LL;

    // Each suite logs in as a player of its own; the play pack has the bots and every feature.
    explicit ServerBackedTest(std::string loginId,
                              std::filesystem::path content = std::filesystem::path(GAME_RESOURCE_DIR) /
                                                              "server" / "play",
                              std::int64_t serverNow = kServerNow)
        : clock(serverNow), loginId_(std::move(loginId)), content_(std::move(content)) {}

    void SetUp() override {
        Base::SetUp();
        ResetNet();
        ConnectDataServices();
        ConnectNetServices();
        BeforeLogin();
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
        config.content = content_;
        config.clock = &clock;
        config.settings.group = "LIVE";
        config.settings.seed = 7;
        ConfigureServer(config.settings);
        config.logSink = [this](server::LogLevel, std::string_view line) {
            const std::lock_guard<std::mutex> lock(logMutex);
            serverLog += std::string(line) + "\n";
        };
        localServer = std::make_unique<server::LocalServer>(std::move(config));
        ASSERT_TRUE(localServer->Start()) << localServer->Error();
        CommandAddress::Set(localServer->CommandAddress());
        Main::SetSetting("LOGIN_GROUP", "LIVE", true);
        Main::SetSetting("LOGIN_ID", loginId_, true);

        this->EnterScene("SceneTitle");
        ASSERT_NE(Transmission::Func_COMMAND_CTOS_SERVER_LOGIN({}), nullptr);
        ASSERT_TRUE(FramesUntil([] { return Main::IsSetFlag(Main::LOGINED) && Idle(); })) << "login";
        Scene::ResetForTests();
        this->EnterScene("SceneLobby");
        player = Held("SELECT id FROM account WHERE is_bot = 0");
        ASSERT_GT(player, 0);
    }
    void TearDown() override {
        ResetNet();  // the client lets go of its connections before the server stops
        localServer.reset();
        Base::TearDown();
    }
    // The suite's own wiring between the net services and the login (real command builders in
    // place of its recorders, its clock).
    virtual void BeforeLogin() {}
    // The suite's own server switches (sandbox mode, ...), before the server starts.
    virtual void ConfigureServer(server::ServerSettings& /*settings*/) {}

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
    std::string HeldText(const std::string& sql) {
        server::Statement statement = localServer->GetDatabase().Prepare(sql);
        return statement.Step() ? statement.Text(0) : std::string("<none>");
    }
    void Exec(const std::string& sql) {
        server::Statement statement = localServer->GetDatabase().Prepare(sql);
        (void)statement.Step();
    }
    std::string ServerLog() {
        const std::lock_guard<std::mutex> lock(logMutex);
        return serverLog;
    }

    std::mutex logMutex;  // the server logs from its own threads; declared before it, so it outlives it
    std::string serverLog;
    server::ManualClock clock;
    std::unique_ptr<server::LocalServer> localServer;
    std::int64_t player = 0;

  private:
    std::string loginId_;
    std::filesystem::path content_;
};

}  // namespace game
