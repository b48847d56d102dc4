// The lobby's start sign in the shipped start-up: it stands at the foot of the map, where the
// chat strip also lies once it shows, and a player must still be able to touch all of it; after
// a clear it leads on to the stage the clear opened.

#include "tests/app/StageHarness.h"

namespace game::app_tests {
namespace {

constexpr const char* kSign = "01. WorldList/_spStartWorld/_spSign";
constexpr const char* kChatHint = "05. Chat/_pnChat/_obBottomDesc";

class LobbyStartSignInputTest : public GameHarness, public ::testing::WithParamInterface<const char*> {};

// Every part of the sign takes the touch itself, with the chat strip shown, and the sign opens
// the stage start of the stage the map stands at.
TEST_P(LobbyStartSignInputTest, TheStartSignIsNotCoveredByTheChatStripAndOpensTheStageStart) {
    ASSERT_TRUE(ReachLobby());
    if (std::string(GetParam()) == "ko") {
        ASSERT_TRUE(ChooseLanguage("한국어"));
    }
    ASSERT_TRUE(RunUntil([] { return FindWithin(kChatHint).has_value(); }, 600, "the chat strip"));
    ASSERT_TRUE(RunUntil([] { return ClickableWithin(kSign).has_value(); }, 300, "the start sign"));
    std::optional<engine::VisibleWidget> sign;  // the sign itself, not its post or caption
    for (const auto& w : Visible())
        if (w.path.ends_with(kSign)) sign = w;
    ASSERT_TRUE(sign);
    EXPECT_TRUE(Uncovered(*sign, "_spSign"));
    Shot(std::string("lobby-start-sign-") + GetParam() + ".png");
    ClickAt(sign->Center());
    EXPECT_TRUE(
        RunUntil([] { return ClickableWithin("Menu_Game_Ready/").has_value(); }, 600, "the stage start"));
}

INSTANTIATE_TEST_SUITE_P(Languages, LobbyStartSignInputTest, ::testing::Values("en", "ko"),
                         [](const auto& info) { return std::string(info.param); });

class StartSignAfterClearTest : public StageHarness, public ::testing::WithParamInterface<const char*> {};

// Stage 1 chosen on the map and cleared: back on the map, the sign leads on to stage 2, which
// the clear opened, not back to the stage just played.
TEST_P(StartSignAfterClearTest, TheSignLeadsOnToTheStageAClearOpened) {
    ASSERT_TRUE(ReachLobby());
    if (std::string(GetParam()) == "ko") {
        ASSERT_TRUE(ChooseLanguage("한국어"));
    }
    ASSERT_TRUE(ClickWithin("_obStage/Stage_01/_btButton"));
    ASSERT_TRUE(OpenStage(1));
    std::vector<std::string> log;
    ASSERT_TRUE(PlayToResult(log));
    Frames(240);
    ASSERT_TRUE(ClickWithin("_obResult/_bt_CONTINUE"));
    // Back on the map the next stage's start comes up on its own; the player closes it.
    constexpr const char* close = "Menu_Game_Ready/01. Title/_btClose";
    int settled = 0;  // frames the sign has taken touches with nothing over the map
    for (int frame = 0; frame < 60 * 60 && settled < kSettleFrames; ++frame) {
        if (auto button = ClickableWithin(close)) {
            ClickAt(button->Center());
            settled = 0;
        } else if (TapNoticeOrTutorial()) {
            settled = 0;
        } else {
            settled = ClickableWithin(kSign) && !FindWithin("Menu_Game_Ready/") ? settled + 1 : 0;
            Frame();
        }
    }
    ASSERT_EQ(settled, kSettleFrames) << Describe();
    const auto sign = FindPath(kSign);
    ASSERT_TRUE(sign);
    ClickAt(sign->Center());
    constexpr const char* level = "Menu_Game_Ready/01. Title/_spHeader/_obLevel/_lbLevelValue";
    ASSERT_TRUE(
        RunUntil([&] { return FindWithin(level) && ClickableWithin("Menu_Game_Ready/04. Content/_btStart"); },
                 600, "the stage start"));
    Frames(30);
    Shot(std::string("lobby-start-sign-after-clear-") + GetParam() + ".png");
    EXPECT_EQ(TextAt(level), "2");
}

INSTANTIATE_TEST_SUITE_P(Languages, StartSignAfterClearTest, ::testing::Values("en", "ko"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace game::app_tests
