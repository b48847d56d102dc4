// The UI kit's widgets drawn offscreen through the SDL backend and compared with a stored
// picture: a sliced panel, a Korean and an English label, and a button. After a deliberate
// change to how things look, run with GAME_UPDATE_GOLDEN=1, look at the picture, and keep it.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/objects/GameObject.h"
#include "engine/render/AtlasSpriteSource.h"
#include "engine/render/SdlRenderer.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/RegisterUiComponents.h"
#include "engine/ui/UIDrawer.h"
#include "engine/ui/UiKit.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine {
namespace {

uint32_t At(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x];
}

// Pixels whose colour differs by more than a little in any channel.
int Differing(SDL_Surface* a, SDL_Surface* b) {
    int n = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            const uint32_t p = At(a, x, y), q = At(b, x, y);
            for (int shift = 0; shift < 24; shift += 8)
                if (std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF)) >
                    40) {
                    ++n;
                    break;
                }
        }
    return n;
}

class UiScreenshotTest : public test::RenderTest {
  protected:
    void SetUp() override {
        test::RenderTest::SetUp();
        UiKit::Reset();
        RegisterUiComponents();
        SpriteSource::SetCurrent(&sprites);
    }
    void TearDown() override {
        UiKit::Reset();
        test::RenderTest::TearDown();
    }
    AtlasSpriteSource sprites{AtlasLibrary::Main()};
};

TEST_F(UiScreenshotTest, APopupOfWidgetsMatchesItsStoredPicture) {
    TemplateLibrary::Main().Add("Test/Menu_Hello", R"({
        "name": "Menu_Hello", "components": [{"type": "UIPanel", "depth": 10}],
        "children": [
          {"name": "00. BG", "components": [{"type": "UISprite", "atlas": "Test", "sprite": "Panel_Sliced",
             "spriteType": "Sliced", "width": 600, "height": 520, "depth": 1}]},
          {"name": "01. Title", "position": [0, 170, 0], "children": [{"name": "_lbTitle", "components": [
             {"type": "UILabel", "text": "안녕하세요", "font": "Font_GodoM", "fontSize": 64, "effect": "Outline",
              "width": 560, "height": 80, "depth": 5}]}]},
          {"name": "02. Main", "position": [0, 70, 0], "children": [{"name": "_lbDesc", "components": [
             {"type": "UILabel", "text": "Hello, world!", "fontSize": 36, "color": "#FFD94DFF", "effect": "Shadow",
              "width": 560, "height": 50, "depth": 5}]}]},
          {"name": "_btOk", "position": [0, -80, 0], "components": [{"type": "UISprite", "atlas": "Test",
             "sprite": "Button_Green", "spriteType": "Sliced", "width": 300, "height": 110, "depth": 3}]},
          {"name": "_spStar", "position": [245, 205, 0], "components": [{"type": "UISprite", "atlas": "Test",
             "sprite": "Icon_Star", "width": 60, "height": 60, "depth": 4}]}]})");
    ASSERT_NE(TemplateLibrary::Main().Instantiate("Test/Menu_Hello"), nullptr);
    auto renderer = SdlRenderer::Create(768, 1366);
    ASSERT_NE(renderer, nullptr);
    renderer->BeginFrame({0, 0, 0, 1});
    EXPECT_EQ(UIDrawer::Draw(*renderer), 5u);
    renderer->EndFrame();

    const std::string golden = GAME_TEST_DATA_DIR "/render/ui_scene.png";
    if (std::getenv("GAME_UPDATE_GOLDEN")) {
        ASSERT_TRUE(renderer->SavePng(golden));
    }
    SDL_Surface* stored = IMG_Load(golden.c_str());
    ASSERT_NE(stored, nullptr) << "no stored picture; run once with GAME_UPDATE_GOLDEN=1 and look at it";
    SDL_Surface* expected = SDL_ConvertSurfaceFormat(stored, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(stored);
    ASSERT_NE(expected, nullptr);
    ASSERT_EQ(expected->w, renderer->PixelWidth());
    ASSERT_EQ(expected->h, renderer->PixelHeight());
    const int differing = Differing(renderer->Surface(), expected);
    SDL_FreeSurface(expected);
    EXPECT_LT(differing, 768 * 1366 / 500) << differing << " pixels differ";
}

}  // namespace
}  // namespace engine
