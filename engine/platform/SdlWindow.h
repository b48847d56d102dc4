#pragma once
// SdlWindow is the desktop window: a resizable SDL window that shows the renderer's frame
// letterboxed at the design space's aspect, and pumps the window's events into the
// Application (through SdlEventMapper). Rendering stays in software, so it runs without a GPU
// and under a virtual X server. The app owns one for the run; it must outlive the hooks that
// call it (Close or destroy it after the loop).
// Use: auto window = SdlWindow::Open("Game", 432, 768); window->Attach(*renderer);

#include <memory>
#include <string>

#include "engine/platform/Letterbox.h"
#include "engine/platform/SdlEventMapper.h"

struct SDL_Window;

namespace engine {

class SdlRenderer;

class SdlWindow {
  public:
    // A shown window, or nullptr (logged) when there is no display or SDL fails.
    static std::unique_ptr<SdlWindow> Open(const std::string& title, int width, int height);
    // Whether a window can be opened here (a display to talk to).
    [[nodiscard]] static bool DisplayAvailable();
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Makes the window the Application's event source and the RenderSystem's presenter, and
    // sizes `renderer` to the viewport (again on every resize).
    void Attach(SdlRenderer& renderer);
    void PumpEvents();
    void Present();
    [[nodiscard]] const Letterbox& Viewport() const { return box_; }

  private:
    explicit SdlWindow(SDL_Window* window);
    void Relayout();

    SDL_Window* window_ = nullptr;
    SdlRenderer* renderer_ = nullptr;
    SdlEventMapper mapper_;
    Letterbox box_;
};

}  // namespace engine
