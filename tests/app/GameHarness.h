#pragma once
// GameHarness starts the game exactly as `build/game` does (GameStartup: the embedded server on
// a fresh data folder, or a server given, every Connect* call, the first scene), draws offscreen
// at the design size and feeds input through the script player, so the UI's own hit tests
// decide what a click reaches. Tests look for widgets in the visible list a script's dump
// writes, touch them where they are drawn, and run frames until something shows, with a failure
// that lists what is on the screen.
// Use: ASSERT_TRUE(ShowsName("_btnGuest", 600)); ClickName("_btnGuest");

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/GameStartup.h"
#include "core/media/ResourceManager.h"
#include "core/text/Confirm.h"
#include "engine/app/Application.h"
#include "engine/app/InputScript.h"
#include "engine/app/ScriptPlayer.h"
#include "engine/http/HttpClient.h"
#include "engine/objects/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/DesignSpace.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIInputRouter.h"
#include "engine/ui/UITouchArea.h"
#include "engine/ui/VisibleWidgets.h"
#include "menus/confirm/MenuConfirm.h"
#include "menus/helpers/MenuHooks.h"
#include "net/comm/Comm.h"
#include "net/hooks/ScreenHooks.h"
#include "scenes/base/Scene.h"
#include "screens/cards/tiles/CardScreenHooks.h"
#include "screens/play/PlayScreenHooks.h"
#include "screens/world/WorldMapHooks.h"
#include "server/LocalServer.h"
#include "tests/scenes/SceneFlowSupport.h"

namespace game::app_tests {

constexpr double kFrame = 1.0 / 60;
// The seed of the recorded runs: a replay passes it as --seed.
constexpr std::uint64_t kRecordedSeed = 20261228;

// Every class-wide piece of the game back to the state of a process that has just begun.
inline void ResetGame() {
    engine::World::Main().Reset();
    engine::HttpClient::ResetForTests();
    scene_tests::ResetSceneFlow();
    menu_tests::ResetMenusAndScenes();
    MenuConfirm::ResetForTests();
    Confirm::ResetForTests();
    MenuHooks::Reset();
    PlayScreenHooks::Reset();
    WorldMapHooks::Reset();
    ScreenHooks::ResetForTests();
    CardScreenHooks::ResetForTests();
    Comm::ResetForTests();
    Comm::Hooks() = CommHooks{};
    Main::Hooks() = MainHooks{};
    engine::Resources::ResetForTests();
    ResourceManager::ResetForTests();
    engine::ResetEngineState();
    // The next start opens the preferences of its own data folder, not those of the test before.
    engine::PreferenceStore::SetMain(nullptr);
}

class GameHarness : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetGame();
        // A parameterised test's name holds a '/', which is no part of one folder's name.
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(test.begin(), test.end(), '/', '-');
        dataDir = std::filesystem::temp_directory_path() /
                  ("game-app-test-" + std::to_string(::getpid()) + "-" + test);
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        StartGame();
    }
    // The game started on `dataDir` as `build/game` starts, with the input player attached.
    void StartGame() {
        StartupSetup setup;
        setup.window = false;
        setup.offscreen = true;
        setup.audio = false;
        setup.dataDir = dataDir.string();
        setup.server = ServerAddress();
        setup.seed = Seed();
        ASSERT_TRUE(game.Start(setup)) << game.Error();
        player = std::make_unique<engine::ScriptPlayer>();
        player->Attach();
    }
    // The game quit and started again on the same data, as a player quits and comes back;
    // `whileDown` runs in between, when nothing holds the server's database open.
    void RestartGame(const std::function<void()>& whileDown = {}) {
        if (recording) {
            FlushWait();
            recorded.emplace_back();  // the next run's script starts here
        }
        player.reset();
        game.Stop();
        ResetGame();
        if (whileDown) whileDown();
        StartGame();
    }
    void TearDown() override {
        player.reset();
        game.Stop();
        ResetGame();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }
    // The command address to start with; empty starts the embedded server as the game does.
    virtual std::string ServerAddress() { return {}; }
    // The draws' seed (the game's --seed); none draws as a player's game does.
    virtual std::optional<std::uint64_t> Seed() { return std::nullopt; }

    // One frame of the loop. While an exchange is in flight the server's thread gets a moment,
    // so a reply is not outrun by frames that cost nothing.
    static void Frame() {
        ++framesSinceStep;
        engine::Application::Main().RunFrame(kFrame);
        PaceStagePlay();
        if (Comm::IsUsable() && Comm::Instance()->GetRegisteredCount() > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // In the game room the frames keep to real time, as a player's do: the server judges a
    // clear by its own clock and credits none that came faster than a hand can play. Elsewhere
    // the frames run as fast as they draw.
    static void PaceStagePlay() {
        using Steady = std::chrono::steady_clock;
        if (Scene::GetPresentSceneType() != endSceneType::ROOM_PRIVATE) {
            roomSince.reset();
            return;
        }
        if (!roomSince) {
            roomSince = Steady::now();
            roomFrames = 0;
            return;
        }
        ++roomFrames;
        std::this_thread::sleep_until(*roomSince + std::chrono::duration_cast<Steady::duration>(
                                                       std::chrono::duration<double>(roomFrames * kFrame)));
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }

    // Frames until `done` holds, at most `limit`; a failure names `what` and lists the screen.
    ::testing::AssertionResult RunUntil(const std::function<bool()>& done, int limit,
                                        const std::string& what) {
        for (int frame = 0; frame <= limit; ++frame) {
            if (done()) return ::testing::AssertionSuccess();
            Frame();
        }
        return ::testing::AssertionFailure()
               << "after " << limit << " frames still waiting for " << what << "; visible:\n"
               << Describe();
    }

    // The visible widgets now (what a script's dump writes).
    static std::vector<engine::VisibleWidget> Visible() { return engine::VisibleWidgets::Collect(); }
    static std::optional<engine::VisibleWidget> FindName(const std::string& name) {
        for (const auto& w : Visible())
            if (w.name == name) return w;
        return std::nullopt;
    }
    static std::optional<engine::VisibleWidget> FindText(const std::string& text) {
        for (const auto& w : Visible())
            if (w.text == text) return w;
        return std::nullopt;
    }
    // Whether a widget of that name shows and a touch at its centre reaches it.
    static bool Clickable(const std::string& name) {
        for (const auto& w : Visible())
            if (w.name == name && w.hit && w.enabled.value_or(true)) return true;
        return false;
    }
    ::testing::AssertionResult ShowsName(const std::string& name, int limit) {
        return RunUntil([&] { return FindName(name).has_value(); }, limit, "'" + name + "'");
    }
    ::testing::AssertionResult ShowsText(const std::string& text, int limit) {
        return RunUntil([&] { return FindText(text).has_value(); }, limit, "the text \"" + text + "\"");
    }
    ::testing::AssertionResult ClickableName(const std::string& name, int limit) {
        return RunUntil([&] { return Clickable(name); }, limit, "'" + name + "' to take clicks");
    }

    // Input through the script player, as a script line would give it; returns once played.
    void Play(engine::ScriptStep step) {
        if (recording) {
            FlushWait();
            recorded.back().push_back(engine::InputScript::Line(step));
        }
        player->Add(std::move(step));
        for (int i = 0; i < 600 && !player->Done(); ++i) Frame();
        framesSinceStep = 0;
        ASSERT_TRUE(player->Done());
    }
    static engine::ScriptStep Step(engine::ScriptStep::Kind kind) {
        engine::ScriptStep step;
        step.kind = kind;
        return step;
    }
    void ClickAt(engine::Vec2 point) {
        engine::ScriptStep step = Step(engine::ScriptStep::Kind::Click);
        step.from = point;
        Play(step);
    }
    void Drag(engine::Vec2 from, engine::Vec2 to) {
        engine::ScriptStep step = Step(engine::ScriptStep::Kind::Drag);
        step.from = from;
        step.to = to;
        Play(step);
    }
    void Key(const std::string& name) {
        engine::ScriptStep step = Step(engine::ScriptStep::Kind::Key);
        step.text = name;
        Play(step);
    }
    void Type(const std::string& text) {
        engine::ScriptStep step = Step(engine::ScriptStep::Kind::Text);
        step.text = text;
        Play(step);
    }
    // A click on the centre of the visible widget of that name (the first that takes it).
    ::testing::AssertionResult ClickName(const std::string& name) {
        for (const auto& w : Visible())
            if (w.name == name && w.hit) {
                ClickAt(w.Center());
                return ::testing::AssertionSuccess();
            }
        return ::testing::AssertionFailure() << "no visible '" << name << "' takes a click; visible:\n"
                                             << Describe();
    }
    // Whether some visible widget whose path holds `part` takes a click at its centre.
    static std::optional<engine::VisibleWidget> ClickableWithin(const std::string& part) {
        for (const auto& w : Visible())
            if (w.hit && w.path.find(part) != std::string::npos && w.enabled.value_or(true)) return w;
        return std::nullopt;
    }
    // Waits (at most `limit` frames) for such a widget and clicks it.
    ::testing::AssertionResult ClickWithin(const std::string& part, int limit = 300) {
        auto found = RunUntil([&] { return ClickableWithin(part).has_value(); }, limit,
                              "a clickable widget under '" + part + "'");
        if (!found) return found;
        ClickAt(ClickableWithin(part)->Center());
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult ClickText(const std::string& text) {
        const auto w = FindText(text);
        if (!w)
            return ::testing::AssertionFailure() << "no visible text \"" << text << "\"; visible:\n"
                                                 << Describe();
        ClickAt(w->Center());
        return ::testing::AssertionSuccess();
    }
    // A touch anywhere on the widget (nine points over it) reaches an object whose path holds
    // `own`: nothing drawn over it takes the touch first.
    static ::testing::AssertionResult Uncovered(const engine::VisibleWidget& widget, const std::string& own) {
        for (float fx : {0.1f, 0.5f, 0.9f})
            for (float fy : {0.15f, 0.5f, 0.85f}) {
                const engine::Vec2 at{widget.rect.x + fx * widget.rect.w, widget.rect.y + fy * widget.rect.h};
                const engine::Vec3 world = engine::DesignSpace::DesignToWorld(at);
                const auto* hit = engine::UIInputRouter::Main().HitTest({world.x, world.y});
                const std::string reached = hit && hit->Owner() ? hit->Owner()->Path() : "nothing";
                if (reached.find(own) == std::string::npos)
                    return ::testing::AssertionFailure()
                           << "a touch at " << at.x << "," << at.y << " reaches " << reached;
            }
        return ::testing::AssertionSuccess();
    }
    // The frame last drawn as a PNG in the test's output folder (kept for a look afterwards).
    bool Shot(const std::string& name) {
        if (recording) {
            FlushWait();
            recorded.back().push_back("shot " + name);
        }
        const char* outDir = std::getenv("GAME_TEST_SHOTS");
        const std::filesystem::path dir = outDir ? outDir : std::filesystem::temp_directory_path();
        return game.Renderer().SavePng((dir / name).string());
    }

    // ---- the way a new player goes, and the dialog ----
    static constexpr const char* kTutorialWorldMap = "This is the world map. Tap a stage to play it.";
    static constexpr const char* kLobbyCoins = "Menu_Lobby_World/02. Top/_spCoin/_lbValue";
    // The lobby's first-start popups come a moment after it opens: it counts as ready once it
    // has taken clicks this long with none of them over it.
    static constexpr int kSettleFrames = 180;

    // From the logos to the lobby as a new player: the title logs in as a guest by itself; the
    // lobby then opens with what a first start brings, each answered as a player would: the
    // notice is confirmed, the attendance book's gift claimed, the map's tutorial step tapped.
    // Then the lobby's top bar shows and its buttons take clicks. `met` gets the steps, in order.
    ::testing::AssertionResult ReachLobby(std::vector<std::string>* met = nullptr, int limit = 90 * 60) {
        int settled = 0;  // frames the lobby has taken clicks with nothing coming over it
        for (int frame = 0; frame < limit; ++frame) {
            if (ClickableWithin("Menu_Lobby_World/04. Bottom/_btShop") && FindWithin(kLobbyCoins)) {
                if (++settled >= kSettleFrames) return ::testing::AssertionSuccess();
            } else {
                settled = 0;
            }
            std::string step;
            if (auto notice = ClickableWithin("Menu_Notice/03. Footer/_btConfirm")) {
                step = "notice";
                ClickAt(notice->Center());
            } else if (auto claim = ClickableWithin("Menu_Attendance_Book/03. Bottom/_btClaim")) {
                step = "attendance";
                ClickAt(claim->Center());
            } else if (auto tutorial = TutorialMessage(); tutorial && TapsTutorial(*tutorial)) {
                step = "tutorial: " + tutorial->text;
                ClickAt(tutorial->Center());
            } else {
                Frame();
                continue;
            }
            settled = 0;
            if (met) met->push_back(step);
            // The next step comes once this one has gone (its closing animation included).
            Frames(30);
        }
        return ::testing::AssertionFailure()
               << "after " << limit << " frames the lobby is not ready; visible:\n"
               << Describe();
    }
    static std::optional<engine::VisibleWidget> TutorialMessage() {
        return FindWithin("Menu_Tutorial/00. Content/_wgMessage/_pnMessage/_spMessage");
    }
    // A tap on the tutorial's message reaches the tutorial (its overlay), not a popup over it.
    static bool TapsTutorial(const engine::VisibleWidget& message) {
        return message.hitPath.find("Click_Prevention") != std::string::npos ||
               message.hitPath.find("Menu_Tutorial") != std::string::npos;
    }
    static std::optional<engine::VisibleWidget> FindWithin(const std::string& part) {
        for (const auto& w : Visible())
            if (w.path.find(part) != std::string::npos) return w;
        return std::nullopt;
    }
    // The text of the first visible widget whose path holds `part`, or "(none)".
    static std::string TextAt(const std::string& part) {
        const auto w = FindWithin(part);
        return w ? w->text : std::string("(none)");
    }

    // The dialog is up when one of its buttons shows.
    static bool DialogShowing() { return FindWithin("/_btButton_").has_value(); }
    // The dialog with this message, its buttons taking clicks.
    ::testing::AssertionResult ShowsDialog(const std::string& message, int limit) {
        return RunUntil(
            [&] { return FindText(message).has_value() && ClickableWithin("_btButton_").has_value(); }, limit,
            "the dialog \"" + message + "\"");
    }
    // Clicks yes (or OK when the dialog has only that) or no.
    ::testing::AssertionResult AnswerDialog(bool yes) {
        if (yes && !ClickableWithin("_btButton_YES") && ClickableWithin("_btButton_OK"))
            return ClickWithin("_btButton_OK");
        return ClickWithin(yes ? "_btButton_YES" : "_btButton_NO");
    }

    // One line per visible widget: name, class, text or sprite, rectangle, and click flags.
    static std::string Describe() {
        std::string out;
        for (const auto& w : Visible()) {
            out += "  " + w.path + " [" + w.kind + "]";
            if (!w.text.empty()) out += " \"" + w.text + "\"";
            if (!w.sprite.empty()) out += " sprite=" + w.sprite;
            out += " @" + std::to_string(static_cast<int>(w.rect.x)) + "," +
                   std::to_string(static_cast<int>(w.rect.y)) + " " +
                   std::to_string(static_cast<int>(w.rect.w)) + "x" +
                   std::to_string(static_cast<int>(w.rect.h));
            if (w.enabled) out += *w.enabled ? " enabled" : " disabled";
            if (w.hit) out += " clickable";
            out += "\n";
        }
        return out;
    }

    // Taps the notice's confirm or the tutorial's message when one of them takes the tap, and
    // gives it time to go; true when it tapped.
    bool TapNoticeOrTutorial() {
        if (auto notice = ClickableWithin("Menu_Notice/03. Footer/_btConfirm")) {
            ClickAt(notice->Center());
        } else if (auto tutorial = TutorialMessage(); tutorial && TapsTutorial(*tutorial)) {
            ClickAt(tutorial->Center());
        } else {
            return false;
        }
        Frames(30);
        return true;
    }
    // ---- recording: the run as input scripts that `build/game --seed N --script` replays ----
    // Each step played is written after a wait for the frames since the one before, so a replay
    // on a fresh data folder with the same seed meets every screen on the same frame. A restart
    // begins the next run's script.
    void StartRecording() {
        recording = true;
        recorded.assign(1, {});
        framesSinceStep = 0;
    }
    void FlushWait() {
        if (framesSinceStep == 0) return;
        engine::ScriptStep wait = Step(engine::ScriptStep::Kind::Wait);
        wait.seconds = framesSinceStep * kFrame;
        recorded.back().push_back(engine::InputScript::Line(wait));
        framesSinceStep = 0;
    }
    // Writes `<base>-1.txt`, `<base>-2.txt`, ... into `dir`, one a run, each ending in a dump of
    // the visible widgets (`<base>-N.json`) for the replay to check.
    ::testing::AssertionResult WriteRecording(const std::filesystem::path& dir, const std::string& base,
                                              const std::string& heading) {
        FlushWait();
        std::filesystem::create_directories(dir);
        for (size_t run = 0; run < recorded.size(); ++run) {
            const std::string name = base + "-" + std::to_string(run + 1);
            std::ofstream out(dir / (name + ".txt"), std::ios::binary);
            out << "# " << heading << " (run " << run + 1 << " of " << recorded.size() << ")\n";
            for (const std::string& line : recorded[run]) out << line << "\n";
            out << "dump " << name << ".json\n";
            if (!out) return ::testing::AssertionFailure() << "cannot write " << (dir / (name + ".txt"));
        }
        return ::testing::AssertionSuccess();
    }

    // The language chosen as a player chooses it in the lobby: Settings, the language list, its
    // entry as the list shows it ("English", "한국어"), and Settings closed again.
    ::testing::AssertionResult ChooseLanguage(const std::string& entry) {
        auto step = ClickWithin("Menu_Lobby_World/04. Bottom/_btOption");
        if (step) step = ClickWithin("Menu_Option/06. OptionPanel/_plLanguage");
        if (step) step = ClickWithin("_plLanguage/Drop-down List/" + entry);
        if (step) step = ClickWithin("Menu_Option/01. Title/_btClose");
        if (step)
            step = RunUntil([] { return !FindWithin("Menu_Option/").has_value(); }, 300, "Settings to close");
        return step;
    }

    // The frame last drawn, read back as ARGB8888 pixels; empty when it cannot be.
    using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;
    Surface DrawnFrame() {
        Surface none(nullptr, SDL_FreeSurface);
        const std::string file = (dataDir / "frame.png").string();
        if (!game.Renderer().SavePng(file)) return none;
        SDL_Surface* loaded = IMG_Load(file.c_str());
        if (!loaded) return none;
        Surface frame(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
        SDL_FreeSurface(loaded);
        return frame;
    }
    // A local server of the test's own, as a player's account meets it, on a fresh database
    // file named after `name`; the test changes what it needs (a clock, say) before starting it.
    static server::LocalServerConfig OwnServerConfig(const std::string& name) {
        server::LocalServerConfig config;
        config.database = (std::filesystem::temp_directory_path() /
                           ("game-app-" + name + "-" + std::to_string(::getpid()) + ".sqlite"))
                              .string();
        std::filesystem::remove(config.database);
        config.content = GAME_SERVER_CONTENT_DIR;
        config.settings.group = "LIVE";
        config.settings.newAccounts = server::NewAccounts::Single;
        config.logSink = [](server::LogLevel, std::string_view) {};
        return config;
    }

    GameStartup game;
    std::unique_ptr<engine::ScriptPlayer> player;
    std::filesystem::path dataDir;
    bool recording = false;
    std::vector<std::vector<std::string>> recorded;  // one script a run
    static inline int framesSinceStep = 0;
    static inline std::optional<std::chrono::steady_clock::time_point> roomSince;  // the room's first frame
    static inline int roomFrames = 0;
};

}  // namespace game::app_tests
