// The language switched in the shipped start-up as a player switches it: Settings, the language
// list, Korean; the lobby's own texts turn Korean, and the same way back to English.

#include "tests/app/GameHarness.h"

namespace game::app_tests {
namespace {

using LanguageInputTest = GameHarness;

constexpr const char* kShopCaption = "Menu_Lobby_World/04. Bottom/_btShop/_lbText";
constexpr const char* kOptionCaption = "Menu_Lobby_World/04. Bottom/_btOption/_lbText";
constexpr const char* kSettingsTitle = "Menu_Option/01. Title/_lbTitleText";

TEST_F(LanguageInputTest, TheLanguageListTurnsTheLobbyKoreanAndBackToEnglish) {
    ASSERT_TRUE(ReachLobby());
    EXPECT_EQ(FindWithin(kShopCaption)->text, "Shop");

    ASSERT_TRUE(ClickWithin("Menu_Lobby_World/04. Bottom/_btOption"));
    ASSERT_TRUE(ClickWithin("Menu_Option/06. OptionPanel/_plLanguage"));
    ASSERT_TRUE(ShowsText("한국어", 120));
    Frames(30);
    Shot("language-list-en.png");
    ASSERT_TRUE(ClickWithin("_plLanguage/Drop-down List/한국어"));
    // The open screen follows at once: its title and the list's own caption.
    ASSERT_TRUE(RunUntil([] { return FindWithin(kSettingsTitle)->text == "설정"; }, 60, "the Korean title"));
    EXPECT_EQ(FindWithin("Menu_Option/06. OptionPanel/_plLanguage/_lbValue")->text, "한국어");
    ASSERT_TRUE(ClickWithin("Menu_Option/06. OptionPanel/_plLanguage"));
    ASSERT_TRUE(ShowsText("English", 120));
    Frames(30);
    Shot("language-list-ko.png");
    ASSERT_TRUE(ClickWithin("Menu_Option/06. OptionPanel/_plLanguage"));  // folds the list again
    ASSERT_TRUE(ClickWithin("Menu_Option/01. Title/_btClose"));
    ASSERT_TRUE(RunUntil([] { return !FindWithin("Menu_Option/").has_value(); }, 300, "Settings to close"));
    EXPECT_EQ(FindWithin(kShopCaption)->text, "상점");
    EXPECT_EQ(FindWithin(kOptionCaption)->text, "설정");
    Shot("language-lobby-ko.png");

    ASSERT_TRUE(ChooseLanguage("English"));
    EXPECT_EQ(FindWithin(kShopCaption)->text, "Shop");
    EXPECT_EQ(FindWithin(kOptionCaption)->text, "Settings");
    Shot("language-lobby-en.png");
}

}  // namespace
}  // namespace game::app_tests
