#pragma once
// SdlWindow is the desktop window: a resizable SDL window that shows the renderer's frame
// letterboxed at the design space's aspect, and pumps the window's events into the
// Application (through SdlEventMapper). The renderer shows its frames in it (PixelRenderer::
// ForWindow), in software where there is no GPU, so it runs under a virtual X server too. The
// app owns one for the run; it must outlive the renderer and the hooks that call it.
// Use: auto window = SdlWindow::Open("Game", 432, 768);
//      auto r = PixelRenderer::ForWindow(window->Handle(), 432, 768); window->Attach(*r);

#include <memory>
#include <string>

#include "engine/platform/Letterbox.h"
#include "engine/platform/SdlEventMapper.h"

struct SDL_Window;

namespace engine {

class PixelRenderer;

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
    void Attach(PixelRenderer& renderer);
    void PumpEvents();
    void Present();
    [[nodiscard]] const Letterbox& Viewport() const { return box_; }
    [[nodiscard]] SDL_Window* Handle() const { return window_; }

  private:
    explicit SdlWindow(SDL_Window* window);
    void Relayout();

    SDL_Window* window_ = nullptr;
    PixelRenderer* renderer_ = nullptr;
    SdlEventMapper mapper_;
    Letterbox box_;
};

}  // namespace engine
