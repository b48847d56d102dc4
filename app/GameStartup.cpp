#include "app/GameStartup.h"

#include <chrono>
#include <thread>

#include "app/EmbeddedServer.h"
#include "app/SeamCheck.h"
#include "core/app/CoreStartup.h"
#include "core/app/Main.h"
#include "core/define/DEFINE.h"
#include "core/platform/API.h"
#include "data/mine/DataStartup.h"
#include "data/text/DataTextStartup.h"
#include "engine/anim/AnimComponents.h"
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
#include "engine/render/PixelRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scenes/SceneManager.h"
#include "engine/time/Clock.h"
#include "engine/ui/RegisterUiComponents.h"
#include "engine/ui/UiKit.h"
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
// At most a second for the commands sent as the game quits.
constexpr int kQuitDeliveryPolls = 100;

}  // namespace

void ConnectGame() {
    game::ConnectCoreServices();
    game::ConnectDataServices();
    game::ConnectDataTextServices();
    game::ConnectSceneServices();
    game::ConnectPlayScreens();
    game::ConnectWorldScreens();
    game::ConnectSocialScreens();
    game::ConnectCardScreens();
    game::ConnectNetServices();
}

GameStartup::GameStartup() = default;

GameStartup::~GameStartup() {
    Stop();
}

engine::Renderer& GameStartup::Renderer() const {
    return *renderer_;
}

const std::string& GameStartup::ServerAddress() const {
    static const std::string none;
    return server_ ? server_->address : none;
}

void GameStartup::OpenRenderer(bool window, bool offscreen) {
    headless_ = !window || !engine::SdlWindow::DisplayAvailable();
    if (!headless_) {
        window_ = engine::SdlWindow::Open("Game", kWindowWidth, kWindowHeight);
        if (window_) sdl_ = engine::PixelRenderer::ForWindow(window_->Handle(), kWindowWidth, kWindowHeight);
        if (sdl_) {
            window_->Attach(*sdl_);
        } else {
            engine::Log::Warning("game: no window could be opened; running headless");
            headless_ = true;
            window_.reset();
        }
    }
    if (headless_ && offscreen) {
        sdl_ = engine::PixelRenderer::Create(static_cast<int>(engine::DesignSpace::kWidth),
                                             static_cast<int>(engine::DesignSpace::kHeight));
        if (!sdl_) engine::Log::Warning("game: no offscreen surface could be made; drawing nothing");
    }
    renderer_ = sdl_.get();
    if (!renderer_) {
        null_ = std::make_unique<engine::NullRenderer>();
        renderer_ = null_.get();
    }
}

bool GameStartup::Start(const StartupSetup& setup) {
    if (started_) {
        error_ = "the game is started already";
        return false;
    }
    // Commands carry the login key: only an encrypted address, or one on this machine.
    if (!setup.server.empty() && !game::CommandAddress::IsAcceptable(setup.server)) {
        error_ = "--server needs an https address (plain http only to this machine)";
        return false;
    }

    // The game server comes first: the app root pings it as it starts, and nothing works
    // without one, so a server that cannot start stops the game before a window opens.
    if (!setup.dataDir.empty()) engine::DataFolder::Set(setup.dataDir);
    const bool storeInstall = engine::Device::Instance().GetInstallMode() == engine::InstallMode::Store;
    server_ = std::make_unique<CommandServer>(StartCommandServer(
        setup.server, engine::DataFolder::Get(),
        std::string(storeInstall ? game::DEFINE::LOGIN_GROUP_LIVE : game::DEFINE::LOGIN_GROUP_DEV),
        setup.seed));
    if (setup.seed) game::API::SeedRandom(static_cast<std::uint32_t>(*setup.seed));
    if (!server_->error.empty()) {
        error_ = server_->error;
        server_.reset();
        return false;
    }
    started_ = true;
    game::CommandAddress::Set(server_->address);
    engine::Log::Info("game: command address " + server_->address);

    engine::RegisterAnimComponents();
    engine::RegisterUiComponents();
    engine::UiKit::Install();
    sprites_ = std::make_unique<engine::AtlasSpriteSource>(engine::AtlasLibrary::Main());
    // Read now, while nothing is drawn, not in the first frame of each screen that uses one.
    engine::AtlasLibrary::Main().LoadAll();
    engine::SpriteSource::SetCurrent(sprites_.get());

    OpenRenderer(setup.window, setup.offscreen);
    // The UI kit draws as a pass of the render system (installed above), in the frame it opens.
    engine::RenderSystem::Main().SetRenderer(renderer_);
    engine::RenderSystem::Main().Attach();

    // A seeded run is a replayable one: its replies land on the frame they were recorded on,
    // and the game's own clock (loading screens, ad intervals, timers) moves with its frames.
    if (setup.seed) engine::Clock::Main().UseManualWallClock(engine::Clock::Main().WallClockMs());
    engine::StartPlatformServices({.dataDir = setup.dataDir,
                                   .audio = setup.audio && !headless_,
                                   .settleNetwork = setup.seed.has_value()});

    // The app root of the first scene: it brings the game's services up and runs the tick.
    ConnectGame();
    (void)LogEmptySeams();
    (void)game::Main::Instance();
    engine::SceneManager::Main().LoadScene(std::string(game::FIRST_SCENE));
    return true;
}

void GameStartup::Stop() {
    if (!started_) return;
    started_ = false;
    // What the quit sent still reaches the server: the room close of a stage left open.
    for (int i = 0; i < kQuitDeliveryPolls && engine::HttpClient::Instance().ActiveCount() > 0; ++i) {
        engine::HttpClient::Instance().Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    engine::StopPlatformServices();
    // The game lets go of its kept connections first, so the server's stop finds them gone.
    engine::HttpClient::Instance().CloseIdleConnections();
    // The window and renderer go before the services that point at them, and before the
    // server, so the window closes as soon as the quit is delivered.
    engine::RenderSystem::Main().Reset();
    engine::UiKit::Uninstall();
    // A window's renderer is the window's: it goes first.
    sdl_.reset();
    window_.reset();
    null_.reset();
    renderer_ = nullptr;
    engine::SpriteSource::SetCurrent(nullptr);
    sprites_.reset();
    server_.reset();  // finishes the command in flight, closes its database
}
