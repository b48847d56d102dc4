// The game quit in the middle of a stage and started again on the same data: the lobby takes
// clicks, the shop opens, a card draw is sold again, and the server counts the play left behind
// once, as a failed try of that stage. The game ends either as closing its window ends it (the
// room says it is left) or as a killed process does (nothing is said; the next login closes it).

#include "engine/app/Application.h"
#include "server/db/Database.h"
#include "tests/app/StageHarness.h"

namespace game::app_tests {
namespace {

struct Ending {
    const char* language;
    bool window;  // closed through the window (the app's quit), else the process killed
};

class QuitMidStageTest : public StageHarness, public ::testing::WithParamInterface<Ending> {
  protected:
    // The player's row in a table of the server's database, read while the game is down.
    static std::string Player() { return "(SELECT id FROM account WHERE is_bot = 0)"; }
    std::string RoomState() const {
        server::Database db((dataDir / "localserver.sqlite").string());
        server::Statement room = db.Prepare("SELECT state FROM room WHERE account_id = " + Player());
        return room.Step() ? room.Text(0) : "";
    }
};

TEST_P(QuitMidStageTest, TheLobbyAndACardDrawWorkAfterwardsAndThePlayCountsAsAFailedTry) {
    const Ending ending = GetParam();
    const std::string shot = std::string(ending.window ? "window-" : "killed-") +
                             (ending.language == std::string("English") ? "en" : "ko");
    ASSERT_TRUE(ReachLobby());
    ASSERT_TRUE(ChooseLanguage(ending.language));
    const std::string shopCaption = FindWithin("04. Bottom/_btShop/_lbText")->text;
    ASSERT_TRUE(OpenStage(1));
    ASSERT_TRUE(BeginStage());
    // One turn played, the first stage's tutorial answered as it asks: its messages tapped, and
    // each direction tried when it wants a particular swipe.
    int tries = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (static_cast<int>(Board()->Turn) >= 1) return true;
            if (auto tutorial = TutorialMessage(); tutorial && TapsTutorial(*tutorial)) {
                ClickAt(tutorial->Center());
                Frames(30);
            } else if (Idle() && !FindWithin("Menu_Quest/")) {
                Swipe(static_cast<endDirectionType>((static_cast<int>(Choose()) + tries++) % 4));
                Frames(10);
            }
            return false;
        },
        60 * 60, "a turn played"));

    if (ending.window) engine::Application::Main().Quit();
    RestartGame([&] { EXPECT_EQ(RoomState(), ending.window ? "CLOSED" : "PLAYING"); });
    ASSERT_TRUE(ReachLobby());
    EXPECT_EQ(FindWithin("04. Bottom/_btShop/_lbText")->text, shopCaption) << "the language chosen is kept";
    EXPECT_TRUE(StageNode(1)) << "the stage left is still the one to play";
    EXPECT_FALSE(FindPath("_obStage/Stage_01/_btButton/_obStar1"));

    ASSERT_TRUE(ClickWithin("Menu_Lobby_World/04. Bottom/_btShop"));
    ASSERT_TRUE(ClickableName("_btClose", 300));
    ASSERT_TRUE(ClickWithin("Menu_Shop/01. Title/_btClose"));
    ASSERT_TRUE(RunUntil([] { return !FindWithin("Menu_Shop/").has_value(); }, 300, "the shop to close"));

    ASSERT_TRUE(ClickWithin("Menu_Lobby_World/04. Bottom/_btCard"));
    ASSERT_TRUE(ClickWithin("Menu_Card_Management/_spBG/02. Content/_obButton/_btBuy", 300));
    ASSERT_TRUE(ClickWithin("Menu_Card_Gacha/01. Main/_spPenelBackGround/_bt_NORMAL_BUY_UNIT"));
    ASSERT_TRUE(ShowsName("_btContinue", 600)) << "the draw is sold after the quit";
    EXPECT_FALSE(DialogShowing());
    Frames(60);
    Shot("quit-mid-stage-card-drawn-" + shot + ".png");

    // The server's own record, read while the game is down.
    RestartGame([&] {
        server::Database db((dataDir / "localserver.sqlite").string());
        server::Statement record = db.Prepare(
            "SELECT tries, fails, clears FROM stage_record WHERE stage = 1 AND account_id = " + Player());
        ASSERT_TRUE(record.Step());
        EXPECT_EQ(record.Int(0), 1);
        EXPECT_EQ(record.Int(1), 1) << "the play left behind is one failed try";
        EXPECT_EQ(record.Int(2), 0);
        EXPECT_EQ(RoomState(), "CLOSED");
    });
}

INSTANTIATE_TEST_SUITE_P(Endings, QuitMidStageTest,
                         ::testing::Values(Ending{"English", true}, Ending{"English", false},
                                           Ending{"한국어", true}, Ending{"한국어", false}),
                         [](const ::testing::TestParamInfo<Ending>& info) {
                             return std::string(info.param.window ? "Window" : "Killed") +
                                    (info.param.language == std::string("English") ? "English" : "Korean");
                         });

}  // namespace
}  // namespace game::app_tests
