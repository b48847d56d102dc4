// The fixed-rate tick of the app root with a hand-driven clock: its order, the one-shot
// callbacks, the play-time point, and the pause and quit notices.

#include <gmock/gmock.h>

#include <algorithm>

#include "engine/time/Clock.h"
#include "tests/core/app/AppFixture.h"

namespace game::testing {
namespace {

using ::testing::ElementsAre;

// Starts the app root with recording hooks and then empties the record, so a test sees just the
// calls made by its own ticks and notices. Most tests call OnTick directly instead of running the
// engine loop, which keeps the number of ticks and the time of each one exact.
class MainTickTest : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        // Recording has to start before StartMain so that the root runs against the recorded
        // hooks. The clear further down then drops the start-up calls.
        RecordHooks();
        main = StartMain();
        calls.clear();
    }
    // Moves the engine clock to `seconds` and runs one tick.
    void TickAt(double seconds) {
        engine::Clock& clock = engine::Clock::Main();
        // Advance takes a step, not a point in time, so the target is turned into a difference.
        // Times passed within one test must therefore not go backwards.
        clock.Advance(seconds - clock.Time());
        main->OnTick();
    }
    [[nodiscard]] int PlayTimePoints() const {
        return static_cast<int>(
            std::count(calls.begin(), calls.end(), "Mine.AddAchievementPoint(PLAY_TIME)"));
    }

    Main* main = nullptr;
};

TEST_F(MainTickTest, RunsRepliesTransportSceneThenCallbacksThenPlayTime) {
    main->AddCallBack([this](const std::any&, const std::any&) { calls.push_back("callback"); });
    Main::SetFlag(Main::LOGINED);

    // The login flag and a time beyond 60 s are both needed, or the last entry would be absent.
    TickAt(61);

    EXPECT_THAT(calls, ElementsAre("Reception.OnUpdate", "Comm.OnUpdate", "Scene.OnUpdate", "callback",
                                   "Mine.AddAchievementPoint(PLAY_TIME)"));
}

TEST_F(MainTickTest, OneShotCallbackAddedTwiceRunsTwiceOnTheNextTickOnly) {
    int runs = 0;
    auto count = [&runs](const std::any& a, const std::any& b) {
        // One-shot callbacks are run with two empty arguments.
        EXPECT_FALSE(a.has_value());
        EXPECT_FALSE(b.has_value());
        ++runs;
    };
    main->AddCallBack(count);
    main->AddCallBack(count);
    // The same callable is added a third time and withdrawn by its own number. The other two still
    // run, so a number stands for one registration and not for the callable.
    const int removed = main->AddCallBack(count);
    main->RemoveCallBack(removed);

    main->OnTick();
    EXPECT_EQ(runs, 2);
    main->OnTick();
    EXPECT_EQ(runs, 2);
}

TEST_F(MainTickTest, CallbackAddedWhileCallbacksRunWaitsForTheNextTick) {
    std::vector<std::string> order;
    main->AddCallBack([&](const std::any&, const std::any&) {
        order.push_back("first");
        // This adds to the list while the tick is working through it. The new entry must be
        // neither run in the same pass nor lost when the finished ones are dropped.
        main->AddCallBack([&](const std::any&, const std::any&) { order.push_back("second"); });
    });

    main->OnTick();
    EXPECT_THAT(order, ElementsAre("first"));
    main->OnTick();
    EXPECT_THAT(order, ElementsAre("first", "second"));
    main->OnTick();
    EXPECT_THAT(order, ElementsAre("first", "second"));
}

TEST_F(MainTickTest, PlayTimePointComesOnlyWhenLoggedInAndAfterMoreThanSixtySeconds) {
    // The count runs from 0 even without a login. At 70.5 the gap exceeds 60, which gives a point
    // and moves the base to 70.5. At 130.5 the gap is exactly 60, which is not enough, and at
    // 130.52 it is.
    TickAt(70);
    EXPECT_EQ(PlayTimePoints(), 0) << "not logged in";

    Main::SetFlag(Main::LOGINED);
    TickAt(70.5);
    EXPECT_EQ(PlayTimePoints(), 1) << "a login after 70 s gives a point at once";

    TickAt(130.5);
    EXPECT_EQ(PlayTimePoints(), 1) << "60 s exactly does not count";
    TickAt(130.52);
    EXPECT_EQ(PlayTimePoints(), 2);

    Main::UnsetFlag(Main::LOGINED);
    // The gap is now far beyond 60 s, so the missing login alone holds the point back.
    TickAt(300);
    EXPECT_EQ(PlayTimePoints(), 2);
}

TEST_F(MainTickTest, ResumeAfterARewardSendsTheReviewAnswerOnlyWhenFocusIsProcessable) {
    Main::SetFlag(Main::PROCESSING_REWARD);
    // With the reward flag alone, a resume sends nothing and leaves the flag up, so a later resume
    // can still answer.
    main->OnApplicationPause(false);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(Main::IsSetFlag(Main::PROCESSING_REWARD));

    Main::SetFlag(Main::PROCESSABLE_FOCUS);
    engine::Clock::Main().Advance(5);
    main->OnApplicationPause(true);
    // The pause notes the engine time, here 5 s after the start.
    EXPECT_FLOAT_EQ(main->GetStatus().LastPauseTime, 5.0f);
    // Both flags are up now, so this resume sends the answer and lowers the reward flag.
    main->OnApplicationPause(false);

    EXPECT_THAT(calls, ElementsAre("FUNC_REVIEW(1)"));
    EXPECT_FALSE(Main::IsSetFlag(Main::PROCESSING_REWARD));
}

TEST_F(MainTickTest, QuitSetsTheQuitFlag) {
    main->OnApplicationQuit();
    EXPECT_TRUE(Main::IsSetFlag(Main::QUIT));
}

}  // namespace
}  // namespace game::testing
