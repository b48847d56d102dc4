#pragma once
// GameStartup is the game's one start-up and teardown, shared by main() and the end-to-end
// tests: the command server (given or embedded), the engine's components and UI kit, the
// renderer (window, offscreen surface or none), the platform services, every subsystem's
// Connect* call, the app root and the first scene; Stop takes it all down in the reverse order.
// Use: GameStartup game; if (!game.Start(setup)) fail(game.Error()); ...loop...; game.Stop();

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class NullRenderer;
class Renderer;
class PixelRenderer;
class SdlWindow;
class AtlasSpriteSource;
}  // namespace engine

struct CommandServer;

struct StartupSetup {
    bool window = true;      // show frames in a window when there is a display
    bool offscreen = false;  // without a window, draw offscreen at the design size (pictures)
    std::string dataDir;     // empty: the default data folder
    std::string server;      // command address; empty starts the embedded server
    bool audio = true;
    // Repeatable draws, and replies that land on the same frame whatever the load: a replayed
    // script meets what it was recorded against.
    std::optional<std::uint64_t> seed;
};

// Every subsystem's Connect* call, in start-up's order: what Start wires, and what a test that
// runs the real scenes against a server of its own wires the same way.
void ConnectGame();

class GameStartup {
  public:
    GameStartup();
    ~GameStartup();
    GameStartup(const GameStartup&) = delete;
    GameStartup& operator=(const GameStartup&) = delete;

    // Brings the game up to its first scene; false, with Error() saying why, when it cannot.
    bool Start(const StartupSetup& setup);
    // Takes everything down again; safe to call twice.
    void Stop();

    [[nodiscard]] const std::string& Error() const { return error_; }
    // True when frames are not shown in a window (offscreen or none).
    [[nodiscard]] bool Headless() const { return headless_; }
    [[nodiscard]] engine::Renderer& Renderer() const;
    // The command address the game talks to.
    [[nodiscard]] const std::string& ServerAddress() const;

  private:
    void OpenRenderer(bool window, bool offscreen);

    std::unique_ptr<CommandServer> server_;
    std::unique_ptr<engine::AtlasSpriteSource> sprites_;
    std::unique_ptr<engine::PixelRenderer> sdl_;
    std::unique_ptr<engine::NullRenderer> null_;
    std::unique_ptr<engine::SdlWindow> window_;
    engine::Renderer* renderer_ = nullptr;
    std::string error_;
    bool headless_ = true;
    bool started_ = false;
};
