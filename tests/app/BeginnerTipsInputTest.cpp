// The lobby's beginner tips as a player pages through them: each page's picture tells the tip its
// caption tells, in English and in Korean, and the back key closes the screen.

#include "engine/ui/SpriteSource.h"
#include "tests/app/GameHarness.h"

namespace game::app_tests {
namespace {

constexpr const char* kTips = "Menu_Tutorial_Beginner/";

// The text with every run of blanks and line breaks made one space.
std::string Words(const std::string& text) {
    std::string words;
    for (char c : text) {
        const bool blank = c == ' ' || c == '\n' || c == '\r' || c == '\t';
        if (!blank)
            words += c;
        else if (!words.empty() && words.back() != ' ')
            words += ' ';
    }
    if (!words.empty() && words.back() == ' ') words.pop_back();
    return words;
}

class BeginnerTipsInputTest : public GameHarness, public ::testing::WithParamInterface<const char*> {};

TEST_P(BeginnerTipsInputTest, EachPicturedTipSaysWhatItsCaptionSays) {
    const std::string language = GetParam();
    ASSERT_TRUE(ReachLobby());
    if (language == "ko") {
        ASSERT_TRUE(ChooseLanguage("한국어"));
    }
    ASSERT_TRUE(ClickWithin("Menu_Lobby_World/04. Bottom/_btHelp"));
    for (int page = 1; page <= 6; ++page) {
        const std::string step = std::to_string(page) + " / 6";
        ASSERT_TRUE(RunUntil([&] { return TextAt(std::string(kTips) + "_obLoadingScene/_lbStep") == step; },
                             300, "page " + step));
        Frames(40);  // the picture fades in
        const auto picture = FindWithin(std::string(kTips) + "_obLoadingScene/_obTip/_spImage");
        ASSERT_TRUE(picture) << Describe();
        const engine::SpriteInfo* drawn = engine::SpriteSource::Lookup("Atlas_Image_Tip", picture->sprite);
        ASSERT_NE(drawn, nullptr) << picture->sprite;
        const std::string caption = TextAt(std::string(kTips) + "_obLoadingScene/_obTip/_lbCaption");
        ASSERT_FALSE(caption.empty());
        EXPECT_NE(Words(drawn->glyph).find(Words(caption)), std::string::npos)
            << "page " << page << " pictures \"" << drawn->glyph << "\" under the caption \"" << caption
            << "\"";
        if (page == 2) Shot("beginner-tips-" + language + ".png");
        if (page < 6) {
            ASSERT_TRUE(ClickWithin(std::string(kTips) + "00. Content/_btNext"));
        }
    }
    Key("Escape");
    EXPECT_TRUE(RunUntil([] { return !FindWithin(kTips).has_value(); }, 300, "the tips to close"));
}

INSTANTIATE_TEST_SUITE_P(Languages, BeginnerTipsInputTest, ::testing::Values("en", "ko"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace game::app_tests
