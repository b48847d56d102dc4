// The game as a new player plays it in the shipped start-up, every step a click, a swipe, a key
// or typed text at the screen position of what is drawn: stages 1 to 5 cleared by swipes chosen
// from the board, each with its goals, score and stars shown; stage 2 first lost on purpose
// (swipes that merge as little as they can) and continued by a watched ad; a diamond pack bought
// in the simulated store; a card drawn and its detail opened from the collection; a nickname
// typed; and a restart on the same data that keeps the stars, the open stage, the name and the
// diamonds.

#include "tests/app/StageHarness.h"

namespace game::app_tests {
namespace {

// The run's language: the language list's entry, the screenshots' suffix, and the texts it reads.
struct RunLanguage {
    const char* entry;  // empty: the first start's own language, English
    const char* suffix;
    const char* outOfMoves;
    const char* stranger;  // the name of a player who chose none
    const char* nickname;  // typed in the name dialog, in the language's own script
};

constexpr const char* kResult = "Menu_Game_End/MainObject/02. ResultContents/_obResult/";
constexpr const char* kFailed = "Menu_Game_End/MainObject/02. ResultContents/_obFailed/";
constexpr const char* kReadyGoals = "Menu_Game_Ready/04. Content/_obTarget/";
constexpr const char* kCollection = "Menu_Card_Management/_spBG/02. Content/";
constexpr const char* kFirstCard = "Pre_Card_Depot/_pnList/Slot_Depot_0/_card_0/Pre_Slot_Card";
constexpr const char* kCardDetail = "Menu_Card_Info/01. Main/";
constexpr const char* kDiamonds = "Menu_Lobby_World/02. Top/_spDiamond/_lbValue";
constexpr const char* kProfileNick = "Menu_Profile/02. Contents/_spProfileFrame/_lbNick";
constexpr int kStages = 5;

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
    static int Diamonds() { return std::atoi(TextAt(kDiamonds).c_str()); }
    bool Shot(const std::string& name) {
        return GameHarness::Shot(name.substr(0, name.size() - 4) + GetParam().suffix + ".png");
    }
    // The goals the open start popup shows, one "icon count" a slot; a slot without an icon or
    // count is a goal the player cannot read.
    static std::vector<std::string> ReadyGoals() {
        std::vector<std::string> goals;
        for (int slot = 1; slot <= 3; ++slot) {
            const std::string place = std::string(kReadyGoals) + "_obSlot" + std::to_string(slot) + "/";
            if (!FindWithin(place)) continue;
            const auto icon = FindPath(place + "MenuItem_Slot_Target/_spIcon");
            goals.push_back((icon ? icon->sprite : "(no icon)") + " " +
                            TextAt(place + "MenuItem_Slot_Target/_lbCount"));
        }
        return goals;
    }
    // The room's goal slots shown, and how many of them carry the done mark.
    static std::pair<int, int> RoomGoalsDone() {
        int shown = 0;
        int done = 0;
        for (int slot = 1; slot <= 3; ++slot) {
            const std::string place = "_obMission/_obSlot" + std::to_string(slot) + "/";
            if (!FindWithin(place + "MenuItem_Slot_Target/_spIcon")) continue;
            ++shown;
            if (FindWithin(place + "MenuItem_Slot_Target/_spCheckV")) ++done;
        }
        return {shown, done};
    }

    // The failed result's "out of moves" continued as a player would: by the free move of an ad
    // when one is offered and `byAd`, else by +5 moves for the diamonds shown, confirmed. Then
    // the game goes on. `watched` tells whether an ad paid.
    ::testing::AssertionResult ContinueLoss(bool byAd, bool& watched) {
        watched = false;
        auto step =
            RunUntil([] { return ClickableWithin(std::string(kFailed) + "_bt_ADD_TURN").has_value(); }, 300,
                     "the failed result's buttons");
        if (!step) return step;
        Frames(60);
        EXPECT_EQ(TextAt(std::string(kFailed) + "_spSubtitle/_lbTitle"), GetParam().outOfMoves);
        if (byAd && ClickableWithin(std::string(kFailed) + "_bt_ADD_FREE_TURN")) {
            Shot("whole-game-stage-2-out-of-moves.png");
            step = ClickWithin(std::string(kFailed) + "_bt_ADD_FREE_TURN");
            if (step) step = ShowsName("_btClose", 600);
            if (!step) return step;
            Shot("whole-game-continue-ad.png");
            watched = true;
        } else {
            const int price = std::atoi(TextAt("_bt_ADD_TURN/_wgPrice/_lbValue").c_str());
            if (price <= 0) return ::testing::AssertionFailure() << "no price on +5 moves";
            step = ClickWithin(std::string(kFailed) + "_bt_ADD_TURN");
            // A price asked for is confirmed as a player would.
            if (step)
                step = RunUntil([] { return Idle() || ClickableWithin("_btButton_YES").has_value(); }, 600,
                                "the game or a confirmation");
            if (step && ClickableWithin("_btButton_YES")) step = AnswerDialog(true);
            if (!step) return step;
        }
        // The ad plays to its end and pays the free move, or the diamonds pay; the game goes on.
        return RunUntil([] { return Idle() && !FindName("_btClose"); }, 60 * 60, "the game to go on");
    }

    // Start pressed in the open start popup and the goal popup tapped away. With the hearts
    // spent, the dialog's free heart is taken by watching an ad to its end, and Start pressed again.
    ::testing::AssertionResult BeginWithAHeart() {
        for (int tries = 0; tries < 3; ++tries) {
            auto step = ClickWithin("Menu_Game_Ready/04. Content/_btStart");
            if (step)
                step = RunUntil(
                    [] {
                        return ClickableWithin("Menu_Quest/_obAnimator/01. Main/_lbTapToStart").has_value() ||
                               ClickableWithin("_btButton_FREE_HEART").has_value();
                    },
                    900, "the goals or the hearts dialog");
            if (!step) return step;
            if (!ClickableWithin("_btButton_FREE_HEART"))
                return ClickWithin("Menu_Quest/_obAnimator/01. Main/_lbTapToStart");
            Shot("whole-game-out-of-hearts.png");
            step = ClickWithin("_btButton_FREE_HEART");
            if (step) step = RunUntil([] { return FindWithin("SimulatedAd/").has_value(); }, 600, "the ad");
            // The ad plays to its end; the heart it pays is told in a dialog.
            if (step)
                step = RunUntil(
                    [] {
                        return !FindWithin("SimulatedAd/") && Comm::Instance()->GetRegisteredCount() == 0 &&
                               ClickableWithin("_btButton_OK").has_value();
                    },
                    60 * 60, "the ad's end and its heart told");
            if (step) step = AnswerDialog(true);
            if (step)
                step = RunUntil(
                    [] {
                        return !DialogShowing() &&
                               ClickableWithin("Menu_Game_Ready/04. Content/_btStart").has_value();
                    },
                    300, "the start popup again");
            if (!step) return step;
            Frames(30);
        }
        return ::testing::AssertionFailure() << "no heart after three ads";
    }

    // Stage `n`, whose start popup is open, played to a clear: its goals read from the popup,
    // a failed try started again from the failed result's Retry; on the result the goals are
    // marked done, the score counted and the stars shown. Returns the stars.
    int ClearStage(int n, bool started = false) {
        const std::string stage = "stage " + std::to_string(n);
        if (!started) {
            EXPECT_FALSE(ReadyGoals().empty()) << stage << " shows no goal";
            for (const std::string& goal : ReadyGoals()) {
                EXPECT_TRUE(goal.starts_with("Unit_") || goal.starts_with("Icon_")) << stage << ": " << goal;
                EXPECT_GT(std::atoi(goal.substr(goal.find(' ') + 1).c_str()), 0) << stage << ": " << goal;
            }
            Shot("whole-game-stage-" + std::to_string(n) + "-ready.png");
        }
        std::vector<std::string> log;
        for (int attempt = 0; attempt < 6; ++attempt) {
            if (!started) {
                const auto begun = BeginWithAHeart();
                EXPECT_TRUE(begun) << stage;
                if (!begun) return 0;
            }
            const auto played = PlayToResult(log, false);
            started = true;
            EXPECT_TRUE(played) << stage;
            if (!played) return 0;
            if (ClickableWithin(std::string(kResult) + "_bt_CONTINUE")) break;
            // Lost: a few more moves for diamonds while they last, else Retry, which opens the
            // stage's start popup again.
            Frames(60);
            const auto more = FindWithin("_bt_ADD_TURN/_wgPrice/_lbValue");
            const int balance = std::atoi(TextAt(std::string(kFailed) + "_obCoin/_lbPrice").c_str());
            if (more && std::atoi(more->text.c_str()) <= balance) {
                bool watched = false;
                EXPECT_TRUE(ContinueLoss(false, watched)) << stage;
                started = true;
                continue;
            }
            EXPECT_TRUE(ClickWithin(std::string(kFailed) + "_bt_RESTART", 600)) << stage;
            EXPECT_TRUE(OpenStage(n)) << stage;
            started = false;
        }
        EXPECT_TRUE(ClickableWithin(std::string(kResult) + "_bt_CONTINUE"))
            << stage << " not cleared in six tries";
        Frames(240);  // the stars and the score count up
        const auto [shown, done] = RoomGoalsDone();
        EXPECT_GT(shown, 0) << stage << ": no goal beside the result\n" << Describe();
        EXPECT_EQ(done, shown) << stage << ": goals without their done mark";
        const auto score = FindPath("_obScore/_lbScore");
        EXPECT_TRUE(score) << stage;
        EXPECT_GT(score ? std::atoi(score->text.c_str()) : 0, 0) << stage;
        const auto label = FindPath("_obResult/_obMainAnimator/_obStage/_lbStage");
        EXPECT_EQ(label ? label->text : "(none)", std::to_string(n));
        const int stars = StarsShown();
        EXPECT_GE(stars, 1) << stage;
        Shot("whole-game-stage-" + std::to_string(n) + "-result.png");
        return stars;
    }
};

// A new player clears stages 1 to 5 by swipes, each going on to the next by Next; stage 2 runs
// out of moves on purpose first and goes on by a watched ad. On the map the shop sells a diamond
// pack, the collection draws a card and opens its detail, the name dialog takes a typed name.
// Then the game quits and starts again on the same data: the map keeps each stage's stars and
// stage 6 open, the profile the name, the top bar the diamonds. In English, and in Korean chosen
// by the language list first.
// With GAME_RECORD_SCRIPTS set to a folder, the run is also written there as the input scripts
// of tests/fixtures/app/scripts (copy them over when the game changes what a run meets).
TEST_P(WholeGameTest, ANewPlayerClearsFiveStagesBuysDrawsNamesAndKeepsProgressAfterARestart) {
    const RunLanguage& language = GetParam();
    const char* recordTo = std::getenv("GAME_RECORD_SCRIPTS");
    if (recordTo) StartRecording();
    ASSERT_TRUE(ReachLobby());
    if (*language.entry) {
        ASSERT_TRUE(ChooseLanguage(language.entry));
    }
    swipePace = std::chrono::milliseconds(250);
    ASSERT_TRUE(ClickWithin("_obStage/Stage_01/_btButton"));
    ASSERT_TRUE(OpenStage(1));
    EXPECT_EQ(ReadyGoals(), std::vector<std::string>{"Unit_BOARD_UNIT_TYPE_8 1"});
    EXPECT_EQ(FindPath(std::string(kReadyGoals) + "_spDesc/_lbValue")->text, "18");
    std::vector<int> stars(kStages + 1, 0);
    stars[1] = ClearStage(1);
    EXPECT_EQ(stars[1], 3);
    // The guest's own card on the stage's leaderboard is named like any stranger's.
    EXPECT_EQ(OwnCardName(), language.stranger);
    ASSERT_TRUE(ClickWithin("_obResult/_bt_CONTINUE"));

    // Stage 2 opens from Next; swipes that merge as little as they can run out of moves.
    ASSERT_TRUE(OpenStage(2));
    EXPECT_FALSE(ReadyGoals().empty());
    std::vector<std::string> log;
    ASSERT_TRUE(PlayToResult(log, true, true));
    // The free move by an ad is offered at the ad's display rate; until it is, the loss is
    // continued by diamonds (+5 moves), and the next loss offers the ad again.
    bool watched = false;
    for (int loss = 0; loss < 5 && !watched; ++loss) {
        ASSERT_TRUE(ContinueLoss(true, watched));
        if (!watched) {
            ASSERT_TRUE(PlayToResult(log, false, true));
        }
    }
    ASSERT_TRUE(watched) << "no free move by an ad in five losses";
    Shot("whole-game-stage-2-after-ad.png");
    // After the ad the stage is played to win; a loss is tried again from the start.
    stars[2] = ClearStage(2, true);
    for (int n = 3; n <= kStages; ++n) {
        ASSERT_TRUE(ClickWithin("_obResult/_bt_CONTINUE"));
        ASSERT_TRUE(OpenStage(n));
        stars[n] = ClearStage(n);
        ASSERT_FALSE(HasFatalFailure());
    }
    // Next shows stage 6's start popup; closed, the map is back.
    ASSERT_TRUE(ClickWithin("_obResult/_bt_CONTINUE"));
    ASSERT_TRUE(RunUntil(
        [] {
            return TextAt("Menu_Game_Ready/01. Title/_spHeader/_obLevel/_lbLevelValue") ==
                       std::to_string(kStages + 1) &&
                   ClickableWithin("Menu_Game_Ready/04. Content/_btStart").has_value();
        },
        60 * 30, "stage 6's start popup"));
    Frames(30);
    ASSERT_TRUE(ClickWithin("Menu_Game_Ready/01. Title/_btClose"));
    ASSERT_TRUE(RunUntil([] { return !FindWithin("Menu_Game_Ready/"); }, 300, "the start popup to close"));
    Frames(240);
    EXPECT_FALSE(FindWithin("Menu_Game_Ready/")) << "the start popup came back by itself";
    ASSERT_TRUE(ReachLobby());

    // The diamond pack of the shop bought in the simulated store.
    const int diamonds = Diamonds();
    ASSERT_TRUE(ClickWithin("Menu_Lobby_World/04. Bottom/_btShop"));
    ASSERT_TRUE(ClickWithin("Menu_Shop/02. Main/_obContents/Slot_00/_btBuy_Diamond_Sale"));
    ASSERT_TRUE(RunUntil([] { return ClickableWithin("SimulatedStore/Box/_btConfirm").has_value(); }, 300,
                         "the simulated store"));
    if (!*language.entry) {
        EXPECT_TRUE(FindText("Diamonds x50"));
    }
    Shot("whole-game-simulated-store.png");
    ASSERT_TRUE(ClickWithin("SimulatedStore/Box/_btConfirm"));
    ASSERT_TRUE(
        RunUntil([&] { return Diamonds() == diamonds + 50; }, 600, "50 more diamonds on the top bar"));
    Frames(60);
    if (ClickableWithin("Menu_Shop/01. Title/_btClose")) {
        ASSERT_TRUE(ClickWithin("Menu_Shop/01. Title/_btClose"));
    }
    ASSERT_TRUE(ReachLobby());

    // A new player owns no card: the collection's single draw (free the first time) gives one,
    // and a tap on it opens its detail with its name.
    ASSERT_TRUE(ClickWithin("Menu_Lobby_World/04. Bottom/_btCard"));
    ASSERT_TRUE(ClickWithin(std::string(kCollection) + "_obButton/_btBuy"));
    ASSERT_TRUE(ClickWithin("Menu_Card_Gacha/01. Main/_spPenelBackGround/_bt_NORMAL_BUY_UNIT"));
    ASSERT_TRUE(ClickWithin("Menu_Card_Reward/03. Button/_btContinue", 900));
    ASSERT_TRUE(RunUntil([] { return !FindWithin("Menu_Card_Reward/"); }, 300, "the reveal to close"));
    Frames(30);
    if (ClickableWithin("Menu_Card_Gacha/01. Main/_spPenelBackGround/_btClose")) {
        ASSERT_TRUE(ClickWithin("Menu_Card_Gacha/01. Main/_spPenelBackGround/_btClose"));
    }
    ASSERT_TRUE(RunUntil([] { return !FindWithin("Menu_Card_Gacha/"); }, 300, "the draw to close"));
    const std::string card = TextAt(std::string(kCollection) + kFirstCard + "/_lbName");
    ASSERT_TRUE(ClickWithin(std::string(kCollection) + kFirstCard));
    ASSERT_TRUE(RunUntil([] { return ClickableWithin(std::string(kCardDetail) + "_bt_UPGRADE").has_value(); },
                         300, "the card's detail"));
    Frames(30);
    EXPECT_EQ(TextAt(std::string(kCardDetail) + "_obSlotCard/Pre_Slot_Card/_lbName"), card);
    EXPECT_FALSE(card.empty() || card.starts_with("Text_")) << card;
    Shot("whole-game-card-detail.png");
    Key("Escape");
    ASSERT_TRUE(RunUntil([] { return !FindWithin("Menu_Card_Info/"); }, 300, "the detail to close"));
    Key("Escape");
    ASSERT_TRUE(
        RunUntil([] { return !FindWithin("Menu_Card_Management/"); }, 300, "the collection to close"));
    ASSERT_TRUE(ReachLobby());

    // The name typed in the name dialog of the achievement screen shows in the profile.
    ASSERT_TRUE(ClickWithin("Menu_Lobby_World/04. Bottom/_btAchievement"));
    ASSERT_TRUE(ClickWithin("Menu_Achievement/02. Content/_spPlayer/_btChangeNick"));
    ASSERT_TRUE(ClickWithin("Menu_Confirm/04. Content/_obInput"));
    Type(language.nickname);
    ASSERT_TRUE(
        RunUntil([&] { return TextAt("Menu_Confirm/04. Content/_obInput/_lbInput") == language.nickname; },
                 30, "the typed name in the field"));
    Shot("whole-game-nickname-typed.png");
    ASSERT_TRUE(AnswerDialog(true));
    ASSERT_TRUE(RunUntil(
        [] { return ClickableWithin("Menu_Achievement/02. Content/_spPlayer/_btProfile").has_value(); }, 600,
        "the panel's buttons taking clicks"));
    ASSERT_TRUE(ClickWithin("Menu_Achievement/02. Content/_spPlayer/_btProfile"));
    ASSERT_TRUE(
        RunUntil([&] { return TextAt(kProfileNick) == language.nickname; }, 600, "the name in the profile"));
    Frames(30);
    Shot("whole-game-nickname-profile.png");
    ASSERT_TRUE(ClickWithin("Menu_Profile/01. Title/_btClose"));
    ASSERT_TRUE(ClickWithin("Menu_Achievement/01. Title/_btClose"));
    ASSERT_TRUE(ReachLobby());
    const int kept = Diamonds();
    EXPECT_GE(kept, diamonds + 50);

    RestartGame();
    ASSERT_TRUE(ReachLobby());
    // The game starts in English every time; the Korean run chooses its language again.
    if (*language.entry) {
        ASSERT_TRUE(ChooseLanguage(language.entry));
    }
    EXPECT_EQ(Diamonds(), kept);
    for (int n = 1; n <= kStages; ++n) {
        const std::string node = "_obStage/Stage_0" + std::to_string(n) + "/_btButton/_obStar";
        const auto star = FindPath(node + std::to_string(stars[n]));
        EXPECT_TRUE(star && star->sprite == "Image_Stage_Star_" + std::to_string(stars[n]))
            << "stage " << n << " does not show its " << stars[n] << " stars";
    }
    EXPECT_TRUE(FindPath("_obStage/Stage_06/_btButton/_spFlag"));  // the stage to play next
    EXPECT_TRUE(ClickableWithin("_obStage/Stage_06/_btButton"));
    Shot("whole-game-after-restart.png");
    ASSERT_TRUE(ClickWithin("Menu_Lobby_World/04. Bottom/_btAchievement"));
    ASSERT_TRUE(ClickWithin("Menu_Achievement/02. Content/_spPlayer/_btProfile"));
    ASSERT_TRUE(RunUntil([&] { return TextAt(kProfileNick) == language.nickname; }, 600,
                         "the name in the profile after the restart"));
    if (recordTo) {
        EXPECT_TRUE(
            WriteRecording(recordTo, std::string("whole-game") + language.suffix,
                           "a new player's whole game, recorded by WholeGameTest; replay with --seed " +
                               std::to_string(kRecordedSeed)));
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, WholeGameTest,
                         ::testing::Values(RunLanguage{"", "", "Out of moves", "Player", "Mia"},
                                           RunLanguage{"한국어", "-ko", "이동 횟수를 다 썼어요", "플레이어",
                                                       "하늘"}),
                         [](const auto& info) { return std::string(*info.param.entry ? "ko" : "en"); });

}  // namespace
}  // namespace game::app_tests
