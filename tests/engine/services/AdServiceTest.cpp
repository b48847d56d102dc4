/*
 * Drives the simulated ad service without any drawing, by moving the main clock by hand and
 * pumping the service after each move. Ads are loaded, shown and closed through their public
 * calls, and what their handlers record is compared with the expected order. The service and clock
 * are shared singletons, so both are reset for each test. Nothing advances by itself: a load or a
 * countdown moves on only when a test steps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdService.h"
#include "engine/ads/BannerView.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/RewardedAd.h"
#include "engine/time/Clock.h"

namespace engine {
namespace {

// Records the events of one full-screen ad in order.
struct Events {
    std::vector<std::string> list;
    // The handlers keep this object's address, so it must stay in place for as long as the ad may
    // still fire. Rewards aren't recorded here, since they arrive through the callback passed to
    // Show.
    void Attach(FullScreenAd& ad) {
        ad.onLoaded = [this] { list.push_back("loaded"); };
        ad.onLoadFailed = [this](const std::string& e) { list.push_back("load failed: " + e); };
        ad.onClosed = [this] { list.push_back("closed"); };
        ad.onShowFailed = [this](const std::string& e) { list.push_back("show failed: " + e); };
    }
};

// Each test starts at a reset clock with a fresh service. The service is reset again afterwards,
// so no settings or open overlay reach the next test.
class AdServiceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Clock::Main().Reset();
        AdService::ResetForTests();
    }
    void TearDown() override { AdService::ResetForTests(); }

    // The clock moves first and the update follows, so the service sees the new time within the
    // same step; swapped, each deadline would be noticed one step late.
    static void Step(double seconds) {
        Clock::Main().Advance(seconds);
        AdService::Instance().Update();
    }
    // Steps by exactly the configured delay, so the service is initialised on return and later
    // steps count only towards loading and showing.
    static void Ready(AdSettings settings = {}) {
        AdService::Instance().Configure(settings);
        AdService::Instance().Initialize({});
        Step(settings.initDelaySeconds);
    }
};

// The start takes more than 0.1 and at most 0.2 seconds. The second Initialize arrives halfway and
// must neither restart the wait nor replace the first handler; the last long step shows that
// neither handler runs again.
TEST_F(AdServiceTest, InitialisesAfterItsDelayAndCallsEveryHandlerOnce) {
    int first = 0, second = 0;
    AdService& ads = AdService::Instance();
    ads.Initialize([&] { ++first; });
    Step(0.1);
    EXPECT_FALSE(ads.IsInitialized());
    ads.Initialize([&] { ++second; });
    Step(0.1);
    EXPECT_TRUE(ads.IsInitialized());
    Step(1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(AdServiceTest, RewardedAdPaysOnlyWhenWatchedLongEnough) {
    AdSettings settings;
    settings.rewardAfterSeconds = 5;
    settings.rewardType = "coins";
    settings.rewardAmount = 10;
    Ready(settings);

    // With steps of 0.5, 5.5 becomes 11 updates and passes the 5 second mark, while 2.0 becomes 4
    // and stays below it.
    for (double watched : {5.5, 2.0}) {
        SCOPED_TRACE(watched);
        RewardedAd ad("test-rewarded");
        Events events;
        events.Attach(ad);
        std::vector<AdReward> rewards;
        ad.Load();
        // The default load takes half a second: after 0.4 the ad must still be loading, and the
        // further 0.1 completes it.
        Step(0.4);
        EXPECT_FALSE(ad.IsLoaded());
        Step(0.1);
        ASSERT_TRUE(ad.CanShow());
        ASSERT_TRUE(ad.Show([&](const AdReward& r) {
            rewards.push_back(r);
            events.list.push_back("reward");
        }));
        ASSERT_TRUE(AdService::Instance().Overlay().has_value());
        EXPECT_EQ(AdService::Instance().Overlay()->kind, AdKind::Rewarded);
        EXPECT_FALSE(ad.CanShow());
        for (double t = 0; t < watched; t += 0.5) Step(0.5);
        // Closing is explicit in both rounds, so the time watched is the only difference between
        // being paid and not. When paid, the reward has to come before "closed".
        AdService::Instance().CloseOverlay();
        EXPECT_FALSE(AdService::Instance().Overlay().has_value());

        if (watched >= 5) {
            EXPECT_EQ(events.list, (std::vector<std::string>{"loaded", "reward", "closed"}));
            ASSERT_EQ(rewards.size(), 1u);
            EXPECT_EQ(rewards[0].type, "coins");
            EXPECT_EQ(rewards[0].amount, 10);
        } else {
            EXPECT_EQ(events.list, (std::vector<std::string>{"loaded", "closed"}));
        }
        EXPECT_FALSE(ad.CanShow());  // shown once
    }
}

// Each row gives one cause and the full list of events it must produce. Three rows fail while
// loading; only the last gets as far as Show.
TEST_F(AdServiceTest, SettingsDriveLoadAndShowFailures) {
    struct Case {
        const char* name;
        AdSettings settings;
        bool initialise;
        std::vector<std::string> expected;
    };
    AdSettings noFill;
    noFill.fillRate = 0;
    AdSettings loadError;
    loadError.loadError = "Network error";
    AdSettings showError;
    showError.showError = "Internal error";
    const Case cases[] = {
        {"no fill", noFill, true, {"load failed: No fill"}},
        {"load error", loadError, true, {"load failed: Network error"}},
        {"not initialised", AdSettings{}, false, {"load failed: Ad service not initialised"}},
        {"show error", showError, true, {"loaded", "show failed: Internal error"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous row's settings and initialised state. The "not initialised" row
        // depends on this, as it skips Ready altogether.
        AdService::ResetForTests();
        if (c.initialise) Ready(c.settings);
        InterstitialAd ad("test-interstitial");
        Events events;
        events.Attach(ad);
        ad.Load();
        Step(c.settings.loadDelaySeconds);
        // Reached by the show error row alone. Show answers false and opens no overlay, and the
        // reason must be in the list after one more step.
        if (ad.IsLoaded()) {
            EXPECT_FALSE(ad.Show());
            EXPECT_FALSE(AdService::Instance().Overlay().has_value());
            Step(0.1);
        }
        EXPECT_EQ(events.list, c.expected);
    }
}

TEST_F(AdServiceTest, PartialFillIsReproducibleFromTheSeed) {
    // One complete run from a fresh service: 40 ads are loaded in turn and each becomes a '1' or
    // '0'. The reset makes the random sequence start again from the seed, without which the second
    // run would continue the first.
    auto fills = [] {
        AdService::ResetForTests();
        AdSettings settings;
        settings.fillRate = 0.5;
        settings.seed = 42;
        Ready(settings);
        std::string pattern;
        for (int i = 0; i < 40; ++i) {
            InterstitialAd ad("unit");
            ad.Load();
            Step(settings.loadDelaySeconds);
            pattern += ad.IsLoaded() ? '1' : '0';
        }
        return pattern;
    };
    std::string pattern = fills();
    EXPECT_EQ(fills(), pattern);
    // Both outcomes must occur, otherwise a service that always or never fills would also pass the
    // comparison above.
    EXPECT_NE(pattern.find('1'), std::string::npos);
    EXPECT_NE(pattern.find('0'), std::string::npos);
}

TEST_F(AdServiceTest, OneOverlayAtATimeAndDestroyingInsideHandlersIsSafe) {
    Ready();
    auto first = std::make_unique<InterstitialAd>("a");
    auto second = std::make_unique<RewardedAd>("b");
    first->Load();
    second->Load();
    Step(0.5);
    ASSERT_TRUE(first->Show());
    // The second ad is loaded, so what holds it back is the overlay the first one has open.
    EXPECT_FALSE(second->CanShow());
    std::string secondError;
    second->onShowFailed = [&](const std::string& e) {
        // The text is copied before the reset, because destroying the ad also destroys this
        // handler and possibly the string `e` refers to.
        secondError = e;
        second.reset();  // the owner drops the ad from inside its own event
    };
    EXPECT_FALSE(second->Show({}));
    Step(0.1);
    EXPECT_EQ(secondError, "Another ad is showing");
    EXPECT_FALSE(second);

    bool closed = false;
    first->onClosed = [&] {
        closed = true;
        first.reset();
    };
    AdService::Instance().CloseOverlay();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(first);

    // An ad destroyed while showing takes its overlay with it, silently.
    auto third = std::make_unique<InterstitialAd>("c");
    third->Load();
    Step(0.5);
    ASSERT_TRUE(third->Show());
    third.reset();
    EXPECT_FALSE(AdService::Instance().Overlay().has_value());
    // One more update after the ad is gone, to show that the service doesn't call back into it.
    Step(0.1);
}

// The reward is due at 5 seconds and the automatic close at 6, so seven steps of one second pass
// both. CloseOverlay is never called, and the player still gets the reward.
TEST_F(AdServiceTest, AutoCloseEndsAnUnattendedOverlay) {
    AdSettings settings;
    settings.autoCloseSeconds = 6;
    settings.rewardAfterSeconds = 5;
    Ready(settings);
    RewardedAd ad("r");
    ad.Load();
    Step(0.5);
    bool rewarded = false, closed = false;
    ad.onClosed = [&] { closed = true; };
    ASSERT_TRUE(ad.Show([&](const AdReward&) { rewarded = true; }));
    for (int i = 0; i < 7; ++i) Step(1);
    EXPECT_TRUE(rewarded);
    EXPECT_TRUE(closed);
}

TEST_F(AdServiceTest, BannerShowsOnceLoadedAndHides) {
    Ready();
    EXPECT_EQ(AdSize::Adaptive(320).height, 50);
    EXPECT_EQ(AdSize::Adaptive(768).height, 90);
    EXPECT_EQ(AdSize::Adaptive(768).width, 768);
    BannerView banner("banner", AdSize::Adaptive(768), AdPosition::Bottom);
    int loaded = 0;
    banner.onLoaded = [&] { ++loaded; };
    // Show comes before Load on purpose: the wish to be visible is remembered and takes effect
    // once the load finishes.
    banner.Show();
    banner.Load();
    EXPECT_FALSE(banner.IsVisible());
    Step(0.5);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(banner.IsVisible());
    banner.Hide();
    EXPECT_FALSE(banner.IsVisible());
    // Makes the banner wanted again first, so that its being invisible afterwards is down to
    // Destroy and not to the earlier Hide.
    banner.Show();
    banner.Destroy();
    EXPECT_FALSE(banner.IsVisible());
}

}  // namespace
}  // namespace engine
