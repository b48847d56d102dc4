// A run started with a seed repeats: the same clicks and swipes on a fresh data folder give the
// same board, so a replayed script meets what it was written against.

#include "core/platform/API.h"
#include "tests/app/GameHarness.h"
#include "tests/app/RoomBoard.h"

namespace game::app_tests {
namespace {

class SeededRunTest : public GameHarness {
  protected:
    std::optional<std::uint64_t> Seed() override { return kRecordedSeed; }

    // Stage 1 from a new player's lobby, then a few swipes; the board after each.
    std::vector<std::string> PlayOpening() {
        std::vector<std::string> boards;
        EXPECT_TRUE(ReachLobby());
        EXPECT_TRUE(ClickWithin("_obStage/Stage_01/_btButton"));
        EXPECT_TRUE(ClickWithin("Menu_Game_Ready/04. Content/_btStart", 900));
        EXPECT_TRUE(ClickWithin("Menu_Quest/_obAnimator/01. Main/_lbTapToStart", 900));
        Frames(120);
        // The key the server drew for this play places every new unit of it.
        boards.push_back(
            "key " +
            std::to_string(RoomBoard() ? static_cast<int>(RoomBoard()->ProcessInformation.RandomKey) : -1));
        boards.push_back(RoomBoardText());
        // Swipes chosen from the board as a player would: merges come, and with them new units.
        for (int swipe = 0; swipe < 12; ++swipe) {
            // Tutorial messages of the first stage are tapped away.
            for (int i = 0; i < 10; ++i) {
                auto tutorial = TutorialMessage();
                if (!tutorial || !TapsTutorial(*tutorial)) break;
                ClickAt(tutorial->Center());
                Frames(30);
            }
            if (!RunUntil(RoomBoardIdle, 600, "the board to take a swipe")) break;
            Drag(kBoardCentre, SwipeEnd(ChooseSwipe()));
            Frames(90);
            boards.push_back(RoomBoardText());
        }
        return boards;
    }
    // A new player again: the game quit, its data folder emptied, started once more.
    void StartAfresh() {
        player.reset();
        game.Stop();
        ResetGame();
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        StartGame();
    }
};

// The game's own clock (the loading screen's length, ad intervals, timers) moves with the
// frames of a seeded run, however fast or slow the machine draws them, so a replay meets each
// screen on the frame it was recorded on.
TEST_F(SeededRunTest, ItsClockMovesWithItsFrames) {
    const std::int64_t before = API::GetStaticTime();
    Frames(600);
    EXPECT_NEAR(static_cast<double>(API::GetStaticTime() - before), 10'000.0, 1.0);
}

TEST_F(SeededRunTest, TheSameSeedAndInputGiveTheSameBoardOnAFreshStart) {
    const auto first = PlayOpening();
    ASSERT_FALSE(first.front().empty()) << "no units found on the board; visible:\n" << Describe();
    StartAfresh();
    const auto second = PlayOpening();
    EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace game::app_tests
