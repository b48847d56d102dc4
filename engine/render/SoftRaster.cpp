/*
 * Rasterises shapes and text on the CPU into 32-bit surfaces, and keeps the fonts, widths and
 * glyph coverage that text needs. A shape runs from Outline and Rotate through RingsOf to
 * Raster::Shape, which fills the rings row by row with Polygon and Span. Text runs from ChooseFont
 * to LayOutText, which hands pieces and positions to its caller's callbacks; MaskCache turns a
 * piece into coverage and Raster::Coverage paints it. Pixels hold unpremultiplied ARGB, so Span
 * and Coverage both blend through Over. Fonts belong to the FontShelf, and pointers to them last
 * as long as it does.
 */
#include "engine/render/SoftRaster.h"

#include <SDL_image.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "engine/log/Log.h"
#include "engine/render/TextLayout.h"

namespace engine::SoftRaster {
namespace {

constexpr float kPi = 3.14159265358979f;
// At this many entries the whole mask cache is dropped, not just the oldest, and pointers handed
// out by MaskCache::Get go with it.
constexpr size_t kMaxCachedText = 4096;
constexpr size_t kMaxCachedWidths = 16384;

}  // namespace

// Rounds to the nearest whole pixel, halves away from zero: 2.5 gives 3 and -2.5 gives -3.
int Pixel(float value) {
    // Far outside any surface a shape scaled beyond reason still draws, clipped, instead of
    // converting out of the range of int.
    constexpr float kFar = 16777216.0f;
    // NaN passes through clamp unchanged and has no defined result from lround, so it is caught
    // first.
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::lround(std::clamp(value, -kFar, kFar)));
}

// Clamping comes before the scaling so that a channel of 1.2 stays at 255 instead of wrapping in
// the byte; 0.5 gives 128.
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

// Points run clockwise on screen (y grows downwards), and the last isn't joined to the first here:
// Polygon closes the ring. `segments` is the number of steps per quarter turn, used by rounded
// rects and ellipses, and must be above 0.
std::vector<SDL_FPoint> Outline(ShapeKind kind, float x, float y, float w, float h, float radius,
                                int segments) {
    std::vector<SDL_FPoint> pts;
    const float cx = x + w / 2, cy = y + h / 2;
    switch (kind) {
        case ShapeKind::Rect:
            pts = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
            break;
        case ShapeKind::RoundedRect: {
            // Capped at half the shorter side so the corner arcs can't overlap: a 100 x 40 rect
            // asked for radius 30 gets 20.
            const float r = std::clamp(radius, 0.0f, std::min(w, h) / 2);
            // Top right, bottom right, bottom left, top left: the order must match the start
            // angles below, which go up a quarter turn per corner from straight up.
            const SDL_FPoint centres[4] = {
                {x + w - r, y + r}, {x + w - r, y + h - r}, {x + r, y + h - r}, {x + r, y + r}};
            for (int c = 0; c < 4; ++c) {
                const float start = -kPi / 2 + static_cast<float>(c) * kPi / 2;
                // Both ends of the arc are included, giving segments + 1 points a corner; the
                // straight sides are the joins between one corner's last point and the next one's
                // first.
                for (int i = 0; i <= segments; ++i) {
                    const float a = start + (kPi / 2) * static_cast<float>(i) / static_cast<float>(segments);
                    pts.push_back({centres[c].x + r * std::cos(a), centres[c].y + r * std::sin(a)});
                }
            }
            break;
        }
        case ShapeKind::Ellipse:
            // Stops one step short of the full turn, since that point would repeat the first. With
            // 4 segments the ring has 16 points.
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
            // Ten points 36 degrees apart, from the top: even ones are tips on the box's ellipse,
            // odd ones notches at 0.45 of that distance.
            for (int i = 0; i < 10; ++i) {
                const float a = -kPi / 2 + kPi * static_cast<float>(i) / 5;
                const float k = i % 2 == 0 ? 1.0f : 0.45f;
                pts.push_back({cx + w / 2 * k * std::cos(a), cy + h / 2 * k * std::sin(a)});
            }
            break;
    }
    return pts;
}

// Positive degrees turn counter-clockwise on screen: at 90, a point right of the centre ends up
// above it.
void Rotate(std::vector<SDL_FPoint>& pts, float cx, float cy, float degrees) {
    if (degrees == 0) return;
    const float a = degrees * kPi / 180, c = std::cos(a), s = std::sin(a);
    for (auto& p : pts) {
        const float dx = p.x - cx, dy = p.y - cy;
        p = {cx + dx * c + dy * s, cy - dx * s + dy * c};
    }
}

// Here x, y, w and h are used as given; `scale` applies only to the border width and corner
// radius. The inner ring is inset by the border width even when the border is transparent, so the
// fill keeps its size. For 100 x 40 with border 2, radius 10 and scale 2, the inner ring is 92 x
// 32 with radius 16.
ShapeRings RingsOf(const Shape& shape, float x, float y, float w, float h, float scale) {
    ShapeRings rings;
    // Capped at half the shorter side, so a thick border shrinks the inner ring to nothing rather
    // than turning it inside out.
    const float bw = std::min(shape.borderWidth * scale, std::min(w, h) / 2);
    rings.border = bw > 0 && shape.border.a > 0;
    const float radius = shape.cornerRadius * scale;
    // Steps grow with size within limits: a 120 x 120 ellipse gets 10 per quarter, 40 points in
    // all, and a scaled radius of 20 also gets 10. Both rings share the count.
    const int segments = shape.kind == ShapeKind::Ellipse ? std::clamp(Pixel((w + h) / 24), 4, 24)
                                                          : std::clamp(Pixel(radius / 2), 3, 12);
    rings.inner =
        Outline(shape.kind, x + bw, y + bw, w - 2 * bw, h - 2 * bw, std::max(0.0f, radius - bw), segments);
    // Both rings turn about the centre of the outer box, which is the inner box's centre too, so
    // the border stays even.
    Rotate(rings.inner, x + w / 2, y + h / 2, shape.rotation);
    if (rings.border) {
        rings.outer = Outline(shape.kind, x, y, w, h, radius, segments);
        Rotate(rings.outer, x + w / 2, y + h / 2, shape.rotation);
    }
    return rings;
}

// The line becomes a rectangle with flat ends at a and b, at least one pixel thick. From (0,0) to
// (10,0) at width 4 its corners lie at y 2 and -2. Zero length gives no points, which Polygon
// draws as nothing.
std::vector<SDL_FPoint> LineQuad(SDL_FPoint a, SDL_FPoint b, float width) {
    const float dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
    if (len <= 0) return {};
    const float half = std::max(0.5f, width / 2);
    const float nx = -dy / len * half, ny = dx / len * half;
    return {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}};
}

namespace {

bool RenderMask(TTF_Font* font, const std::string& line, TextMask& out) {
    // Drawn in white because only the alpha is kept: the colour is applied later by
    // Raster::Coverage, so one mask serves text of different colours.
    SDL_Surface* argb = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (!argb) return false;
    if (argb->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* rendered = argb;
        argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(rendered);
        if (!argb) return false;
    }
    out.w = argb->w;
    out.h = argb->h;
    // The mask is packed w bytes to a row, while the surface's rows are stepped by its pitch,
    // which may include padding.
    out.coverage.resize(static_cast<size_t>(out.w) * out.h);
    for (int y = 0; y < out.h; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < out.w; ++x)
            out.coverage[static_cast<size_t>(y) * out.w + x] = static_cast<uint8_t>(row[x] >> 24);
    }
    SDL_FreeSurface(argb);
    return true;
}

}  // namespace

// The font itself isn't part of the key, so fontKey must name both file and size, as ChooseFont's
// does. Use the result before the next Get, which may empty the cache. A failed render returns
// null and isn't remembered, so it is tried again.
const TextMask* MaskCache::Get(TTF_Font* font, const std::string& fontKey, const std::string& line) {
    std::string key = fontKey;
    // The separator keeps a font key and line from running together into the key of another pair.
    key += '\x1f';
    key += line;
    if (auto it = masks_.find(key); it != masks_.end()) return &it->second;
    if (masks_.size() >= kMaxCachedText) masks_.clear();
    TextMask mask;
    if (!RenderMask(font, line, mask)) return nullptr;
    return &masks_.emplace(std::move(key), std::move(mask)).first->second;
}

Raster::Raster(SDL_Surface* surface) : surface_(surface) {
    ResetClip();
}

void Raster::ResetClip() {
    // Bounds are half-open. A null surface gets an empty clip, which stops Span and Coverage
    // before they reach Row, where the surface is dereferenced.
    clip_ = {0, 0, surface_ ? surface_->w : 0, surface_ ? surface_->h : 0};
}

uint32_t* Raster::Row(int y) const {
    // Pitch counts bytes, so the step is taken on a byte pointer before the cast to pixels.
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface_->pixels) + y * surface_->pitch);
}

namespace {

// Source-over of the colour `src` (0xRRGGBB) at alpha `a` onto a pixel of another colour with
// alpha of its own, kept unpremultiplied for SDL's blending: the rare case, out of the loops.
uint32_t Mix(uint32_t dst, uint32_t src, uint32_t a, uint32_t outA, uint32_t below) {
    const auto channel = [&](int shift) {
        const uint32_t s = (src >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
        // `outA` and `below` are alphas times 255, so the sum divides once, rounded. Black at
        // alpha 128 over white at alpha 128: below is 16256, outA 48896, each channel 85 and the
        // final alpha 192. The sums stay well inside 32 bits.
        return ((s * a * 255 + d * below + outA / 2) / outA) << shift;
    };
    return (((outA + 127) / 255) << 24) | channel(16) | channel(8) | channel(0);
}

// `dst` with the colour `src` painted source-over at alpha `a`.
inline uint32_t Over(uint32_t dst, uint32_t src, uint32_t a) {
    if (a == 255) return 0xFF000000u | src;
    const uint32_t da = dst >> 24;
    if (da == 0) return (a << 24) | src;    // the common case: a look's first paint
    const uint32_t below = da * (255 - a);  // /255 in the sum
    const uint32_t outA = a * 255 + below;  // not 0: da isn't
    // The same colour over itself keeps its channels and only gains alpha: an outline's eight
    // copies of one mask mostly land on each other.
    if ((dst & 0xFFFFFFu) == src) return (((outA + 127) / 255) << 24) | src;
    return Mix(dst, src, a, outA, below);
}

uint32_t Rgb(SDL_Color c) {
    return (static_cast<uint32_t>(c.r) << 16) | (static_cast<uint32_t>(c.g) << 8) | c.b;
}

}  // namespace

// Paints x0 up to but not including x1, so spans that meet at an x don't blend that pixel twice.
void Raster::Span(int y, int x0, int x1, SDL_Color c) {
    if (y < clip_.y0 || y >= clip_.y1) return;
    x0 = std::max(x0, clip_.x0);
    x1 = std::min(x1, clip_.x1);
    if (x1 <= x0) return;
    uint32_t* row = Row(y);
    if (c.a == 255) {
        std::fill(row + x0, row + x1,
                  0xFF000000u | (static_cast<uint32_t>(c.r) << 16) | (static_cast<uint32_t>(c.g) << 8) | c.b);
    } else {
        // Where nothing is painted yet (most of a look), the colour goes down as it is.
        const uint32_t bare = (static_cast<uint32_t>(c.a) << 24) | (static_cast<uint32_t>(c.r) << 16) |
                              (static_cast<uint32_t>(c.g) << 8) | c.b;
        for (int x = x0; x < x1; ++x) {
            if ((row[x] >> 24) == 0)
                row[x] = bare;
            else
                row[x] = Over(row[x], Rgb(c), c.a);
        }
    }
}

// Fills by the even-odd rule with hard edges: each row is sampled at its centre, and all rings are
// counted together, so a ring inside another cuts a hole.
void Raster::Polygon(std::initializer_list<const std::vector<SDL_FPoint>*> rings, SDL_Color c) {
    if (c.a == 0) return;
    // The edge and crossing lists are members so their storage is reused between calls; one Raster
    // therefore can't draw from two threads at once.
    edges_.clear();
    float top = 1e9f, bottom = -1e9f;
    for (const auto* ring : rings) {
        const size_t n = ring->size();
        for (size_t i = 0; i < n; ++i) {
            SDL_FPoint a = (*ring)[i], b = (*ring)[i + 1 == n ? 0 : i + 1];
            if (a.y == b.y) continue;  // a flat edge never crosses a row's centre line
            // With the upper end first, the slope is the change in x per row downwards and top is
            // below bottom in value, as the row test needs.
            if (a.y > b.y) std::swap(a, b);
            edges_.push_back({a.y, b.y, a.x, (b.x - a.x) / (b.y - a.y)});
            top = std::min(top, a.y);
            bottom = std::max(bottom, b.y);
        }
    }
    // Clipping the row range first keeps a huge shape from walking rows off the surface. With no
    // edges, top and bottom keep their starting values and the range is empty.
    const int y0 = std::max(Pixel(std::floor(top)), clip_.y0);
    const int y1 = std::min(Pixel(std::ceil(bottom)) + 1, clip_.y1);
    for (int y = y0; y < y1; ++y) {
        const float yc = static_cast<float>(y) + 0.5f;
        crossings_.clear();
        // The top counts and the bottom doesn't, so where one edge ends and the next starts
        // exactly on a row's centre there is one crossing, not two, and the pairs below stay
        // matched.
        for (const Edge& e : edges_)
            if (yc >= e.top && yc < e.bottom) crossings_.push_back(e.x + (yc - e.top) * e.slope);
        if (crossings_.size() == 2) {
            if (crossings_[0] > crossings_[1]) std::swap(crossings_[0], crossings_[1]);
        } else {
            std::sort(crossings_.begin(), crossings_.end());
        }
        // Crossings pair up as enter and leave: 2, 6, 14, 18 paints 2 to 6 and 14 to 18, leaving
        // the hole. Rounding both ends paints the pixels whose centres lie between them.
        for (size_t i = 0; i + 1 < crossings_.size(); i += 2)
            Span(y, Pixel(crossings_[i]), Pixel(crossings_[i + 1]), c);
    }
}

// The border goes down before the fill. Under a translucent fill a full outer ring would show
// through, so there both rings are passed together and only the band between them is painted.
void Raster::Shape(const ShapeRings& rings, SDL_Color fill, SDL_Color border) {
    if (rings.border) {
        // An opaque fill covers the border's inside; cheaper than filling the band alone.
        if (fill.a == 255)
            Polygon({&rings.outer}, border);
        else
            Polygon({&rings.outer, &rings.inner}, border);
    }
    Polygon({&rings.inner}, fill);
}

void Raster::Coverage(const TextMask& e, int left, int top, SDL_Color c) {
    if (c.a == 0) return;
    const int x0 = std::max(left, clip_.x0), x1 = std::min(left + e.w, clip_.x1);
    const int y0 = std::max(top, clip_.y0), y1 = std::min(top + e.h, clip_.y1);
    // The colour's alpha at each coverage, once per mask rather than a division per pixel.
    uint8_t alpha[256];
    // Rounded down: coverage 128 at colour alpha 128 gives 64, and full coverage gives the
    // colour's own alpha.
    for (uint32_t v = 0; v < 256; ++v) alpha[v] = static_cast<uint8_t>(v * c.a / 255);
    const uint32_t src = Rgb(c);
    for (int y = y0; y < y1; ++y) {
        uint32_t* row = Row(y);
        // Shifted back by `left` so it can be indexed by the surface's x: with left 10, x 12 reads
        // the row's third byte.
        const uint8_t* cov = e.coverage.data() + static_cast<size_t>(y - top) * e.w - left;
        for (int x = x0; x < x1; ++x)
            if (const uint32_t a = alpha[cov[x]]; a != 0) row[x] = Over(row[x], src, a);
    }
}

FontShelf::MappedFile::MappedFile(const std::string& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    // An empty file can't be mapped, so it is left unmapped like one that failed to open; Font
    // checks Size() for both.
    if (::fstat(fd, &st) == 0 && st.st_size > 0) {
        // The mapping stays valid after the descriptor is closed.
        void* at = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (at != MAP_FAILED) data_ = at, size_ = static_cast<size_t>(st.st_size);
    }
    ::close(fd);
}

FontShelf::MappedFile::~MappedFile() {
    if (data_) ::munmap(data_, size_);
}

// The source is emptied so its destructor doesn't unmap bytes the new owner uses, which matters
// when Font moves a temporary into files_.
FontShelf::MappedFile::MappedFile(MappedFile&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

FontShelf::FontShelf() : ttf_(EnsureTtf()) {}

// Fonts are closed in the destructor's body, before the members go, so the mapped bytes they read
// from are still there.
FontShelf::~FontShelf() {
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
}

// The shelf keeps ownership of the font. Null means SDL_ttf didn't start or the font didn't open,
// so callers must check.
TTF_Font* FontShelf::Font(const std::string& file, int px) {
    if (!ttf_) return nullptr;
    px = std::max(px, 1);
    const auto key = std::make_pair(file, px);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    // Every size opens from the file's bytes, mapped once: FreeType reads a glyph's outline as it
    // first draws it, and from the file that is a seek and a read each time.
    auto mapped = files_.find(file);
    if (mapped == files_.end()) mapped = files_.emplace(file, MappedFile(file)).first;
    const MappedFile& bytes = mapped->second;
    TTF_Font* font = nullptr;
    // SDL takes the length as an int, hence the upper limit. The 1 lets SDL_ttf free the stream
    // wrapper, but the bytes stay with files_.
    if (bytes.Size() > 0 && bytes.Size() <= static_cast<size_t>(INT_MAX))
        font = TTF_OpenFontRW(SDL_RWFromConstMem(bytes.Data(), static_cast<int>(bytes.Size())), 1, px);
    else
        TTF_SetError("the file can't be read");
    if (!font)
        ReportOnce("font:" + file, "renderer: font " + file + " can't be opened (" + TTF_GetError() +
                                       "); labels draw as boxes");
    // Failures are stored as null too, so a bad font isn't opened again on each draw.
    fonts_[key] = font;
    return font;
}

// The key is the font's address, the spacing's bytes and then the text. The first two have fixed
// lengths, so no separator is needed.
float FontShelf::Width(TTF_Font* font, std::string_view line, float spacing) {
    // Fonts stay open while the shelf lives, so the font's address names it and its size.
    widthKey_.assign(reinterpret_cast<const char*>(&font), sizeof font);
    widthKey_.append(reinterpret_cast<const char*>(&spacing), sizeof spacing);
    widthKey_.append(line);
    if (auto it = widths_.find(widthKey_); it != widths_.end()) return it->second;
    if (widths_.size() >= kMaxCachedWidths) widths_.clear();
    const float w = LineWidth(font, line, spacing);
    widths_.emplace(widthKey_, w);
    return w;
}

void FontShelf::ReportOnce(const std::string& key, const std::string& line) {
    if (reported_.insert(key).second) Log::Warning(line);
}

// The size follows the vertical scale alone: 20 at sy 1.5 opens at 30 pixels. The key returned
// fits MaskCache::Get.
FontChoice ChooseFont(FontShelf& shelf, const FontCatalog& catalog, const TextStyle& style, float sy) {
    const int px = static_cast<int>(std::lround(static_cast<float>(style.size) * sy));
    const std::string file = catalog.FileFor(style.font, style.bold);
    return {shelf.Font(file, px), file + '\x1f' + std::to_string(px)};
}

// A clear fill with a thin border in the given colour, the box drawn where a label has no font.
Shape NoFontFrame(Color color) {
    Shape frame;
    frame.fill = {0, 0, 0, 0};
    frame.border = color;
    frame.borderWidth = 1;
    return frame;
}

// The caller frees the surface. It is converted to ARGB8888, the layout the rest of this code
// reads; null means a warning was logged.
SDL_Surface* LoadImage(const std::string& file) {
    SDL_Surface* image = nullptr;
    if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
        image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
    }
    if (!image)
        Log::Warning("renderer: image " + file + " can't be loaded (" + IMG_GetError() + "); nothing drawn");
    return image;
}

bool SavePng(SDL_Surface* frame, const std::string& file) {
    if (!frame) return false;
    if (IMG_SavePNG(frame, file.c_str()) != 0) {
        Log::Error("renderer: screenshot " + file + " not written (" + IMG_GetError() + ")");
        return false;
    }
    Log::Info("renderer: screenshot written to " + file);
    return true;
}

// Without spacing the line is measured whole. With it, letters are measured one by one, as
// LayOutText draws them, with gaps only between them: three letters 10 wide at spacing 2 make 34.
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

// Measures at the scaled pixel size but answers in unscaled units. Without a font it estimates
// half the size per byte: 10 bytes at size 20 give 100 x 20.
Vec2 MeasureText(FontShelf& shelf, FontCatalog& catalog, std::string_view text, const TextStyle& style,
                 float maxWidth, float sx, float sy) {
    TTF_Font* font = ChooseFont(shelf, catalog, style, sy).font;
    if (!font)
        return {static_cast<float>(text.size()) * static_cast<float>(style.size) * 0.5f,
                static_cast<float>(style.size)};
    const float spacing = style.spacingX * sx;
    // Dividing by sx here lets Wrap compare widths with maxWidth in the same units.
    const auto measure = [&](std::string_view line) { return shelf.Width(font, line, spacing) / sx; };
    const auto lines = TextLayout::Wrap(text, maxWidth, measure);
    float width = 0;
    for (const auto& line : lines) width = std::max(width, measure(line));
    const float lineHeight = static_cast<float>(TTF_FontLineSkip(font)) / sy;
    const auto n = static_cast<float>(lines.size());
    return {width, n * lineHeight + std::max(0.0f, n - 1) * style.spacingY};
}

// Works in pixels throughout, unlike MeasureText, and needs a font that isn't null. `width`
// returns a negative number for a piece that can't be drawn, and `draw` is then not called for it.
void LayOutText(FontShelf& shelf, TTF_Font* font, std::string_view text, const SDL_FRect& box,
                const TextStyle& style, bool wrap, float sx, float sy,
                const std::function<float(const std::string& piece)>& width,
                const std::function<void(const std::string& piece, float x, float y)>& draw) {
    const float spacing = style.spacingX * sx;
    const auto measurePx = [&](std::string_view line) { return shelf.Width(font, line, spacing); };
    const auto lines = TextLayout::Wrap(text, wrap ? box.w : 0, measurePx);
    const float lineSkip = static_cast<float>(TTF_FontLineSkip(font)) + style.spacingY * sy;
    // The last line has no gap after it: three lines of 24 with a gap of 4 make 80.
    const float blockHeight = static_cast<float>(lines.size()) * lineSkip - style.spacingY * sy;
    // Text taller than the box overflows equally above and below.
    float y = box.y + (box.h - blockHeight) / 2;
    for (const auto& line : lines) {
        if (!line.empty()) {
            // A whole line knows its width once drawn; only spaced letters need measuring.
            const float whole = spacing == 0 ? width(line) : -1;
            const float lineWidth = spacing == 0 ? whole : measurePx(line);
            float x = box.x;
            if (style.align == TextAlign::Center) x += (box.w - lineWidth) / 2;
            if (style.align == TextAlign::Right) x += box.w - lineWidth;
            if (spacing == 0) {
                if (whole >= 0) draw(line, x, y);
            } else {
                for (size_t i = 0; i < line.size();) {
                    const size_t len = TextLayout::LetterLength(line, i);
                    const std::string letter = line.substr(i, len);
                    // A letter that can't be drawn is skipped and takes no room in the line.
                    if (const float w = width(letter); w >= 0) {
                        draw(letter, x, y);
                        x += w + spacing;
                    }
                    i += len;
                }
            }
        }
        // Outside the test for empty lines, so a blank line still takes its height.
        y += lineSkip;
    }
}

// Grows with the scale but stays at least one pixel: sy 2 gives 3, sy 0.5 gives 1.
float EffectOffset(float sy) {
    return std::max(1.0f, sy * 1.5f);
}

}  // namespace engine::SoftRaster
