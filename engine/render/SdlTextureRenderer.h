#pragma once
// SdlTextureRenderer draws through SDL's 2D renderer: each shape, text line and tinted image is
// rasterised once (by SoftRaster) into a texture kept in a TextureCache
// by what it looks like, and a frame is those textures copied into place. Tints and alpha are
// part of the look, so no copy is colour-modulated (SDL's slow path in software), and images
// are stretched once to the size they are drawn at. A tall rounded rect keeps only the rows of
// its corners, its rows between drawn as boxes, so a flash whose alpha changes every frame
// rasterises a few rows, not a screenful. A frame's draws are recorded and composed
// when it ends, into the picture the last frame left: only the regions whose draws changed are
// drawn again (DrawList), so a frame where nothing moved draws nothing. There, what opaque draws
// cover is left out, and so is what an opaque draw that stayed shows with nothing changed over
// it; a translucent look on a plain fill is copied blended onto it beforehand; and a region
// redrawn frame after frame keeps a picture of what lies still under what moves (one copy
// instead of every layer, until one of those draws changes). Offscreen it uses SDL's software
// renderer on a surface of its own; in a window, the accelerated driver where there is one
// (SDL's software driver otherwise) into a target texture that Present letterboxes. Either way a
// frame is read back with SDL_RenderReadPixels.
// Use: auto r = SdlTextureRenderer::Create(768, 1366); r->BeginFrame({}); ...; r->SavePng("a.png");

#include <memory>

#include "engine/render/PixelRenderer.h"

namespace engine {

class SdlTextureRenderer final : public PixelRenderer {
  public:
    // Offscreen, width x height pixels; nullptr (logged) when SDL fails.
    static std::unique_ptr<SdlTextureRenderer> Create(int width, int height);
    // Drawing for `window`, which must outlive the renderer; nullptr (logged) when SDL fails.
    static std::unique_ptr<SdlTextureRenderer> ForWindow(SDL_Window* window, int width, int height);
    ~SdlTextureRenderer() override;
    SdlTextureRenderer(const SdlTextureRenderer&) = delete;
    SdlTextureRenderer& operator=(const SdlTextureRenderer&) = delete;

    void BeginFrame(Color clear) override;
    void EndFrame() override;
    void SetClip(std::optional<Rect> clip) override;
    void FillRect(const Rect& rect, Color color) override;
    void DrawShape(const Rect& rect, const Shape& shape) override;
    void DrawLine(Vec2 from, Vec2 to, Color color, float width) override;
    void DrawText(std::string_view text, const Rect& box, const TextStyle& style, bool wrap) override;
    [[nodiscard]] Vec2 MeasureText(std::string_view text, const TextStyle& style, float maxWidth) override;
    bool DrawImage(const std::string& file, const Rect& rect, Color tint) override;
    bool SavePng(const std::string& file) override;

    bool Resize(int width, int height) override;
    [[nodiscard]] SDL_Surface* Surface() override;
    [[nodiscard]] int PixelWidth() const override;
    [[nodiscard]] int PixelHeight() const override;
    [[nodiscard]] size_t CachedTextCount() const override;
    void Present(SDL_Window* window, const SDL_Rect& dst) override;

    // Textures kept, and the bytes they hold.
    [[nodiscard]] size_t CachedTextureCount() const;
    [[nodiscard]] size_t CachedTextureBytes() const;
    // Pixels the last composed frame drew: the area of the regions that changed (0 when none).
    [[nodiscard]] size_t RedrawnPixels() const;
    // The SDL driver drawing ("software", "opengl", ...).
    [[nodiscard]] std::string DriverName() const;

  private:
    struct Impl;
    explicit SdlTextureRenderer(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
