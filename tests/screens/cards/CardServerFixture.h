#pragma once
// The card screens against the local game server: the screen fixture plus the real transport,
// command builders and reply handlers talking to a LocalServer on an ephemeral port (the
// player's content pack, a manual clock), and a logged-in player. Helpers step frames until a
// condition holds and read what the server stores.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "core/app/Main.h"
#include "data/mine/DataStartup.h"
#include "engine/http/HttpClient.h"
#include "engine/log/Log.h"
#include "net/comm/Comm.h"
#include "net/comm/CommandAddress.h"
#include "net/reception/Reception.h"
#include "net/startup/NetStartup.h"
#include "net/transmission/Transmission.h"
#include "server/LocalServer.h"
#include "server/db/Database.h"
#include "server/util/Clock.h"
#include "tests/screens/ServerFrames.h"
#include "tests/screens/cards/CardScreenFixture.h"
#include "tests/server/LocalServerFixture.h"

namespace game::card_tests {

class CardServerTest : public CardScreenTest {
  protected:
    void SetUp() override {
        CardScreenTest::SetUp();
        ResetNet();
        ConnectDataServices();
        ConnectNetServices();
        ConnectCardScreens();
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
        config.content = server::test::MiniPack();
        config.clock = &clock;
        config.settings.group = "LIVE";
        config.settings.seed = 7;
        config.logSink = [](server::LogLevel, std::string_view) {};
        localServer = std::make_unique<server::LocalServer>(std::move(config));
        ASSERT_TRUE(localServer->Start()) << localServer->Error();
        CommandAddress::Set(localServer->CommandAddress());
        Main::SetSetting("LOGIN_GROUP", "LIVE", true);
        Main::SetSetting("LOGIN_ID", "SHOP0PLAYER0000000000000000000A1", true);
        Login();
    }
    void TearDown() override {
        ResetNet();  // the client lets go of its connections before the server stops
        localServer.reset();
        CardScreenTest::TearDown();
    }

    static void ResetNet() {
        DisconnectDataServices();
        engine::HttpClient::ResetForTests();
        Comm::ResetForTests();
        Reception::ResetForTests();
        Transmission::ResetForTests();
    }

    void Login() {
        EnterScene("SceneTitle");
        ASSERT_NE(Transmission::Func_COMMAND_CTOS_SERVER_LOGIN({}), nullptr);
        ASSERT_TRUE(FramesUntil([] { return Main::IsSetFlag(Main::LOGINED) && Idle(); })) << "login";
        Scene::ResetForTests();
        EnterScene("SceneLobby");
        ASSERT_TRUE(Shop::Instance()->HasProduct("coin.sale.1")) << "the login brings the catalogue";
    }

    // Steps frames until `done` holds or a minute of real time has passed.
    static bool FramesUntil(const std::function<bool()>& done) { return ServerFramesUntil(done); }
    static bool Idle() { return Comm::Instance()->GetRegisteredCount() == 0; }
    // Waits for every request in flight and its replies.
    static bool Settle() {
        engine::Application::Main().RunFrame(0.02);
        return FramesUntil(Idle);
    }

    std::int64_t Held(const std::string& sql) {
        server::Statement statement = localServer->GetDatabase().Prepare(sql);
        return statement.Step() ? statement.Int64(0) : -1;
    }
    void Exec(const std::string& sql) {
        server::Statement statement = localServer->GetDatabase().Prepare(sql);
        (void)statement.Step();
    }

    server::ManualClock clock{1'767'225'600'000LL};
    std::unique_ptr<server::LocalServer> localServer;
};

}  // namespace game::card_tests
