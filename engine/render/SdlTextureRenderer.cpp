#include "engine/render/SdlTextureRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/DesignSpace.h"
#include "engine/render/DrawList.h"
#include "engine/render/PictureFiles.h"
#include "engine/render/SoftRaster.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

using SoftRaster::Pixel;
using SoftRaster::ToSdl;

// Textures kept for looks: a few full screens' worth; and for looks blended onto a colour.
constexpr size_t kTextureBudget = 64u << 20;
constexpr size_t kFlatBudget = 16u << 20;
// A translucent box's band: rows rasterised once, copied down the box.
constexpr int kBandRows = 64;
// A rounded rect at least this large, with at least this many rows alike between its corners,
// is rasterised for its corners' rows only: its rows between are boxes (Banded).
constexpr float kBandedArea = 1 << 16;
constexpr int kBandedRows = 2 * kBandRows;
// Rows between corners kept at most, by look, and looks found unfit to band; past it they start
// over.
constexpr size_t kMiddles = 1024;
// A frame redraws what changed in at most this many rects.
constexpr int kDamageRects = 16;
// Backdrops kept at most, the frames one is kept unused, and the frames' worth of pixels they
// hold together.
constexpr size_t kBackdrops = 8;
constexpr long kBackdropFrames = 60;
constexpr int64_t kBackdropFramesHeld = 2;
// What a draw call costs beyond its pixels, in pixels copied.
constexpr int64_t kCallCost = 1024;
// Positions and sizes of rasterised looks are kept to a quarter pixel, so a moving or scrolling
// look is rasterised at most 16 times per size instead of every frame.
constexpr float kSteps = 4;

float Quantised(float v) {
    return std::round(v * kSteps) / kSteps;
}

// Where a look for the pixel rect (x, y, w, h) is rasterised: from the whole pixel (px, py), its
// edges moved to the middle of their quarter pixel, so that each edge takes the pixels it takes
// on the frame (columns as the rasteriser rounds them, rows by their centres).
struct Placement {
    int px = 0, py = 0;
    float lx = 0, ly = 0, w = 0, h = 0;
};
Placement Place(float x, float y, float w, float h) {
    const float bx = std::floor(x), by = std::floor(y);
    const auto column = [](float f) { return std::floor(f * kSteps) / kSteps + 0.5f / kSteps; };
    const auto row = [](float f) { return std::ceil(f * kSteps) / kSteps - 0.5f / kSteps; };
    const float left = column(x - bx), right = column(x + w - bx), top = row(y - by),
                bottom = row(y + h - by);
    return {static_cast<int>(bx), static_cast<int>(by), left, top, right - left, bottom - top};
}

// A pixel coordinate held inside +-2^24, as SoftRaster::Pixel holds them, so a look scaled
// beyond reason still draws clipped and every conversion to int stays in range; NaN is 0.
float Held(float v) {
    constexpr float kFar = 16777216.0f;
    return std::isnan(v) ? 0 : std::clamp(v, -kFar, kFar);
}

// A look's key: its bytes, appended field by field.
class Key {
  public:
    explicit Key(char kind) { s_.push_back(kind); }
    Key& Int(int v) { return Raw(&v, sizeof v); }
    Key& Float(float v) { return Int(static_cast<int>(std::lround(Held(v) * 2 * kSteps))); }
    Key& Colour(SDL_Color c) { return Raw(&c, sizeof c); }
    Key& Text(const std::string& t) {
        Int(static_cast<int>(t.size()));
        s_ += t;
        return *this;
    }
    [[nodiscard]] const std::string& Str() const { return s_; }

  private:
    Key& Raw(const void* p, size_t n) {
        s_.append(static_cast<const char*>(p), n);
        return *this;
    }
    std::string s_;
};

// Whether any value is NaN or beyond +-2^24 pixels: such looks are drawn once, not kept.
bool Far(std::initializer_list<float> values) {
    constexpr float kFar = 16777216.0f;
    for (const float v : values)
        if (!(std::fabs(v) < kFar)) return true;
    return false;
}

// Looks come and go by the screenful (a new popup, a fade's every alpha), each a surface and a
// texture of up to a few MB. glibc maps blocks that large afresh and unmaps them when freed, so
// every such look paid for faulting in zeroed pages, several times what drawing it costs: they
// are kept in the heap for the next look instead (up to 32 MB each, glibc's limit).
void KeepLargeBlocks() {
#if defined(__GLIBC__)
    static const bool kept = [] {
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        mallopt(M_TRIM_THRESHOLD, 64 << 20);
        return true;
    }();
    (void)kept;
#endif
}

// SDL clears a new surface's pixels: it starts transparent.
SDL_Surface* NewArgb(int w, int h) {
    return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
}

SDL_Rect Intersection(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect r{};
    return SDL_IntersectRect(&a, &b, &r) ? r : SDL_Rect{};
}

// Multiplies each pixel by the tint, in place.
void Tint(SDL_Surface* s, SDL_Color k) {
    if (k.r == 255 && k.g == 255 && k.b == 255 && k.a == 255) return;
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const uint32_t p = row[x];
            const auto mod = [&](int shift, uint32_t by) {
                return ((((p >> shift) & 0xFF) * by + 127) / 255) << shift;
            };
            row[x] = mod(24, k.a) | mod(16, k.r) | mod(8, k.g) | mod(0, k.b);
        }
    }
}

}  // namespace

struct SdlTextureRenderer::Impl {
    SDL_Window* window = nullptr;      // drawing for a window: into `target`, shown by Present
    SDL_Surface* offscreen = nullptr;  // drawing offscreen: straight into this surface
    SDL_Renderer* sdl = nullptr;
    SDL_Texture* target = nullptr;
    SDL_Surface* readback = nullptr;
    int width = 0, height = 0;
    int maxTexture = 1 << 14;  // the driver's largest texture side
    float sx = 1, sy = 1;
    SDL_Rect clip{};
    bool clipped = false;
    SoftRaster::FontShelf fonts;
    TextureCache cache{kTextureBudget};
    TextureCache flats{kFlatBudget};  // looks blended onto a fill's colour (Onto)
    SoftRaster::MaskCache masks;
    std::unordered_map<std::string, SDL_Surface*> images;  // as loaded, for scaling and tinting
    // A run of one colour in a row of a look, from x0 up to x1 (pixels from where it is drawn).
    struct Run {
        int x0 = 0, x1 = 0;
        SDL_Color c{};
    };
    std::unordered_map<std::string, std::vector<Run>> middles;  // the row of a Banded look's middle
    std::unordered_set<std::string> whole;  // looks Banded found it can't draw, by their rows below

    // A frame's draws are recorded, and composed when it ends: only where they differ from the
    // last frame's, into the picture that frame left (the offscreen surface or `target`).
    std::vector<DrawOp> now, last;
    std::vector<DrawList::Piece> pieces;  // of the area being composed
    bool open = false;                    // draws are being recorded
    bool overlay = false;                 // ... without a BeginFrame: drawn over the picture as it is
    bool stale = true;  // the picture isn't what `last` draws: the next frame redraws it all
    std::atomic<bool> targetsLost{false};  // the driver dropped what its render targets held
    std::vector<SDL_Texture*> once;        // drawn this frame only, destroyed once composed
    size_t redrawn = 0;

    ~Impl() {
        if (window) SDL_DelEventWatch(&Impl::WatchTargets, this);
        DropFrames();
        DropLooks();
        for (auto& [file, image] : images)
            if (image) SDL_FreeSurface(image);
        DropTarget();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (offscreen) SDL_FreeSurface(offscreen);
    }

    void DropLooks() {
        cache.Clear();
        flats.Clear();
        masks.Clear();
        middles.clear();
        whole.clear();
    }

    void DropOnce() {
        for (SDL_Texture* t : once) SDL_DestroyTexture(t);
        once.clear();
    }

    // Forgets the frames recorded: the next one draws the whole picture.
    void DropFrames() {
        DropOnce();
        DropBackdrops();
        now.clear();
        last.clear();
        open = overlay = false;
        stale = true;
    }

    // An accelerated driver may lose what its targets hold (a device reset): redraw it all.
    static int WatchTargets(void* self, SDL_Event* event) {
        if (event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET)
            static_cast<Impl*>(self)->targetsLost = true;
        return 0;
    }

    void DropTarget() {
        if (target) SDL_DestroyTexture(target);
        target = nullptr;
        if (readback) SDL_FreeSurface(readback);
        readback = nullptr;
    }

    // Logged once for each kind of fault, so one that recurs every frame doesn't flood the log.
    void Fail(const std::string& what) {
        fonts.ReportOnce("sdl:" + what.substr(0, what.find(" of ")),
                         "renderer: " + what + " (" + SDL_GetError() + ")");
    }

    bool Size(int w, int h) {
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(sdl, &info) == 0 && info.max_texture_width > 0 && info.max_texture_height > 0)
            maxTexture = std::min(info.max_texture_width, info.max_texture_height);
        width = w;
        height = h;
        sx = static_cast<float>(w) / DesignSpace::kWidth;
        sy = static_cast<float>(h) / DesignSpace::kHeight;
        readback = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!readback) {
            Fail("no read-back surface of " + std::to_string(w) + "x" + std::to_string(h));
            return false;
        }
        if (!window) return true;
        target = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!target || SDL_SetRenderTarget(sdl, target) != 0) {
            Fail("no frame texture of " + std::to_string(w) + "x" + std::to_string(h));
            return false;
        }
        SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);  // shown as it is
        return true;
    }

    bool BuildOffscreen(int w, int h) {
        offscreen = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!offscreen) {
            Fail("no surface of " + std::to_string(w) + "x" + std::to_string(h));
            return false;
        }
        sdl = SDL_CreateSoftwareRenderer(offscreen);
        if (!sdl) {
            Fail("no software renderer");
            return false;
        }
        return Size(w, h);
    }

    bool BuildWindow(SDL_Window* win, int w, int h) {
        window = win;
        sdl = SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (!sdl) sdl = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        if (!sdl) {
            Fail("no renderer for the window");
            return false;
        }
        SDL_AddEventWatch(&Impl::WatchTargets, this);
        return Size(w, h);
    }

    [[nodiscard]] bool ClipEmpty() const { return clipped && (clip.w <= 0 || clip.h <= 0); }

    [[nodiscard]] SDL_Rect View() const { return clipped ? clip : SDL_Rect{0, 0, width, height}; }

    // Records a draw touching `rect` (within the clip); a draw outside a frame starts an overlay.
    void Record(DrawOp op, const SDL_Rect& rect) {
        op.bounds = Intersection(rect, View());
        if (op.bounds.w <= 0 || op.bounds.h <= 0) return;
        if (!open) {
            open = overlay = true;
            now.clear();
        }
        now.push_back(op);
    }

    void CopyPart(const TextureCache::Entry& e, const SDL_Rect& src, int x, int y, bool blend) {
        DrawOp op;
        op.kind = DrawOp::Kind::Copy;
        op.blend = blend;
        op.look = e.id;
        op.texture = e.texture;
        op.src = src;
        op.dx = x, op.dy = y;
        Record(op, {x, y, src.w, src.h});
    }

    void Copy(const TextureCache::Entry& e, int x, int y) {
        if (!e.texture) return;
        x += e.ox, y += e.oy;
        const SDL_Rect& c = e.core;
        if (c.w == 0) return CopyPart(e, {0, 0, e.w, e.h}, x, y, true);
        // Blending costs per pixel in software: the opaque core is copied as it is, and only the
        // bands around it blend.
        const auto part = [&](int px, int py, int pw, int ph, bool blend) {
            if (pw > 0 && ph > 0) CopyPart(e, {px, py, pw, ph}, x + px, y + py, blend);
        };
        part(c.x, c.y, c.w, c.h, false);
        part(0, 0, e.w, c.y, true);
        part(0, c.y + c.h, e.w, e.h - c.y - c.h, true);
        part(0, c.y, c.x, c.h, true);
        part(c.x + c.w, c.y, e.w - c.x - c.w, c.h, true);
    }

    // Draws `op` where it meets `area`, nothing outside: copies are 1:1, so cutting a copy to a
    // part of it gives exactly the pixels the whole copy gives there. A blended copy onto a fill
    // alone is copied from its look blended onto that fill's colour beforehand: the same pixels.
    // `origin` is the frame pixel that the target drawn into starts at.
    void Replay(const DrawOp& op, const SDL_Rect& area, const DrawOp* onto = nullptr, SDL_Point origin = {}) {
        const SDL_Rect r = Intersection(op.bounds, area);
        if (r.w <= 0 || r.h <= 0) return;
        const SDL_Rect to{r.x - origin.x, r.y - origin.y, r.w, r.h};
        if (op.kind == DrawOp::Kind::Fill) {
            SetFillColour(op.look);
            SDL_RenderFillRect(sdl, &to);
            return;
        }
        const SDL_Rect src{op.src.x + r.x - op.dx, op.src.y + r.y - op.dy, r.w, r.h};
        if (SDL_Texture* flat = onto ? Onto(op, onto->look) : nullptr) {
            SDL_RenderCopy(sdl, flat, &src, &to);
            return;
        }
        SDL_SetTextureBlendMode(op.texture, op.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_RenderCopy(sdl, op.texture, &src, &to);
    }

    void ReplayPieces(const std::vector<DrawList::Piece>& list, SDL_Point origin = {}) {
        for (const DrawList::Piece& p : list)
            Replay(now[p.op], p.rect, p.onto == SIZE_MAX ? nullptr : &now[p.onto], origin);
    }

    // Draws into `texture` from now on (nullptr: the frame); false (logged) when the driver can't.
    bool DrawInto(SDL_Texture* texture) {
        if (SDL_SetRenderTarget(sdl, texture ? texture : window ? target : nullptr) == 0) return true;
        Fail("the renderer can't draw into a texture");
        return false;
    }

    // A region the frame redraws again and again (a marker bobbing, a glow pulsing) keeps the
    // picture of what lies still under what moves there: the draws of its first run that were
    // the same as the frame before (`under`, from the opaque one that holds the region on).
    // While those stay as they are, redrawing there is one copy of that picture and the draws
    // after them.
    struct Backdrop {
        SDL_Rect rect{};
        std::vector<DrawOp> under;
        SDL_Texture* texture = nullptr;
        long used = 0;  // the last frame it was drawn from
    };
    std::vector<Backdrop> backdrops;
    std::vector<SDL_Rect> lastDamage;
    DrawList::Matches matches;          // of the frame's draws with the last frame's
    std::vector<SDL_Rect> kept;         // parts of the area being composed that stand as they are
    std::vector<DrawList::Piece> over;  // of the area being composed, over a backdrop
    std::vector<size_t> touching;
    long frames = 0;

    void DropBackdrops() {
        for (Backdrop& b : backdrops) SDL_DestroyTexture(b.texture);
        backdrops.clear();
        lastDamage.clear();
    }

    // The draws of the frame that touch `rect`, from the one it shows first on.
    void Touching(const SDL_Rect& rect) {
        touching.clear();
        for (size_t i = DrawList::Base(now, rect); i < now.size(); ++i)
            if (Intersection(now[i].bounds, rect).w > 0) touching.push_back(i);
    }

    // The first draw of this frame after those the backdrop holds (0: those changed).
    size_t StillUnder(const Backdrop& b) {
        Touching(b.rect);
        if (touching.size() < b.under.size()) return 0;
        for (size_t k = 0; k < b.under.size(); ++k)
            if (!now[touching[k]].Same(b.under[k])) return 0;
        return touching[b.under.size() - 1] + 1;
    }

    // What replaying `list` costs, in pixels copied: blending one costs about three copies.
    int64_t Cost(const std::vector<DrawList::Piece>& list) const {
        int64_t cost = 0;
        for (const DrawList::Piece& p : list) {
            const DrawOp& op = now[p.op];
            const bool blends = op.kind == DrawOp::Kind::Copy && op.blend && p.onto == SIZE_MAX;
            cost += kCallCost + static_cast<int64_t>(p.rect.w) * p.rect.h * (blends ? 3 : 1);
        }
        return cost;
    }

    // Redraws `area` from a backdrop, made or remade for it where copying it and drawing what
    // moves over it costs less than drawing `direct` (what shows there, less what stands as it
    // is); false when none serves it.
    bool FromBackdrop(const SDL_Rect& area, const std::vector<DrawList::Piece>& direct) {
        // Backdrops pay off where the frame before redrew too; one is made a margin larger than
        // the area, so a marker that bobs stays inside it.
        constexpr int kGrow = 24;
        const SDL_Rect whole{0, 0, width, height};
        const int64_t areaCost = kCallCost + static_cast<int64_t>(area.w) * area.h;
        const int64_t directCost = Cost(direct);
        if (areaCost >= directCost) return false;
        Backdrop* b = nullptr;
        for (Backdrop& c : backdrops)
            if (Intersection(c.rect, area).w > 0) {
                b = &c;
                break;
            }
        size_t after = 0;
        if (b && DrawList::Holds(b->rect, area)) after = StillUnder(*b);
        if (after == 0) {
            bool repeated = false;
            for (const SDL_Rect& d : lastDamage) repeated = repeated || SDL_HasIntersection(&d, &area);
            if (!repeated) return false;
            SDL_Rect rect =
                Intersection({area.x - kGrow, area.y - kGrow, area.w + 2 * kGrow, area.h + 2 * kGrow}, whole);
            if (b) SDL_UnionRect(&rect, &b->rect, &rect);
            int64_t held = static_cast<int64_t>(rect.w) * rect.h;
            for (const Backdrop& c : backdrops)
                if (&c != b) held += static_cast<int64_t>(c.rect.w) * c.rect.h;
            if (held > kBackdropFramesHeld * width * height) return false;
            // Made only where what it would hold saves more than copying it costs.
            const size_t still = StillDraws(rect);
            if (still == 0) return false;
            DrawList::Visible(now, area, over, still);
            if (areaCost + Cost(over) >= directCost) return false;
            if (!b) {
                if (backdrops.size() >= kBackdrops) return false;
                b = &backdrops.emplace_back();
            }
            if (!Remake(*b, rect)) {
                if (b->texture) SDL_DestroyTexture(b->texture);
                backdrops.erase(backdrops.begin() + (b - backdrops.data()));
                return false;
            }
            after = StillUnder(*b);
            if (after == 0) return false;
        }
        DrawList::Visible(now, area, over, after);
        if (areaCost + Cost(over) >= directCost) return false;
        b->used = frames;
        const SDL_Rect src{area.x - b->rect.x, area.y - b->rect.y, area.w, area.h};
        SDL_RenderCopy(sdl, b->texture, &src, &area);
        ReplayPieces(over);
        return true;
    }

    // How many of the draws touching `rect` (Touching) are as they were the frame before, from
    // the first on: the draws a backdrop there would hold; 0 when that is a fill alone or none.
    size_t StillDraws(const SDL_Rect& rect) {
        Touching(rect);
        size_t n = 0;
        while (n < touching.size() && matches.then[touching[n]] != SIZE_MAX) ++n;
        return n < 2 ? 0 : touching[n - 1] + 1;
    }

    // Draws the backdrop of `rect` anew: the draws there up to the first that changed this frame.
    bool Remake(Backdrop& b, const SDL_Rect& rect) {
        const size_t end = StillDraws(rect);
        if (end == 0) return false;  // nothing under what moves but a fill
        if (!b.texture || b.rect.w != rect.w || b.rect.h != rect.h) {
            if (b.texture) SDL_DestroyTexture(b.texture);
            b.texture =
                SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, rect.w, rect.h);
            if (!b.texture) return false;
            SDL_SetTextureBlendMode(b.texture, SDL_BLENDMODE_NONE);
        }
        b.rect = rect;
        b.under.clear();
        for (const size_t i : touching) {
            if (i >= end) break;
            b.under.push_back(now[i]);
        }
        if (!DrawInto(b.texture)) return false;
        // Only the draws it keeps, those before the first that changed.
        DrawList::Visible(now, rect, over, 0, end);
        ReplayPieces(over, {rect.x, rect.y});
        if (!DrawInto(nullptr)) {
            stale = true;
            return false;
        }
        return true;
    }

    void SetFillColour(uint64_t rgb) {
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl, static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                               static_cast<uint8_t>(rgb), 255);
    }

    // The look `op` copies blended onto an opaque fill of `rgb`, kept as a look of its own;
    // nullptr (the copy blends as usual) when it can't be made.
    SDL_Texture* Onto(const DrawOp& op, uint64_t rgb) {
        Key key('O');
        key.Int(static_cast<int>(op.look)).Int(static_cast<int>(op.look >> 32)).Int(static_cast<int>(rgb));
        if (const TextureCache::Entry* e = flats.Find(key.Str())) return e->texture;
        // A look drawn this frame only isn't worth one of its own.
        if (std::find(once.begin(), once.end(), op.texture) != once.end()) return nullptr;
        int w = 0, h = 0;
        if (SDL_QueryTexture(op.texture, nullptr, nullptr, &w, &h) != 0) return nullptr;
        SDL_Texture* flat = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!flat) return nullptr;
        // Drawn by the renderer itself, so the blend is the one the frame would do.
        SDL_Texture* into = SDL_GetRenderTarget(sdl);
        bool drawn = SDL_SetRenderTarget(sdl, flat) == 0;
        if (drawn) {
            SetFillColour(rgb);
            SDL_RenderFillRect(sdl, nullptr);
            SDL_SetTextureBlendMode(op.texture, SDL_BLENDMODE_BLEND);
            SDL_RenderCopy(sdl, op.texture, nullptr, nullptr);
        }
        if (SDL_SetRenderTarget(sdl, into) != 0) {
            Fail("the frame can't be drawn into again");
            stale = true;
        }
        if (!drawn) {
            SDL_DestroyTexture(flat);
            return nullptr;
        }
        SDL_SetTextureBlendMode(flat, SDL_BLENDMODE_NONE);
        TextureCache::Entry e;
        e.texture = flat;
        e.w = w, e.h = h;
        return flats.Add(key.Str(), e)->texture;
    }

    // Composes the frame recorded: where its draws differ from the last frame's (all of it when
    // the picture is stale), or an overlay's draws over the picture as it is.
    void Compose() {
        if (!open) return;
        open = false;
        if (targetsLost.exchange(false)) {
            stale = true;
            DropBackdrops();
        }
        const SDL_Rect whole{0, 0, width, height};
        redrawn = 0;
        if (overlay) {
            for (const DrawOp& op : now) Replay(op, whole);
            for (const DrawOp& op : now) redrawn += static_cast<size_t>(op.bounds.w) * op.bounds.h;
            // The picture is no longer what a list draws.
            stale = true;
            overlay = false;
            now.clear();
            last.clear();
        } else {
            ++frames;
            const std::vector<SDL_Rect> damage =
                stale ? std::vector<SDL_Rect>{whole} : DrawList::Damage(last, now, kDamageRects, &matches);
            for (const SDL_Rect& area : damage) {
                redrawn += static_cast<size_t>(area.w) * area.h;
                kept.clear();
                if (!stale) DrawList::Unchanged(last, now, matches, area, kept);
                DrawList::Visible(now, area, pieces, 0, SIZE_MAX, &kept);
                if (!stale && FromBackdrop(area, pieces)) continue;
                ReplayPieces(pieces);
                for (const SDL_Rect& k : kept) redrawn -= static_cast<size_t>(k.w) * k.h;
            }
            std::erase_if(backdrops, [&](Backdrop& b) {
                if (frames - b.used < kBackdropFrames) return false;
                SDL_DestroyTexture(b.texture);
                return true;
            });
            lastDamage = damage;
            stale = false;
            std::swap(last, now);
            now.clear();
        }
        SDL_RenderFlush(sdl);
        DropOnce();
        cache.Collect();
        flats.Collect();
    }

    // The largest opaque block found about the centre of a look, worth copying unblended.
    static SDL_Rect OpaqueCore(SDL_Surface* s) {
        constexpr int kWorthIt = 4096;  // pixels; below this the extra copies cost more
        if (s->w * s->h < 2 * kWorthIt) return {};
        const auto opaque = [&](int x, int y) {
            return (reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                      y * s->pitch)[x] >>
                    24) == 255;
        };
        const int cy = s->h / 2;
        int left = s->w / 2, right = left;
        if (!opaque(left, cy)) return {};
        while (left > 0 && opaque(left - 1, cy)) --left;
        while (right + 1 < s->w && opaque(right + 1, cy)) ++right;
        SDL_Rect best{};
        // The centre row's run, then its middle half (an ellipse's core is narrower than its middle).
        // Rows opaque across the run are across its middle half too: the second search starts
        // where the first stopped.
        int top = cy, bottom = cy;
        for (int shrink = 0; shrink < 2; ++shrink) {
            const int quarter = shrink ? (right - left + 1) / 4 : 0;
            const int x0 = left + quarter, x1 = right - quarter;
            // Without a branch a pixel: the alpha bytes of the run, and-ed together.
            const auto rowOpaque = [&](int y) {
                const auto* row =
                    reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
                uint32_t all = 0xFF000000u;
                for (int x = x0; x <= x1; ++x) all &= row[x];
                return all == 0xFF000000u;
            };
            while (top > 0 && rowOpaque(top - 1)) --top;
            while (bottom + 1 < s->h && rowOpaque(bottom + 1)) ++bottom;
            const SDL_Rect core{x0, top, x1 - x0 + 1, bottom - top + 1};
            if (core.w * core.h > best.w * best.h) best = core;
        }
        return best.w * best.h >= kWorthIt ? best : SDL_Rect{};
    }

    // The smallest rect holding every pixel of `s` that isn't fully transparent (w 0: none).
    static SDL_Rect Visible(SDL_Surface* s) {
        const auto alpha = [&](int x, int y) {
            return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                     y * s->pitch)[x] >>
                   24;
        };
        // From each side inwards, stopping at the first pixel seen: an opaque look costs a few rows.
        const auto rowSeen = [&](int y) {
            for (int x = 0; x < s->w; ++x)
                if (alpha(x, y) != 0) return true;
            return false;
        };
        int y0 = 0, y1 = s->h - 1;
        while (y0 <= y1 && !rowSeen(y0)) ++y0;
        if (y0 > y1) return {};
        while (!rowSeen(y1)) --y1;
        const auto columnSeen = [&](int x) {
            for (int y = y0; y <= y1; ++y)
                if (alpha(x, y) != 0) return true;
            return false;
        };
        int x0 = 0, x1 = s->w - 1;
        while (!columnSeen(x0)) ++x0;
        while (!columnSeen(x1)) --x1;
        return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    }

    const TextureCache::Entry* Upload(const std::string& key, SDL_Surface* pixels, int ox, int oy) {
        // Fully transparent margins change nothing where they are copied, yet cost their blend
        // and widen what a change redraws: they are cut off.
        const SDL_Rect seen = Visible(pixels);
        if (seen.w == 0) {
            SDL_FreeSurface(pixels);
            return cache.Add(key, {});
        }
        // The part kept is uploaded from where it lies, not copied out first.
        SDL_Surface* part = pixels;
        if (static_cast<int64_t>(seen.w) * seen.h * 10 < static_cast<int64_t>(pixels->w) * pixels->h * 9) {
            void* at = static_cast<uint8_t*>(pixels->pixels) + seen.y * pixels->pitch + seen.x * 4;
            if (SDL_Surface* cut = SDL_CreateRGBSurfaceWithFormatFrom(at, seen.w, seen.h, 32, pixels->pitch,
                                                                      SDL_PIXELFORMAT_ARGB8888)) {
                part = cut;
                ox += seen.x, oy += seen.y;
            }
        }
        SDL_Texture* texture = SDL_CreateTextureFromSurface(sdl, part);
        const int w = part->w, h = part->h;
        const SDL_Rect core = OpaqueCore(part);
        if (part != pixels) SDL_FreeSurface(part);
        SDL_FreeSurface(pixels);
        if (!texture) {
            Fail("no texture of " + std::to_string(w) + "x" + std::to_string(h));
            return nullptr;
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        return cache.Add(key, {texture, w, h, ox, oy, core});
    }

    void Fill(int x0, int y0, int x1, int y1, SDL_Color c) {
        // Held to the frame: SDL's software fill fails on rects far past it.
        x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, width), y1 = std::min(y1, height);
        if (c.a == 0 || x1 <= x0 || y1 <= y0) return;
        const SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
        if (c.a == 255) {
            DrawOp op;
            op.look = static_cast<uint64_t>(c.r) << 16 | static_cast<uint64_t>(c.g) << 8 | c.b;
            return Record(op, r);
        }
        // A translucent box is a look of its own: SDL's blended fill in software divides per
        // channel and pixel, several times slower than copying a texture with alpha. Being one
        // colour, it is kept as a band a few rows high copied down the box, so a box whose alpha
        // changes every frame (a fade over the screen) makes a band each frame, not a screenful.
        const int rows = std::min(r.h, kBandRows);
        Key key('R');
        key.Int(r.w).Int(rows).Colour(c);
        const TextureCache::Entry* e = cache.Find(key.Str());
        if (!e) e = Translucent(key.Str(), r.w, rows, c);
        if (!e || !e->texture) return;
        for (int y = 0; y < r.h; y += rows)
            CopyPart(*e, {0, 0, r.w, std::min(rows, r.h - y)}, r.x, r.y + y, true);
    }

    // A band of one translucent colour: opaque pixels without an alpha channel, copied at the
    // colour's alpha. SDL's software blend of one alpha over a whole copy does two pixels a
    // step, about three times the speed of its blend by each pixel's own alpha, and keeps the
    // frame opaque where the other leaves its alpha a level or two short.
    const TextureCache::Entry* Translucent(const std::string& key, int w, int h, SDL_Color c) {
        SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
        if (!pixels) {
            Fail("no surface for a box");
            return nullptr;
        }
        // The spare byte set as well, should a driver read it as alpha.
        SDL_FillRect(pixels, nullptr, 0xFF000000u | static_cast<uint32_t>(c.r) << 16 | c.g << 8 | c.b);
        SDL_Texture* texture = SDL_CreateTextureFromSurface(sdl, pixels);
        SDL_FreeSurface(pixels);
        if (!texture) {
            Fail("no texture of " + std::to_string(w) + "x" + std::to_string(h));
            return nullptr;
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(texture, c.a);
        return cache.Add(key, {texture, w, h, 0, 0, {}});
    }

    void Box(float fx, float fy, float fw, float fh, SDL_Color c) {
        Fill(Pixel(fx), Pixel(fy), Pixel(fx + fw), Pixel(fy + fh), c);
    }

    // Moves every point of the rings by (dx, dy).
    static void Move(SoftRaster::ShapeRings& r, float dx, float dy) {
        for (auto* ring : {&r.inner, &r.outer})
            for (SDL_FPoint& p : *ring) p = {p.x + dx, p.y + dy};
    }

    // The pixels rings take, with one to spare on each side, from the point they are drawn
    // from: where their texture's top-left sits, and its size (w 0: no rings).
    static SDL_Rect Extent(const SoftRaster::ShapeRings& r) {
        const auto& hull = r.border ? r.outer : r.inner;
        if (hull.empty()) return {};
        float x0 = hull[0].x, y0 = hull[0].y, x1 = x0, y1 = y0;
        for (const SDL_FPoint& p : hull) {
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        const int ox = Pixel(std::floor(x0)) - 1, oy = Pixel(std::floor(y0)) - 1;
        return {ox, oy, Pixel(std::ceil(x1)) + 2 - ox, Pixel(std::ceil(y1)) + 2 - oy};
    }

    // Draws rings rasterised at `at` from a texture cached under `key`; `rings` makes them for
    // a rect whose top-left is at (at.lx, at.ly) from (at.px, at.py).
    template <typename MakeRings>
    void Rings(Key& key, const Placement& at, SDL_Color fill, SDL_Color border, const MakeRings& rings) {
        key.Float(at.lx).Float(at.ly);
        const int px = at.px, py = at.py;
        if (const TextureCache::Entry* e = cache.Find(key.Str())) return Copy(*e, px, py);
        SoftRaster::ShapeRings r = rings(at.lx, at.ly);
        const SDL_Rect ext = Extent(r);
        if (ext.w == 0) return;
        // Far larger than the frame, or than the driver's textures can be: drawn for its
        // visible part only.
        if (static_cast<double>(ext.w) * ext.h > 4.0 * width * height || ext.w > maxTexture ||
            ext.h > maxTexture) {
            Move(r, static_cast<float>(px), static_cast<float>(py));
            return Once(r, fill, border);
        }
        Move(r, -static_cast<float>(ext.x), -static_cast<float>(ext.y));
        SDL_Surface* pixels = NewArgb(ext.w, ext.h);
        if (!pixels) return Fail("no surface for a shape");
        SoftRaster::Raster(pixels).Shape(r, fill, border);
        if (const TextureCache::Entry* e = Upload(key.Str(), pixels, ext.x, ext.y)) Copy(*e, px, py);
    }

    // Draws a shape tall against its corners (`corner` pixels high, border included) in three
    // parts: the rows above its middle and those below are rasterised and kept, and the rows
    // between, all alike, are drawn as boxes of their runs of one colour. `look` keys the shape
    // without its height, so the rows above and the middle row serve it at any height and only
    // the rows below are new; a box whose alpha changes every frame (a flash) rasterises a few
    // rows instead of a screenful. False, when it is no such shape, leaves it to Rings.
    template <typename MakeRings>
    bool Banded(const Key& look, const Placement& at, float corner, SDL_Color fill, SDL_Color border,
                const MakeRings& rings) {
        // Rows from the pixel the shape is placed at, with one more to spare.
        const int top = static_cast<int>(std::ceil(at.ly + corner)) + 1;
        const int bottom = static_cast<int>(std::floor(at.ly + at.h - corner)) - 1;
        if (bottom - top < kBandedRows || at.w * at.h < kBandedArea) return false;
        const auto part = [&](int which) {
            Key k('B');
            k.Text(look.Str()).Int(which).Float(at.lx);
            return k;
        };
        Key above = part(0), below = part(1);
        above.Float(at.ly);
        below.Float(at.ly).Float(at.h);
        const std::string middle = part(2).Str();
        // Its outline isn't made again every frame only to be found unfit once more.
        if (whole.contains(below.Str())) return false;
        const TextureCache::Entry* found = cache.Find(above.Str());
        TextureCache::Entry head = found ? *found : TextureCache::Entry{};
        found = cache.Find(below.Str());
        TextureCache::Entry foot = found ? *found : TextureCache::Entry{};
        auto runs = middles.find(middle);
        if (!head.id || !foot.id || runs == middles.end()) {
            SoftRaster::ShapeRings r = rings(at.lx, at.ly);
            const SDL_Rect ext = Extent(r);
            Move(r, -static_cast<float>(ext.x), -static_cast<float>(ext.y));
            const int t = top - ext.y, b = bottom - ext.y;  // in the whole raster's rows
            if (ext.w == 0 || t <= 0 || b >= ext.h || ext.w > maxTexture || t > maxTexture ||
                ext.h - b > maxTexture ||
                static_cast<double>(ext.w) * (t + ext.h - b) > 4.0 * width * height || !Straight(r, t, b)) {
                if (whole.size() >= kMiddles) whole.clear();
                whole.insert(below.Str());
                return false;
            }
            const auto rows = [&](const Key& key, int from, int to) -> const TextureCache::Entry* {
                SDL_Surface* pixels = RowsOf(r, from, to, ext.w, fill, border);
                return pixels ? Upload(key.Str(), pixels, ext.x, ext.y + from) : nullptr;
            };
            if (!head.id) {
                found = rows(above, 0, t);
                if (!found) return false;
                head = *found;
            }
            if (!foot.id) {
                found = rows(below, b, ext.h);
                if (!found) return false;
                foot = *found;
            }
            if (runs == middles.end()) {
                SDL_Surface* row = RowsOf(r, t, t + 1, ext.w, fill, border);
                if (!row) return false;
                if (middles.size() >= kMiddles) middles.clear();
                runs = middles.emplace(middle, RunsOf(row, ext.x)).first;
                SDL_FreeSurface(row);
            }
        }
        const int px = at.px, py = at.py;
        Copy(head, px, py);
        for (const Run& run : runs->second) Fill(px + run.x0, py + top, px + run.x1, py + bottom, run.c);
        Copy(foot, px, py);
        return true;
    }

    // Whether the rows of the raster of `r` from `top` up to `bottom` are all alike: every edge
    // that crosses them is upright and crosses them all, and every other edge lies wholly above or
    // below them. Then also the raster of the rings moved up by a whole number of rows, from a
    // row of those on, has the whole raster's rows: an edge below is moved exactly (its ends
    // are at least half the rows moved by), one above only to above the raster, and an upright
    // one crosses where it did, whatever its upper end became.
    static bool Straight(const SoftRaster::ShapeRings& r, int top, int bottom) {
        const float first = static_cast<float>(top) + 0.5f, last = static_cast<float>(bottom) - 0.5f;
        for (const auto* ring : {&r.inner, &r.outer}) {
            const size_t n = ring->size();
            for (size_t i = 0; i < n; ++i) {
                const SDL_FPoint a = (*ring)[i], b = (*ring)[i + 1 == n ? 0 : i + 1];
                if (a.y == b.y) continue;  // never rasterised
                const float lo = std::min(a.y, b.y), hi = std::max(a.y, b.y);
                if (hi <= first || lo > last) continue;
                if (a.x != b.x || lo > first || hi <= last) return false;
            }
        }
        return true;
    }

    // Rows [from, to) of the raster of `r` (nullptr, logged, when there's no surface for them).
    SDL_Surface* RowsOf(SoftRaster::ShapeRings r, int from, int to, int w, SDL_Color fill, SDL_Color border) {
        SDL_Surface* pixels = NewArgb(w, to - from);
        if (!pixels) {
            Fail("no surface for a shape");
            return nullptr;
        }
        Move(r, 0, -static_cast<float>(from));
        SoftRaster::Raster(pixels).Shape(r, fill, border);
        return pixels;
    }

    // The runs of one colour in the first row of `s`, less the transparent ones, from `x`.
    static std::vector<Run> RunsOf(SDL_Surface* s, int x) {
        std::vector<Run> runs;
        const auto* row = static_cast<const uint32_t*>(s->pixels);
        for (int i = 0; i < s->w;) {
            int j = i + 1;
            while (j < s->w && row[j] == row[i]) ++j;
            const uint32_t p = row[i];
            if (p >> 24)
                runs.push_back({x + i,
                                x + j,
                                {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8),
                                 static_cast<uint8_t>(p), static_cast<uint8_t>(p >> 24)}});
            i = j;
        }
        return runs;
    }

    // A look far larger than the frame (a widget scaled beyond reason): its rings, in frame
    // pixels, rasterised for the visible part only, drawn once and not kept.
    void Once(SoftRaster::ShapeRings r, SDL_Color fill, SDL_Color border) {
        const SDL_Rect view = clipped ? clip : SDL_Rect{0, 0, width, height};
        Move(r, -static_cast<float>(view.x), -static_cast<float>(view.y));
        SDL_Surface* pixels = NewArgb(view.w, view.h);
        if (!pixels) return Fail("no surface for a shape");
        SoftRaster::Raster(pixels).Shape(r, fill, border);
        DrawOnce(pixels, view);
    }

    // Draws `pixels` (then freed) at `at` in this frame only.
    void DrawOnce(SDL_Surface* pixels, const SDL_Rect& at) {
        SDL_Texture* texture = SDL_CreateTextureFromSurface(sdl, pixels);
        SDL_FreeSurface(pixels);
        if (!texture) return Fail("no texture for a look drawn once");
        once.push_back(texture);
        TextureCache::Entry e;
        e.texture = texture;
        e.w = at.w, e.h = at.h;
        e.id = cache.NewId();
        CopyPart(e, {0, 0, at.w, at.h}, at.x, at.y, true);
    }

    // The image stretched to w x h pixels, of which the part `part` (in those pixels), tinted.
    static SDL_Surface* Stretched(SDL_Surface* image, int w, int h, const SDL_Rect& part, SDL_Color tint) {
        SDL_Surface* out = NewArgb(part.w, part.h);
        if (!out) return nullptr;
        SDL_Rect to{-part.x, -part.y, w, h};
        const int done = w == image->w && h == image->h ? SDL_BlitSurface(image, nullptr, out, &to)
                                                        : SDL_BlitScaled(image, nullptr, out, &to);
        if (done != 0) {
            SDL_FreeSurface(out);
            return nullptr;
        }
        Tint(out, tint);
        return out;
    }

    SDL_Surface* Image(const std::string& file) {
        if (auto it = images.find(file); it != images.end()) return it->second;
        // A downloaded picture was decoded as it arrived, most likely this very frame.
        SDL_Surface* image = PictureFiles::TakePixels(file);
        if (!image) image = SoftRaster::LoadImage(file);
        if (image) SDL_SetSurfaceBlendMode(image, SDL_BLENDMODE_NONE);  // its pixels are copied as they are
        return images[file] = image;
    }
};

std::unique_ptr<SdlTextureRenderer> SdlTextureRenderer::Create(int width, int height) {
    KeepLargeBlocks();
    auto impl = std::make_unique<Impl>();
    if (width <= 0 || height <= 0 || !impl->BuildOffscreen(width, height)) return nullptr;
    return std::unique_ptr<SdlTextureRenderer>(new SdlTextureRenderer(std::move(impl)));
}

std::unique_ptr<SdlTextureRenderer> SdlTextureRenderer::ForWindow(SDL_Window* window, int width, int height) {
    KeepLargeBlocks();
    auto impl = std::make_unique<Impl>();
    if (!window || width <= 0 || height <= 0 || !impl->BuildWindow(window, width, height)) return nullptr;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(impl->sdl, &info);
    Log::Info(std::string("renderer: drawing with SDL's ") + (info.name ? info.name : "?") + " driver");
    return std::unique_ptr<SdlTextureRenderer>(new SdlTextureRenderer(std::move(impl)));
}

SdlTextureRenderer::SdlTextureRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlTextureRenderer::~SdlTextureRenderer() = default;

bool SdlTextureRenderer::Resize(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    if (width == impl_->width && height == impl_->height) return true;
    impl_->DropFrames();
    impl_->DropLooks();
    impl_->DropTarget();
    if (impl_->window) return impl_->Size(width, height);
    // The software renderer draws into one surface for good: a new size is a new renderer.
    SDL_DestroyRenderer(impl_->sdl);
    impl_->sdl = nullptr;
    SDL_FreeSurface(impl_->offscreen);
    impl_->offscreen = nullptr;
    return impl_->BuildOffscreen(width, height);
}

SDL_Surface* SdlTextureRenderer::Surface() {
    SDL_Surface* out = impl_->readback;
    if (!out || !impl_->sdl) return nullptr;
    impl_->Compose();
    if (SDL_RenderReadPixels(impl_->sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, out->pixels, out->pitch) != 0) {
        impl_->Fail("the frame can't be read back");
        return nullptr;
    }
    return out;
}

int SdlTextureRenderer::PixelWidth() const {
    return impl_->width;
}
int SdlTextureRenderer::PixelHeight() const {
    return impl_->height;
}
size_t SdlTextureRenderer::CachedTextCount() const {
    return impl_->masks.Count();
}
size_t SdlTextureRenderer::CachedTextureCount() const {
    return impl_->cache.Count();
}
size_t SdlTextureRenderer::CachedTextureBytes() const {
    return impl_->cache.Bytes();
}
size_t SdlTextureRenderer::RedrawnPixels() const {
    return impl_->redrawn;
}

std::string SdlTextureRenderer::DriverName() const {
    SDL_RendererInfo info{};
    if (!impl_->sdl || SDL_GetRendererInfo(impl_->sdl, &info) != 0 || !info.name) return {};
    return info.name;
}

void SdlTextureRenderer::Present(SDL_Window* /*window*/, const SDL_Rect& dst) {
    if (!impl_->window || !impl_->target) return;
    impl_->Compose();
    SDL_Renderer* sdl = impl_->sdl;
    SDL_SetRenderTarget(sdl, nullptr);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);  // the bars
    SDL_RenderClear(sdl);
    SDL_RenderCopy(sdl, impl_->target, nullptr, &dst);
    SDL_RenderPresent(sdl);
    SDL_SetRenderTarget(sdl, impl_->target);
}

void SdlTextureRenderer::BeginFrame(Color clear) {
    if (!impl_->sdl) return;
    // A frame begun again before it was composed: what it recorded is never shown.
    impl_->DropOnce();
    impl_->open = true;
    impl_->overlay = false;
    impl_->now.clear();
    SetClip(std::nullopt);
    SDL_Color c = ToSdl(clear);
    c.a = 255;
    impl_->Fill(0, 0, impl_->width, impl_->height, c);
}

void SdlTextureRenderer::EndFrame() {
    if (impl_->sdl) impl_->Compose();
}

void SdlTextureRenderer::SetClip(std::optional<Rect> clip) {
    if (!impl_->sdl) return;
    impl_->clipped = clip.has_value();
    if (!clip) return;
    const int x0 = std::max(0, Pixel(clip->x * impl_->sx)), y0 = std::max(0, Pixel(clip->y * impl_->sy));
    const int x1 = std::min(impl_->width, Pixel((clip->x + clip->w) * impl_->sx));
    const int y1 = std::min(impl_->height, Pixel((clip->y + clip->h) * impl_->sy));
    impl_->clip = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void SdlTextureRenderer::FillRect(const Rect& rect, Color color) {
    if (!impl_->sdl || impl_->ClipEmpty()) return;
    impl_->Box(rect.x * impl_->sx, rect.y * impl_->sy, rect.w * impl_->sx, rect.h * impl_->sy, ToSdl(color));
}

void SdlTextureRenderer::DrawShape(const Rect& rect, const Shape& shape) {
    if (!impl_->sdl || impl_->ClipEmpty() || rect.w <= 0 || rect.h <= 0) return;
    const float x = rect.x * impl_->sx, y = rect.y * impl_->sy, w = rect.w * impl_->sx,
                h = rect.h * impl_->sy;
    const SDL_Color fill = ToSdl(shape.fill), border = ToSdl(shape.border);
    if (shape.kind == ShapeKind::Rect && shape.rotation == 0) {
        // Boxes are filled as they are: nothing to rasterise.
        const float bw = std::min(shape.borderWidth * impl_->sy, std::min(w, h) / 2);
        if (bw <= 0 || border.a == 0) return impl_->Box(x, y, w, h, fill);
        impl_->Box(x, y, w, bw, border);
        impl_->Box(x, y + h - bw, w, bw, border);
        impl_->Box(x, y + bw, bw, h - 2 * bw, border);
        impl_->Box(x + w - bw, y + bw, bw, h - 2 * bw, border);
        return impl_->Box(x + bw, y + bw, w - 2 * bw, h - 2 * bw, fill);
    }
    if (Far({x, y, w, h}))
        return impl_->Once(SoftRaster::RingsOf(shape, x, y, w, h, impl_->sy), fill, border);
    const Placement at = Place(x, y, w, h);
    const float qw = at.w, qh = at.h;
    if (qw <= 0 || qh <= 0) return;
    // Rasterised from the key's own values, so a look never depends on which draw came first.
    Shape look = shape;
    const float sy = impl_->sy;
    look.borderWidth = Quantised(Held(shape.borderWidth * sy)) / sy;
    look.cornerRadius = Quantised(Held(shape.cornerRadius * sy)) / sy;
    look.rotation = Quantised(Held(shape.rotation));
    const auto rings = [&](float lx, float ly) { return SoftRaster::RingsOf(look, lx, ly, qw, qh, sy); };
    Key key('S');
    key.Int(static_cast<int>(shape.kind)).Float(qw).Colour(fill).Colour(border);
    key.Float(look.borderWidth * sy).Float(look.cornerRadius * sy).Float(look.rotation);
    // A rounded rect's rows between its corners are all alike.
    const float corner = std::max({0.0f, look.borderWidth * sy, look.cornerRadius * sy});
    if (shape.kind == ShapeKind::RoundedRect && look.rotation == 0 &&
        impl_->Banded(key, at, corner, fill, border, rings))
        return;
    key.Float(qh);
    impl_->Rings(key, at, fill, border, rings);
}

void SdlTextureRenderer::DrawLine(Vec2 from, Vec2 to, Color color, float width) {
    if (!impl_->sdl || impl_->ClipEmpty() || color.a <= 0) return;
    const float ax = from.x * impl_->sx, ay = from.y * impl_->sy, bx = to.x * impl_->sx,
                by = to.y * impl_->sy;
    const float px = width * impl_->sy;
    const SDL_Color c = ToSdl(color);
    if (Far({ax, ay, bx, by, px})) {
        SoftRaster::ShapeRings r;
        r.inner = SoftRaster::LineQuad({ax, ay}, {bx, by}, px);
        return impl_->Once(r, c, {});
    }
    const float dx = Quantised(bx - ax), dy = Quantised(by - ay);
    if (dx == 0 && dy == 0) return;
    Key key('L');
    const float qpx = Quantised(px);
    key.Float(dx).Float(dy).Float(qpx).Colour(c);
    impl_->Rings(key, Place(ax, ay, 0, 0), c, {}, [&](float lx, float ly) {
        SoftRaster::ShapeRings r;
        r.inner = SoftRaster::LineQuad({lx, ly}, {lx + dx, ly + dy}, qpx);
        return r;
    });
}

Vec2 SdlTextureRenderer::MeasureText(std::string_view text, const TextStyle& style, float maxWidth) {
    return SoftRaster::MeasureText(impl_->fonts, fonts_, text, style, maxWidth, impl_->sx, impl_->sy);
}

void SdlTextureRenderer::DrawText(std::string_view text, const Rect& box, const TextStyle& style, bool wrap) {
    if (!impl_->sdl || impl_->ClipEmpty() || text.empty() || style.color.a <= 0) return;
    const float sx = impl_->sx, sy = impl_->sy;
    // Named apart, not bound: the lambdas below capture them.
    const SoftRaster::FontChoice choice = SoftRaster::ChooseFont(impl_->fonts, fonts_, style, sy);
    TTF_Font* font = choice.font;
    const std::string& fontKey = choice.key;
    if (!font) return DrawShape(box, SoftRaster::NoFontFrame(style.color));
    const float effect = SoftRaster::EffectOffset(sy);
    const bool effects = style.shadow || style.outline;
    const SDL_Color main = ToSdl(style.color), shadow = ToSdl(style.shadowColor),
                    outline = ToSdl(style.outlineColor);
    const int pad = effects ? static_cast<int>(std::ceil(effect)) + 1 : 0;
    const auto width = [&](const std::string& piece) {
        const SoftRaster::TextMask* mask = impl_->masks.Get(font, fontKey, piece);
        return mask ? static_cast<float>(mask->w) : -1.0f;
    };
    const auto draw = [&](const std::string& piece, float x, float y) {
        x = Held(x), y = Held(y);
        const int at = Pixel(x), top = Pixel(y);
        // Outline and shadow copies sit where their own positions round to; those whole-pixel
        // offsets (from the line's) are part of the look.
        const auto offset = [&](float from, int rounded, float by) { return Pixel(from + by) - rounded; };
        int ox[3] = {}, oy[3] = {};
        for (int d = -1; d <= 1; ++d) {
            ox[d + 1] = offset(x, at, static_cast<float>(d) * effect);
            oy[d + 1] = offset(y, top, static_cast<float>(d) * effect);
        }
        Key key('T');
        key.Text(fontKey).Text(piece).Colour(main);
        if (style.shadow) key.Colour(shadow).Int(ox[2]).Int(oy[2]);
        if (style.outline) key.Colour(outline).Int(ox[0]).Int(ox[2]).Int(oy[0]).Int(oy[2]);
        if (const TextureCache::Entry* e = impl_->cache.Find(key.Str())) return impl_->Copy(*e, at, top);
        const SoftRaster::TextMask* mask = impl_->masks.Get(font, fontKey, piece);
        if (!mask || mask->w <= 0 || mask->h <= 0) return;
        SDL_Surface* pixels = NewArgb(mask->w + 2 * pad, mask->h + 2 * pad);
        if (!pixels) return impl_->Fail("no surface for a text line");
        SoftRaster::Raster raster(pixels);
        const auto blit = [&](int dx, int dy, SDL_Color c) { raster.Coverage(*mask, pad + dx, pad + dy, c); };
        if (style.shadow) blit(ox[2], oy[2], shadow);
        if (style.outline) {
            for (int dx = 0; dx < 3; ++dx)
                for (int dy = 0; dy < 3; ++dy)
                    if (dx != 1 || dy != 1) blit(ox[dx], oy[dy], outline);
        }
        blit(0, 0, main);
        if (const TextureCache::Entry* e = impl_->Upload(key.Str(), pixels, -pad, -pad))
            impl_->Copy(*e, at, top);
    };
    SoftRaster::LayOutText(impl_->fonts, font, text, {box.x * sx, box.y * sy, box.w * sx, box.h * sy}, style,
                           wrap, sx, sy, width, draw);
}

bool SdlTextureRenderer::DrawImage(const std::string& file, const Rect& rect, Color tint) {
    if (!impl_->sdl) return false;
    SDL_Surface* image = impl_->Image(file);
    if (!image) return false;
    if (impl_->ClipEmpty()) return true;
    const SDL_Color k = ToSdl(tint);
    if (k.a == 0) return true;
    const SDL_Rect dst{Pixel(rect.x * impl_->sx), Pixel(rect.y * impl_->sy), Pixel(rect.w * impl_->sx),
                       Pixel(rect.h * impl_->sy)};
    const SDL_Rect seen = Intersection(dst, impl_->View());
    if (seen.w <= 0 || seen.h <= 0) return true;
    // Stretched once to the size it is drawn at, so every copy is 1:1: a stretched copy cut to a
    // part samples the image differently from the whole, and a frame redraws parts of copies.
    if (static_cast<double>(dst.w) * dst.h > 4.0 * impl_->width * impl_->height ||
        dst.w > impl_->maxTexture || dst.h > impl_->maxTexture) {
        // Far larger than the frame: the visible part only, not kept.
        const SDL_Rect part{seen.x - dst.x, seen.y - dst.y, seen.w, seen.h};
        SDL_Surface* pixels = impl_->Stretched(image, dst.w, dst.h, part, k);
        if (!pixels) {
            impl_->Fail("no surface for image " + file);
            return false;
        }
        impl_->DrawOnce(pixels, seen);
        return true;
    }
    Key key('I');
    key.Text(file).Colour(k).Int(dst.w).Int(dst.h);
    const TextureCache::Entry* e = impl_->cache.Find(key.Str());
    if (!e) {
        // The tint is baked into the texture's pixels: copies are never modulated.
        SDL_Surface* pixels = impl_->Stretched(image, dst.w, dst.h, {0, 0, dst.w, dst.h}, k);
        if (!pixels) {
            impl_->Fail("no surface for image " + file);
            return false;
        }
        e = impl_->Upload(key.Str(), pixels, 0, 0);
        if (!e) return false;
    }
    impl_->Copy(*e, dst.x, dst.y);
    return true;
}

bool SdlTextureRenderer::SavePng(const std::string& file) {
    return SoftRaster::SavePng(Surface(), file);
}

}  // namespace engine
