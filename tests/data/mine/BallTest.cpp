// The magic balls: the finish-now price over the upgrade's time, the reward popup on a level
// change, the balls' strength and texts, the lobby's count of finished upgrades, and what the
// board and the gem tutorial read of them.
#include <gtest/gtest.h>

#include "data/mine/MineSeatServices.h"
#include "data/tutorial/Tutorial.h"
#include "engine/app/Application.h"
#include "tests/data/CardDataFixture.h"

namespace game::test {
namespace {

using B = endPlayerBallType;

// Checks what is derived from the ball records: the finish-now price, the time left, the reward
// popup, strength and texts, and the lobby's count. SetBall writes a record with the absolute end
// time of its upgrade, and the tests move the fixture's clock, now, to let that time pass. The
// last two tests reach the same records through the application's frame and through the services
// handed to the tutorials, which must be connected first.
class BallTest : public CardDataTest {
  protected:
    // A ball whose upgrade of `duration` ms ends `remain` ms from now.
    void Upgrading(B ball, int level, std::int64_t remain, std::int64_t duration, int diamond) {
        // The end is fixed when this is called, so moving now later uses up the remaining time.
        // The 10 is the top level.
        mine->SetBall(ball, level, now + remain, duration, duration, 100, diamond, 10, 0);
    }
};

TEST_F(BallTest, TheFinishNowPriceDropsATenthPerTenthOfTheTimePassed) {
    constexpr std::int64_t kDuration = 100'000;
    struct Case {
        const char* what;
        std::int64_t upgradeTime;  // relative to now; 0 stands for no upgrade
        int diamond;
        int price;
    };
    // Only whole tenths count: 35 % passed takes off three, 50 - 15 = 35, and 95 % takes off nine,
    // 50 - 45 = 5. Nine is the most, even once the time is over. A tenth of 5 would be 0.5 and is
    // raised to 1, but a price of 0 stays 0. An end beyond the duration counts as nothing passed.
    // In the last case nine tenths means 2'000'000'000 * 9, which needs 64-bit arithmetic.
    const std::vector<Case> cases = {
        {"nothing passed", kDuration, 50, 50},
        {"35 % passed", 65'000, 50, 35},
        {"95 % passed", 5'000, 50, 5},
        {"the time is over", -1'000, 50, 5},
        {"a tenth is the least, and never below 1", 5'000, 5, 1},
        {"no price", 5'000, 0, 0},
        {"ends further ahead than it lasts", 3 * kDuration, 50, 50},
        {"nine tenths of a price beyond 32 bits", 5'000, 2'000'000'000, 200'000'000},
    };
    for (const Case& c : cases) {
        Upgrading(B::PLAYER_BALL_TYPE_RED, 3, c.upgradeTime, kDuration, c.diamond);
        EXPECT_EQ(mine->GetBallUpgradeDiamond(B::PLAYER_BALL_TYPE_RED), c.price) << c.what;
    }
    // No upgrade running: the full price; no record: nothing.
    mine->SetBall(B::PLAYER_BALL_TYPE_RED, 3, 0, kDuration, kDuration, 100, 50, 10, 0);
    EXPECT_EQ(mine->GetBallUpgradeDiamond(B::PLAYER_BALL_TYPE_RED), 50);
    EXPECT_EQ(mine->GetBallUpgradeDiamond(B::PLAYER_BALL_TYPE_GREEN), 0);
}

TEST_F(BallTest, TheTimeLeftNeverExceedsTheDuration) {
    Upgrading(B::PLAYER_BALL_TYPE_BLUE, 2, 500'000, 60'000, 10);
    // 500'000 ms are left on the clock, but the reading is capped at the duration.
    EXPECT_EQ(mine->GetBall(B::PLAYER_BALL_TYPE_BLUE)->RemainTime(), 60'000);
    now += 480'000;
    // 500'000 - 480'000 = 20'000: the cap applies when reading and does not move the stored end.
    EXPECT_EQ(mine->GetBall(B::PLAYER_BALL_TYPE_BLUE)->RemainTime(), 20'000);
    now += 30'000;
    // There is no floor at zero; a negative value tells how long ago the upgrade ended.
    EXPECT_EQ(mine->GetBall(B::PLAYER_BALL_TYPE_BLUE)->RemainTime(), -10'000);
}

TEST_F(BallTest, OnlyALevelChangeOfAKnownBallShowsTheRewardPopup) {
    // Writes seven balls in turn, as one server reply would, with the others held at level 1.
    const auto reply = [this](int redLevel, int blueLevel) {
        for (int i = 0; i < 7; ++i) {
            const auto ball = static_cast<B>(i);
            const int level = ball == B::PLAYER_BALL_TYPE_RED    ? redLevel
                              : ball == B::PLAYER_BALL_TYPE_BLUE ? blueLevel
                                                                 : 1;
            mine->SetBall(ball, level, 0, 0, 0, 100, 10, 10, 0);
        }
    };
    // With no earlier record there is no level to compare with, so the first reply stays silent.
    reply(1, 1);  // the first reply of the run
    EXPECT_TRUE(calls.empty());
    reply(1, 1);
    EXPECT_TRUE(calls.empty());
    // Blue jumps from 1 to 4 and still gets a single popup, carrying the new level.
    reply(2, 4);
    EXPECT_EQ(calls, (std::vector<std::string>{"RewardShowGem PLAYER_BALL_TYPE_RED 2",
                                               "RewardShowGem PLAYER_BALL_TYPE_BLUE 4"}));
    EXPECT_EQ(static_cast<int>(mine->GetBallLevel(B::PLAYER_BALL_TYPE_BLUE)), 4);
    EXPECT_EQ(static_cast<int>(mine->GetBallMaxLevel(B::PLAYER_BALL_TYPE_BLUE)), 10);
}

TEST_F(BallTest, StrengthAndTextsFollowTheLevel) {
    EXPECT_EQ(mine->GetBall(B::PLAYER_BALL_TYPE_RED), nullptr);
    EXPECT_EQ(static_cast<float>(mine->GetBallAbility(B::PLAYER_BALL_TYPE_RED)), 0.0f);
    EXPECT_EQ(static_cast<int>(mine->GetBallLevel(B::PLAYER_BALL_TYPE_RED)), 0);

    // Strength is the level times the ball's step: 3 * 1 = 3 moves for red, 4 * 5 = 20 % for
    // violet.
    mine->SetBall(B::PLAYER_BALL_TYPE_RED, 3, 0, 0, 0, 0, 0, 10, 0);     // 1 move a level
    mine->SetBall(B::PLAYER_BALL_TYPE_VIOLET, 4, 0, 0, 0, 0, 0, 10, 0);  // 5 % a level
    EXPECT_FLOAT_EQ(static_cast<float>(mine->GetBallAbility(B::PLAYER_BALL_TYPE_RED)), 3.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(mine->GetBallAbility(B::PLAYER_BALL_TYPE_VIOLET)), 20.0f);
    EXPECT_EQ(mine->GetBallName(B::PLAYER_BALL_TYPE_RED), "Red Gem");
    EXPECT_EQ(mine->GetBallAbilityDesc(B::PLAYER_BALL_TYPE_RED), "+3 moves");
    EXPECT_EQ(mine->GetBallAbilityDesc(B::PLAYER_BALL_TYPE_VIOLET), "-20 %");
    // The description names the step of one level, so it reads 1 at level 3, while the ability
    // text above gives the total.
    EXPECT_EQ(mine->GetBallDesc(B::PLAYER_BALL_TYPE_RED), "Start with 1 more moves");
    EXPECT_EQ(mine->GetBallDesc(B::PLAYER_BALL_TYPE_VIOLET), "Boosters 5% cheaper");
    EXPECT_EQ(mine->GetBallName(B::PLAYER_BALL_TYPE_NONE), "");

    // The board reads the strength through the player state's services.
    MineSeatServices services;
    EXPECT_FLOAT_EQ(services.GetBallAbility(static_cast<int>(B::PLAYER_BALL_TYPE_VIOLET)), 20.0f);
    // A number without a ball record reads 0.
    EXPECT_EQ(services.GetBallAbility(7), 0.0f);
}

TEST_F(BallTest, TheLobbyCountsFinishedUpgradesEveryFrame) {
    // An upgrade is finished once its end is not later than now, so red and orange count. Green is
    // left out at the top level, and an end of 0 means blue has no upgrade, not one long over.
    Upgrading(B::PLAYER_BALL_TYPE_RED, 3, -1, 60'000, 10);             // finished
    Upgrading(B::PLAYER_BALL_TYPE_ORANGE, 3, 0, 60'000, 10);           // finishes right now
    Upgrading(B::PLAYER_BALL_TYPE_YELLOW, 3, 5'000, 60'000, 10);       // still running
    Upgrading(B::PLAYER_BALL_TYPE_GREEN, 10, -1, 60'000, 10);          // at the top level
    mine->SetBall(B::PLAYER_BALL_TYPE_BLUE, 2, 0, 0, 0, 0, 0, 10, 0);  // nothing running

    // The count is refreshed by the application's frame, not by reading it; the step of 1/60 does
    // not move now.
    const auto frame = [] { engine::Application::Main().RunFrame(1.0 / 60); };
    mine->SceneInformation.SceneType = endSceneType::ROOM_PRIVATE;
    frame();
    EXPECT_EQ(mine->BallMakeCount(), 0) << "counted only in the lobby";
    mine->SceneInformation.SceneType = endSceneType::LOBBY;
    frame();
    EXPECT_EQ(mine->BallMakeCount(), 2);
    // Yellow's end now equals the clock exactly, which is enough to count it.
    now += 5'000;
    frame();
    EXPECT_EQ(mine->BallMakeCount(), 3);
    mine->SceneInformation.SceneType = endSceneType::ROOM_PRIVATE;
    // With no balls left a recount would give 0, so the 3 below proves that none took place.
    mine->Ball.clear();
    frame();
    EXPECT_EQ(mine->BallMakeCount(), 3) << "other scenes keep the last count";
}

TEST_F(BallTest, TheGemAndCardTutorialsReadTheBallsAndTheCardLimit) {
    // This reference is taken before connecting and sees the functions afterwards, so connecting
    // must fill the same object.
    const auto& services = Tutorial::Services();
    EXPECT_FALSE(services.GetBall);
    ConnectDataServices();
    ASSERT_TRUE(services.GetBall && services.GetCardTotalMax);
    // A ball without a record comes back as no value, not as a ball of level 0.
    EXPECT_FALSE(services.GetBall(B::PLAYER_BALL_TYPE_INDIGO).has_value());
    Upgrading(B::PLAYER_BALL_TYPE_INDIGO, 5, 9'000, 60'000, 10);
    const std::optional<srdTutorialBall> ball = services.GetBall(B::PLAYER_BALL_TYPE_INDIGO);
    ASSERT_TRUE(ball.has_value());
    EXPECT_EQ(ball->Level, 5);
    EXPECT_EQ(ball->RemainTime, 9'000);
    // UpgradeTime is the absolute end, while RemainTime is counted from now.
    EXPECT_EQ(ball->UpgradeTime, now + 9'000);

    EXPECT_EQ(services.GetCardTotalMax(), 0);
    mine->ParseMineCard(Reply(R"({"TotalCard": 6})"));
    EXPECT_EQ(services.GetCardTotalMax(), 6);
    // The connected functions read this test's player state, so they are removed before another
    // test can call them.
    DisconnectDataServices();
    EXPECT_FALSE(Tutorial::Services().GetBall);
}

}  // namespace
}  // namespace game::test
