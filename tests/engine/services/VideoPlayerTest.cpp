/*
 * Drives video players through a hand-advanced clock and checks their states, callbacks and
 * looping. Clips are small JSON descriptions in a scratch folder that serves as the resource root.
 * A player is given a source, then asked to prepare or play, and its callbacks arrive when the
 * shared service is updated. Clock, resources and service are process-wide, so the fixture resets
 * them around the tests.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ScratchFolder.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/time/Clock.h"
#include "engine/video/VideoPlayer.h"
#include "engine/video/VideoService.h"

namespace engine {
namespace {

using engine::service_tests::ScratchFolder;

class VideoPlayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Clock::Main().Reset();
        VideoService::ResetForTests();
        Resources::ResetForTests();
        Resources::Instance().SetRoot(package_.Path());
        package_.Write("Videos/Tip_1.video.json", R"({"duration": 2.0, "width": 480, "height": 270})");
        package_.Write("Videos/Broken.video.json", R"({"duration": "long"})");
    }
    void TearDown() override {
        Resources::ResetForTests();
        VideoService::ResetForTests();
    }
    // The clock moves before the service updates, so the update already sees the elapsed time.
    static void Frame(double seconds) {
        Clock::Main().Advance(seconds);
        VideoService::Instance().Update();
    }
    ScratchFolder package_;
};

TEST_F(VideoPlayerTest, PreparesPlaysForItsLengthAndReportsTheEndOnce) {
    VideoPlayer player;
    int prepared = 0, finished = 0;
    player.onPrepared = [&](VideoPlayer& p) {
        ++prepared;
        p.Play();
    };
    player.onFinished = [&](VideoPlayer&) { ++finished; };
    player.SetSource("Videos/Tip_1");
    player.Prepare();
    EXPECT_EQ(player.State(), VideoState::Preparing);
    Frame(0.016);
    EXPECT_EQ(prepared, 1);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_DOUBLE_EQ(player.Length(), 2.0);
    EXPECT_EQ(player.Width(), 480);
    // Ten steps of 0.19 s reach 1.9 s of a 2 s clip; the next 0.2 s crosses the end.
    for (int i = 0; i < 10; ++i) Frame(0.19);
    EXPECT_EQ(finished, 0);
    Frame(0.2);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(player.State(), VideoState::Finished);
    // A finished player stays in later updates' path, so the count must hold at one.
    Frame(1);
    EXPECT_EQ(finished, 1);

    player.Play();  // from the start again
    Frame(0.5);
    EXPECT_NEAR(player.Time(), 0.5, 1e-9);
    player.Stop();
    EXPECT_EQ(player.Time(), 0);
    EXPECT_FALSE(player.IsPlaying());
    player.Clear();
    EXPECT_EQ(player.State(), VideoState::Empty);
    EXPECT_TRUE(player.Source().empty());
}

TEST_F(VideoPlayerTest, PlayWithoutPrepareStartsOnceReadyAndLoopingRepeats) {
    VideoPlayer player;
    int finished = 0;
    player.onFinished = [&](VideoPlayer&) { ++finished; };
    player.SetLooping(true);
    player.SetSource("Videos/Tip_1");
    player.Play();
    Frame(0.01);
    EXPECT_TRUE(player.IsPlaying());
    // 25 steps of 0.2 s make 5 s, passing the 2 s clip's end at 2 and 4 s, well clear of a third
    // at 6.
    for (int i = 0; i < 25; ++i) Frame(0.2);
    EXPECT_EQ(finished, 2);
    EXPECT_TRUE(player.IsPlaying());
}

// Subtracting the length once per turn would not end: in a double, 0.5 minus 1e-300 is still 0.5.
TEST_F(VideoPlayerTest, ALoopOfATinyLengthAdvancesInOneStep) {
    package_.Write("Videos/Blink.video.json", R"({"duration": 1e-300})");
    VideoPlayer player;
    player.SetLooping(true);
    player.SetSource("Videos/Blink");
    player.Play();
    Frame(0.01);
    ASSERT_TRUE(player.IsPlaying());
    Frame(0.5);  // some 5e299 turns of the loop
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_GE(player.Time(), 0.0);
    EXPECT_LT(player.Time(), player.Length());
}

TEST_F(VideoPlayerTest, MissingOrBadClipReportsAnErrorAndNeverPlays) {
    // The first source has no file at all; the second has one whose duration is a string.
    for (const char* source : {"Videos/None", "Videos/Broken"}) {
        SCOPED_TRACE(source);
        VideoPlayer player;
        std::string error;
        player.onError = [&](VideoPlayer&, const std::string& e) { error = e; };
        LogCapture log;
        player.SetSource(source);
        player.Play();
        Frame(0.02);
        EXPECT_EQ(player.State(), VideoState::Failed);
        EXPECT_NE(error.find(source), std::string::npos);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, source));
        // The earlier Play request must not linger and start the failed clip later.
        Frame(1);
        EXPECT_FALSE(player.IsPlaying());
    }
}

TEST_F(VideoPlayerTest, PlayersMayBeDestroyedFromHandlers) {
    auto a = std::make_unique<VideoPlayer>();
    auto b = std::make_unique<VideoPlayer>();
    a->SetSource("Videos/Tip_1");
    b->SetSource("Videos/Tip_1");
    // Both players are due in the same update. The handler frees the player whose callback is
    // running and the one still waiting, so the service must cope with its list shrinking
    // mid-update.
    a->onPrepared = [&](VideoPlayer&) {
        a.reset();
        b.reset();
    };
    b->onPrepared = [&](VideoPlayer&) { FAIL() << "destroyed player was told"; };
    a->Prepare();
    b->Prepare();
    Frame(0.01);
    EXPECT_EQ(VideoService::Instance().PlayerCount(), 0u);
}

}  // namespace
}  // namespace engine
