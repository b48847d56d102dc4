#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/DesignSpace.h"
#include "engine/render/TextLayout.h"

namespace engine {
namespace {

// A coordinate as a whole pixel. Far outside any surface it is held at +-2^24 (NaN at 0): a shape
// scaled beyond reason still draws, clipped, instead of converting out of the range of int.
int Pixel(float value) {
    constexpr float kFar = 16777216.0f;
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::lround(std::clamp(value, -kFar, kFar)));
}

// Past this many cached lines the cache starts over, so changing texts can't grow it forever.
constexpr size_t kMaxCachedText = 4096;
constexpr float kPi = 3.14159265358979f;

SDL_Color ToSdl(Color c) {
    const auto byte = [](float v) {
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

bool EnsureTtf() {
    if (TTF_WasInit() > 0) return true;
    if (TTF_Init() != 0) {
        Log::Error(std::string("renderer: SDL_ttf failed to start (") + TTF_GetError() +
                   "); labels draw as boxes");
        return false;
    }
    return true;
}

// Outline of a shape as a ring of points around the rect's centre (all shapes are star-shaped
// about it, so a fan from the centre fills them).
std::vector<SDL_FPoint> Outline(ShapeKind kind, float x, float y, float w, float h, float radius,
                                int segments) {
    std::vector<SDL_FPoint> pts;
    const float cx = x + w / 2, cy = y + h / 2;
    switch (kind) {
        case ShapeKind::Rect:
            pts = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
            break;
        case ShapeKind::RoundedRect: {
            const float r = std::clamp(radius, 0.0f, std::min(w, h) / 2);
            const SDL_FPoint centres[4] = {
                {x + w - r, y + r}, {x + w - r, y + h - r}, {x + r, y + h - r}, {x + r, y + r}};
            for (int c = 0; c < 4; ++c) {
                const float start = -kPi / 2 + static_cast<float>(c) * kPi / 2;
                for (int i = 0; i <= segments; ++i) {
                    const float a = start + (kPi / 2) * static_cast<float>(i) / static_cast<float>(segments);
                    pts.push_back({centres[c].x + r * std::cos(a), centres[c].y + r * std::sin(a)});
                }
            }
            break;
        }
        case ShapeKind::Ellipse:
            for (int i = 0; i < segments * 4; ++i) {
                const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments * 4);
                pts.push_back({cx + w / 2 * std::cos(a), cy + h / 2 * std::sin(a)});
            }
            break;
        case ShapeKind::Diamond:
            pts = {{cx, y}, {x + w, cy}, {cx, y + h}, {x, cy}};
            break;
        case ShapeKind::Triangle:
            pts = {{cx, y}, {x + w, y + h}, {x, y + h}};
            break;
        case ShapeKind::Star:
            for (int i = 0; i < 10; ++i) {
                const float a = -kPi / 2 + kPi * static_cast<float>(i) / 5;
                const float k = i % 2 == 0 ? 1.0f : 0.45f;
                pts.push_back({cx + w / 2 * k * std::cos(a), cy + h / 2 * k * std::sin(a)});
            }
            break;
    }
    return pts;
}

// Width in pixels of one line, with `spacing` pixels added between letters.
float LineWidth(TTF_Font* font, std::string_view line, float spacing) {
    int w = 0, h = 0;
    if (spacing == 0) {
        TTF_SizeUTF8(font, std::string(line).c_str(), &w, &h);
        return static_cast<float>(w);
    }
    float total = 0;
    int letters = 0;
    for (size_t i = 0; i < line.size();) {
        const size_t len = TextLayout::LetterLength(line, i);
        TTF_SizeUTF8(font, std::string(line.substr(i, len)).c_str(), &w, &h);
        total += static_cast<float>(w);
        ++letters;
        i += len;
    }
    return total + spacing * static_cast<float>(std::max(0, letters - 1));
}

void Rotate(std::vector<SDL_FPoint>& pts, float cx, float cy, float degrees) {
    if (degrees == 0) return;
    // Positive angles turn counter-clockwise on screen, as the world's z rotation does.
    const float a = degrees * kPi / 180, c = std::cos(a), s = std::sin(a);
    for (auto& p : pts) {
        const float dx = p.x - cx, dy = p.y - cy;
        p = {cx + dx * c + dy * s, cy - dx * s + dy * c};
    }
}

}  // namespace

struct SdlRenderer::Impl {
    struct TextEntry {
        int w = 0, h = 0;
        std::vector<uint8_t> coverage;  // the rendered line's alpha, row by row
    };
    struct Clip {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixels, end exclusive
    };

    SDL_Surface* surface = nullptr;
    float sx = 1, sy = 1;
    Clip clip;
    bool ttf = false;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    std::unordered_map<std::string, TextEntry> text;
    std::unordered_map<std::string, SDL_Surface*> images;
    std::set<std::string> reported;  // faults logged once
    std::vector<float> crossings;

    ~Impl() {
        DropTextures();
        for (auto& [key, font] : fonts)
            if (font) TTF_CloseFont(font);
        if (surface) SDL_FreeSurface(surface);
    }

    void DropTextures() {
        text.clear();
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
        sx = static_cast<float>(width) / DesignSpace::kWidth;
        sy = static_cast<float>(height) / DesignSpace::kHeight;
        ResetClip();
        return true;
    }

    void ResetClip() { clip = {0, 0, surface ? surface->w : 0, surface ? surface->h : 0}; }
    [[nodiscard]] bool ClipEmpty() const { return clip.x1 <= clip.x0 || clip.y1 <= clip.y0; }

    void ReportOnce(const std::string& key, const std::string& line) {
        if (reported.insert(key).second) Log::Warning(line);
    }

    uint32_t* Row(int y) const {
        return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
    }

    // Source-over onto the opaque frame; `a` is 0..255.
    static uint32_t Blend(uint32_t dst, SDL_Color c, uint32_t a) {
        const uint32_t src = (static_cast<uint32_t>(c.r) << 16) | (static_cast<uint32_t>(c.g) << 8) | c.b;
        const uint32_t na = 255 - a;
        const uint32_t rb = (((src & 0xFF00FF) * a + (dst & 0xFF00FF) * na + 0x800080) >> 8) & 0xFF00FF;
        const uint32_t g = (((src & 0x00FF00) * a + (dst & 0x00FF00) * na + 0x008000) >> 8) & 0x00FF00;
        return 0xFF000000u | rb | g;
    }

    void Span(int y, int x0, int x1, SDL_Color c) {
        if (y < clip.y0 || y >= clip.y1) return;
        x0 = std::max(x0, clip.x0);
        x1 = std::min(x1, clip.x1);
        if (x1 <= x0) return;
        uint32_t* row = Row(y);
        if (c.a == 255) {
            std::fill(
                row + x0, row + x1,
                0xFF000000u | (static_cast<uint32_t>(c.r) << 16) | (static_cast<uint32_t>(c.g) << 8) | c.b);
        } else {
            for (int x = x0; x < x1; ++x) row[x] = Blend(row[x], c, c.a);
        }
    }

    void Box(float fx, float fy, float fw, float fh, SDL_Color c) {
        if (c.a == 0) return;
        const int x0 = Pixel(fx), x1 = Pixel(fx + fw);
        const int y0 = std::max(Pixel(fy), clip.y0);
        const int y1 = std::min(Pixel(fy + fh), clip.y1);
        for (int y = y0; y < y1; ++y) Span(y, x0, x1, c);
    }

    struct Edge {
        float top, bottom, x, slope;  // x at `top`, and its change per pixel row
    };
    std::vector<Edge> edges;

    // Fills the pixels whose centres lie inside the rings, by the even-odd rule: one ring is a
    // polygon, an outer and an inner ring together are the band between them.
    void Polygon(std::initializer_list<const std::vector<SDL_FPoint>*> rings, SDL_Color c) {
        if (c.a == 0) return;
        edges.clear();
        float top = 1e9f, bottom = -1e9f;
        for (const auto* ring : rings) {
            const size_t n = ring->size();
            for (size_t i = 0; i < n; ++i) {
                SDL_FPoint a = (*ring)[i], b = (*ring)[i + 1 == n ? 0 : i + 1];
                if (a.y == b.y) continue;  // a flat edge never crosses a row's centre line
                if (a.y > b.y) std::swap(a, b);
                edges.push_back({a.y, b.y, a.x, (b.x - a.x) / (b.y - a.y)});
                top = std::min(top, a.y);
                bottom = std::max(bottom, b.y);
            }
        }
        const int y0 = std::max(Pixel(std::floor(top)), clip.y0);
        const int y1 = std::min(Pixel(std::ceil(bottom)) + 1, clip.y1);
        for (int y = y0; y < y1; ++y) {
            const float yc = static_cast<float>(y) + 0.5f;
            crossings.clear();
            for (const Edge& e : edges)
                if (yc >= e.top && yc < e.bottom) crossings.push_back(e.x + (yc - e.top) * e.slope);
            if (crossings.size() == 2) {
                if (crossings[0] > crossings[1]) std::swap(crossings[0], crossings[1]);
            } else {
                std::sort(crossings.begin(), crossings.end());
            }
            for (size_t i = 0; i + 1 < crossings.size(); i += 2)
                Span(y, Pixel(crossings[i]), Pixel(crossings[i + 1]), c);
        }
    }

    TTF_Font* Font(const std::string& file, int px) {
        if (!ttf) return nullptr;
        px = std::max(px, 1);
        const auto key = std::make_pair(file, px);
        if (auto it = fonts.find(key); it != fonts.end()) return it->second;
        TTF_Font* font = TTF_OpenFont(file.c_str(), px);
        if (!font)
            ReportOnce("font:" + file, "renderer: font " + file + " can't be opened (" + TTF_GetError() +
                                           "); labels draw as boxes");
        fonts[key] = font;
        return font;
    }

    const TextEntry* Text(TTF_Font* font, const std::string& fontKey, const std::string& line) {
        std::string key = fontKey;
        key += '\x1f';
        key += line;
        if (auto it = text.find(key); it != text.end()) return &it->second;
        if (text.size() >= kMaxCachedText) text.clear();
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
        if (!rendered) return nullptr;
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(rendered);
        if (!argb) return nullptr;
        TextEntry entry;
        entry.w = argb->w;
        entry.h = argb->h;
        entry.coverage.resize(static_cast<size_t>(entry.w) * entry.h);
        for (int y = 0; y < entry.h; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                                y * argb->pitch);
            for (int x = 0; x < entry.w; ++x)
                entry.coverage[static_cast<size_t>(y) * entry.w + x] = static_cast<uint8_t>(row[x] >> 24);
        }
        SDL_FreeSurface(argb);
        return &text.emplace(std::move(key), std::move(entry)).first->second;
    }

    void Coverage(const TextEntry& e, int left, int top, SDL_Color c) {
        if (c.a == 0) return;
        const int x0 = std::max(left, clip.x0), x1 = std::min(left + e.w, clip.x1);
        const int y0 = std::max(top, clip.y0), y1 = std::min(top + e.h, clip.y1);
        for (int y = y0; y < y1; ++y) {
            uint32_t* row = Row(y);
            const uint8_t* cov = e.coverage.data() + static_cast<size_t>(y - top) * e.w - left;
            for (int x = x0; x < x1; ++x) {
                const uint32_t a = c.a == 255 ? cov[x] : cov[x] * c.a / 255;
                if (a == 255)
                    row[x] = 0xFF000000u | (static_cast<uint32_t>(c.r) << 16) |
                             (static_cast<uint32_t>(c.g) << 8) | c.b;
                else if (a)
                    row[x] = Blend(row[x], c, a);
            }
        }
    }
};

std::unique_ptr<SdlRenderer> SdlRenderer::Create(int width, int height) {
    auto impl = std::make_unique<Impl>();
    if (width <= 0 || height <= 0 || !impl->Build(width, height)) return nullptr;
    impl->ttf = EnsureTtf();
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

SdlRenderer::SdlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlRenderer::~SdlRenderer() = default;

bool SdlRenderer::Resize(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    if (width == PixelWidth() && height == PixelHeight()) return true;
    impl_->DropTextures();
    SDL_FreeSurface(impl_->surface);
    impl_->surface = nullptr;
    return impl_->Build(width, height);
}

SDL_Surface* SdlRenderer::Surface() const {
    return impl_->surface;
}
int SdlRenderer::PixelWidth() const {
    return impl_->surface ? impl_->surface->w : 0;
}
int SdlRenderer::PixelHeight() const {
    return impl_->surface ? impl_->surface->h : 0;
}
size_t SdlRenderer::CachedTextCount() const {
    return impl_->text.size();
}

void SdlRenderer::BeginFrame(Color clear) {
    if (!impl_->surface) return;
    impl_->ResetClip();
    SDL_Color c = ToSdl(clear);
    c.a = 255;
    for (int y = 0; y < impl_->surface->h; ++y) impl_->Span(y, 0, impl_->surface->w, c);
}

void SdlRenderer::EndFrame() {}

void SdlRenderer::SetClip(std::optional<Rect> clip) {
    if (!impl_->surface) return;
    impl_->ResetClip();
    if (!clip) return;
    auto& c = impl_->clip;
    c.x0 = std::max(c.x0, Pixel(clip->x * impl_->sx));
    c.y0 = std::max(c.y0, Pixel(clip->y * impl_->sy));
    c.x1 = std::min(c.x1, Pixel((clip->x + clip->w) * impl_->sx));
    c.y1 = std::min(c.y1, Pixel((clip->y + clip->h) * impl_->sy));
}

void SdlRenderer::FillRect(const Rect& rect, Color color) {
    if (!impl_->surface || impl_->ClipEmpty()) return;
    impl_->Box(rect.x * impl_->sx, rect.y * impl_->sy, rect.w * impl_->sx, rect.h * impl_->sy, ToSdl(color));
}

void SdlRenderer::DrawShape(const Rect& rect, const Shape& shape) {
    if (!impl_->surface || impl_->ClipEmpty() || rect.w <= 0 || rect.h <= 0) return;
    const float x = rect.x * impl_->sx, y = rect.y * impl_->sy, w = rect.w * impl_->sx,
                h = rect.h * impl_->sy;
    const float bw = std::min(shape.borderWidth * impl_->sy, std::min(w, h) / 2);
    const bool border = bw > 0 && shape.border.a > 0;
    if (shape.kind == ShapeKind::Rect && shape.rotation == 0) {
        if (!border) return impl_->Box(x, y, w, h, ToSdl(shape.fill));
        const SDL_Color b = ToSdl(shape.border);
        impl_->Box(x, y, w, bw, b);
        impl_->Box(x, y + h - bw, w, bw, b);
        impl_->Box(x, y + bw, bw, h - 2 * bw, b);
        impl_->Box(x + w - bw, y + bw, bw, h - 2 * bw, b);
        return impl_->Box(x + bw, y + bw, w - 2 * bw, h - 2 * bw, ToSdl(shape.fill));
    }
    const float radius = shape.cornerRadius * impl_->sy;
    const int segments = shape.kind == ShapeKind::Ellipse ? std::clamp(Pixel((w + h) / 24), 4, 24)
                                                          : std::clamp(Pixel(radius / 2), 3, 12);
    auto inner =
        Outline(shape.kind, x + bw, y + bw, w - 2 * bw, h - 2 * bw, std::max(0.0f, radius - bw), segments);
    Rotate(inner, x + w / 2, y + h / 2, shape.rotation);
    if (!border) return impl_->Polygon({&inner}, ToSdl(shape.fill));
    auto outer = Outline(shape.kind, x, y, w, h, radius, segments);
    Rotate(outer, x + w / 2, y + h / 2, shape.rotation);
    const SDL_Color fill = ToSdl(shape.fill);
    if (fill.a == 255) {
        // Opaque: the fill covers the border's inside; cheaper than filling the band alone.
        impl_->Polygon({&outer}, ToSdl(shape.border));
    } else {
        impl_->Polygon({&outer, &inner}, ToSdl(shape.border));
    }
    impl_->Polygon({&inner}, fill);
}

void SdlRenderer::DrawLine(Vec2 from, Vec2 to, Color color, float width) {
    if (!impl_->surface || impl_->ClipEmpty() || color.a <= 0) return;
    const SDL_FPoint a{from.x * impl_->sx, from.y * impl_->sy}, b{to.x * impl_->sx, to.y * impl_->sy};
    const float dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
    if (len <= 0) return;
    const float half = std::max(0.5f, width * impl_->sy / 2);
    const float nx = -dy / len * half, ny = dx / len * half;
    const std::vector<SDL_FPoint> quad{
        {a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}};
    impl_->Polygon({&quad}, ToSdl(color));
}

Vec2 SdlRenderer::MeasureText(std::string_view text, const TextStyle& style, float maxWidth) {
    const int px = static_cast<int>(std::lround(static_cast<float>(style.size) * impl_->sy));
    TTF_Font* font = impl_->Font(fonts_.FileFor(style.font, style.bold), px);
    if (!font)
        return {static_cast<float>(text.size()) * static_cast<float>(style.size) * 0.5f,
                static_cast<float>(style.size)};
    const float sx = impl_->sx, sy = impl_->sy;
    const float spacing = style.spacingX * sx;
    const auto measure = [&](std::string_view line) { return LineWidth(font, line, spacing) / sx; };
    const auto lines = TextLayout::Wrap(text, maxWidth, measure);
    float width = 0;
    for (const auto& line : lines) width = std::max(width, measure(line));
    const float lineHeight = static_cast<float>(TTF_FontLineSkip(font)) / sy;
    const auto n = static_cast<float>(lines.size());
    return {width, n * lineHeight + std::max(0.0f, n - 1) * style.spacingY};
}

void SdlRenderer::DrawText(std::string_view text, const Rect& box, const TextStyle& style, bool wrap) {
    if (!impl_->surface || impl_->ClipEmpty() || text.empty() || style.color.a <= 0) return;
    const float sx = impl_->sx, sy = impl_->sy;
    const int px = static_cast<int>(std::lround(static_cast<float>(style.size) * sy));
    const std::string file = fonts_.FileFor(style.font, style.bold);
    TTF_Font* font = impl_->Font(file, px);
    if (!font) {
        // No font: a thin frame where the text would be, so the layout still reads.
        Shape frame;
        frame.fill = {0, 0, 0, 0};
        frame.border = style.color;
        frame.borderWidth = 1;
        DrawShape(box, frame);
        return;
    }
    const std::string fontKey = file + '\x1f' + std::to_string(px);
    const float spacing = style.spacingX * sx;
    const auto measurePx = [&](std::string_view line) { return LineWidth(font, line, spacing); };
    const auto lines = TextLayout::Wrap(text, wrap ? box.w * sx : 0, measurePx);
    const float lineSkip = static_cast<float>(TTF_FontLineSkip(font)) + style.spacingY * sy;
    const float blockHeight = static_cast<float>(lines.size()) * lineSkip - style.spacingY * sy;
    float y = box.y * sy + (box.h * sy - blockHeight) / 2;
    const float effect = std::max(1.0f, sy * 1.5f);
    const auto draw = [&](const Impl::TextEntry& entry, float x, float y) {
        const auto blit = [&](float dx, float dy, Color c) {
            impl_->Coverage(entry, Pixel(x + dx), Pixel(y + dy), ToSdl(c));
        };
        if (style.shadow) blit(effect, effect, style.shadowColor);
        if (style.outline) {
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    if (dx != 0 || dy != 0)
                        blit(static_cast<float>(dx) * effect, static_cast<float>(dy) * effect,
                             style.outlineColor);
        }
        blit(0, 0, style.color);
    };
    for (const auto& line : lines) {
        if (!line.empty()) {
            const Impl::TextEntry* whole = spacing == 0 ? impl_->Text(font, fontKey, line) : nullptr;
            // The cached line knows its width; only spaced letters need measuring.
            const float width = whole ? static_cast<float>(whole->w) : measurePx(line);
            float x = box.x * sx;
            if (style.align == TextAlign::Center) x += (box.w * sx - width) / 2;
            if (style.align == TextAlign::Right) x += box.w * sx - width;
            if (whole) {
                draw(*whole, x, y);
            } else if (spacing != 0) {
                // Letter spacing: letter by letter, each letter cached like a line.
                for (size_t i = 0; i < line.size();) {
                    const size_t len = TextLayout::LetterLength(line, i);
                    if (const Impl::TextEntry* entry = impl_->Text(font, fontKey, line.substr(i, len))) {
                        draw(*entry, x, y);
                        x += static_cast<float>(entry->w) + spacing;
                    }
                    i += len;
                }
            }
        }
        y += lineSkip;
    }
}

bool SdlRenderer::DrawImage(const std::string& file, const Rect& rect, Color tint) {
    if (!impl_->surface) return false;
    SDL_Surface* image = nullptr;
    if (auto it = impl_->images.find(file); it != impl_->images.end()) {
        image = it->second;
    } else {
        if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
            image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(loaded);
        }
        if (!image)
            Log::Warning("renderer: image " + file + " can't be loaded (" + IMG_GetError() +
                         "); nothing drawn");
        impl_->images[file] = image;
    }
    if (!image) return false;
    if (impl_->ClipEmpty()) return true;
    const SDL_Color k = ToSdl(tint);
    SDL_SetSurfaceBlendMode(image, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceColorMod(image, k.r, k.g, k.b);
    SDL_SetSurfaceAlphaMod(image, k.a);
    const auto& c = impl_->clip;
    const SDL_Rect clip{c.x0, c.y0, c.x1 - c.x0, c.y1 - c.y0};
    SDL_SetClipRect(impl_->surface, &clip);
    SDL_Rect dst{Pixel(rect.x * impl_->sx), Pixel(rect.y * impl_->sy), Pixel(rect.w * impl_->sx),
                 Pixel(rect.h * impl_->sy)};
    SDL_BlitScaled(image, nullptr, impl_->surface, &dst);
    SDL_SetClipRect(impl_->surface, nullptr);
    return true;
}

bool SdlRenderer::SavePng(const std::string& file) {
    if (!impl_->surface) return false;
    if (IMG_SavePNG(impl_->surface, file.c_str()) != 0) {
        Log::Error("renderer: screenshot " + file + " not written (" + IMG_GetError() + ")");
        return false;
    }
    Log::Info("renderer: screenshot written to " + file);
    return true;
}

}  // namespace engine
