/*
 * Opens an SDL window and joins it to the engine: Attach registers hooks through which the
 * Application pulls events and the RenderSystem shows frames. PumpEvents drains SDL's queue,
 * sending size changes to Relayout and the rest to the event mapper. Relayout recomputes one
 * letterbox that the mapper, the renderer's size and Present share, so input positions and drawn
 * pixels agree.
 */
#include "engine/platform/SdlWindow.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/render/PixelRenderer.h"
#include "engine/render/RenderSystem.h"

namespace engine {

// Judges by environment variables alone and opens no connection, so DISPLAY=":0" gives true even
// if no server answers there.
bool SdlWindow::DisplayAvailable() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy")) return false;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

std::unique_ptr<SdlWindow> SdlWindow::Open(const std::string& title, int width, int height) {
    // Touches are handled as touches; no mouse events made from them, nor the reverse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("window: SDL video failed to start (") + SDL_GetError() + ")");
        return nullptr;
    }
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (!window) {
        Log::Error(std::string("window: no window (") + SDL_GetError() + ")");
        // SDL counts subsystem starts, so this failed path must give back the one made above;
        // otherwise only the destructor does.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, 160, 284);
    return std::unique_ptr<SdlWindow>(new SdlWindow(window));
}

SdlWindow::SdlWindow(SDL_Window* window) : window_(window) {}

SdlWindow::~SdlWindow() {
    // The event and presenter hooks capture this, so they are cleared before the window goes. The
    // text input hook calls into SDL and must be gone before SDL's video stops.
    Application& app = Application::Main();
    app.SetEventSource(nullptr);
    app.SetTextInputHandler(nullptr);
    SDL_StopTextInput();
    if (renderer_) RenderSystem::Main().SetPresenter(nullptr);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::Attach(PixelRenderer& renderer) {
    renderer_ = &renderer;
    Application::Main().SetEventSource([this] { PumpEvents(); });
    // SDL starts text input with the video; here it runs only while a text field is selected, so
    // an input method never swallows the game's keys.
    Application::Main().SetTextInputHandler([](bool active) {
        if (active)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    });
    RenderSystem::Main().SetPresenter([this] { Present(); });
    Relayout();
}

void SdlWindow::Relayout() {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    box_ = Letterbox::Fit(w, h);
    mapper_.SetLetterbox(box_);
    mapper_.SetWindowSize(w, h);
    // Before Attach there is no renderer to size, and an empty viewport leaves the renderer at its
    // last size.
    if (renderer_ && box_.width > 0 && box_.height > 0) renderer_->Resize(box_.width, box_.height);
}

void SdlWindow::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            Relayout();
            continue;
        }
        mapper_.Handle(event);
    }
}

void SdlWindow::Present() {
    if (!renderer_) return;
    renderer_->Present(window_, SDL_Rect{box_.x, box_.y, box_.width, box_.height});
}

}  // namespace engine
