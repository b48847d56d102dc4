#pragma once
// PixelRenderer is a Renderer that draws into pixels it can hand back: the frame a window
// shows and the screenshots save. Its backend is SdlTextureRenderer: each look rasterised once
// into a texture, the frame composed with SDL's 2D renderer (accelerated where the machine has
// a driver, SDL's software driver otherwise and offscreen), only where it changed.
// Use: auto r = PixelRenderer::Create(768, 1366); r->BeginFrame({}); ...; r->SavePng("a.png");

#include <cstddef>
#include <memory>

#include "engine/render/FontCatalog.h"
#include "engine/render/Renderer.h"

struct SDL_Surface;
struct SDL_Window;
struct SDL_Rect;

namespace engine {

class PixelRenderer : public Renderer {
  public:
    // An offscreen renderer of width x height pixels; nullptr (logged) when SDL fails.
    static std::unique_ptr<PixelRenderer> Create(int width, int height);
    // A renderer whose frames Present shows in `window`.
    static std::unique_ptr<PixelRenderer> ForWindow(SDL_Window* window, int width, int height);

    // A new pixel size (the window was resized); drops what was rasterised at the old one.
    virtual bool Resize(int width, int height) = 0;
    // The finished frame as ARGB8888 (valid until the next frame or Resize); nullptr when none.
    [[nodiscard]] virtual SDL_Surface* Surface() = 0;
    [[nodiscard]] virtual int PixelWidth() const = 0;
    [[nodiscard]] virtual int PixelHeight() const = 0;
    // Distinct text lines kept rasterised.
    [[nodiscard]] virtual size_t CachedTextCount() const = 0;
    [[nodiscard]] FontCatalog& Fonts() { return fonts_; }
    // Shows the finished frame in `window` inside `dst`, the rest black.
    virtual void Present(SDL_Window* window, const SDL_Rect& dst) = 0;

  protected:
    FontCatalog fonts_;
};

}  // namespace engine
