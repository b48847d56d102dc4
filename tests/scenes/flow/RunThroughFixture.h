#pragma once
// The whole game as `make play` wires it, headless, against the local server on an ephemeral
// port serving the play pack: the game's own menus and the play screens registered as the app
// registers them, the real commands, transport and reply handlers. Helpers step frames with the
// server's clock alongside, drag the mouse, read the player's rows and the log.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>

#include "engine/http/HttpClient.h"
#include "engine/log/Log.h"
#include "engine/render/DesignSpace.h"
#include "menus/MenuStartup.h"
#include "menus/base/MenuRegistry.h"
#include "net/comm/Comm.h"
#include "net/comm/CommandAddress.h"
#include "net/startup/NetStartup.h"
#include "scenes/lobby/SceneLobby.h"
#include "scenes/room/RoomDisplay.h"
#include "scenes/room/SceneRoomPrivate.h"
#include "scenes/startup/SceneNetWiring.h"
#include "scenes/title/SceneTitle.h"
#include "screens/play/PlayScreenHooks.h"
#include "screens/play/PlayScreens.h"
#include "screens/play/result/MenuGameEnd.h"
#include "server/LocalServer.h"
#include "server/db/Database.h"
#include "server/util/Clock.h"
#include "tests/scenes/SceneFlowSupport.h"
#include "tests/server/LocalServerFixture.h"

namespace game::scene_tests {

inline constexpr double kFrame = 1.0 / 60;

class RunThroughFixture : public SceneFlowTest {
  protected:
    void SetUp() override {
        SceneFlowTest::SetUp();
        // The game's own menus and the play screens as the app registers them, and the real
        // commands in place of the recording doubles.
        MenuRegistry::Main().ResetForTests();
        ConnectMenuServices();
        ConnectPlayScreens();
        ConnectNetServices();
        ConnectSceneNetServices();
        engine::Application::Main().AddPhaseHook(engine::FramePhase::HttpPoll,
                                                 [] { engine::HttpClient::Instance().Poll(); });

        server::LocalServerConfig config;
        config.port = 0;
        config.listen = true;
        config.database = ":memory:";
        config.content = GAME_SERVER_CONTENT_DIR;  // the pack `make play` serves
        config.clock = &serverClock;
        config.settings.group = "LIVE";
        config.settings.seed = 7;
        // "<request> <player> <COMMAND> <outcome> <ms>": the commands as the server took them.
        config.logSink = [this](server::LogLevel, std::string_view line) {
            std::istringstream words{std::string(line)};
            std::string id, player, command, outcome;
            if (!(words >> id >> player >> command >> outcome) || line.find(" ms") == std::string_view::npos)
                return;
            std::lock_guard lock(mutex);
            if (command != "SERVER_PING") received.push_back(command);
        };
        localServer = std::make_unique<server::LocalServer>(std::move(config));
        ASSERT_TRUE(localServer->Start()) << localServer->Error();
        CommandAddress::Set(localServer->CommandAddress());
    }
    void TearDown() override {
        engine::World::Main().Reset();
        localServer.reset();
        engine::HttpClient::ResetForTests();
        SceneFlowTest::TearDown();
        PlayScreenHooks::Reset();
    }

    // Steps frames (with the server's clock alongside) until `done` holds, or gives up after
    // `seconds` of game time or twenty seconds of real time.
    bool FramesUntil(const std::function<bool()>& done, double seconds = 30) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (double t = 0; !done(); t += kFrame) {
            if (t > seconds || std::chrono::steady_clock::now() > limit) return false;
            engine::Application::Main().RunFrame(kFrame);
            serverClock.Advance(static_cast<std::int64_t>(kFrame * 1000));
            if (Comm::IsUsable() && Comm::Instance()->GetRegisteredCount() > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    static engine::Vec2 DesignPointOf(const engine::GameObject& object) {
        return engine::DesignSpace::WorldToDesign(object.Position());
    }
    // A drag of the mouse across the board: press, move in steps, release.
    void Swipe(engine::Vec2 from, engine::Vec2 by) {
        auto& app = engine::Application::Main();
        app.PushEvent(engine::TouchBegan{0, from});
        (void)FramesUntil([] { return false; }, kFrame);
        for (int step = 1; step <= 4; ++step) {
            app.PushEvent(engine::TouchMoved{0, {from.x + by.x * step / 4, from.y + by.y * step / 4}});
            (void)FramesUntil([] { return false; }, kFrame);
        }
        app.PushEvent(engine::TouchEnded{0, {from.x + by.x, from.y + by.y}});
        (void)FramesUntil([] { return false; }, kFrame);
    }
    // One value of the player's own rows; the server's bot friends have rows too.
    std::int64_t Held(const std::string& what, const std::string& table, const std::string& where = "") {
        server::Statement statement = localServer->GetDatabase().Prepare(
            "SELECT " + what + " FROM " + table +
            " WHERE account_id = (SELECT id FROM account WHERE is_bot = 0)" +
            (where.empty() ? "" : " AND " + where));
        return statement.Step() ? statement.Int64(0) : -1;
    }
    std::vector<std::string> Received() {
        std::lock_guard lock(mutex);
        return received;
    }
    static std::string Logged(const engine::LogCapture& log) {
        std::string text;
        for (const engine::LogRecord& record : log.Records()) text += record.text.substr(0, 200) + "\n";
        return text;
    }

    server::ManualClock serverClock{1'767'225'600'000LL};
    std::unique_ptr<server::LocalServer> localServer;
    std::mutex mutex;
    std::vector<std::string> received;
};

}  // namespace game::scene_tests
