// The lobby's request for a recommender opens the real friend chooser in the shipped start-up,
// and the back key leaves it after asking whether to go on without one.

#include "scenes/lobby/LobbyScreenHooks.h"
#include "tests/app/GameHarness.h"

namespace game::app_tests {
namespace {

using LobbyChooserTest = GameHarness;

TEST_F(LobbyChooserTest, TheRecommenderRequestOpensTheFriendChooser) {
    ASSERT_TRUE(ReachLobby());
    const auto& show = LobbyScreenHooks::Main().MenuFriendSelection_Show;
    ASSERT_TRUE(show);
    show(Menu::HighestMenu(), LobbyScreenHooks::SELECTION_SELECT_RECOMMENDER, "");
    ASSERT_TRUE(
        RunUntil([] { return ClickableWithin("Menu_Friend_Selection/03. Bottom Panel/_btSkip").has_value(); },
                 300, "the friend chooser"));
    EXPECT_TRUE(FindText("Choose a Recommender"));
    EXPECT_FALSE(ClickableWithin("Menu_Lobby_World/04. Bottom/_btShop"));
    Shot("lobby-recommender-chooser.png");
    // The back key asks whether to go on without a recommender; yes closes the chooser.
    Key("Escape");
    ASSERT_TRUE(RunUntil([] { return DialogShowing(); }, 300, "the question on the back key"));
    EXPECT_TRUE(FindWithin("Menu_Friend_Selection/"));
    ASSERT_TRUE(AnswerDialog(true));
    ASSERT_TRUE(RunUntil([] { return !FindWithin("Menu_Friend_Selection/").has_value() && !DialogShowing(); },
                         300, "the chooser to close"));
}

}  // namespace
}  // namespace game::app_tests
