// The game's entry point: reads the command line, starts the game (GameStartup), replays an
// input script when given one, runs the loop, and writes the last frame as a PNG when asked.

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/GameStartup.h"
#include "engine/app/Application.h"
#include "engine/app/FrameStats.h"
#include "engine/app/InputScript.h"
#include "engine/app/ScriptPlayer.h"
#include "engine/log/Log.h"
#include "engine/render/Renderer.h"
#include "engine/ui/VisibleWidgets.h"
#include "engine/util/Threading.h"
#include "menus/base/Menu.h"
#include "net/comm/CommandAddress.h"

namespace {

// A screenshot run without a frame count takes its picture after one second.
constexpr long long kScreenshotFrames = 60;
// A headless run without a frame count or a script is ten seconds.
constexpr long long kHeadlessFrames = 600;

}  // namespace

int main(int argc, char** argv) {
    engine::MarkMainThread();
    const AppOptions options = ParseAppOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (options.help) {
        std::fputs(kAppUsage, stdout);
        return 0;
    }
    if (!options.error.empty()) {
        std::fprintf(stderr, "game: %s\n%s", options.error.c_str(), kAppUsage);
        return 2;
    }
    // Commands carry the login key: only an encrypted address, or one on this machine.
    if (!options.server.empty() && !game::CommandAddress::IsAcceptable(options.server)) {
        std::fprintf(stderr, "game: --server needs an https address (plain http only to this machine)\n%s",
                     kAppUsage);
        return 2;
    }
    // The script is read before anything starts, so a typo costs no start-up.
    engine::InputScript script;
    if (!options.script.empty()) {
        script = engine::InputScript::Load(options.script);
        if (!script.error.empty()) {
            std::fprintf(stderr, "game: %s: %s\n", options.script.c_str(), script.error.c_str());
            return 2;
        }
    }

    StartupSetup setup;
    const bool pictures = !options.screenshot.empty() || !options.script.empty();
    setup.window = !options.headless;
    setup.offscreen = pictures;
    setup.dataDir = options.dataDir;
    setup.server = options.server;
    setup.seed = options.seed;
    GameStartup game;
    if (!game.Start(setup)) {
        std::fprintf(stderr, "game: %s\n", game.Error().c_str());
        return 1;
    }

    std::optional<engine::FrameStats> frameStats;
    // A script's own pictures and dumps are the run's outputs, not the game's frames: their
    // writing is left out of the frame times.
    const auto output = [&frameStats](const std::function<bool()>& write) {
        return frameStats ? frameStats->LeaveOut(write) : write();
    };
    std::unique_ptr<engine::ScriptPlayer> player;
    if (!options.script.empty()) {
        engine::Renderer& renderer = game.Renderer();
        player = std::make_unique<engine::ScriptPlayer>(
            script.steps, engine::ScriptPlayer::Outputs{
                              .shot =
                                  [&renderer, output](const std::string& file) {
                                      return output([&] { return renderer.SavePng(file); });
                                  },
                              .dump =
                                  [output](const std::string& file) {
                                      return output([&] { return engine::VisibleWidgets::Dump(file); });
                                  }});
        // The run ends with the script unless a frame count says how long it is.
        if (options.frames < 0) player->onDone = [] { engine::Application::Main().Quit(); };
        player->Attach();
    }

    engine::RunOptions run;
    run.headless = game.Headless();
    run.frames = options.frames;
    run.replayable = options.seed.has_value();
    if (run.frames < 0 && !player) {
        if (!options.screenshot.empty()) run.frames = kScreenshotFrames;
        if (run.headless && run.frames < 0) run.frames = kHeadlessFrames;
    }
    if (options.frameStats) frameStats.emplace([] { return game::Menu::IsChangedScene(); });
    int code = engine::Application::Main().Run(run);
    if (frameStats) std::fputs(frameStats->Report().c_str(), stdout);
    if (!options.screenshot.empty() && !game.Renderer().SavePng(options.screenshot))
        code = code == 0 ? 1 : code;
    if (player && (player->Failures() > 0 || !player->Done())) {
        if (!player->Done()) engine::Log::Error("game: the run ended before the script did");
        code = code == 0 ? 1 : code;
    }

    player.reset();
    game.Stop();
    engine::Log::Info("game: exited after the loop");
    return code;
}
