/*
 * Draws onto an offscreen 768 by 1366 surface and reads the pixels back to check clipping, shapes,
 * text, images and screenshots. Frame clears to opaque black, runs the given draws and ends the
 * frame; the tests then look at single points, count changed pixels or compare the picture with a
 * stored one. Tolerances absorb the blended pixels along edges, so the points are picked away from
 * outlines unless a border is what is being checked. The last test draws its scene through
 * AtlasLibrary, which reads from the data folder RenderTest sets as root.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <limits>

#include "engine/log/Log.h"
#include "engine/render/AtlasLibrary.h"
#include "engine/render/PixelRenderer.h"
#include "engine/render/SpriteForm.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine {
namespace {

struct Rgb {
    int r, g, b;
};

// Reads one pixel of a 32-bit surface. Rows are stepped in bytes by pitch, which may be more than
// width times 4, and the surface's format splits the value into channels. No bounds are checked,
// so x and y must lie on the surface.
Rgb PixelAt(SDL_Surface* s, int x, int y) {
    const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
    const uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
    uint8_t r, g, b;
    SDL_GetRGB(p, s->format, &r, &g, &b);
    return {r, g, b};
}

// Each channel is judged by itself and the limit is included: with 6, a red of 249 passes for 255
// and 248 does not.
bool Near(Rgb a, Rgb b, int tolerance = 6) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// Pixels in rect that differ from the background.
int InkIn(SDL_Surface* s, int x0, int y0, int w, int h, Rgb background) {
    // The tolerance of 24 leaves out the faintest edge pixels, so the count follows the strokes of
    // the text. The right and bottom edges of the rect are not included.
    int ink = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            if (!Near(PixelAt(s, x, y), background, 24)) ++ink;
    return ink;
}

class PixelRendererTest : public test::RenderTest {
  protected:
    void SetUp() override {
        test::RenderTest::SetUp();
        renderer = PixelRenderer::Create(768, 1366);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use renderer
        // without checking it.
        ASSERT_NE(renderer, nullptr);
    }
    void TearDown() override {
        renderer.reset();
        test::RenderTest::TearDown();
    }
    void Frame(const std::function<void(PixelRenderer&)>& draw) {
        renderer->BeginFrame({0, 0, 0, 1});
        draw(*renderer);
        renderer->EndFrame();
    }
    std::unique_ptr<PixelRenderer> renderer;
};

TEST_F(PixelRendererTest, ClippingKeepsDrawingInsideTheClip) {
    Frame([](PixelRenderer& r) {
        r.SetClip(Rect{100, 100, 50, 50});
        r.FillRect({0, 0, 768, 1366}, {1, 0, 0, 1});
        r.SetClip(Rect{300, 300, 0, 40});  // an empty clip shows nothing, not everything
        r.FillRect({0, 0, 768, 1366}, {0, 1, 0, 1});
    });
    SDL_Surface* s = renderer->Surface();
    EXPECT_TRUE(Near(PixelAt(s, 120, 120), {255, 0, 0}));
    EXPECT_TRUE(Near(PixelAt(s, 90, 120), {0, 0, 0}));
    EXPECT_TRUE(Near(PixelAt(s, 160, 160), {0, 0, 0}));
    // Neither clip holds this point; it would be green if a clip of zero width were taken for no
    // clip.
    EXPECT_TRUE(Near(PixelAt(s, 500, 500), {0, 0, 0}));
}

TEST_F(PixelRendererTest, ShapesFillTheirOutlineWithBorders) {
    Frame([](PixelRenderer& r) {
        Shape ellipse;
        ellipse.kind = ShapeKind::Ellipse;
        ellipse.fill = {0, 0, 1, 1};
        ellipse.border = {1, 1, 1, 1};
        ellipse.borderWidth = 6;
        r.DrawShape({100, 100, 200, 200}, ellipse);
        Shape diamond;
        diamond.kind = ShapeKind::Diamond;
        diamond.fill = {0, 1, 0, 1};
        r.DrawShape({400, 100, 200, 200}, diamond);
    });
    SDL_Surface* s = renderer->Surface();
    EXPECT_TRUE(Near(PixelAt(s, 200, 200), {0, 0, 255}));          // ellipse centre
    // 98 pixels off the centre both ways is about 139 away, past the radius of 100. The next point
    // is 2 pixels below the top edge, inside the 6-pixel border.
    EXPECT_TRUE(Near(PixelAt(s, 102, 102), {0, 0, 0}));            // outside its curve, inside its rect
    EXPECT_TRUE(Near(PixelAt(s, 200, 102), {255, 255, 255}, 40));  // its border at the top
    EXPECT_TRUE(Near(PixelAt(s, 500, 200), {0, 255, 0}));
    EXPECT_TRUE(Near(PixelAt(s, 405, 105), {0, 0, 0}));  // a diamond's corner is empty
}

// Sizes past any surface (a widget scaled without bound, a form from a broken atlas) draw
// clipped to the surface; infinite and NaN ones draw nothing wrong and convert nothing out of
// the range of int.
TEST_F(PixelRendererTest, ShapesFarBeyondTheSurfaceDrawClipped) {
    // Far past the largest 32-bit int, about 2.1e9; turning such a float into an int is undefined
    // behaviour in C++, so sizes must be limited before they become pixels.
    const float huge = 1.0e30f;
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Frame([&](PixelRenderer& r) {
        r.FillRect({-huge, 0, 2 * huge, 20}, {1, 0, 0, 1});
        Shape rounded;
        rounded.kind = ShapeKind::RoundedRect;
        rounded.fill = {0, 1, 0, 1};
        rounded.cornerRadius = inf;
        r.DrawShape({100, 100, 200, 200}, rounded);
        Shape ellipse;
        ellipse.kind = ShapeKind::Ellipse;
        ellipse.fill = {0, 0, 1, 1};
        ellipse.border = {1, 1, 1, 1};
        ellipse.borderWidth = huge;
        ellipse.rotation = 45;
        r.DrawShape({0, 400, huge, huge}, ellipse);
        r.DrawShape({nan, nan, 10, nan}, ellipse);
        r.DrawLine({0, 1000}, {huge, 1000}, {1, 1, 0, 1}, inf);
        SpriteForm glyph;
        glyph.glyph = "8";
        glyph.glyphScale = huge;  // a text size no font has: held to the design height
        SpriteForm::Draw(r, glyph, {300, 600, 100, 100}, {1, 1, 1, 1});
        // -1e30 + infinity is still infinity, so this clip covers the whole surface and the bar
        // after it must show.
        r.SetClip(Rect{-huge, -huge, inf, inf});
        r.FillRect({0, 1300, 768, 20}, {0, 1, 1, 1});
    });
    SDL_Surface* s = renderer->Surface();
    EXPECT_TRUE(Near(PixelAt(s, 700, 10), {255, 0, 0}));  // the wide bar spans the surface
    EXPECT_TRUE(Near(PixelAt(s, 700, 1310), {0, 255, 255}));
}

TEST_F(PixelRendererTest, KoreanAndEnglishTextDrawAndAreCachedPerLine) {
    TextStyle style;
    style.font = "Font_GodoM";
    style.size = 40;
    style.color = {1, 1, 1, 1};
    const auto draw = [&](PixelRenderer& r) {
        r.DrawText("안녕하세요", {50, 50, 400, 60}, style, false);
        r.DrawText("Hello", {50, 150, 400, 60}, style, false);
    };
    Frame(draw);
    SDL_Surface* s = renderer->Surface();
    EXPECT_GT(InkIn(s, 50, 50, 400, 60, {0, 0, 0}), 200);
    EXPECT_GT(InkIn(s, 50, 150, 400, 60, {0, 0, 0}), 100);
    const size_t cached = renderer->CachedTextCount();
    // One entry for each of the two lines; drawing them again must find both and add none.
    EXPECT_EQ(cached, 2u);
    Frame(draw);
    EXPECT_EQ(renderer->CachedTextCount(), cached);
    // An unknown font name falls back to the Hangul font rather than failing.
    style.font = "NoSuchFont";
    const Vec2 size = renderer->MeasureText("안녕하세요", style, 0);
    EXPECT_GT(size.x, 100);
    EXPECT_GT(size.y, 30);
}

TEST_F(PixelRendererTest, WrappedTextTakesMoreLinesInANarrowBox) {
    TextStyle style;
    style.size = 30;
    const Vec2 wide = renderer->MeasureText("안녕하세요 반갑습니다", style, 0);
    // Half the one-line width forces a second line. The width may pass the limit by 1 and the
    // height may fall slightly short of two lines, to allow for rounding.
    const Vec2 narrow = renderer->MeasureText("안녕하세요 반갑습니다", style, wide.x / 2);
    EXPECT_LE(narrow.x, wide.x / 2 + 1);
    EXPECT_GE(narrow.y, wide.y * 1.9f);
    // Letter spacing widens a line by the spacing between each two letters.
    const Vec2 tight = renderer->MeasureText("ABCDE", style, 0);
    style.spacingX = 10;
    const Vec2 spaced = renderer->MeasureText("ABCDE", style, 0);
    // Five letters have four gaps, 4 * 10 = 40; spacing after the last letter too would give 50
    // and fail.
    EXPECT_NEAR(spaced.x - tight.x, 40, 4);
}

TEST_F(PixelRendererTest, AScreenshotIsAReadablePngAndABadPathIsLogged) {
    Frame([](PixelRenderer& r) { r.FillRect({0, 0, 768, 1366}, {0.2f, 0.4f, 0.6f, 1}); });
    // The process id keeps test processes running side by side from writing the same file.
    const auto file = std::filesystem::temp_directory_path() /
                      ("pixel_renderer_test-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(renderer->SavePng(file.string()));
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->w, 768);
    EXPECT_EQ(loaded->h, 1366);
    SDL_FreeSurface(loaded);
    std::filesystem::remove(file);

    LogCapture log;
    EXPECT_FALSE(renderer->SavePng("/no/such/folder/shot.png"));
    EXPECT_TRUE(log.Contains("screenshot /no/such/folder/shot.png not written"));
}

TEST_F(PixelRendererTest, AMissingImageIsLoggedOnceAndReportedAsNotDrawn) {
    LogCapture log;
    Frame([](PixelRenderer& r) {
        EXPECT_FALSE(r.DrawImage("/no/such/image.png", {0, 0, 10, 10}, {1, 1, 1, 1}));
        EXPECT_FALSE(r.DrawImage("/no/such/image.png", {0, 0, 10, 10}, {1, 1, 1, 1}));
    });
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("image /no/such/image.png can't be loaded"));
}

// The reference scene: a sliced panel, labels in Korean and English and a button, drawn from
// the test atlas offscreen and compared with the stored picture.
void DrawScene(Renderer& r) {
    AtlasLibrary& atlas = AtlasLibrary::Main();
    atlas.Draw(r, "Test", "Panel_Sliced", {84, 400, 600, 520}, {1, 1, 1, 1});
    TextStyle title;
    title.font = "Font_GodoM";
    title.size = 64;
    title.color = {1, 1, 1, 1};
    title.align = TextAlign::Center;
    title.outline = true;
    r.DrawText("안녕하세요", {84, 450, 600, 90}, title, false);
    // Starts as a copy of title, so the font and the centring carry over.
    TextStyle body = title;
    body.size = 36;
    body.outline = false;
    body.shadow = true;
    body.color = {1, 0.85f, 0.3f, 1};
    r.DrawText("Hello, world!", {84, 560, 600, 60}, body, false);
    atlas.Draw(r, "Test", "Button_Green", {234, 700, 300, 110}, {1, 1, 1, 1});
    atlas.Draw(r, "Test", "Icon_Star", {600, 420, 60, 60}, {1, 1, 1, 1});
}

TEST_F(PixelRendererTest, TheReferenceSceneMatchesItsStoredPicture) {
    Frame([](PixelRenderer& r) { DrawScene(r); });
    // A pixel counts as different when a channel is off by more than 40, and 768 * 1366 / 500 =
    // 2098 such pixels fail the test. With GAME_UPDATE_GOLDEN set, the picture is written first
    // and then compared with itself.
    test::ExpectMatchesGolden(*renderer, GAME_TEST_DATA_DIR "/render/reference_scene.png");
}

}  // namespace
}  // namespace engine
