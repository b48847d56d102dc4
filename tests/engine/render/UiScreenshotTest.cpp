// The UI kit's widgets drawn offscreen through the SDL backend and compared with a stored
// picture: a sliced panel, a Korean and an English label, and a button. After a deliberate
// change to how things look, run with GAME_UPDATE_GOLDEN=1, look at the picture, and keep it.

#include <gtest/gtest.h>

#include "engine/objects/GameObject.h"
#include "engine/render/AtlasSpriteSource.h"
#include "engine/render/PixelRenderer.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/RegisterUiComponents.h"
#include "engine/ui/UIDrawer.h"
#include "engine/ui/UiKit.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine {
namespace {

// Draws one popup built from a JSON template and compares the pixels with the golden picture. The
// kit is reset on both sides of the test, inside the base fixture's own setup and teardown, so
// widgets from one test can't show up in another's picture.
class UiScreenshotTest : public test::RenderTest {
  protected:
    void SetUp() override {
        test::RenderTest::SetUp();
        UiKit::Reset();
        RegisterUiComponents();
        // The source is handed over by address, so it has to be a fixture member: a local here
        // would be gone before the test body draws.
        SpriteSource::SetCurrent(&sprites);
    }
    void TearDown() override {
        UiKit::Reset();
        test::RenderTest::TearDown();
    }
    AtlasSpriteSource sprites{AtlasLibrary::Main()};
};

TEST_F(UiScreenshotTest, APopupOfWidgetsMatchesItsStoredPicture) {
    // Positions add up through the parents and depth decides the overlap: the background at 1 lies
    // under the button at 3, the star at 4 and the labels at 5.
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
    auto renderer = PixelRenderer::Create(768, 1366);
    ASSERT_NE(renderer, nullptr);
    renderer->BeginFrame({0, 0, 0, 1});
    // Five pictures: the background, two labels, the button and the star. The root's UIPanel and
    // the plain holder nodes add none, so a different count points to a lost or doubled widget
    // before any pixels are compared.
    EXPECT_EQ(UIDrawer::Draw(*renderer), 5u);
    renderer->EndFrame();

    test::ExpectMatchesGolden(*renderer, GAME_TEST_DATA_DIR "/render/ui_scene.png");
}

}  // namespace
}  // namespace engine
