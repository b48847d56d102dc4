#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/SdlRenderer.h"
#include "engine/render/SdlTextureRenderer.h"
#include "engine/render/TextureCache.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine {
namespace {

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

// How pictures of the two backends are compared: a channel may differ by a few levels (blending
// rounds differently); beyond that only where an edge moved by a pixel (a shape is rasterised
// at its position to a quarter pixel), for at most a small share of the frame.
TEST_F(SdlTextureRendererTest, DrawsEveryLookAsTheSurfaceBackendDoes) {
    auto surface = SdlRenderer::Create(768, 1366);
    ASSERT_NE(surface, nullptr);
    for (const float offset : {0.0f, 0.3f, 0.62f}) {
        Frame(*surface, [&](Renderer& r) { DrawEveryLook(r, offset); });
        Frame(*renderer, [&](Renderer& r) { DrawEveryLook(r, offset); });
        SDL_Surface* a = surface->Surface();
        SDL_Surface* b = renderer->Surface();
        ASSERT_NE(b, nullptr);
        ASSERT_EQ(a->w, b->w);
        ASSERT_EQ(a->h, b->h);
        EXPECT_LT(test::DifferingPixels(a, b, 8), a->w * a->h / 200) << "offset " << offset;
        EXPECT_LT(test::UnexplainedPixels(a, b, 8), 20) << "offset " << offset;
    }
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

}  // namespace
}  // namespace engine
