// The game's entry point: reads the command line, brings the engine up, runs the loop, and
// writes the last frame as a PNG when asked.

#include "core/app/Main.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/AppOptions.h"
#include "app/EmbeddedServer.h"
#include "core/app/CoreStartup.h"
#include "core/define/DEFINE.h"
#include "data/mine/DataStartup.h"
#include "data/text/DataTextStartup.h"
#include "engine/anim/AnimComponents.h"
#include "engine/app/Application.h"
#include "engine/app/PlatformServices.h"
#include "engine/device/Device.h"
#include "engine/http/HttpClient.h"
#include "engine/log/Log.h"
#include "engine/platform/SdlWindow.h"
#include "engine/prefs/DataFolder.h"
#include "engine/render/AtlasLibrary.h"
#include "engine/render/AtlasSpriteSource.h"
#include "engine/render/DesignSpace.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/RegisterUiComponents.h"
#include "engine/ui/UiKit.h"
#include "engine/util/Threading.h"
#include "net/comm/CommandAddress.h"
#include "net/startup/NetStartup.h"
#include "scenes/SceneStartup.h"
#include "scenes/startup/EngineScenes.h"
#include "screens/cards/CardScreens.h"
#include "screens/play/PlayScreens.h"
#include "screens/social/SocialScreens.h"
#include "screens/world/WorldScreens.h"
#include "server/LocalServer.h"

namespace {

// The window opens at a phone-like size that fits a desktop screen; it can be resized freely.
constexpr int kWindowWidth = 432;
constexpr int kWindowHeight = 768;
// A screenshot run without a frame count takes its picture after one second.
constexpr long long kScreenshotFrames = 60;
// At most a second for the commands sent as the game quits.
constexpr int kQuitDeliveryPolls = 100;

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

    // The game server comes first: the app root pings it as it starts, and nothing works
    // without one, so a server that cannot start stops the game before a window opens.
    if (!options.dataDir.empty()) engine::DataFolder::Set(options.dataDir);
    const bool storeInstall = engine::Device::Instance().GetInstallMode() == engine::InstallMode::Store;
    CommandServer commandServer = StartCommandServer(
        options.server, engine::DataFolder::Get(),
        std::string(storeInstall ? game::DEFINE::LOGIN_GROUP_LIVE : game::DEFINE::LOGIN_GROUP_DEV));
    if (!commandServer.error.empty()) {
        std::fprintf(stderr, "game: %s\n", commandServer.error.c_str());
        return 1;
    }
    game::CommandAddress::Set(commandServer.address);
    engine::Log::Info("game: command address " + commandServer.address);

    engine::RegisterAnimComponents();
    engine::RegisterUiComponents();
    engine::UiKit::Install();
    engine::AtlasSpriteSource sprites(engine::AtlasLibrary::Main());
    engine::SpriteSource::SetCurrent(&sprites);

    // Drawing: a window when there is a display, else offscreen for a screenshot, else nothing.
    std::unique_ptr<engine::SdlRenderer> sdl;
    std::unique_ptr<engine::NullRenderer> null;
    std::unique_ptr<engine::SdlWindow> window;
    bool headless = options.headless || !engine::SdlWindow::DisplayAvailable();
    if (!headless) {
        sdl = engine::SdlRenderer::Create(kWindowWidth, kWindowHeight);
        if (sdl) window = engine::SdlWindow::Open("Game", kWindowWidth, kWindowHeight);
        if (window) {
            window->Attach(*sdl);
        } else {
            engine::Log::Warning("game: no window could be opened; running headless");
            headless = true;
            sdl.reset();
        }
    }
    if (headless && !options.screenshot.empty())
        sdl = engine::SdlRenderer::Create(static_cast<int>(engine::DesignSpace::kWidth),
                                          static_cast<int>(engine::DesignSpace::kHeight));
    engine::Renderer* renderer = sdl.get();
    if (!renderer) {
        null = std::make_unique<engine::NullRenderer>();
        renderer = null.get();
    }
    // The UI kit draws as a pass of the render system (installed above), in the frame it opens.
    engine::RenderSystem::Main().SetRenderer(renderer);
    engine::RenderSystem::Main().Attach();

    engine::StartPlatformServices({.dataDir = options.dataDir, .audio = !headless});

    // The app root of the first scene: it brings the game's services up and runs the tick.
    game::ConnectCoreServices();
    game::ConnectDataServices();
    game::ConnectDataTextServices();
    game::ConnectSceneServices();
    game::ConnectPlayScreens();
    game::ConnectWorldScreens();
    game::ConnectSocialScreens();
    game::ConnectCardScreens();
    game::ConnectNetServices();
    (void)game::Main::Instance();
    engine::SceneManager::Main().LoadScene(std::string(game::FIRST_SCENE));

    engine::RunOptions run;
    run.headless = headless;
    run.frames = options.frames;
    if (run.frames < 0 && !options.screenshot.empty()) run.frames = kScreenshotFrames;
    if (run.headless && run.frames < 0) run.frames = 600;  // a headless run without a count is ten seconds
    int code = engine::Application::Main().Run(run);
    // What the quit sent still reaches the server: the room close of a stage left open.
    for (int i = 0; i < kQuitDeliveryPolls && engine::HttpClient::Instance().ActiveCount() > 0; ++i) {
        engine::HttpClient::Instance().Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!options.screenshot.empty() && !renderer->SavePng(options.screenshot)) code = code == 0 ? 1 : code;

    engine::StopPlatformServices();
    commandServer.server.reset();  // finishes the command in flight, closes its database
    // The window and renderer go before the services that point at them.
    engine::RenderSystem::Main().Reset();
    engine::UiKit::Uninstall();
    window.reset();
    sdl.reset();
    engine::SpriteSource::SetCurrent(nullptr);
    engine::Log::Info("game: exited after the loop");
    return code;
}
