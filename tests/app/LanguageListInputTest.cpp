// The settings' language list as a player opens it, in English and again once Korean is chosen:
// each entry's text keeps a margin inside its row's box instead of running against its edge.

#include "tests/app/GameHarness.h"

namespace game::app_tests {
namespace {

using LanguageListInputTest = GameHarness;

constexpr const char* kList = "Menu_Option/06. OptionPanel/_plLanguage";

// Each entry's row box and its text's box: the text stands at least `margin` inside the row.
::testing::AssertionResult EntriesPadded(const std::vector<engine::VisibleWidget>& visible, float margin) {
    int rows = 0;
    for (const char* entry : {"English", "한국어"}) {
        const std::string row = std::string("_plLanguage/Drop-down List/") + entry;
        std::optional<engine::VisibleWidget> box, text;
        for (const auto& w : visible) {
            if (w.path.size() >= row.size() &&
                w.path.compare(w.path.size() - row.size(), row.size(), row) == 0)
                box = w;
            if (w.path.find(row + "/Label") != std::string::npos) text = w;
        }
        if (!box || !text) return ::testing::AssertionFailure() << "no row or text for " << entry;
        ++rows;
        const float left = text->rect.x - box->rect.x;
        const float right = (box->rect.x + box->rect.w) - (text->rect.x + text->rect.w);
        if (left < margin || right < margin)
            return ::testing::AssertionFailure()
                   << entry << ": text " << left << " from the left edge, " << right << " from the right";
    }
    return ::testing::AssertionSuccess() << rows << " rows";
}

TEST_F(LanguageListInputTest, EntriesKeepAMarginInsideTheirRows) {
    ASSERT_TRUE(ReachLobby());
    ASSERT_TRUE(ClickWithin("Menu_Lobby_World/04. Bottom/_btOption"));
    ASSERT_TRUE(ClickWithin(kList));
    ASSERT_TRUE(ShowsText("한국어", 120));
    Frames(30);
    EXPECT_TRUE(EntriesPadded(Visible(), 8));
    Shot("language-list-padded-eng.png");
    ASSERT_TRUE(ClickWithin("_plLanguage/Drop-down List/한국어"));
    ASSERT_TRUE(RunUntil([] { return FindWithin(std::string(kList) + "/_lbValue")->text == "한국어"; }, 60,
                         "Korean chosen"));
    ASSERT_TRUE(ClickWithin(kList));
    ASSERT_TRUE(ShowsText("English", 120));
    Frames(30);
    EXPECT_TRUE(EntriesPadded(Visible(), 8));
    Shot("language-list-padded-kor.png");
}

}  // namespace
}  // namespace game::app_tests
