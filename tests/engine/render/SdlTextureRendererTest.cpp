#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/render/SdlTextureRenderer.h"
#include "engine/render/SoftRaster.h"
#include "engine/render/TextureCache.h"
#include "tests/engine/render/RenderTestSupport.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define GAME_LEAK_CHECKED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(GAME_LEAK_CHECKED)
#define GAME_LEAK_CHECKED 1
#endif
#if GAME_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {
namespace {

using test::DifferingPixels;
using test::SamePixels;

// Textures of a software renderer over a small surface, w x h pixels each.
class TextureCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(sdl, nullptr);
    }
    void TearDown() override {
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    TextureCache::Entry Texture(int w, int h) const {
        return {SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h), w, h};
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
};

TEST_F(TextureCacheTest, PastItsBudgetTheLeastRecentlyUsedGoFirst) {
    {
        TextureCache cache(3 * 10 * 10 * 4);  // three 10 x 10 textures
        cache.Add("a", Texture(10, 10));
        cache.Add("b", Texture(10, 10));
        cache.Add("c", Texture(10, 10));
        ASSERT_NE(cache.Find("a"), nullptr);  // "a" used again: "b" is now the oldest
        cache.Add("d", Texture(10, 10));
        EXPECT_EQ(cache.Find("b"), nullptr);
        EXPECT_NE(cache.Find("a"), nullptr);
        EXPECT_NE(cache.Find("c"), nullptr);
        EXPECT_NE(cache.Find("d"), nullptr);
        EXPECT_EQ(cache.Bytes(), 3u * 400);

        // A look larger than the whole budget is still kept while it is the newest.
        const TextureCache::Entry* big = cache.Add("big", Texture(20, 20));
        ASSERT_NE(big, nullptr);
        EXPECT_EQ(big->w, 20);
        EXPECT_EQ(cache.Count(), 1u);
        EXPECT_EQ(cache.Bytes(), 1600u);
    }
    {
        // Adding a key again replaces its texture and its bytes.
        TextureCache cache(1 << 20);
        cache.Add("a", Texture(10, 10));
        cache.Add("a", Texture(4, 4));
        EXPECT_EQ(cache.Count(), 1u);
        EXPECT_EQ(cache.Bytes(), 64u);
        cache.Clear();
        EXPECT_EQ(cache.Count(), 0u);
        EXPECT_EQ(cache.Bytes(), 0u);
    }
}

// A screen of small looks drawn every frame under a large look made anew each frame (a light
// turning): past the budget the new frame's look pushes out the last one, not the looks of the
// screen, nor those of a screen shown earlier (the way back to it).
TEST_F(TextureCacheTest, ALookMadeAnewEveryFramePushesOutItsOwnKindFirst) {
    // The earlier screen's eight looks, the present one's twenty, two lights.
    TextureCache cache(28 * 4 * 4 * 4 + 2 * 8 * 8 * 4);
    const auto looks = [&](const std::string& name, int count, bool made) {
        for (int i = 0; i < count; ++i)
            if (!cache.Find(name + std::to_string(i))) {
                EXPECT_TRUE(made) << name << i << " made again";
                cache.Add(name + std::to_string(i), Texture(4, 4));
            }
        cache.Collect();
    };
    looks("earlier", 8, true);
    looks("earlier", 8, false);
    for (int frame = 0; frame < 6; ++frame) {
        looks("small", 20, frame == 0);
        cache.Add("light" + std::to_string(frame), Texture(8, 8));
        cache.Collect();
    }
    EXPECT_EQ(cache.Find("light3"), nullptr);
    EXPECT_NE(cache.Find("light4"), nullptr);
    EXPECT_NE(cache.Find("light5"), nullptr);
    looks("earlier", 8, false);
    EXPECT_LE(cache.Bytes(), cache.Budget());
    // Once nothing of an earlier frame is left undrawn, the least recently used go.
    cache.Add("wide", Texture(16, 4));
    EXPECT_EQ(cache.Find("small0"), nullptr);
    EXPECT_NE(cache.Find("wide"), nullptr);
    EXPECT_LE(cache.Bytes(), cache.Budget());
}

// A new screen's first frame makes looks past the budget: the looks of the screen before go,
// not the ones this frame draws (they would be made again next frame, and the next).
TEST_F(TextureCacheTest, TheLooksOfTheFrameBeingDrawnGoLast) {
    TextureCache cache(4 * 4 * 4 * 4);  // four 4 x 4 looks
    for (const char* key : {"old1", "old2", "old3", "old4"}) cache.Add(key, Texture(4, 4));
    cache.Collect();
    for (const char* key : {"old1", "old2", "old3", "old4"}) ASSERT_NE(cache.Find(key), nullptr);
    cache.Collect();
    for (const char* key : {"new1", "new2", "new3"}) cache.Add(key, Texture(4, 4));
    for (const char* key : {"new1", "new2", "new3", "old4"}) EXPECT_NE(cache.Find(key), nullptr) << key;
    EXPECT_EQ(cache.Find("old1"), nullptr);
    // Drawn twice in its own frame, a look is still of that frame alone: over the new screen, a
    // look of one frame goes before the screen's.
    const auto screen = [&] {
        for (const char* key : {"new1", "new2", "new3"}) ASSERT_NE(cache.Find(key), nullptr) << key;
    };
    cache.Collect();
    screen();
    cache.Add("once", Texture(4, 4));
    ASSERT_NE(cache.Find("once"), nullptr);
    cache.Collect();
    screen();
    cache.Add("next", Texture(4, 4));
    EXPECT_EQ(cache.Find("once"), nullptr);
    EXPECT_NE(cache.Find("next"), nullptr);
}

class SdlTextureRendererTest : public test::RenderTest {
  protected:
    void SetUp() override {
        test::RenderTest::SetUp();
        renderer = SdlTextureRenderer::Create(768, 1366);
        ASSERT_NE(renderer, nullptr);
    }
    void TearDown() override {
        renderer.reset();
        test::RenderTest::TearDown();
    }
    template <typename Draw>
    static void Frame(PixelRenderer& r, const Draw& draw) {
        r.BeginFrame({0.1f, 0.1f, 0.15f, 1});
        draw(r);
        r.EndFrame();
    }
    std::unique_ptr<SdlTextureRenderer> renderer;
};

// Every kind of look: each shape kind with and without border, translucent, rotated; lines;
// text plain, outlined, shadowed, spaced and wrapped; an image plain and tinted.
void DrawEveryLook(Renderer& r, float offset) {
    const ShapeKind kinds[] = {ShapeKind::Rect,    ShapeKind::RoundedRect, ShapeKind::Ellipse,
                               ShapeKind::Diamond, ShapeKind::Triangle,    ShapeKind::Star};
    for (int i = 0; i < 6; ++i) {
        const float x = 20 + static_cast<float>(i) * 122 + offset;
        Shape s;
        s.kind = kinds[i];
        s.fill = {0.9f, 0.5f, 0.2f, 1};
        s.cornerRadius = 14;
        r.DrawShape({x, 40, 100, 70}, s);
        s.border = {1, 1, 1, 1};
        s.borderWidth = 4;
        r.DrawShape({x, 130, 100, 70}, s);
        s.fill = {0.2f, 0.6f, 0.9f, 0.5f};
        s.border = {0, 0, 0, 0.6f};
        r.DrawShape({x, 220, 100, 70}, s);
        s.rotation = 30;
        r.DrawShape({x + 0.4f, 320.3f, 90, 60}, s);
    }
    r.DrawLine({30 + offset, 420}, {700 + offset, 470}, {1, 1, 0, 1}, 3);
    r.DrawLine({30 + offset, 500}, {300 + offset, 430}, {0, 1, 1, 0.5f}, 6);
    TextStyle plain;
    plain.size = 34;
    plain.color = {1, 1, 1, 1};
    r.DrawText("안녕하세요 Hello", {20 + offset, 540, 700, 50}, plain, false);
    TextStyle outlined = plain;
    outlined.outline = true;
    outlined.outlineColor = {0.2f, 0, 0.3f, 1};
    outlined.align = TextAlign::Center;
    r.DrawText("코인 1,250", {20 + offset, 600, 700, 50}, outlined, false);
    TextStyle shadowed = plain;
    shadowed.shadow = true;
    shadowed.color = {1, 0.85f, 0.3f, 0.8f};
    shadowed.align = TextAlign::Right;
    r.DrawText("Stage 12", {20 + offset, 660, 700, 50}, shadowed, false);
    TextStyle spaced = plain;
    spaced.spacingX = 6;
    r.DrawText("SPACED 글자", {20 + offset, 720, 700, 50}, spaced, false);
    r.DrawText("A long line that has to wrap into a few lines in a narrow box", {20 + offset, 780, 300, 160},
               plain, true);
    const std::string image = GAME_TEST_DATA_DIR "/render/reference_scene.png";
    r.DrawImage(image, {400 + offset, 800, 150, 260}, {1, 1, 1, 1});
    r.DrawImage(image, {570 + offset, 800, 150, 260}, {1, 0.4f, 0.4f, 0.7f});
    r.SetClip(Rect{0, 1100, 384, 200});
    r.DrawShape({300 + offset, 1120, 200, 150}, Shape{ShapeKind::Ellipse, {0.5f, 1, 0.5f, 1}});
    r.SetClip(std::nullopt);
}

TEST_F(SdlTextureRendererTest, EveryLookMatchesItsStoredPicture) {
    Frame(*renderer, [](Renderer& r) { DrawEveryLook(r, 0.3f); });
    test::ExpectMatchesGolden(*renderer, GAME_TEST_DATA_DIR "/render/every_look.png");
}

TEST_F(SdlTextureRendererTest, EachLookIsRasterisedOnceAndTintsAreLooksOfTheirOwn) {
    Frame(*renderer, [](Renderer& r) { DrawEveryLook(r, 0); });
    const size_t looks = renderer->CachedTextureCount();
    const size_t bytes = renderer->CachedTextureBytes();
    EXPECT_GT(looks, 20u);
    // Moved by whole pixels: the same looks.
    Frame(*renderer, [](Renderer& r) { DrawEveryLook(r, 0); });
    Frame(*renderer, [](Renderer& r) { DrawEveryLook(r, 3); });
    EXPECT_EQ(renderer->CachedTextureCount(), looks);
    EXPECT_EQ(renderer->CachedTextureBytes(), bytes);
    // A new tint or colour is a new look; the old ones stay.
    Frame(*renderer, [](Renderer& r) {
        r.DrawImage(GAME_TEST_DATA_DIR "/render/reference_scene.png", {0, 0, 100, 100}, {0.5f, 0.5f, 1, 1});
        r.DrawShape({10, 10, 50, 50}, Shape{ShapeKind::Star, {0, 1, 0, 1}});
    });
    EXPECT_EQ(renderer->CachedTextureCount(), looks + 2);
    // A new pixel size rasterises everything again.
    ASSERT_TRUE(renderer->Resize(384, 683));
    EXPECT_EQ(renderer->CachedTextureCount(), 0u);
    EXPECT_EQ(renderer->CachedTextCount(), 0u);
    Frame(*renderer, [](Renderer& r) { DrawEveryLook(r, 0); });
    SDL_Surface* s = renderer->Surface();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 384);
    EXPECT_EQ(s->h, 683);
}

// A look far larger than the frame (a widget scaled without bound) is drawn for its visible part
// and not kept, so it neither allocates its whole size nor fills the cache.
TEST_F(SdlTextureRendererTest, AShapeFarLargerThanTheFrameDrawsItsVisiblePartOnly) {
    Frame(*renderer, [](Renderer& r) {
        r.SetClip(Rect{0, 0, 768, 683});
        r.DrawShape({-20000, -20000, 40768, 40000}, Shape{ShapeKind::Ellipse, {1, 0, 0, 1}});
    });
    EXPECT_EQ(renderer->CachedTextureCount(), 0u);
    SDL_Surface* s = renderer->Surface();
    ASSERT_NE(s, nullptr);
    const auto at = [&](int x, int y) {
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x] &
               0xFFFFFF;
    };
    EXPECT_EQ(at(384, 300), 0xFF0000u);
    EXPECT_NE(at(384, 1000), 0xFF0000u);  // outside the clip
}

// A scene of overlapping draws of every kind, changed from frame to frame.
struct Item {
    int kind = 0;
    float x = 0, y = 0, w = 0, h = 0;
    Color colour{};
    float rotation = 0;
    std::optional<Rect> clip;
};

void DrawItems(Renderer& r, const std::vector<Item>& items, size_t from, size_t to) {
    for (size_t i = from; i < std::min(to, items.size()); ++i) {
        const Item& it = items[i];
        r.SetClip(it.clip);
        const Rect box{it.x, it.y, it.w, it.h};
        switch (it.kind) {
            case 0:
                r.FillRect(box, it.colour);
                break;
            case 1: {
                Shape s{ShapeKind::RoundedRect, it.colour, {1, 1, 1, 0.7f}, 3, 12, it.rotation};
                r.DrawShape(box, s);
                break;
            }
            case 2:
                r.DrawShape(box, Shape{ShapeKind::Ellipse, it.colour});
                break;
            case 3: {
                TextStyle style;
                style.size = 40;
                style.color = it.colour;
                style.outline = it.rotation > 0;
                r.DrawText("움직임 Moves 12", box, style, false);
                break;
            }
            case 4:
                r.DrawImage(GAME_TEST_DATA_DIR "/render/reference_scene.png", box, it.colour);
                break;
            default:
                r.DrawLine({it.x, it.y}, {it.x + it.w, it.y + it.h}, it.colour, 5);
                break;
        }
    }
    r.SetClip(std::nullopt);
}

// The picture after any run of frames is the one a fresh renderer draws for the last frame
// alone, though each frame redraws only where its draws changed: items move by whole and part
// pixels, appear, vanish, change colour and translucency, change places in the order, change
// clip; the frame is resized, read back in the middle of a frame, and drawn over after its end.
void DrawChangingFrames(SdlTextureRenderer& renderer, SDL_Window* window) {
    std::mt19937 random(47);
    const auto uniform = [&](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(random);
    };
    const auto chance = [&](float p) { return uniform(0, 1) < p; };
    const auto colour = [&] {
        return Color{uniform(0, 1), uniform(0, 1), uniform(0, 1), chance(0.4f) ? 1.0f : uniform(0.2f, 0.9f)};
    };
    std::vector<Item> items;
    const auto add = [&] {
        Item it;
        it.kind = static_cast<int>(random() % 6);
        it.x = uniform(-60, 650), it.y = uniform(-60, 1250);
        it.w = uniform(40, 320), it.h = uniform(30, 260);
        it.colour = colour();
        if (chance(0.3f)) it.rotation = uniform(0, 90);
        if (chance(0.2f))
            it.clip = Rect{uniform(0, 400), uniform(0, 800), uniform(100, 400), uniform(100, 600)};
        items.insert(items.begin() + static_cast<std::ptrdiff_t>(random() % (items.size() + 1)), it);
    };
    for (int i = 0; i < 24; ++i) add();
    ASSERT_TRUE(renderer.Resize(384, 683));
    const Color clear{0.1f, 0.1f, 0.15f, 1};
    bool sawNothingRedrawn = false;
    for (int frame = 0; frame < 90; ++frame) {
        // What changes this frame: nothing, or a few items at once.
        const bool unchanged = frame % 7 == 3;
        for (int n = unchanged ? 0 : 1 + static_cast<int>(random() % 3); n > 0; --n) {
            Item& it = items[random() % items.size()];
            switch (random() % 7) {
                case 0:
                    it.x += static_cast<float>(static_cast<int>(random() % 41) - 20);
                    break;
                case 1:
                    it.x += uniform(-3, 3), it.y += uniform(-3, 3), it.w += uniform(-2, 2);
                    break;
                case 2:
                    add();
                    break;
                case 3:
                    if (items.size() > 4)
                        items.erase(items.begin() + static_cast<std::ptrdiff_t>(random() % items.size()));
                    break;
                case 4:
                    it.colour = colour();
                    break;
                case 5:
                    std::swap(it, items[random() % items.size()]);
                    break;
                default:
                    it.clip = chance(0.5f) ? std::nullopt
                                           : std::optional<Rect>(Rect{uniform(0, 400), uniform(0, 800),
                                                                      uniform(100, 400), uniform(100, 600)});
                    break;
            }
        }
        if (frame == 45) {
            ASSERT_TRUE(renderer.Resize(300, 534));
        }
        const int w = renderer.PixelWidth(), h = renderer.PixelHeight();
        renderer.BeginFrame(clear);
        const size_t half = items.size() / 2;
        DrawItems(renderer, items, 0, half);
        if (frame % 11 == 5) {
            ASSERT_NE(renderer.Surface(), nullptr);  // read back mid-frame
        }
        DrawItems(renderer, items, half, items.size());
        renderer.EndFrame();
        if (window) renderer.Present(window, {0, 0, w, h});
        std::vector<Item> extra;
        if (frame % 13 == 8) {
            // Drawn over the finished frame, without a frame of its own.
            extra = {items.front()};
            extra[0].x += 30;
            DrawItems(renderer, extra, 0, 1);
        }
        // Not after a frame drawn over or read back mid-way, which leave the picture to be redrawn.
        if (unchanged && frame % 11 != 5 && frame % 11 != 6 && frame % 13 != 9 && frame != 45) {
            EXPECT_EQ(renderer.RedrawnPixels(), 0u) << "frame " << frame;
            sawNothingRedrawn = true;
        }

        auto fresh = SdlTextureRenderer::Create(w, h);
        ASSERT_NE(fresh, nullptr);
        fresh->BeginFrame(clear);
        DrawItems(*fresh, items, 0, items.size());
        DrawItems(*fresh, extra, 0, extra.size());
        fresh->EndFrame();
        ASSERT_TRUE(SamePixels(renderer.Surface(), fresh->Surface())) << "frame " << frame;
    }
    EXPECT_TRUE(sawNothingRedrawn);
}

// A translucent box is copied down the frame in bands of one colour at the box's alpha: a fade
// over a picture, its alpha changing every frame, must give each frame what copying one opaque
// texture of the whole box at that alpha over the picture gives, on its last rows too (the
// frame's height is no multiple of a band's).
TEST_F(SdlTextureRendererTest, AFadeOverTheFrameIsThePictureBlendedWithTheWholeBox) {
    const auto picture = [](Renderer& r) {
        r.DrawImage(GAME_TEST_DATA_DIR "/render/reference_scene.png", {0, 0, 768, 1366}, {1, 1, 1, 1});
        r.DrawShape({100, 900, 500, 400}, Shape{ShapeKind::Ellipse, {0.9f, 0.8f, 0.1f, 1}});
    };
    auto plain = SdlTextureRenderer::Create(768, 1366);
    ASSERT_NE(plain, nullptr);
    Frame(*plain, picture);
    Frame(*renderer, picture);
    const size_t pictureBytes = renderer->CachedTextureBytes();
    SDL_Surface* expected = SDL_CreateRGBSurfaceWithFormat(0, 768, 1366, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* box = SDL_CreateRGBSurfaceWithFormat(0, 768, 1366, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_TRUE(expected && box);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(expected);
    ASSERT_NE(sdl, nullptr);
    SDL_Texture* under = SDL_CreateTextureFromSurface(sdl, plain->Surface());
    ASSERT_NE(under, nullptr);
    SDL_SetTextureBlendMode(under, SDL_BLENDMODE_NONE);
    for (const float alpha : {0.05f, 0.3f, 0.31f, 0.7f, 0.3f}) {
        Frame(*renderer, [&](Renderer& r) {
            picture(r);
            r.FillRect({0, 0, 768, 1366}, {0.1f, 0, 0.2f, alpha});
        });
        SDL_FillRect(box, nullptr, SDL_MapRGB(box->format, 26, 0, 51));
        SDL_Texture* over = SDL_CreateTextureFromSurface(sdl, box);
        ASSERT_NE(over, nullptr);
        SDL_SetTextureBlendMode(over, SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(over, static_cast<Uint8>(std::lround(alpha * 255)));
        SDL_RenderCopy(sdl, under, nullptr, nullptr);
        SDL_RenderCopy(sdl, over, nullptr, nullptr);
        SDL_RenderFlush(sdl);
        SDL_DestroyTexture(over);
        SDL_Surface* frame = renderer->Surface();
        EXPECT_TRUE(SamePixels(frame, expected)) << "alpha " << alpha;
        EXPECT_EQ(static_cast<const uint32_t*>(frame->pixels)[0] >> 24, 255u) << "the frame stays opaque";
    }
    SDL_DestroyTexture(under);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(box);
    SDL_FreeSurface(expected);
    EXPECT_LT(renderer->CachedTextureBytes() - pictureBytes, 4u * 768 * 1366)
        << "a fade keeps bands, not screenfuls";
}

// `shape` in `box` (design units, here frame pixels) rasterised whole into one texture, placed
// as the renderer places its looks: from the whole pixel, each edge at the middle of its quarter
// pixel, a pixel to spare about its rings. `at` is where the texture lands on the frame.
SDL_Surface* WholeRaster(const Shape& shape, const Rect& box, SDL_Rect& at) {
    const float bx = std::floor(box.x), by = std::floor(box.y);
    const auto column = [](float f) { return std::floor(f * 4) / 4 + 0.125f; };
    const auto row = [](float f) { return std::ceil(f * 4) / 4 - 0.125f; };
    const float lx = column(box.x - bx), ly = row(box.y - by);
    const float w = column(box.x + box.w - bx) - lx, h = row(box.y + box.h - by) - ly;
    SoftRaster::ShapeRings rings = SoftRaster::RingsOf(shape, lx, ly, w, h, 1);
    const auto& hull = rings.border ? rings.outer : rings.inner;
    float x0 = hull[0].x, y0 = hull[0].y, x1 = x0, y1 = y0;
    for (const SDL_FPoint& p : hull) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    const int ox = SoftRaster::Pixel(std::floor(x0)) - 1, oy = SoftRaster::Pixel(std::floor(y0)) - 1;
    at = {static_cast<int>(bx) + ox, static_cast<int>(by) + oy, SoftRaster::Pixel(std::ceil(x1)) + 2 - ox,
          SoftRaster::Pixel(std::ceil(y1)) + 2 - oy};
    for (auto* ring : {&rings.inner, &rings.outer})
        for (SDL_FPoint& p : *ring) p = {p.x - static_cast<float>(ox), p.y - static_cast<float>(oy)};
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, at.w, at.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (pixels)
        SoftRaster::Raster(pixels).Shape(rings, SoftRaster::ToSdl(shape.fill),
                                         SoftRaster::ToSdl(shape.border));
    return pixels;
}

// A rounded rect tall against its corners is drawn from the rows of its corners and boxes for
// the rows between: frame after frame, each must be the picture under it with the whole raster
// of the shape copied over it, at any quarter-pixel place and height, with or without a border,
// translucent or opaque, over a picture or a plain fill, partly off the frame. The boxes of a
// translucent middle blend at one alpha, which SDL rounds up to two levels apart from its blend
// by each pixel's alpha (and that one leaves an opaque frame's alpha short); an opaque shape is
// the raster exactly.
TEST_F(SdlTextureRendererTest, ATallRoundedRectDrawnInPartsIsItsWholeRaster) {
    struct Case {
        Rect box;
        float radius, borderWidth;
        Color fill, border;
        bool overPicture;
    };
    const Color white{1, 1, 1, 1}, clear{0, 0, 0, 0}, plum{0.165f, 0.086f, 0.275f, 0.95f};
    const Color orange{0.9f, 0.5f, 0.2f, 1}, sea{0.2f, 0.6f, 0.9f, 0.5f}, shade{0, 0, 0, 0.6f};
    const Case cases[] = {
        // A flash over a popup, its alpha falling; the popup's backdrop, at rest and shaken.
        {{-16, -17, 800, 1400}, 4, 0, {1, 1, 1, 0.8f}, clear, true},
        {{-16, -17, 800, 1400}, 4, 0, {1, 1, 1, 0.35f}, clear, true},
        {{0, 0, 768, 1366}, 10, 0, plum, clear, true},
        {{3, -2, 768, 1366}, 10, 0, plum, clear, true},
        // Quarter-pixel places and sizes; borders under, over and without the radius.
        {{20.3f, 40.55f, 300.4f, 700.7f}, 18, 3, orange, white, false},
        {{20.3f, 40.55f, 300.4f, 911.2f}, 18, 3, orange, white, false},
        {{100.6f, 200.9f, 400.25f, 500.1f}, 12.5f, 4.25f, sea, shade, true},
        {{100.6f, 200.9f, 400.25f, 500.1f}, 12.5f, 4.25f, sea, shade, false},
        {{55.75f, 10.125f, 500, 1200.6f}, 2, 6.5f, sea, {1, 0.9f, 0.2f, 1}, true},
        {{60.1f, 300.37f, 640, 400.88f}, 0, 0, shade, clear, true},
        {{80.9f, 120.5f, 600, 600.25f}, 20, 5, clear, {0.3f, 1, 0.3f, 0.9f}, true},
        // A pill, and a radius wider than the shape.
        {{300.2f, 100.7f, 200, 900}, 100, 0, orange, clear, true},
        {{400.45f, 90.3f, 150, 800.5f}, 120, 2, sea, white, false},
        // Running off the bottom of the frame.
        {{10.5f, 1000.2f, 700, 800}, 16, 2, orange, shade, true},
        // Too short for parts: drawn whole, which this comparison must hold for too.
        {{50.3f, 60.6f, 400, 100}, 10, 2, sea, white, true},
    };
    const auto picture = [](Renderer& r) {
        r.DrawImage(GAME_TEST_DATA_DIR "/render/reference_scene.png", {0, 0, 768, 1366}, {1, 1, 1, 1});
    };
    auto plain = SdlTextureRenderer::Create(768, 1366);
    ASSERT_NE(plain, nullptr);
    SDL_Surface* expected = SDL_CreateRGBSurfaceWithFormat(0, 768, 1366, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(expected, nullptr);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(expected);
    ASSERT_NE(sdl, nullptr);
    const auto under = [&](bool withPicture) {
        Frame(*plain, [&](Renderer& r) {
            if (withPicture) picture(r);
        });
        SDL_Texture* t = SDL_CreateTextureFromSurface(sdl, plain->Surface());
        if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        return t;
    };
    SDL_Texture* unders[2] = {under(false), under(true)};
    ASSERT_TRUE(unders[0] && unders[1]);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const Shape shape{ShapeKind::RoundedRect, c.fill, c.border, c.borderWidth, c.radius};
        Frame(*renderer, [&](Renderer& r) {
            if (c.overPicture) picture(r);
            r.DrawShape(c.box, shape);
        });
        SDL_Rect at{};
        SDL_Surface* whole = WholeRaster(shape, c.box, at);
        ASSERT_NE(whole, nullptr);
        SDL_Texture* over = SDL_CreateTextureFromSurface(sdl, whole);
        SDL_FreeSurface(whole);
        ASSERT_NE(over, nullptr);
        SDL_SetTextureBlendMode(over, SDL_BLENDMODE_BLEND);
        SDL_RenderCopy(sdl, unders[c.overPicture], nullptr, nullptr);
        SDL_RenderCopy(sdl, over, nullptr, &at);
        SDL_RenderFlush(sdl);
        SDL_DestroyTexture(over);
        if (c.fill.a == 1 && (c.borderWidth == 0 || c.border.a == 1))
            EXPECT_TRUE(SamePixels(renderer->Surface(), expected)) << "case " << i;
        else
            EXPECT_EQ(DifferingPixels(renderer->Surface(), expected, 2), 0) << "case " << i;
    }
    SDL_DestroyTexture(unders[0]);
    SDL_DestroyTexture(unders[1]);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(expected);
}

// A flash's alpha changes every frame, and a panel may grow: each new look of a full-screen
// rounded rect rasterises the rows of its corners and one band, not a screenful, and the same
// one at a new height only its bottom rows.
TEST_F(SdlTextureRendererTest, ATallPanelAtANewAlphaOrHeightRasterisesOnlyItsCorners) {
    const auto flash = [&](float alpha, float height) {
        Frame(*renderer, [&](Renderer& r) {
            r.DrawShape({-16, -17, 800, height}, Shape{ShapeKind::RoundedRect, {1, 1, 1, alpha}, {}, 0, 4});
        });
    };
    flash(1, 1400);
    const size_t screenful = 4u * 768 * 1366;
    for (const float alpha : {0.9f, 0.6f, 0.3f}) {
        const size_t bytes = renderer->CachedTextureBytes();
        flash(alpha, 1400);
        EXPECT_LT(renderer->CachedTextureBytes() - bytes, screenful / 10) << "alpha " << alpha;
    }
    for (const float height : {1200.5f, 1000.25f}) {
        const size_t looks = renderer->CachedTextureCount(), bytes = renderer->CachedTextureBytes();
        flash(0.3f, height);
        EXPECT_EQ(renderer->CachedTextureCount(), looks + 1) << "height " << height;
        EXPECT_LT(renderer->CachedTextureBytes() - bytes, 4u * 800 * 16) << "height " << height;
    }
}

TEST_F(SdlTextureRendererTest, RedrawingOnlyWhatChangedGivesTheWholeFramesPicture) {
    DrawChangingFrames(*renderer, nullptr);
}

// In a window the picture is kept in a texture of its own, which showing a frame must leave as
// it was.
TEST_F(SdlTextureRendererTest, AWindowKeepsItsPictureAcrossFramesShownAndResizes) {
#if GAME_LEAK_CHECKED
    // SDL's video start-up loads system libraries (and unloads some) that keep allocations for
    // the process's life; they are not ours to free, so the leak checker does not count them.
    const __lsan::ScopedDisabler systemLibraries;
#endif
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // Software, as the offscreen renderer it is compared with.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_Window* window = SDL_CreateWindow("t", 0, 0, 384, 683, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        auto shown = SdlTextureRenderer::ForWindow(window, 384, 683);
        ASSERT_NE(shown, nullptr);
        DrawChangingFrames(*shown, window);
    }
    SDL_DestroyWindow(window);
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// A region redrawn frame after frame (a marker bobbing over still widgets) is drawn from a kept
// picture of what lies still under what moves; whatever changes under it, beside it or over it,
// each frame is the one a fresh renderer draws.
TEST_F(SdlTextureRendererTest, WhatLiesStillUnderAMovingMarkerRedrawsWhenItChanges) {
    struct Scene {
        Color panel{0.3f, 0.5f, 0.8f, 1};
        float cardX = 100;
        Color glow{1, 1, 0.6f, 0.5f};
        bool extra = false;
        bool cover = false;
        float marker = 0;
    };
    const auto draw = [](Renderer& r, const Scene& s) {
        r.FillRect({0, 0, 768, 1366}, {0.2f, 0.3f, 0.2f, 1});
        r.DrawShape({60, 200, 400, 300}, Shape{ShapeKind::RoundedRect, s.panel, {1, 1, 1, 0.8f}, 3, 20});
        r.DrawShape({s.cardX, 240, 160, 200}, Shape{ShapeKind::Ellipse, {0.9f, 0.4f, 0.3f, 0.7f}});
        TextStyle style;
        style.size = 30;
        style.color = {1, 1, 1, 1};
        style.outline = true;
        r.DrawText("12", {120, 300, 200, 40}, style, false);
        if (s.extra) r.DrawShape({150, 320, 80, 80}, Shape{ShapeKind::Star, {0.2f, 1, 0.2f, 0.9f}});
        if (s.cover) r.FillRect({50, 190, 420, 320}, {0.4f, 0.1f, 0.1f, 1});
        // The marker moves every frame; a glow and a label over it stay.
        r.DrawShape({180 + s.marker, 280 + s.marker, 60, 60},
                    Shape{ShapeKind::Ellipse, {0.1f, 0.1f, 0.1f, 0.8f}});
        r.DrawShape({170, 270, 120, 120}, Shape{ShapeKind::Ellipse, s.glow});
        r.DrawText("Stage", {160, 400, 200, 40}, style, false);
    };
    Scene scene;
    for (int frame = 0; frame < 40; ++frame) {
        scene.marker = static_cast<float>(frame % 8) * 1.5f;
        switch (frame) {
            case 12:
                scene.panel = {0.8f, 0.5f, 0.3f, 1};
                break;  // under it, in place
            case 16:
                scene.cardX += 1;
                break;  // under it, moved
            case 20:
                scene.extra = true;
                break;  // a new one under it
            case 24:
                scene.extra = false;
                break;
            case 28:
                scene.glow = {0.6f, 1, 1, 0.4f};
                break;  // over it
            case 31:
                scene.cover = true;
                break;  // an opaque one hiding all under it
            case 34:
                scene.cover = false;
                break;
            default:
                break;
        }
        Frame(*renderer, [&](Renderer& r) { draw(r, scene); });
        auto fresh = SdlTextureRenderer::Create(renderer->PixelWidth(), renderer->PixelHeight());
        ASSERT_NE(fresh, nullptr);
        Frame(*fresh, [&](Renderer& r) { draw(r, scene); });
        ASSERT_TRUE(SamePixels(renderer->Surface(), fresh->Surface())) << "frame " << frame;
    }
}

// A popup shaking over a still screen, a large star turning on it, redraws most of the frame
// every frame, from a kept picture of the screen under it: whatever changes under it, each frame
// is the one a fresh renderer draws.
TEST_F(SdlTextureRendererTest, AShakingPopupOverAStillScreenRedrawsWhenTheScreenChanges) {
    const auto draw = [](Renderer& r, int frame, float screen, float marker) {
        DrawEveryLook(r, screen);
        r.DrawShape({200 + marker, 300, 40, 40}, Shape{ShapeKind::Ellipse, {0.1f, 0.9f, 0.1f, 0.8f}});
        const auto shake = static_cast<float>((frame * 7) % 11) - 5;
        r.FillRect({0, 0, 768, 1366}, {0, 0, 0, 0.6f});
        r.DrawShape({-16 + shake, -17 - shake, 800, 1400},
                    Shape{ShapeKind::RoundedRect, {0.16f, 0.09f, 0.27f, 0.95f}, {}, 0, 10});
        Shape star{ShapeKind::Star, {1, 0.89f, 0.48f, 0.25f}};
        star.rotation = -static_cast<float>(frame) * 0.5f;
        r.DrawShape({24 + shake, 320, 720, 720}, star);
    };
    float screen = 0, marker = 0;
    for (int frame = 0; frame < 24; ++frame) {
        if (frame == 8) screen = 2;       // the screen under it moves
        if (frame >= 14) marker = frame;  // a marker under it moves every frame
        Frame(*renderer, [&](Renderer& r) { draw(r, frame, screen, marker); });
        auto fresh = SdlTextureRenderer::Create(renderer->PixelWidth(), renderer->PixelHeight());
        ASSERT_NE(fresh, nullptr);
        Frame(*fresh, [&](Renderer& r) { draw(r, frame, screen, marker); });
        ASSERT_TRUE(SamePixels(renderer->Surface(), fresh->Surface())) << "frame " << frame;
    }
}

// Widths are remembered per font, size, spacing and line: a renderer that has measured and
// drawn every case, in another order, measures and lays out each as a fresh one does, though
// cases share texts across sizes, faces and spacings, and lines that are prefixes of others.
TEST_F(SdlTextureRendererTest, RememberedWidthsMeasureAndLayOutAsFreshOnes) {
    struct Case {
        const char* text;
        int size;
        bool bold;
        float spacing;
        float maxWidth;
    };
    const Case cases[] = {
        {"Stage 12", 30, false, 0, 0},
        {"Stage 12", 31, false, 0, 0},
        {"Stage 12", 30, true, 0, 0},
        {"Stage 12", 30, false, 4, 0},
        {"Stage 12", 30, false, 4.5f, 0},
        {"Stage 1", 30, false, 0, 0},
        {"S", 30, false, 0, 0},
        {"보상 받기", 30, false, 0, 0},
        {"보상 받기", 24, true, 2, 0},
        {"A long line that has to wrap into a few lines", 30, false, 0, 200},
        {"A long line that has to wrap into a few lines", 30, false, 0, 320},
        {"A long line that has to wrap into a few lines", 30, false, 3, 200},
        {"안녕하세요 여러분 반갑습니다", 28, false, 0, 150},
    };
    const auto styleOf = [](const Case& c) {
        TextStyle style;
        style.size = c.size;
        style.bold = c.bold;
        style.spacingX = c.spacing;
        style.color = {1, 1, 1, 1};
        return style;
    };
    const auto drawAll = [&](Renderer& r, const std::vector<size_t>& order) {
        for (const size_t i : order)
            r.DrawText(cases[i].text, {20, 40 + 100 * static_cast<float>(i), 700, 100}, styleOf(cases[i]),
                       cases[i].maxWidth > 0);
    };
    std::vector<size_t> order(std::size(cases));
    for (size_t i = 0; i < order.size(); ++i) order[i] = order.size() - 1 - i;
    // Measured and drawn in reverse first, so each case is met with the others' widths kept.
    for (const size_t i : order)
        (void)renderer->MeasureText(cases[i].text, styleOf(cases[i]), cases[i].maxWidth);
    Frame(*renderer, [&](Renderer& r) { drawAll(r, order); });
    std::reverse(order.begin(), order.end());
    for (const size_t i : order) {
        auto fresh = SdlTextureRenderer::Create(768, 1366);
        ASSERT_NE(fresh, nullptr);
        const Vec2 want = fresh->MeasureText(cases[i].text, styleOf(cases[i]), cases[i].maxWidth);
        const Vec2 got = renderer->MeasureText(cases[i].text, styleOf(cases[i]), cases[i].maxWidth);
        EXPECT_EQ(got.x, want.x) << cases[i].text << " case " << i;
        EXPECT_EQ(got.y, want.y) << cases[i].text << " case " << i;
        Frame(*fresh, [&](Renderer& r) { drawAll(r, {i}); });
        Frame(*renderer, [&](Renderer& r) { drawAll(r, {i}); });
        EXPECT_TRUE(SamePixels(renderer->Surface(), fresh->Surface())) << cases[i].text << " case " << i;
    }
}

// A frame where one small thing moved redraws about its old and new place, not the frame.
TEST_F(SdlTextureRendererTest, AFrameRedrawsOnlyWhereItsDrawsChanged) {
    const auto draw = [&](float x) {
        Frame(*renderer, [&](Renderer& r) {
            DrawEveryLook(r, 0);
            r.DrawShape({x, 1200, 40, 40}, Shape{ShapeKind::Ellipse, {1, 0, 0, 0.5f}});
        });
    };
    draw(100);
    EXPECT_EQ(renderer->RedrawnPixels(), 768u * 1366);  // the first frame: all of it
    draw(100);
    EXPECT_EQ(renderer->RedrawnPixels(), 0u);
    draw(200);  // its old place and its new one
    EXPECT_GE(renderer->RedrawnPixels(), 2u * 40 * 40);
    EXPECT_LE(renderer->RedrawnPixels(), 3u * 80 * 80);
    // Resized: all of it again.
    ASSERT_TRUE(renderer->Resize(384, 683));
    draw(200);
    EXPECT_EQ(renderer->RedrawnPixels(), 384u * 683);
}

}  // namespace
}  // namespace engine
