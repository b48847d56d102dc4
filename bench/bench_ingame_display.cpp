// One frame of the single-player room under the in-game display while a swipe merges units: the
// update (board, display, goal slots, gauge) and the offscreen draw at 768 x 1366, on the renderer
// the game draws with. The game comes up as app/main.cpp brings it up, with the play screens registered and
// the embedded server, and plays the player's first stage from the lobby's button past the goal popup.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "board/rules/GameBoard.h"
#include "core/app/CoreStartup.h"
#include "core/app/Main.h"
#include "data/mine/DataStartup.h"
#include "data/mine/Mine.h"
#include "data/text/DataTextStartup.h"
#include "engine/anim/AnimComponents.h"
#include "engine/app/Application.h"
#include "engine/app/PlatformServices.h"
#include "engine/log/Log.h"
#include "engine/render/AtlasLibrary.h"
#include "engine/render/AtlasSpriteSource.h"
#include "engine/render/PixelRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/RegisterUiComponents.h"
#include "engine/ui/UiKit.h"
#include "menus/base/Menu.h"
#include "net/comm/Comm.h"
#include "net/comm/CommandAddress.h"
#include "net/startup/NetStartup.h"
#include "scenes/SceneStartup.h"
#include "scenes/lobby/SceneLobby.h"
#include "scenes/room/RoomDisplay.h"
#include "scenes/room/SceneRoomPrivate.h"
#include "screens/play/PlayScreens.h"
#include "server/LocalServer.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// Frames (with a short real pause while a request is out) until `done`, or ten real seconds.
bool RunUntil(const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        engine::Application::Main().RunFrame(kFrame);
        if (game::Comm::IsUsable() && game::Comm::Instance()->GetRegisteredCount() > 0)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

struct Session {
    std::unique_ptr<engine::AtlasSpriteSource> sprites;
    std::unique_ptr<engine::PixelRenderer> renderer;
    std::unique_ptr<server::LocalServer> server;
    game::SceneRoomPrivate* room = nullptr;
    std::string fault;
};

// The game up to a resting board of the player's stage under the real display, once.
Session& TheRoom() {
    static Session* session = [] {
        auto* s = new Session;
        engine::Log::SetMinimumLevel(engine::LogLevel::Error);
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        server::LocalServerConfig config;
        config.port = 0;
        config.listen = true;
        config.database = ":memory:";
        config.content = GAME_SERVER_CONTENT_DIR;
        config.logSink = [](server::LogLevel, std::string_view) {};
        s->server = std::make_unique<server::LocalServer>(std::move(config));
        if (!s->server->Start()) {
            s->fault = "the local server did not start: " + s->server->Error();
            return s;
        }
        game::CommandAddress::Set(s->server->CommandAddress());
        engine::RegisterAnimComponents();
        engine::RegisterUiComponents();
        engine::UiKit::Install();
        s->sprites = std::make_unique<engine::AtlasSpriteSource>(engine::AtlasLibrary::Main());
        engine::SpriteSource::SetCurrent(s->sprites.get());
        s->renderer = engine::PixelRenderer::Create(768, 1366);
        engine::RenderSystem::Main().SetRenderer(s->renderer.get());
        engine::RenderSystem::Main().Attach();
        const std::filesystem::path data =
            std::filesystem::temp_directory_path() / ("bench_ingame_display-" + std::to_string(::getpid()));
        engine::StartPlatformServices({.dataDir = data.string(), .audio = false});
        game::ConnectCoreServices();
        game::ConnectDataServices();
        game::ConnectDataTextServices();
        game::ConnectSceneServices();
        game::ConnectPlayScreens();
        game::ConnectNetServices();
        (void)game::Main::Instance();
        engine::SceneManager::Main().LoadScene("200. Title");
        if (!RunUntil([] {
                auto* lobby = game::Scene::GetPresentScene<game::SceneLobby>();
                return lobby && lobby->IsSetFlag(game::endSceneFlag::PROCESSED_ROOM_LOBBY) &&
                       game::Comm::Instance()->GetRegisteredCount() == 0;
            })) {
            s->fault = "no lobby";
            return s;
        }
        game::Scene::GetPresentScene<game::SceneLobby>()->OnClickStartStage();
        // The goal popup holds the turns until a tap sends it away.
        if (!RunUntil([] { return game::Menu::IsActive(game::Menu::TypeMenuQuest); })) {
            s->fault = "no goal popup";
            return s;
        }
        engine::Application::Main().PushEvent(engine::TouchBegan{0, {384, 683}});
        engine::Application::Main().PushEvent(engine::TouchEnded{0, {384, 683}});
        if (!RunUntil([] {
                const game::Mine* mine = game::Mine::Existing();
                return mine && mine->Board && game::Scene::IsAbleProgressTurn() &&
                       mine->Board->GetState() == game::endBoardState::IDLE;
            })) {
            s->fault = "the board never rested";
            return s;
        }
        s->room = game::Scene::GetPresentScene<game::SceneRoomPrivate>();
        if (s->room && !game::RoomDisplay::Of(s->room->MenuRoomInstance.Get()))
            s->fault = "no in-game display";
        return s;
    }();
    return *session;
}

// A new swipe starts whenever the board rests, so every timed frame carries a move or a merge.
void BM_RoomFrameWithDisplayDuringMerge(benchmark::State& state) {
    Session& session = TheRoom();
    if (!session.fault.empty() || !session.room) {
        state.SkipWithError(session.fault.empty() ? "no room" : session.fault.c_str());
        return;
    }
    game::GameBoard& board = *game::Mine::Instance()->Board;
    const game::endDirectionType turns[] = {game::endDirectionType::LEFT, game::endDirectionType::UP,
                                            game::endDirectionType::RIGHT, game::endDirectionType::DOWN};
    int next = 0;
    int swipes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (board.GetState() == game::endBoardState::IDLE) {
            session.room->OnTurnGameBoard({nullptr, turns[next++ % 4]});
            ++swipes;
        }
        const bool over = board.GetState() == game::endBoardState::PREPARE_FINISH ||
                          board.GetState() == game::endBoardState::FINISH;
        state.ResumeTiming();
        if (over) break;
        engine::Application::Main().RunFrame(kFrame);
    }
    state.counters["swipes"] = swipes;
}
BENCHMARK(BM_RoomFrameWithDisplayDuringMerge)->Iterations(60)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
