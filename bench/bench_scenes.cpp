// A run of the game's scenes headless with the embedded server: from start-up (services, the
// local server, the title's engine scene) to the title's first drawn frame; the resident memory
// in the lobby and in the room; and one frame of the room while its board merges units, its
// update and its offscreen draw at 768 x 1366 on the renderer the game draws with.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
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
#include "net/comm/Comm.h"
#include "net/comm/CommandAddress.h"
#include "net/startup/NetStartup.h"
#include "scenes/SceneStartup.h"
#include "scenes/lobby/SceneLobby.h"
#include "scenes/room/SceneRoomPrivate.h"
#include "scenes/title/SceneTitle.h"
#include "server/LocalServer.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60;

struct Game {
    std::unique_ptr<engine::AtlasSpriteSource> sprites;
    std::unique_ptr<engine::PixelRenderer> renderer;
    std::unique_ptr<server::LocalServer> server;
    double startToTitleMs = 0;
};

double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// Frames (with a short real pause while a request is out) until `done`, or ten real seconds.
bool FramesUntil(const std::function<bool()>& done) {
    const auto limit = Clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (Clock::now() > limit) return false;
        engine::Application::Main().RunFrame(kFrame);
        if (game::Comm::IsUsable() && game::Comm::Instance()->GetRegisteredCount() > 0)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

// Brings the game up as app/main.cpp does, with the title's engine scene in place of the logo
// (whose length is a fixed wait), and stops at the title's first drawn frame.
Game& TheGame() {
    static Game* game = [] {
        const auto start = Clock::now();
        auto* g = new Game;
        engine::Log::SetMinimumLevel(engine::LogLevel::Error);
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        server::LocalServerConfig config;
        config.port = 0;
        config.listen = true;
        config.database = ":memory:";
        config.content = GAME_SERVER_CONTENT_DIR;
        config.logSink = [](server::LogLevel, std::string_view) {};
        g->server = std::make_unique<server::LocalServer>(std::move(config));
        if (!g->server->Start()) {
            std::fprintf(stderr, "bench_scenes: the local server did not start: %s\n",
                         g->server->Error().c_str());
            return g;
        }
        game::CommandAddress::Set(g->server->CommandAddress());
        engine::RegisterAnimComponents();
        engine::RegisterUiComponents();
        engine::UiKit::Install();
        g->sprites = std::make_unique<engine::AtlasSpriteSource>(engine::AtlasLibrary::Main());
        engine::SpriteSource::SetCurrent(g->sprites.get());
        g->renderer = engine::PixelRenderer::Create(768, 1366);
        engine::RenderSystem::Main().SetRenderer(g->renderer.get());
        engine::RenderSystem::Main().Attach();
        // A data folder of its own: a new player each run, and nothing left in the user's.
        const std::filesystem::path data =
            std::filesystem::temp_directory_path() / ("bench_scenes-" + std::to_string(::getpid()));
        engine::StartPlatformServices({.dataDir = data.string(), .audio = false});
        game::ConnectCoreServices();
        game::ConnectDataServices();
        game::ConnectDataTextServices();
        game::ConnectSceneServices();
        game::ConnectNetServices();
        (void)game::Main::Instance();
        engine::SceneManager::Main().LoadScene("200. Title");
        FramesUntil([] { return game::Scene::GetPresentScene<game::SceneTitle>() != nullptr; });
        g->startToTitleMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        return g;
    }();
    return *game;
}

void BM_StartToTitleFirstFrame(benchmark::State& state) {
    Game& game = TheGame();
    for (auto _ : state) state.SetIterationTime(game.startToTitleMs / 1000.0);
    state.counters["ms"] = game.startToTitleMs;
}
BENCHMARK(BM_StartToTitleFirstFrame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

game::SceneRoomPrivate* EnterRoom(benchmark::State& state) {
    (void)TheGame();
    if (!game::Scene::GetPresentScene<game::SceneRoomPrivate>()) {
        if (!FramesUntil([] {
                auto* lobby = game::Scene::GetPresentScene<game::SceneLobby>();
                return lobby && lobby->IsSetFlag(game::endSceneFlag::PROCESSED_ROOM_LOBBY) &&
                       game::Comm::Instance()->GetRegisteredCount() == 0;
            })) {
            state.SkipWithError("no lobby");
            return nullptr;
        }
        state.counters["rss_lobby_MB"] = ResidentMegabytes();
        game::Scene::GetPresentScene<game::SceneLobby>()->OnClickStartStage();
        FramesUntil([] {
            const game::Mine* mine = game::Mine::Existing();
            return game::Scene::GetPresentScene<game::SceneRoomPrivate>() && mine && mine->Board &&
                   game::Scene::IsAbleProgressTurn() && mine->Board->GetState() == game::endBoardState::IDLE;
        });
    }
    auto* room = game::Scene::GetPresentScene<game::SceneRoomPrivate>();
    if (!room) state.SkipWithError("no room");
    return room;
}

void BM_ResidentMemory(benchmark::State& state) {
    game::SceneRoomPrivate* room = EnterRoom(state);
    if (!room) return;
    for (auto _ : state) benchmark::DoNotOptimize(ResidentMegabytes());
    state.counters["rss_room_MB"] = ResidentMegabytes();
}
BENCHMARK(BM_ResidentMemory)->Iterations(1);

// One frame of the room while a swipe merges units: the update and the offscreen draw. A new
// swipe starts whenever the board rests, so every timed frame carries a move or a merge.
void BM_RoomFrameDuringMerge(benchmark::State& state) {
    game::SceneRoomPrivate* room = EnterRoom(state);
    if (!room) return;
    game::GameBoard& board = *game::Mine::Instance()->Board;
    const game::endDirectionType turns[] = {game::endDirectionType::LEFT, game::endDirectionType::UP,
                                            game::endDirectionType::RIGHT, game::endDirectionType::DOWN};
    int next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (board.GetState() == game::endBoardState::IDLE)
            room->OnTurnGameBoard({nullptr, turns[next++ % 4]});
        const bool over = board.GetState() == game::endBoardState::PREPARE_FINISH ||
                          board.GetState() == game::endBoardState::FINISH;
        state.ResumeTiming();
        if (over) break;
        engine::Application::Main().RunFrame(kFrame);
    }
}
BENCHMARK(BM_RoomFrameDuringMerge)->Iterations(60)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
