// A popup opened over a screen, drawn offscreen in English and in Korean from the packaged
// atlases, fonts, language tables and click-prevention panel: the panel behind the popup dims
// the screen below it. The pictures go to $GAME_TEST_SHOTS when it is set
// (tests/fixtures/menus keeps the ones we looked at), else to a scratch file that is removed.

#include <SDL.h>
#include <gtest/gtest.h>

#include "core/media/ResourceManager.h"
#include "core/ui/UILabelLocalization.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/UILabel.h"
#include "tests/menus/MenuTestSupport.h"
#include "tests/support/OffscreenShots.h"

namespace game::menu_tests {
namespace {

// A test screen whose labels name their text keys in the template.
class KeyedScreen : public TestMenu {
  public:
    using TestMenu::TestMenu;
    void Awake() override {
        for (engine::UILabel* label : Owner()->GetComponentsInChildren<engine::UILabel>(true))
            UILabelLocalization::For(label)->SetLocalizationData(label->Text());
        TestMenu::Awake();
    }
};

struct Rgb {
    int r, g, b;
    [[nodiscard]] int Sum() const { return r + g + b; }
};

Rgb PixelAt(SDL_Surface* surface, int x, int y) {
    const auto* row =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
    const uint32_t p = row[x];
    return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
            static_cast<int>(p & 0xFF)};
}

class MenuScreenshotTest : public MenuTest, protected OffscreenShots {
  protected:
    static constexpr engine::Color kClear{0.16f, 0.22f, 0.3f, 1};

    void SetUp() override {
        MenuTest::SetUp();
        engine::Resources::ResetForTests();  // the packaged resources
        ResourceManager::ResetForTests();
        engine::TemplateLibrary::Main().SetRoot(GAME_TEST_DATA_DIR "/menus/screens");
        engine::SpriteSource::SetCurrent(&sprites);
        for (const char* name : {"MenuTestSheet", "MenuTestPopup"}) {
            const std::string className = name;
            MenuRegistry::Main().Register(className,
                                          [className] { return std::make_unique<KeyedScreen>(className); });
        }
        DepotLocalization::Instance()->Initialize();
    }
    void TearDown() override {
        CloseOffscreen();
        engine::TemplateLibrary::Main().SetRoot({});
        MenuTest::TearDown();
    }

    // Opens the sheet, draws it; opens the popup over it, draws again and writes the picture.
    // Returns false when there is no offscreen renderer.
    bool Shoot(const std::string& file) {
        engine::TemplateLibrary::Main().Instantiate("Menu_Test_Sheet", menuCamera)->SetActive(false);
        engine::TemplateLibrary::Main().Instantiate("Menu_Test_Popup", menuCamera)->SetActive(false);
        Menu* sheet = Menu::OpenMenu("MenuTestSheet", nullptr, 9);
        EXPECT_NE(sheet, nullptr);
        RunFrames(1);
        if (!OpenOffscreen(false)) return false;
        DrawFrame(kClear);
        below = PixelAt(renderer->Surface(), 384, 1063);

        Menu* popup = Menu::OpenMenu("MenuTestPopup", sheet, 9);
        EXPECT_NE(popup, nullptr);
        RunFrames(1);
        DrawFrame(kClear);
        dimmed = PixelAt(renderer->Surface(), 384, 1063);
        inPopup = PixelAt(renderer->Surface(), 110, 700);
        title = popup->Owner()->Find("01. Title/_lbTitle")->GetComponent<engine::UILabel>()->Text();

        EXPECT_TRUE(SaveShot(file));
        return true;
    }

    void ExpectDimmedBehindThePopup() const {
        EXPECT_GT(below.Sum(), 400);
        // Black at 0.6 over the screen leaves about 40 % of its brightness.
        EXPECT_NEAR(static_cast<double>(dimmed.Sum()) / below.Sum(), 0.4, 0.06);
        EXPECT_GT(inPopup.Sum(), 600);  // the popup itself is not dimmed
        EXPECT_EQ(Menu::ClickPrevention()->PanelDepth(), 19);
    }

    Rgb below{}, dimmed{}, inPopup{};
    std::string title;
};

TEST_F(MenuScreenshotTest, APopupOverAScreenDimsItInEnglishAndInKorean) {
    if (!Shoot("menu_over_menu_ENG.png")) GTEST_SKIP() << "no SDL offscreen renderer";
    EXPECT_EQ(title, "Green Gem");
    ExpectDimmedBehindThePopup();

    ResetMenusAndScenes();
    SetUp();
    DepotLocalization::SetLanguageType(endLanguageType::KOR);
    ASSERT_TRUE(Shoot("menu_over_menu_KOR.png"));
    EXPECT_EQ(title, "초록 구슬");
    ExpectDimmedBehindThePopup();
}

}  // namespace
}  // namespace game::menu_tests
