// A label bound to a text key, drawn offscreen from the packaged English and Korean tables.
// The pictures go to $GAME_TEST_SHOTS (or a scratch file) for a person to look at;
// the test itself checks that text was drawn and that the two languages differ.

#include <SDL.h>
#include <gtest/gtest.h>

#include "core/ui/UILabelLocalization.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UiKit.h"
#include "tests/core/text/TextTestSupport.h"
#include "tests/support/OffscreenShots.h"

namespace game::text_tests {
namespace {

class LabelScreenshotTest : public TextTest, protected OffscreenShots {
  protected:
    void SetUp() override {
        TextTest::SetUp();
        engine::UiKit::Reset();
    }
    void TearDown() override {
        engine::UiKit::Reset();
        TextTest::TearDown();
    }

    // Draws the turn guide label in the present language; returns the lit pixels of its box.
    int DrawGuide(const std::string& file) {
        engine::World::Main().Reset();
        auto* root = engine::GameObject::Create("Menu_Guide");
        root->AddComponent<engine::UIPanel>();
        auto* object = engine::GameObject::Create("_lbValue", root);
        auto* label = object->AddComponent<engine::UILabel>();
        label->SetDimensions(700, 120);
        label->SetFontSize(30);
        label->SetColor({1, 0.85f, 0.3f, 1});
        label->SetEffectStyle(engine::UILabel::Effect::Outline);
        EXPECT_TRUE(
            UILabelLocalization::For(label)->SetLocalizationData("TEXT_TURN_GUIDE_TURNS", FormatArgs{5}));

        if (!OpenOffscreen(false)) return -1;
        DrawFrame({0.1f, 0.1f, 0.2f, 1});
        EXPECT_TRUE(SaveShot(file));

        SDL_Surface* surface = renderer->Surface();
        int lit = 0;
        for (int y = 0; y < surface->h; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                                y * surface->pitch);
            for (int x = 0; x < surface->w; ++x)
                if (((row[x] >> 16) & 0xFF) > 150) ++lit;  // bright red channel: the yellow text
        }
        text_ = label->Text();
        CloseOffscreen();
        return lit;
    }

    std::string text_;
};

TEST_F(LabelScreenshotTest, TheGuideLabelDrawsInEnglishAndInKorean) {
    DepotLocalization::Instance()->Initialize();
    const int english = DrawGuide("label_ENG.png");
    if (english < 0) GTEST_SKIP() << "no SDL offscreen renderer";
    EXPECT_EQ(text_, "Only 5 moves left!");

    DepotLocalization::SetLanguageType(endLanguageType::KOR);
    const int korean = DrawGuide("label_KOR.png");
    EXPECT_EQ(text_, "5턴 남았어요!");

    EXPECT_GT(english, 500);
    EXPECT_GT(korean, 300);
    EXPECT_NE(english, korean);
}

}  // namespace
}  // namespace game::text_tests
