/*
 * Draws a frame in software by writing each call's pixels into one surface at once, so later draws
 * land over earlier ones. Calls arrive in design units, are scaled by sx and sy and go to the
 * SoftRaster::Raster built over that surface, which also holds the clip; images go through SDL's
 * blitter instead. BeginFrame clears the surface, and Present, Surface and SavePng take it as it
 * stands. Text masks and loaded images outlive the frame, until Resize changes the size.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/DesignSpace.h"
#include "engine/render/SoftRaster.h"

namespace engine {
namespace {

using SoftRaster::Pixel;
using SoftRaster::ToSdl;

}  // namespace

// Build sets surface, scales and raster together. A null surface means there is no raster either,
// so draws test the surface before they touch the raster.
struct SdlRenderer::Impl {
    SDL_Surface* surface = nullptr;
    float sx = 1, sy = 1;
    std::optional<SoftRaster::Raster> raster;
    SoftRaster::FontShelf fonts;
    SoftRaster::MaskCache text;
    // By file name, at the size loaded. A null entry records a file that failed to load, so it
    // isn't tried again every frame.
    std::unordered_map<std::string, SDL_Surface*> images;

    ~Impl() {
        DropTextures();
        if (surface) SDL_FreeSurface(surface);
    }

    void DropTextures() {
        text.Clear();
        for (auto& [key, image] : images)
            if (image) SDL_FreeSurface(image);
        images.clear();
    }

    bool Build(int width, int height) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surface) {
            Log::Error(std::string("renderer: no surface of ") + std::to_string(width) + "x" +
                       std::to_string(height) + " (" + SDL_GetError() + ")");
            return false;
        }
        // The frame is shown and saved as it is; it never blends onto anything itself.
        SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
        // Each axis has its own scale: 1536 x 1366 pixels over a design of 768 x 1366 gives sx 2
        // and sy 1, so a box of 10 x 10 units takes 20 x 10 pixels.
        sx = static_cast<float>(width) / DesignSpace::kWidth;
        sy = static_cast<float>(height) / DesignSpace::kHeight;
        raster.emplace(surface, SoftRaster::Target::Opaque);
        return true;
    }

    [[nodiscard]] bool ClipEmpty() const { return raster->ClipRect().Empty(); }
};

std::unique_ptr<SdlRenderer> SdlRenderer::Create(int width, int height) {
    auto impl = std::make_unique<Impl>();
    if (width <= 0 || height <= 0 || !impl->Build(width, height)) return nullptr;
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

SdlRenderer::SdlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlRenderer::~SdlRenderer() = default;

bool SdlRenderer::Resize(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    // The same size keeps the caches and the picture.
    if (width == PixelWidth() && height == PixelHeight()) return true;
    impl_->DropTextures();
    // The raster was built over this surface, so it goes before the surface is freed.
    impl_->raster.reset();
    SDL_FreeSurface(impl_->surface);
    impl_->surface = nullptr;
    // On failure the surface stays null: PixelWidth is 0, draws return early, and another Resize
    // builds afresh.
    return impl_->Build(width, height);
}

SDL_Surface* SdlRenderer::Surface() {
    return impl_->surface;
}
int SdlRenderer::PixelWidth() const {
    return impl_->surface ? impl_->surface->w : 0;
}
int SdlRenderer::PixelHeight() const {
    return impl_->surface ? impl_->surface->h : 0;
}
size_t SdlRenderer::CachedTextCount() const {
    return impl_->text.Count();
}

void SdlRenderer::Present(SDL_Window* window, const SDL_Rect& dst) {
    SDL_Surface* frame = impl_->surface;
    // Fetched on each call, since SDL invalidates a window's surface when the window is resized.
    SDL_Surface* target = frame ? SDL_GetWindowSurface(window) : nullptr;
    if (!target) return;
    SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));  // the bars
    // A copy, because SDL's blits write the clipped rect back into the one they are given.
    SDL_Rect to = dst;
    if (frame->w == to.w && frame->h == to.h)
        SDL_BlitSurface(frame, nullptr, target, &to);
    else
        SDL_BlitScaled(frame, nullptr, target, &to);
    SDL_UpdateWindowSurface(window);
}

void SdlRenderer::BeginFrame(Color clear) {
    if (!impl_->surface) return;
    // A clip left from the last frame would otherwise still confine this one's draws.
    impl_->raster->ResetClip();
    SDL_Color c = ToSdl(clear);
    c.a = 255;
    for (int y = 0; y < impl_->surface->h; ++y) impl_->raster->Span(y, 0, impl_->surface->w, c);
}

// Nothing is left to do: each draw has already written its pixels.
void SdlRenderer::EndFrame() {}

void SdlRenderer::SetClip(std::optional<Rect> clip) {
    if (!impl_->surface) return;
    // Starts from the full clip each time, so a new clip replaces the last one instead of
    // narrowing it further.
    impl_->raster->ResetClip();
    if (!clip) return;
    auto& c = impl_->raster->ClipRect();
    c.x0 = std::max(c.x0, Pixel(clip->x * impl_->sx));
    c.y0 = std::max(c.y0, Pixel(clip->y * impl_->sy));
    // The far edge is converted from x + w, not from the width alone, so clips that share an edge
    // share its pixel.
    c.x1 = std::min(c.x1, Pixel((clip->x + clip->w) * impl_->sx));
    c.y1 = std::min(c.y1, Pixel((clip->y + clip->h) * impl_->sy));
}

void SdlRenderer::FillRect(const Rect& rect, Color color) {
    if (!impl_->surface || impl_->ClipEmpty()) return;
    impl_->raster->Box(rect.x * impl_->sx, rect.y * impl_->sy, rect.w * impl_->sx, rect.h * impl_->sy,
                       ToSdl(color));
}

void SdlRenderer::DrawShape(const Rect& rect, const Shape& shape) {
    if (!impl_->surface || impl_->ClipEmpty() || rect.w <= 0 || rect.h <= 0) return;
    auto& raster = *impl_->raster;
    const float x = rect.x * impl_->sx, y = rect.y * impl_->sy, w = rect.w * impl_->sx,
                h = rect.h * impl_->sy;
    if (shape.kind == ShapeKind::Rect && shape.rotation == 0) {
        // At most half the shorter side, so opposite borders never overlap: a box of 10 x 40
        // pixels with a border of 8 gets 5, which leaves no width for the fill.
        const float bw = std::min(shape.borderWidth * impl_->sy, std::min(w, h) / 2);
        if (bw <= 0 || shape.border.a <= 0) return raster.Box(x, y, w, h, ToSdl(shape.fill));
        const SDL_Color b = ToSdl(shape.border);
        raster.Box(x, y, w, bw, b);
        raster.Box(x, y + h - bw, w, bw, b);
        // The sides start below the top strip and end above the bottom one, so a translucent
        // border isn't laid twice at the corners.
        raster.Box(x, y + bw, bw, h - 2 * bw, b);
        raster.Box(x + w - bw, y + bw, bw, h - 2 * bw, b);
        return raster.Box(x + bw, y + bw, w - 2 * bw, h - 2 * bw, ToSdl(shape.fill));
    }
    raster.Shape(SoftRaster::RingsOf(shape, x, y, w, h, impl_->sy), ToSdl(shape.fill), ToSdl(shape.border));
}

void SdlRenderer::DrawLine(Vec2 from, Vec2 to, Color color, float width) {
    if (!impl_->surface || impl_->ClipEmpty() || color.a <= 0) return;
    const auto quad = SoftRaster::LineQuad({from.x * impl_->sx, from.y * impl_->sy},
                                           {to.x * impl_->sx, to.y * impl_->sy}, width * impl_->sy);
    if (!quad.empty()) impl_->raster->Polygon({&quad}, ToSdl(color));
}

// Needs only fonts and scales, not the surface, and takes the same ones as DrawText.
Vec2 SdlRenderer::MeasureText(std::string_view text, const TextStyle& style, float maxWidth) {
    return SoftRaster::MeasureText(impl_->fonts, fonts_, text, style, maxWidth, impl_->sx, impl_->sy);
}

void SdlRenderer::DrawText(std::string_view text, const Rect& box, const TextStyle& style, bool wrap) {
    // A fully transparent text colour skips the shadow and outline too, whatever their own alpha.
    if (!impl_->surface || impl_->ClipEmpty() || text.empty() || style.color.a <= 0) return;
    const float sx = impl_->sx, sy = impl_->sy;
    // Named apart, not bound: the lambdas below capture them.
    const SoftRaster::FontChoice choice = SoftRaster::ChooseFont(impl_->fonts, fonts_, style, sy);
    TTF_Font* font = choice.font;
    const std::string& fontKey = choice.key;
    // Without a font, a frame shape in the text's colour takes the place of the text.
    if (!font) return DrawShape(box, SoftRaster::NoFontFrame(style.color));
    const float effect = SoftRaster::EffectOffset(sy);
    // Measuring a piece puts its mask in the cache under the key draw looks up, so a piece is
    // rasterised once for both; -1 reports that there is no mask.
    const auto width = [&](const std::string& piece) {
        const SoftRaster::TextMask* mask = impl_->text.Get(font, fontKey, piece);
        return mask ? static_cast<float>(mask->w) : -1.0f;
    };
    const auto draw = [&](const std::string& piece, float x, float y) {
        const SoftRaster::TextMask* mask = impl_->text.Get(font, fontKey, piece);
        const auto blit = [&](float dx, float dy, Color c) {
            impl_->raster->Coverage(*mask, Pixel(x + dx), Pixel(y + dy), ToSdl(c));
        };
        // Back to front: shadow, outline, then the text itself, all from one mask, since its key
        // holds no colour.
        if (style.shadow) blit(effect, effect, style.shadowColor);
        if (style.outline) {
            // Eight copies around the centre: an effect of 2 pixels puts them at -2, 0 and 2 on
            // each axis, less (0, 0).
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    if (dx != 0 || dy != 0)
                        blit(static_cast<float>(dx) * effect, static_cast<float>(dy) * effect,
                             style.outlineColor);
        }
        blit(0, 0, style.color);
    };
    SoftRaster::LayOutText(font, text, {box.x * sx, box.y * sy, box.w * sx, box.h * sy}, style, wrap, sx, sy,
                           width, draw);
}

bool SdlRenderer::DrawImage(const std::string& file, const Rect& rect, Color tint) {
    if (!impl_->surface) return false;
    SDL_Surface* image = nullptr;
    if (auto it = impl_->images.find(file); it != impl_->images.end()) {
        image = it->second;
    } else {
        // Stored even when null, which is what marks the file as failed.
        image = impl_->images[file] = SoftRaster::LoadImage(file);
    }
    if (!image) return false;
    // Checked after loading, so the result tells whether the file can be loaded even when nothing
    // shows.
    if (impl_->ClipEmpty()) return true;
    const SDL_Color k = ToSdl(tint);
    SDL_SetSurfaceBlendMode(image, SDL_BLENDMODE_BLEND);
    // Tint and alpha stay set on the cached surface, so every draw sets them again; otherwise an
    // image would keep the tint of its last use.
    SDL_SetSurfaceColorMod(image, k.r, k.g, k.b);
    SDL_SetSurfaceAlphaMod(image, k.a);
    const auto& c = impl_->raster->ClipRect();
    const SDL_Rect clip{c.x0, c.y0, c.x1 - c.x0, c.y1 - c.y0};
    // SDL's blit knows nothing of the raster's clip, so the clip is lent to the surface for this
    // one blit.
    SDL_SetClipRect(impl_->surface, &clip);
    SDL_Rect dst{Pixel(rect.x * impl_->sx), Pixel(rect.y * impl_->sy), Pixel(rect.w * impl_->sx),
                 Pixel(rect.h * impl_->sy)};
    SDL_BlitScaled(image, nullptr, impl_->surface, &dst);
    SDL_SetClipRect(impl_->surface, nullptr);
    return true;
}

bool SdlRenderer::SavePng(const std::string& file) {
    // Can be called in mid-frame too: it saves whatever has been drawn so far.
    return SoftRaster::SavePng(impl_->surface, file);
}

}  // namespace engine
