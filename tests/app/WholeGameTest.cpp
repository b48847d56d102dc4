// The game as a new player plays it in the shipped start-up, every step a click or a swipe at
// the screen position of what is drawn: stage 1 from the lobby cleared by swipes chosen from the
// board, its goal, score and stars shown; stage 2 lost on purpose (swipes that merge as little as
// they can) and continued by a watched ad; a diamond pack bought in the simulated store; and a
// restart on the same data that keeps the stars, the open stage and the diamonds.

#include "tests/app/StageHarness.h"

namespace game::app_tests {
namespace {

// The run's language: the language list's entry, the screenshots' suffix, and the texts it reads.
struct RunLanguage {
    const char* entry;  // empty: the first start's own language, English
    const char* suffix;
    const char* outOfMoves;
    const char* stranger;  // the name of a player who chose none
};

class WholeGameTest : public StageHarness, public ::testing::WithParamInterface<RunLanguage> {
  protected:
    // Seeded, so the run can be recorded as the scripts the replay test plays.
    std::optional<std::uint64_t> Seed() override { return kRecordedSeed; }
    // The name on the player's own card of the result's leaderboard (the card drawn as the own one).
    static std::string OwnCardName() {
        for (const auto& w : engine::VisibleWidgets::Collect())
            if (w.sprite == "Image_Panel_Center_Mine")
                if (const auto nick = FindPath(w.path + "/_lbNick")) return nick->text;
        return "(no own card)";
    }
};

constexpr const char* kResult = "Menu_Game_End/MainObject/02. ResultContents/_obResult/";
constexpr const char* kFailed = "Menu_Game_End/MainObject/02. ResultContents/_obFailed/";

// A new player clears stage 1 by swipes with its goal, score and stars shown, goes on to stage
// 2 by Next, runs out of moves there on purpose and continues by watching an ad; then quits and starts
// again on the same data, and the map keeps the stars and stage 2 open. In English, and in
// Korean chosen by the language list first.
// With GAME_RECORD_SCRIPTS set to a folder, the run is also written there as the input scripts
// of tests/fixtures/app/scripts (copy them over when the game changes what a run meets).
TEST_P(WholeGameTest, ANewPlayerClearsAStageContinuesALossByAnAdAndKeepsProgressAfterARestart) {
    const RunLanguage& language = GetParam();
    const char* recordTo = std::getenv("GAME_RECORD_SCRIPTS");
    if (recordTo) StartRecording();
    const auto Shot = [&](const std::string& name) {
        return GameHarness::Shot(name.substr(0, name.size() - 4) + language.suffix + ".png");
    };
    ASSERT_TRUE(ReachLobby());
    if (*language.entry) {
        ASSERT_TRUE(ChooseLanguage(language.entry));
    }
    ASSERT_TRUE(ClickWithin("_obStage/Stage_01/_btButton"));
    ASSERT_TRUE(OpenStage(1));
    EXPECT_EQ(FindPath("Menu_Game_Ready/04. Content/_obTarget/_obSlot1/MenuItem_Slot_Target/_spIcon")->sprite,
              "Unit_BOARD_UNIT_TYPE_8");
    EXPECT_EQ(FindPath("Menu_Game_Ready/04. Content/_obTarget/_spDesc/_lbValue")->text, "18");
    Shot("whole-game-stage-1-ready.png");
    std::vector<std::string> log;
    ASSERT_TRUE(PlayToResult(log));
    Frames(240);  // the stars and the score count up
    ASSERT_TRUE(FindPath(std::string(kResult) + "_bt_CONTINUE"));
    const auto score = FindPath("_obScore/_lbScore");
    ASSERT_TRUE(score);
    EXPECT_GT(std::atoi(score->text.c_str()), 0) << score->text;
    EXPECT_EQ(StarsShown(), 3);
    EXPECT_EQ(FindPath("_obStage/_lbStage")->text, "1");
    // The guest's own card on the stage's leaderboard is named like any stranger's.
    EXPECT_EQ(OwnCardName(), language.stranger);
    Shot("whole-game-stage-1-result.png");
    ASSERT_TRUE(ClickWithin("_obResult/_bt_CONTINUE"));

    // Stage 2 opens from Next; swipes that merge as little as they can run out of moves.
    ASSERT_TRUE(OpenStage(2));
    log.clear();
    ASSERT_TRUE(PlayToResult(log, true, true));
    // The free move by an ad is offered at the ad's display rate; until it is, the loss is
    // continued by diamonds (+5 moves), and the next loss offers the ad again.
    bool watched = false;
    for (int loss = 0; loss < 5 && !watched; ++loss) {
        ASSERT_TRUE(
            RunUntil([] { return ClickableWithin(std::string(kFailed) + "_bt_ADD_TURN").has_value(); }, 300,
                     "the failed result's buttons"));
        Frames(60);
        EXPECT_EQ(FindPath(std::string(kFailed) + "_spSubtitle/_lbTitle")->text, language.outOfMoves);
        if (ClickableWithin(std::string(kFailed) + "_bt_ADD_FREE_TURN")) {
            Shot("whole-game-stage-2-out-of-moves.png");
            ASSERT_TRUE(ClickWithin(std::string(kFailed) + "_bt_ADD_FREE_TURN"));
            ASSERT_TRUE(ShowsName("_btClose", 600));
            Shot("whole-game-continue-ad.png");
            watched = true;
        } else {
            const int diamonds = std::atoi(FindWithin("_bt_ADD_TURN/_wgPrice/_lbValue")->text.c_str());
            ASSERT_GT(diamonds, 0);
            ASSERT_TRUE(ClickWithin(std::string(kFailed) + "_bt_ADD_TURN"));
            // A price asked for is confirmed as a player would.
            ASSERT_TRUE(RunUntil([] { return Idle() || ClickableWithin("_btButton_YES").has_value(); }, 600,
                                 "the game or a confirmation"));
            if (ClickableWithin("_btButton_YES")) {
                ASSERT_TRUE(AnswerDialog(true));
            }
        }
        // The ad plays to its end and pays the free move, or the diamonds pay; the game goes on.
        ASSERT_TRUE(RunUntil([] { return Idle() && !FindName("_btClose"); }, 60 * 60, "the game to go on"));
        ASSERT_TRUE(PlayToResult(log, false, true));
    }
    EXPECT_TRUE(watched) << "no free move by an ad in five losses";
    Shot("whole-game-stage-2-after-ad.png");

    // Back on the map, the diamond pack of the shop bought in the simulated store.
    // The failed result closed: back to the map.
    for (int frame = 0; frame < 60 * 60 && !ClickableWithin("Menu_Lobby_World/04. Bottom/_btShop"); ++frame) {
        if (DialogShowing() && ClickableWithin("_btButton_")) {
            ASSERT_TRUE(AnswerDialog(true));
            Frames(30);
        } else if (ClickableWithin(std::string(kFailed) + "_bt_CLOSE")) {
            ASSERT_TRUE(ClickWithin(std::string(kFailed) + "_bt_CLOSE"));
            Frames(60);
        } else {
            Frame();
        }
    }
    ASSERT_TRUE(ReachLobby());
    const int diamonds = std::atoi(FindWithin("02. Top/_spDiamond/_lbValue")->text.c_str());
    ASSERT_TRUE(ClickWithin("Menu_Lobby_World/04. Bottom/_btShop"));
    ASSERT_TRUE(ClickWithin("Menu_Shop/02. Main/_obContents/Slot_00/_btBuy_Diamond_Sale"));
    ASSERT_TRUE(RunUntil([] { return ClickableWithin("SimulatedStore/Box/_btConfirm").has_value(); }, 300,
                         "the simulated store"));
    if (!*language.entry) {
        EXPECT_TRUE(FindText("Diamonds x50"));
    }
    Shot("whole-game-simulated-store.png");
    ASSERT_TRUE(ClickWithin("SimulatedStore/Box/_btConfirm"));
    ASSERT_TRUE(RunUntil(
        [&] { return std::atoi(FindWithin("02. Top/_spDiamond/_lbValue")->text.c_str()) == diamonds + 50; },
        600, "50 more diamonds on the top bar"));
    Frames(60);
    if (ClickableWithin("Menu_Shop/01. Title/_btClose")) {
        ASSERT_TRUE(ClickWithin("Menu_Shop/01. Title/_btClose"));
    }

    RestartGame();
    ASSERT_TRUE(ReachLobby());
    // The game starts in English every time; the Korean run chooses its language again.
    if (*language.entry) {
        ASSERT_TRUE(ChooseLanguage(language.entry));
    }
    EXPECT_EQ(std::atoi(FindWithin("02. Top/_spDiamond/_lbValue")->text.c_str()), diamonds + 50);
    EXPECT_EQ(FindPath("_obStage/Stage_01/_btButton/_obStar3")->sprite, "Image_Stage_Star_3");
    EXPECT_TRUE(FindPath("_obStage/Stage_02/_btButton/_spFlag"));  // the stage to play next
    EXPECT_TRUE(ClickableWithin("_obStage/Stage_02/_btButton"));
    Shot("whole-game-after-restart.png");
    if (recordTo) {
        EXPECT_TRUE(WriteRecording(recordTo, std::string("whole-game") + language.suffix,
                                   "a new player's whole game, recorded by WholeGameTest; replay with --seed " +
                                       std::to_string(kRecordedSeed)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Languages, WholeGameTest,
    ::testing::Values(RunLanguage{"", "", "Out of moves", "Player"},
                      RunLanguage{"한국어", "-ko", "이동 횟수를 다 썼어요", "플레이어"}),
    [](const auto& info) { return std::string(*info.param.entry ? "ko" : "en"); });

}  // namespace
}  // namespace game::app_tests
