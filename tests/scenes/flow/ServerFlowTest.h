#pragma once
// The game's real scenes, transport, builders and reply handlers against a local server on an
// ephemeral port (the pack `make play` serves, a manual clock that moves with the frames). The
// menus and the play screens are registered as the app registers them; `AppWiredFlowTest` wires
// the client with the start-up's own Connect* calls. Helpers step frames until something holds,
// tap and swipe through the engine's input path, and read what the server took and holds.
// Use: class MyFlowTest : public AppWiredFlowTest {}; ... LogInToLobby(); TapObject(*button);

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameStartup.h"
#include "core/text/Confirm.h"
#include "engine/http/HttpClient.h"
#include "engine/log/Log.h"
#include "engine/render/DesignSpace.h"
#include "engine/templates/ComponentRegistry.h"
#include "menus/MenuStartup.h"
#include "menus/base/MenuRegistry.h"
#include "menus/confirm/MenuConfirm.h"
#include "menus/helpers/MenuHooks.h"
#include "net/comm/Comm.h"
#include "net/comm/CommandAddress.h"
#include "net/hooks/ScreenHooks.h"
#include "net/startup/NetStartup.h"
#include "scenes/lobby/SceneLobby.h"
#include "scenes/startup/EngineScenes.h"
#include "scenes/startup/SceneNetWiring.h"
#include "scenes/title/SceneTitle.h"
#include "screens/cards/tiles/CardScreenHooks.h"
#include "screens/play/PlayScreenHooks.h"
#include "screens/play/PlayScreens.h"
#include "screens/world/WorldMapHooks.h"
#include "server/LocalServer.h"
#include "server/db/Database.h"
#include "server/util/Clock.h"
#include "tests/scenes/SceneFlowSupport.h"
#include "tests/support/FramesUntil.h"

namespace game::scene_tests {

class ServerFlowTest : public SceneFlowTest {
  protected:
    static constexpr double kFrame = 1.0 / 60;

    void SetUp() override {
        SceneFlowTest::SetUp();
        StartServer();
        componentsBefore = engine::ComponentRegistry::Main().Save();
        WireClient();
    }
    void TearDown() override {
        engine::World::Main().Reset();
        localServer.reset();
        TearDownClient();
    }
    // Everything of the client, down to its connections; the server stays.
    void TearDownClient() {
        engine::World::Main().Reset();
        engine::HttpClient::ResetForTests();
        SceneFlowTest::TearDown();
        // The screen families leave their hooks behind; the next suite wires its own.
        PlayScreenHooks::Reset();
        ScreenHooks::ResetForTests();
        WorldMapHooks::Reset();
        MenuHooks::Reset();
        CardScreenHooks::ResetForTests();
        engine::ComponentRegistry::Main().Restore(componentsBefore);
        MenuConfirm::ResetForTests();
        Confirm::ResetForTests();
    }

    // The game's own menus and the play screens as the app registers them, and the real
    // commands in place of the recording doubles.
    virtual void WireClient() {
        MenuRegistry::Main().ResetForTests();
        ConnectMenuServices();
        ConnectPlayScreens();
        ConnectNetServices();
        ConnectSceneNetServices();
        engine::Application::Main().AddPhaseHook(engine::FramePhase::HttpPoll,
                                                 [] { engine::HttpClient::Instance().Poll(); });
        CommandAddress::Set(localServer->CommandAddress());
    }

    void StartServer() {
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
    }

    // Steps frames (with the server's clock alongside) until `done` holds, or gives up after
    // `seconds` of game time or twenty seconds of real time.
    bool FramesUntil(const std::function<bool()>& done, double seconds = 30) {
        return game::FramesUntil(done, ServerPaced(serverClock, kFrame, seconds));
    }
    void Wait(double seconds) {
        (void)FramesUntil([] { return false; }, seconds);
    }
    bool Idle() {
        return FramesUntil([] { return Comm::Instance()->GetRegisteredCount() == 0; });
    }

    static engine::Vec2 DesignPointOf(const engine::GameObject& object) {
        return engine::DesignSpace::WorldToDesign(object.Position());
    }
    // A tap on the middle of an object, as a finger gives it.
    void TapObject(const engine::GameObject& object) { Tap(DesignPointOf(object)); }
    // A drag of the mouse across the board: press, move in steps, release.
    void Swipe(engine::Vec2 from, engine::Vec2 by) {
        auto& app = engine::Application::Main();
        app.PushEvent(engine::TouchBegan{0, from});
        Wait(kFrame);
        for (int step = 1; step <= 4; ++step) {
            app.PushEvent(engine::TouchMoved{0, {from.x + by.x * step / 4, from.y + by.y * step / 4}});
            Wait(kFrame);
        }
        app.PushEvent(engine::TouchEnded{0, {from.x + by.x, from.y + by.y}});
        Wait(kFrame);
    }

    // From the first scene through the title's guest login into the lobby, once it has been
    // announced and its entry fade has finished.
    SceneLobby* LogInToLobby() {
        Load(std::string(FIRST_SCENE));
        SceneLobby* lobby = nullptr;
        const bool entered = FramesUntil(
            [&] {
                lobby = Present<SceneLobby>();
                return lobby && Main::IsSetFlag(Main::LOGINED) &&
                       lobby->IsSetFlag(endSceneFlag::PROCESSED_ROOM_LOBBY) &&
                       lobby->FadeState() == endFadeStateType::FINISH;
            },
            60);
        EXPECT_TRUE(entered) << "the lobby was not reached";
        return entered && Idle() ? lobby : nullptr;
    }

    // One value of the player's own rows; the server's bot friends have rows too.
    std::int64_t Held(const std::string& what, const std::string& table, const std::string& where = "") {
        server::Statement statement = localServer->GetDatabase().Prepare(
            "SELECT " + what + " FROM " + table +
            " WHERE account_id = (SELECT id FROM account WHERE is_bot = 0)" +
            (where.empty() ? "" : " AND " + where));
        return statement.Step() ? statement.Int64(0) : -1;
    }
    std::string HeldText(const std::string& what, const std::string& table) {
        server::Statement statement = localServer->GetDatabase().Prepare(
            "SELECT " + what + " FROM " + table +
            " WHERE account_id = (SELECT id FROM account WHERE is_bot = 0)");
        return statement.Step() ? statement.Text(0) : std::string("<none>");
    }
    std::vector<std::string> Received() {
        std::lock_guard lock(mutex);
        return received;
    }
    void ForgetReceived() {
        std::lock_guard lock(mutex);
        received.clear();
    }
    static std::string Logged(const engine::LogCapture& log) {
        std::string text;
        for (const engine::LogRecord& record : log.Records()) text += record.text.substr(0, 200) + "\n";
        return text;
    }

    server::ManualClock serverClock{1'767'225'600'000LL};
    std::unique_ptr<server::LocalServer> localServer;
    engine::ComponentRegistry::Saved componentsBefore;  // what the wiring adds goes again
    std::mutex mutex;
    std::vector<std::string> received;
};

// The client wired by the game's own start-up wiring (every Connect* call of GameStartup), so
// every screen family is there: the lobby world, the cards and shop, the social screens over
// the play screens. Their component factories stay registered for the rest of the program (the
// menu registry's reset keeps them), so a suite that wants the lobby without its world screen
// (RunThroughTest) has to run before any suite of this fixture.
class AppWiredFlowTest : public ServerFlowTest {
  protected:
    void WireClient() override {
        MenuRegistry::Main().ResetForTests();
        ConnectGame();
        engine::Application::Main().AddPhaseHook(engine::FramePhase::HttpPoll,
                                                 [] { engine::HttpClient::Instance().Poll(); });
        CommandAddress::Set(localServer->CommandAddress());
    }

    // What the lobby opens over itself after a login, answered as a player does: the notices
    // confirmed, the day's attendance claimed. Returns the menu it could not answer, or "" once
    // the world screen has stayed highest for two seconds.
    std::string AnswerLobbyPopups() {
        double calm = 0;
        for (double t = 0; t < 40 && calm < 2; t += 0.25) {
            Menu* highest = Menu::HighestMenu();
            const std::string type = highest ? std::string(highest->ClassName()) : "";
            if (type == Menu::TypeMenuLobbyWorld) {
                calm += 0.25;
                Wait(0.25);
                continue;
            }
            calm = 0;
            const char* answer = type == "MenuNotice"           ? "03. Footer/_btConfirm"
                                 : type == "MenuAttendanceBook" ? "03. Bottom/_btClaim"
                                                                : nullptr;
            engine::GameObject* button = answer ? highest->Owner()->Find(answer) : nullptr;
            if (!button || !button->ActiveInHierarchy()) {
                Wait(0.25);
                if (Menu::HighestMenu() == highest && t > 10) return type.empty() ? "<none>" : type;
                continue;
            }
            TapObject(*button);
            (void)Idle();
            Wait(0.25);
            if (type == "MenuAttendanceBook" && Menu::HighestMenu() == highest)
                if (engine::GameObject* close = highest->Owner()->Find("01. Title/_btClose"))
                    TapObject(*close);
        }
        return calm >= 2 ? "" : "<the lobby never settled>";
    }
};

}  // namespace game::scene_tests
