// Whole frames (update and draw) of the game's real screens at its full resolution: the game
// comes up through its own start-up (embedded server, templates, every service) on a fresh data
// folder and goes where a player goes, clicking through the UI's own hit tests: the lobby with
// the world map idle and while a finger scrolls it, the card collection, the room mid-merge
// under the in-game display, the result screen. Each screen is timed on every renderer of
// Renderers(); a new backend is one line there. Counters: the median and the slowest frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/GameStartup.h"
#include "board/rules/GameBoard.h"
#include "data/mine/Mine.h"
#include "engine/app/Application.h"
#include "engine/app/ScriptPlayer.h"
#include "engine/log/Log.h"
#include "engine/render/DesignSpace.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlTextureRenderer.h"
#include "engine/ui/VisibleWidgets.h"
#include "net/comm/Comm.h"
#include "scenes/base/Scene.h"
#include "scenes/room/SceneRoomPrivate.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kTimedFrames = 120;

struct RendererKind {
    const char* name;
    std::function<std::unique_ptr<engine::Renderer>()> make;
};

const std::vector<RendererKind>& Renderers() {
    static const std::vector<RendererKind> kinds = {
        {"texture",
         [] {
             return std::unique_ptr<engine::Renderer>(
                 engine::SdlTextureRenderer::Create(static_cast<int>(engine::DesignSpace::kWidth),
                                                    static_cast<int>(engine::DesignSpace::kHeight)));
         }},
        {"null", [] { return std::unique_ptr<engine::Renderer>(std::make_unique<engine::NullRenderer>()); }},
    };
    return kinds;
}

enum class Screen { Start, Lobby, Collection, Room, Result };

struct Session {
    GameStartup game;
    std::unique_ptr<engine::ScriptPlayer> player;
    std::filesystem::path data;
    Screen at = Screen::Start;
    std::string fault;
};

Session& TheSession() {
    static Session session;
    return session;
}

// One frame; while a request is out the server's thread gets a moment, as a player's game does.
void Frame() {
    engine::Application::Main().RunFrame(kFrame);
    if (game::Comm::IsUsable() && game::Comm::Instance()->GetRegisteredCount() > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}
void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
}

std::optional<engine::VisibleWidget> Within(const std::string& part, bool clickable) {
    for (const auto& w : engine::VisibleWidgets::Collect())
        if (w.path.find(part) != std::string::npos && (!clickable || (w.hit && w.enabled.value_or(true))))
            return w;
    return std::nullopt;
}

void Play(engine::ScriptStep step) {
    Session& s = TheSession();
    s.player->Add(std::move(step));
    for (int i = 0; i < 600 && !s.player->Done(); ++i) Frame();
}
void ClickAt(engine::Vec2 at) {
    engine::ScriptStep step;
    step.kind = engine::ScriptStep::Kind::Click;
    step.from = at;
    Play(step);
}

// Frames until `done`, at most `limit`.
bool Until(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        Frame();
    }
    return done();
}
bool ClickWithin(const std::string& part, int limit = 600) {
    if (!Until([&] { return Within(part, true).has_value(); }, limit)) return false;
    ClickAt(Within(part, true)->Center());
    return true;
}

// Taps away what comes over a screen on a first start (notice, attendance gift, a tutorial
// message); true when it tapped one.
bool TapInterruption() {
    for (const char* part : {"Menu_Notice/03. Footer/_btConfirm", "Menu_Attendance_Book/03. Bottom/_btClaim"})
        if (auto w = Within(part, true)) {
            ClickAt(w->Center());
            Frames(30);
            return true;
        }
    if (auto m = Within("Menu_Tutorial/00. Content/_wgMessage/_pnMessage/_spMessage", false);
        m && (m->hitPath.find("Click_Prevention") != std::string::npos ||
              m->hitPath.find("Menu_Tutorial") != std::string::npos)) {
        ClickAt(m->Center());
        Frames(30);
        return true;
    }
    return false;
}

// The lobby ready: its buttons have taken clicks for three seconds with nothing over them.
bool ReachLobby() {
    int settled = 0;
    for (int frame = 0; frame < 90 * 60; ++frame) {
        if (Within("Menu_Lobby_World/04. Bottom/_btShop", true)) {
            if (++settled >= 180) return true;
        } else {
            settled = 0;
        }
        if (TapInterruption())
            settled = 0;
        else
            Frame();
    }
    return false;
}

// The map's node of stage `n` where it takes a tap (its number on the node's button).
std::optional<engine::VisibleWidget> StageNode(int n) {
    for (const auto& w : engine::VisibleWidgets::Collect())
        if (w.hit && w.text == std::to_string(n) && w.path.find("_obStage/") != std::string::npos &&
            w.path.find("/_btButton/_lbStageIndex") != std::string::npos)
            return w;
    return std::nullopt;
}

game::SceneRoomPrivate* Room() {
    return game::Scene::GetPresentScene<game::SceneRoomPrivate>();
}
game::GameBoard* Board() {
    const game::Mine* mine = game::Mine::Existing();
    return Room() && mine ? mine->Board : nullptr;
}
bool BoardRests() {
    game::GameBoard* board = Board();
    return board && game::Scene::IsAbleProgressTurn() && board->GetState() == game::endBoardState::IDLE;
}
bool StageOver() {
    game::GameBoard* board = Board();
    return !board || board->GetState() == game::endBoardState::PREPARE_FINISH ||
           board->GetState() == game::endBoardState::FINISH;
}
bool ResultShows() {
    return Within("Menu_Game_End/MainObject/02. ResultContents/", true).has_value();
}

// Swipes in turn whenever the board rests; the tutorial's messages are tapped away.
int next_swipe = 0;
void SwipeIfResting() {
    if (TapInterruption()) return;
    if (BoardRests() && !Within("Menu_Quest/", false)) {
        constexpr game::endDirectionType kTurns[] = {game::endDirectionType::LEFT, game::endDirectionType::UP,
                                                     game::endDirectionType::RIGHT,
                                                     game::endDirectionType::DOWN};
        Room()->OnTurnGameBoard({nullptr, kTurns[next_swipe++ % 4]});
    }
}

bool Start(Session& s) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    s.data = std::filesystem::temp_directory_path() / ("bench_screens-" + std::to_string(::getpid()));
    StartupSetup setup;
    setup.window = false;
    setup.offscreen = true;
    setup.audio = false;
    setup.dataDir = s.data.string();
    setup.seed = 20261228;
    if (!s.game.Start(setup)) {
        s.fault = "the game did not start: " + s.game.Error();
        return false;
    }
    s.player = std::make_unique<engine::ScriptPlayer>();
    s.player->Attach();
    return true;
}

// Brings the game to `screen` from where it is, in the order a player meets them.
bool Reach(Screen screen) {
    Session& s = TheSession();
    if (!s.fault.empty()) return false;
    auto fail = [&](const char* what) {
        s.fault = what;
        return false;
    };
    while (s.at < screen) {
        switch (s.at) {
            case Screen::Start:
                if (!Start(s)) return false;
                if (!ReachLobby()) return fail("the lobby never settled");
                s.at = Screen::Lobby;
                break;
            case Screen::Lobby:
                if (!ClickWithin("Menu_Lobby_World/04. Bottom/_btCard")) return fail("no card button");
                if (!Until(
                        [] { return Within("Menu_Card_Management/_spBG/02. Content/", false).has_value(); },
                        600))
                    return fail("no card collection");
                Frames(120);  // the opening animation
                s.at = Screen::Collection;
                break;
            case Screen::Collection: {
                if (!ClickWithin("Menu_Card_Management/_spBG/01. Title/_btClose")) return fail("no way back");
                if (!ReachLobby()) return fail("the lobby never came back");
                // The first stage's node; a map scrolled up to later worlds is dragged back.
                bool ready = false;
                for (int i = 0; i < 60 * 60 && !ready; ++i) {
                    ready = Within("Menu_Game_Ready/04. Content/_btStart", true).has_value();
                    if (ready || TapInterruption() || Within("Menu_Game_Ready/", false)) {
                        Frame();
                        continue;
                    }
                    if (auto node = StageNode(1)) {
                        ClickAt(node->Center());
                    } else {
                        engine::ScriptStep back;
                        back.kind = engine::ScriptStep::Kind::Drag;
                        back.from = {384, 1000};
                        back.to = {384, 300};
                        Play(back);
                        Frames(30);
                    }
                }
                if (!ready || !ClickWithin("Menu_Game_Ready/04. Content/_btStart"))
                    return fail("no stage start");
                if (!ClickWithin("Menu_Quest/_obAnimator/01. Main/_lbTapToStart", 900))
                    return fail("no goal popup");
                if (!Until([] { return BoardRests() || TapInterruption(); }, 1200) ||
                    !Until(BoardRests, 1200))
                    return fail("the board never rested");
                s.at = Screen::Room;
                break;
            }
            case Screen::Room:
                for (int i = 0; i < 60 * 120 && !ResultShows(); ++i) {
                    SwipeIfResting();
                    Frame();
                }
                if (!ResultShows()) return fail("no result screen");
                Frames(180);  // the stars and the counting
                s.at = Screen::Result;
                break;
            case Screen::Result:
                return false;
        }
    }
    return s.at == screen;
}

// Times kTimedFrames whole frames on `kind`; `between` runs untimed before each (input, swipes).
void TimeFrames(benchmark::State& state, Screen screen, const RendererKind& kind,
                const std::function<void(int frame)>& between) {
    if (!Reach(screen)) {
        state.SkipWithError(TheSession().fault.c_str());
        return;
    }
    std::unique_ptr<engine::Renderer> renderer = kind.make();
    if (!renderer) {
        state.SkipWithError("this renderer cannot be made here");
        return;
    }
    engine::RenderSystem::Main().SetRenderer(renderer.get());
    Frames(2);  // the first frames on a renderer measure its text anew
    const auto* texture = dynamic_cast<const engine::SdlTextureRenderer*>(renderer.get());
    std::vector<double> ms, redrawn;
    int frame = 0;
    for (auto _ : state) {
        if (between) between(frame);
        const auto begin = std::chrono::steady_clock::now();
        engine::Application::Main().RunFrame(kFrame);
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        state.SetIterationTime(took);
        ms.push_back(took * 1000);
        if (texture)
            redrawn.push_back(100.0 * static_cast<double>(texture->RedrawnPixels()) /
                              (texture->PixelWidth() * texture->PixelHeight()));
        ++frame;
    }
    engine::RenderSystem::Main().SetRenderer(&TheSession().game.Renderer());
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["max_ms"] = ms.back();
    }
    // How much of the frame the texture backend drew again, in percent.
    std::sort(redrawn.begin(), redrawn.end());
    if (!redrawn.empty()) state.counters["redrawn_pct"] = redrawn[redrawn.size() / 2];
}

// Strokes of 20 frames down and up the map, 30 units a frame, away from the bottom buttons: the
// timed frames hold as many strokes down as up, so each renderer starts on the same part of the
// map.
void ScrollMap(int frame) {
    constexpr int kStroke = 20;
    static_assert(kTimedFrames % (2 * kStroke) == 0);
    const int inStroke = frame % kStroke;
    const bool down = (frame / kStroke) % 2 == 0;
    const float y = 300.0f + 30.0f * static_cast<float>(down ? inStroke : kStroke - 1 - inStroke);
    const engine::Vec2 at{384, y};
    if (inStroke == 0)
        engine::Application::Main().PushEvent(engine::TouchBegan{0, at});
    else if (inStroke == kStroke - 1)
        engine::Application::Main().PushEvent(engine::TouchEnded{0, at});
    else
        engine::Application::Main().PushEvent(engine::TouchMoved{0, at});
}

void Register() {
    struct Case {
        const char* name;
        Screen screen;
        std::function<void(int)> between;
    };
    const Case cases[] = {
        {"LobbyMapIdle", Screen::Lobby, nullptr},
        {"LobbyMapScrolling", Screen::Lobby, ScrollMap},
        {"CardCollection", Screen::Collection, nullptr},
        {"RoomMidMergeWithDisplay", Screen::Room,
         [](int) {
             if (!StageOver()) SwipeIfResting();
         }},
        {"ResultScreen", Screen::Result, nullptr},
    };
    for (const Case& c : cases)
        for (const RendererKind& kind : Renderers())
            benchmark::RegisterBenchmark(
                (std::string("BM_") + c.name + "/" + kind.name).c_str(),
                [c, &kind](benchmark::State& state) { TimeFrames(state, c.screen, kind, c.between); })
                ->UseManualTime()
                ->Iterations(kTimedFrames)
                ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
    Register();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Session& s = TheSession();
    s.player.reset();
    s.game.Stop();
    std::error_code ignored;
    if (!s.data.empty()) std::filesystem::remove_all(s.data, ignored);
    return 0;
}
