#pragma once
// SdlRenderer rasterises in software straight into an SDL2 surface of its own, every frame, so
// it needs no GPU and no window: the window shows that surface, screenshots save it as PNG. The
// surface holds the whole design space scaled to its pixel size. Labels go through SDL2_ttf with
// a Hangul font; each distinct line of text is rendered once and kept as a coverage mask that
// every colour, outline and shadow reuses. Shapes are filled scanline by scanline (SoftRaster).
// Use: auto r = SdlRenderer::Create(768, 1366); r->BeginFrame({}); ...; r->EndFrame(); r->SavePng("a.png");

#include <memory>

#include "engine/render/PixelRenderer.h"

namespace engine {

class SdlRenderer final : public PixelRenderer {
  public:
    // A renderer over a new surface of width x height pixels; nullptr (logged) when SDL fails.
    static std::unique_ptr<SdlRenderer> Create(int width, int height);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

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

  private:
    struct Impl;
    explicit SdlRenderer(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
