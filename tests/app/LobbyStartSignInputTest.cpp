// The lobby's start sign in the shipped start-up: it stands at the foot of the map, where the
// chat strip also lies once it shows, and a player must still be able to touch all of it.

#include "tests/app/GameHarness.h"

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

}  // namespace
}  // namespace game::app_tests
