// A new player's first start in the shipped start-up, clicked as a player clicks: the logos,
// the title's guest login, the lobby's first-start popups (the notice, the attendance book's
// first gift, the map's first tutorial step), and the lobby with its top bar; and the next
// start on the same data, which keeps the coins and does not give the day's gift twice.

#include <algorithm>

#include "tests/app/GameHarness.h"

namespace game::app_tests {
namespace {

using FirstStartTest = GameHarness;

TEST_F(FirstStartTest, ANewPlayerGoesFromTheLogosToTheLobby) {
    ASSERT_TRUE(ShowsText("Puzzle Studio", 120));
    ASSERT_TRUE(ShowsText("Cloud Puzzle Island", 20 * 60));
    // A new player logs in as a guest without a click; the lobby opens under its first-start
    // popups, and nothing of it takes a click until they are answered.
    ASSERT_TRUE(RunUntil([] { return FindWithin(kLobbyCoins).has_value(); }, 60 * 60, "the lobby's top bar"));
    EXPECT_EQ(FindWithin(kLobbyCoins)->text, "1,000");
    ASSERT_TRUE(RunUntil(
        [] {
            return FindWithin("Menu_Attendance_Book/").has_value() || FindWithin("Menu_Notice/").has_value();
        },
        10 * 60, "the attendance book or the notice"));
    Frames(60);
    EXPECT_FALSE(ClickableWithin("Menu_Lobby_World/04. Bottom/_btShop"));
    Shot("first-start-lobby-popups.png");
    // The map's tutorial bar waits until the lobby's popups are answered, never under one.
    std::vector<std::string> met;
    for (int frame = 0; frame < 30 * 60; ++frame) {
        const bool popup =
            FindWithin("Menu_Attendance_Book/") || FindWithin("Menu_Notice/") || DialogShowing();
        if (TutorialMessage()) {
            ASSERT_FALSE(popup) << "the tutorial under a popup; visible:\n" << Describe();
            break;
        }
        if (auto notice = ClickableWithin("Menu_Notice/03. Footer/_btConfirm")) {
            ClickAt(notice->Center());
        } else if (auto claim = ClickableWithin("Menu_Attendance_Book/03. Bottom/_btClaim")) {
            met.push_back("attendance");
            ClickAt(claim->Center());
        } else {
            Frame();
            continue;
        }
        Frames(30);  // the popup answered goes (its closing animation included)
    }
    ASSERT_TRUE(ReachLobby(&met));
    // Each once, in the order they come up (the server's notice may come first or not at all).
    std::vector<std::string> firstRun;
    for (const auto& step : met)
        if (step != "notice") firstRun.push_back(step);
    std::sort(firstRun.begin(), firstRun.end());
    EXPECT_EQ(firstRun,
              (std::vector<std::string>{"attendance", std::string("tutorial: ") + kTutorialWorldMap}));
    EXPECT_EQ(FindWithin(kLobbyCoins)->text, "1,020");  // the first day's gift
    EXPECT_FALSE(FindText(kTutorialWorldMap));
    for (const char* part :
         {"02. Top/_spHeart/_lbValue", "02. Top/_spDiamond/_lbValue", "02. Top/_spRedStar"})
        EXPECT_TRUE(FindWithin(part)) << part;
    for (const char* button : {"04. Bottom/_btCard", "04. Bottom/_btFriend", "04. Bottom/_btMail",
                               "04. Bottom/_btOption", "_obStage/Stage_01/_btButton"})
        EXPECT_TRUE(ClickableWithin(button)) << button;
    EXPECT_FALSE(DialogShowing());
    EXPECT_TRUE(Shot("first-start-lobby.png"));
}

TEST_F(FirstStartTest, ASecondStartOnTheSameDataGoesStraightToTheLobby) {
    ASSERT_TRUE(ReachLobby());
    const std::string coins = FindWithin(kLobbyCoins)->text;
    // The same data folder again, as the next launch of the game.
    RestartGame();
    std::vector<std::string> met;
    ASSERT_TRUE(ReachLobby(&met));
    // The day's gift is taken; the notice and the map's tutorial (its stage not played yet) may
    // come again.
    for (const auto& step : met) EXPECT_NE(step, "attendance");
    EXPECT_EQ(FindWithin(kLobbyCoins)->text, coins);
}

}  // namespace
}  // namespace game::app_tests
