// The play screens as a player reads them in the shipped start-up, every step a click or a swipe:
// a goal's count drawn clear of its circle in the start popup and in the room; the moves a
// continue buys shown on the counter; and a clear the server does not credit, whose result
// offers "Play again" beside "Next" and leaves the map as it was.

#include "server/util/Clock.h"
#include "tests/app/StageHarness.h"

namespace game::app_tests {
namespace {

constexpr const char* kResult = "Menu_Game_End/MainObject/02. ResultContents/_obResult/";
constexpr const char* kFailed = "Menu_Game_End/MainObject/02. ResultContents/_obFailed/";
constexpr const char* kReadySlot = "Menu_Game_Ready/04. Content/_obTarget/_obSlot1/MenuItem_Slot_Target/";
constexpr const char* kRoomSlot = "Menu_Room_Private/02. TopPanel/_obMission/_obSlot1/MenuItem_Slot_Target/";
constexpr const char* kMoves = "Menu_Room_Private/02. TopPanel/_spTurnBG/_lbTurnValue";
constexpr const char* kMovesCaption = "Menu_Room_Private/02. TopPanel/_spTurnBG/_lbTurnDesc";

class RoomDisplayInputTest : public StageHarness, public ::testing::WithParamInterface<const char*> {
  protected:
    // Seeded: the ad's offer comes at the same loss each run.
    std::optional<std::uint64_t> Seed() override { return kRecordedSeed; }
    std::string Suffix() const { return GetParam() == std::string("English") ? "en" : "ko"; }

    // Pixels of the count's dark outline drawn inside the goal's circle below its icon, in the
    // frame last drawn: the count lying over the circle's foot.
    int CountOverCircle(const std::string& slot) {
        const auto circle = FindWithin(slot + "_spBG");
        const auto icon = FindWithin(slot + "_spIcon");
        if (!circle || !icon) return -1;
        const Surface frame = DrawnFrame();
        if (!frame) return -1;
        const float sx = static_cast<float>(frame->w) / 768, sy = static_cast<float>(frame->h) / 1366;
        const float cx = circle->rect.x + circle->rect.w / 2, cy = circle->rect.y + circle->rect.h / 2;
        const float radius = circle->rect.w / 2;
        const float iconFoot = icon->rect.y + icon->rect.h;
        int over = 0;
        for (int y = static_cast<int>(iconFoot * sy); y < static_cast<int>((cy + radius) * sy); ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(frame->pixels) + y * frame->pitch);
            for (int x = static_cast<int>((cx - radius) * sx); x < static_cast<int>((cx + radius) * sx);
                 ++x) {
                const float dx = x / sx - cx, dy = y / sy - cy;
                if (dx * dx + dy * dy > (radius - 1) * (radius - 1)) continue;
                const int r = (row[x] >> 16) & 0xFF, g = (row[x] >> 8) & 0xFF, b = row[x] & 0xFF;
                // The count's outline colour; neither the circle, its rim nor the panel is near it.
                if (std::abs(r - 0x3A) < 40 && std::abs(g - 0x2A) < 40 && std::abs(b - 0x10) < 40) ++over;
            }
        }
        return over;
    }
};

// Stage 1's goal (one 8) in the start popup and in the room once play has begun: its count "1"
// stands below the goal's circle, not over its foot.
TEST_P(RoomDisplayInputTest, AGoalsCountStandsClearOfItsCircle) {
    ASSERT_TRUE(ReachLobby());
    ASSERT_TRUE(ChooseLanguage(GetParam()));
    ASSERT_TRUE(ClickWithin("_obStage/Stage_01/_btButton"));
    ASSERT_TRUE(OpenStage(1));
    Frames(30);
    EXPECT_EQ(TextAt(std::string(kReadySlot) + "_lbCount"), "1");
    EXPECT_EQ(CountOverCircle(kReadySlot), 0) << "in the start popup";
    Shot("goal-count-ready-" + Suffix() + ".png");
    ASSERT_TRUE(BeginStage());
    ASSERT_TRUE(RestsPastMessages());
    Swipe(Choose());
    ASSERT_TRUE(RestsPastMessages());
    EXPECT_EQ(TextAt(std::string(kRoomSlot) + "_lbCount"), "1");
    EXPECT_EQ(CountOverCircle(kRoomSlot), 0) << "in the room";
    Shot("goal-count-room-" + Suffix() + ".png");
}

// Stage 1 run out of moves again and again, each loss continued by +5 moves for diamonds until
// the free moves of an ad are offered, then by the ad watched to its end: after each continue the
// counter settles on the five moves bought, under its "moves" caption, and the board has them.
TEST_P(RoomDisplayInputTest, TheCounterShowsTheMovesAContinueGives) {
    ASSERT_TRUE(ReachLobby());
    ASSERT_TRUE(ChooseLanguage(GetParam()));
    ASSERT_TRUE(ClickWithin("_obStage/Stage_01/_btButton"));
    ASSERT_TRUE(OpenStage(1));
    std::vector<std::string> log;
    ASSERT_TRUE(PlayToResult(log, true, true));
    bool watched = false;
    for (int loss = 0; loss < 5 && !watched; ++loss) {
        ASSERT_TRUE(ClickableName("_bt_ADD_TURN", 300));
        Frames(60);
        watched = ClickableWithin(std::string(kFailed) + "_bt_ADD_FREE_TURN").has_value();
        const std::string way = watched ? "ad" : "diamonds";
        if (watched) {
            ASSERT_TRUE(ClickWithin(std::string(kFailed) + "_bt_ADD_FREE_TURN"));
            // The simulated ad plays to its end by itself.
            ASSERT_TRUE(ShowsName("_btClose", 600));
        } else {
            ASSERT_TRUE(ClickWithin(std::string(kFailed) + "_bt_ADD_TURN"));
            ASSERT_TRUE(RunUntil([] { return Idle() || ClickableWithin("_btButton_YES").has_value(); }, 600,
                                 "the game or the price's confirmation"));
            if (ClickableWithin("_btButton_YES")) {
                ASSERT_TRUE(AnswerDialog(true));
            }
        }
        ASSERT_TRUE(RunUntil([] { return Idle() && !FindName("_btClose") && !FindWithin("Menu_Game_End/"); },
                             60 * 60, "the game to go on after " + way));
        // The counter counts up to the moves left; it rests there.
        ASSERT_TRUE(RunUntil([] { return TextAt(kMoves) == "5"; }, 120, "five moves on the counter"));
        Frames(60);
        EXPECT_EQ(TextAt(kMoves), "5") << way;
        EXPECT_EQ(TextAt(std::string(kMovesCaption)),
                  GetParam() == std::string("English") ? "Moves" : "남은 턴");
        EXPECT_EQ(static_cast<int>(Board()->TotalTurn) - static_cast<int>(Board()->Turn), 5) << way;
        Shot("continue-" + way + "-" + Suffix() + ".png");
        if (!watched) {
            ASSERT_TRUE(PlayToResult(log, false, true));
        }
    }
    EXPECT_TRUE(watched) << "no free moves by an ad in five losses";
}

INSTANTIATE_TEST_SUITE_P(Languages, RoomDisplayInputTest, ::testing::Values("English", "한국어"));

// The game against a local server whose clock stands still, so every clear comes "faster than a
// hand can play" and is not credited, until the test moves the clock on.
class UncreditedClearTest : public StageHarness, public ::testing::WithParamInterface<const char*> {
  protected:
    void SetUp() override {
        server::LocalServerConfig config = OwnServerConfig("frozen");
        database = config.database;
        config.clock = &clock;
        backend = std::make_unique<server::LocalServer>(std::move(config));
        ASSERT_TRUE(backend->Start()) << backend->Error();
        StageHarness::SetUp();
    }
    void TearDown() override {
        StageHarness::TearDown();
        backend.reset();
        std::filesystem::remove(database);
    }
    std::string ServerAddress() override { return backend->CommandAddress(); }
    std::string Suffix() const { return GetParam() == std::string("English") ? "en" : "ko"; }

    server::ManualClock clock{server::SystemClock::Instance().NowMs()};
    std::unique_ptr<server::LocalServer> backend;
    std::string database;
};

// A clear the server does not credit is no new record below three stars: the result offers
// "Play again" beside "Next" in place of Next alone. Next goes back to a map where the stage has
// no stars and the next one stays shut; Play again opens the stage, and a clear played at a
// hand's pace is credited and shows Next alone.
TEST_P(UncreditedClearTest, ShowsPlayAgainBesideNextAndLeavesTheMapAsItWas) {
    ASSERT_TRUE(ReachLobby());
    ASSERT_TRUE(ChooseLanguage(GetParam()));
    const std::string next = GetParam() == std::string("English") ? "Next" : "다음";
    const std::string again = GetParam() == std::string("English") ? "Play again" : "다시 하기";
    ASSERT_TRUE(ClickWithin("_obStage/Stage_01/_btButton"));
    ASSERT_TRUE(OpenStage(1));
    std::vector<std::string> log;
    ASSERT_TRUE(PlayToResult(log));
    ASSERT_TRUE(ClickableWithin(std::string(kResult) + "_bt_STAR_CONTINUE")) << Describe();
    EXPECT_FALSE(FindWithin(std::string(kResult) + "_bt_CONTINUE"));
    Frames(240);
    EXPECT_EQ(TextAt(std::string(kResult) + "_bt_STAR_CONTINUE/_lbTitle"), next);
    EXPECT_EQ(TextAt(std::string(kResult) + "_bt_STAR_RESTART/_lbTitle"), again);
    Shot("uncredited-clear-" + Suffix() + ".png");

    ASSERT_TRUE(ClickWithin(std::string(kResult) + "_bt_STAR_CONTINUE"));
    ASSERT_TRUE(ReachLobby());
    EXPECT_FALSE(FindWithin("Menu_Game_Ready/")) << "a start popup for a stage not opened";
    EXPECT_TRUE(FindPath("_obStage/Stage_01/_btButton/_spFlag")) << "stage 1 is no longer the one to play";
    EXPECT_FALSE(FindPath("_obStage/Stage_01/_btButton/_obStar1"));
    EXPECT_TRUE(FindPath("_obStage/Stage_02/_btButton/_spLock")) << "stage 2 opened by a clear not credited";
    Shot("uncredited-clear-map-" + Suffix() + ".png");

    ASSERT_TRUE(ClickWithin("_obStage/Stage_01/_btButton"));
    ASSERT_TRUE(OpenStage(1));
    ASSERT_TRUE(PlayToResult(log));
    // The result grows in and lights its stars; its buttons hold still after that.
    Frames(240);
    ASSERT_TRUE(ClickWithin(std::string(kResult) + "_bt_STAR_RESTART"));
    ASSERT_TRUE(OpenStage(1));
    ASSERT_TRUE(BeginStage());
    clock.Advance(60'000);
    ASSERT_TRUE(PlayToResult(log, false));
    EXPECT_TRUE(ClickableWithin(std::string(kResult) + "_bt_CONTINUE")) << "a credited clear";
    EXPECT_FALSE(FindWithin(std::string(kResult) + "_bt_STAR_RESTART"));
    Frames(240);
    ASSERT_TRUE(ClickWithin(std::string(kResult) + "_bt_CONTINUE"));
    ASSERT_TRUE(OpenStage(2));
}

INSTANTIATE_TEST_SUITE_P(Languages, UncreditedClearTest, ::testing::Values("English", "한국어"));

}  // namespace
}  // namespace game::app_tests
