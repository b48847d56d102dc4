// The world map's first tutorial step, "Tap a stage to play it", as a new player meets it in the
// shipped start-up: a tap on the stage it points at opens that stage at once, in English and in
// Korean, and a tap on the dim background still only moves the tutorial on.

#include "core/text/DepotLocalization.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/app/StageHarness.h"

namespace game::app_tests {
namespace {

class MapTutorialInputTest : public StageHarness, public ::testing::WithParamInterface<const char*> {
  protected:
    [[nodiscard]] static bool Korean() { return std::string(GetParam()) == "KOR"; }
    static std::string Message() {
        return Korean() ? "여기는 월드 지도예요. 스테이지를 눌러 시작하세요." : kTutorialWorldMap;
    }
    // A device set to the language before the first start, as the settings leave it.
    void StartInLanguage() {
        if (!Korean()) return;
        RestartGame([&] {
            auto prefs = engine::PreferenceStore::OpenFile(dataDir / engine::PreferenceStore::kFileName);
            prefs->SetString(DepotLocalization::PREFERENCE_KEY, GetParam());
            prefs->Save();
        });
    }
    // The lobby's first-start popups answered until the map's tutorial step shows and takes taps.
    ::testing::AssertionResult ReachMapTutorial() {
        for (int frame = 0; frame < 90 * 60; ++frame) {
            if (auto tutorial = TutorialMessage(); tutorial && TapsTutorial(*tutorial)) {
                Frames(30);  // its fade-in and input delay over
                return ::testing::AssertionSuccess();
            }
            if (auto notice = ClickableWithin("Menu_Notice/03. Footer/_btConfirm")) {
                ClickAt(notice->Center());
                Frames(30);
            } else if (auto claim = ClickableWithin("Menu_Attendance_Book/03. Bottom/_btClaim")) {
                ClickAt(claim->Center());
                Frames(30);
            } else {
                Frame();
            }
        }
        return ::testing::AssertionFailure() << "no map tutorial; visible:\n" << Describe();
    }
    // The number label of stage `n`'s node wherever it is drawn (on the map or lifted over the dim).
    static std::optional<engine::VisibleWidget> NodeLabel(int n) {
        for (const auto& w : Visible())
            if (w.text == std::to_string(n) && w.path.find("/_btButton/_lbStageIndex") != std::string::npos)
                return w;
        return std::nullopt;
    }
    static std::optional<engine::VisibleWidget> ReadyLevel() {
        return FindWithin("Menu_Game_Ready/01. Title/_spHeader/_obLevel/_lbLevelValue");
    }
};

TEST_P(MapTutorialInputTest, ATapOnTheStageTheStepPointsAtOpensIt) {
    StartInLanguage();
    ASSERT_TRUE(ReachMapTutorial());
    ASSERT_EQ(TutorialMessage()->text, Message());
    const auto node = NodeLabel(1);
    ASSERT_TRUE(node) << Describe();
    Shot(std::string("map-tutorial-") + (Korean() ? "kor" : "eng") + ".png");
    ClickAt(node->Center());
    ASSERT_TRUE(RunUntil([] { return ReadyLevel().has_value(); }, 120, "the start popup of stage 1"));
    EXPECT_EQ(ReadyLevel()->text, "1");
    EXPECT_FALSE(FindText(Message()));
    // The node the step lifted over the dim stands on the map again.
    const auto back = NodeLabel(1);
    ASSERT_TRUE(back);
    EXPECT_NE(back->path.find("Menu_Lobby_World/01. WorldList/"), std::string::npos) << back->path;
}

TEST_P(MapTutorialInputTest, ATapBesideTheStageOnlyMovesTheStepOn) {
    StartInLanguage();
    ASSERT_TRUE(ReachMapTutorial());
    ClickAt(TutorialMessage()->Center());
    ASSERT_TRUE(RunUntil([] { return !TutorialMessage().has_value(); }, 120, "the step to go"));
    Frames(60);
    EXPECT_FALSE(FindWithin("Menu_Game_Ready/"));
}

INSTANTIATE_TEST_SUITE_P(Languages, MapTutorialInputTest, ::testing::Values("ENG", "KOR"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace game::app_tests
