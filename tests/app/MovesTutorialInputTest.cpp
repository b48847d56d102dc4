// Stage 1's tutorial step about the moves left, as a new player meets it in the shipped start-up,
// in English and in Korean: the number it talks about stays in sight, no pointing hand over it.

#include "tests/app/StageHarness.h"

namespace game::app_tests {
namespace {

class MovesTutorialInputTest : public StageHarness, public ::testing::WithParamInterface<const char*> {};

constexpr const char* kHighlight = "Menu_Tutorial/00. Content/_pnAttach/Pre_Tutorial_Highlight/";

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST_P(MovesTutorialInputTest, TheMovesStepLeavesTheNumberInSight) {
    const bool korean = std::string(GetParam()) == "한국어";
    const std::string message =
        korean ? "남은 턴 수는 여기에 나와요." : "This shows how many moves you have left.";
    ASSERT_TRUE(ReachLobby());
    if (korean) {
        ASSERT_TRUE(ChooseLanguage(GetParam()));
    }
    ASSERT_TRUE(OpenStage(1));
    ASSERT_TRUE(BeginStage());
    // The stage's earlier steps tapped on until this one shows.
    bool shown = false;
    for (int frame = 0; frame < 60 * 60 && !shown; ++frame) {
        auto tutorial = TutorialMessage();
        if (!tutorial || !TapsTutorial(*tutorial)) {
            Frame();
            continue;
        }
        Frames(30);
        shown = tutorial->text == message;
        if (!shown) {
            ClickAt(tutorial->Center());
            Frames(30);
        }
    }
    ASSERT_TRUE(shown) << Describe();
    const auto number = FindWithin(std::string(kHighlight) + "_lbTurnValue");
    ASSERT_TRUE(number) << Describe();
    EXPECT_EQ(number->text, "18");
    if (const auto hand = FindWithin(std::string(kHighlight) + "_spClickHand")) {
        EXPECT_FALSE(Overlap(hand->rect, number->rect))
            << "the hand at " << hand->rect.x << "," << hand->rect.y << " covers the number at "
            << number->rect.x << "," << number->rect.y;
    }
    Shot(std::string("moves-tutorial-") + (korean ? "kor" : "eng") + ".png");
}

INSTANTIATE_TEST_SUITE_P(Languages, MovesTutorialInputTest, ::testing::Values("English", "한국어"));

}  // namespace
}  // namespace game::app_tests
