/*
 * Drives the ads manager frame by frame on a hand-moved clock against a simulated ad service, and
 * checks when each slot loads, offers, shows and reports an ad. Each case starts from a manager
 * whose service is already up. It then asks for an ad, advances time with RunFor, closes the
 * overlay by hand and reads what the recorder callback stored. Results arrive through that
 * callback, so their count and time stamps show whether a request ended at once, after retries or
 * not at all. Cases that need another start-up reset the world and the manager first.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/ads/AdMobAdsRewarded.h"
#include "engine/app/Application.h"
#include "engine/objects/World.h"
#include "engine/time/Clock.h"
#include "tests/core/text/TextTestSupport.h"

namespace game::text_tests {
namespace {

struct AdResult {
    endAdsReturn result;
    std::optional<engine::AdReward> reward;
    double at;  // engine seconds when the callback ran
};

// The ads manager over the simulated service: initialised at t = 0, service ready at 0.2 s,
// loads done 0.5 s after they start, rewards paid after 5 s of watching.
class AdMobTest : public TextTest {
  protected:
    // The order matters: the delays are configured and the service hooks set before the manager is
    // created and initialised. The 0.3 s run then passes the 0.2 s start-up delay, so each case
    // begins with the service up but the first automatic load, due at about 0.7 s, still pending.
    void SetUp() override {
        TextTest::SetUp();
        engine::Clock::Main().UseManualWallClock(1'800'000'000'000);
        engine::AdSettings settings;
        settings.initDelaySeconds = 0.2;
        settings.loadDelaySeconds = 0.5;
        settings.rewardAfterSeconds = 5;
        settings.rewardType = "Reward";
        engine::AdService::Instance().Configure(settings);
        AdMob::srdServices services;
        // The hooks read the fixture's members when they are called, so a case can change roll_ or
        // adsRemoved_ midway. They capture this fixture, and each SetUp puts new ones in place of
        // the last case's.
        services.DisplayRoll = [this] { return roll_; };
        services.IsAdsRemovePurchased = [this] { return adsRemoved_; };
        AdMob::SetServices(services);
        ads_ = AdMob::Instance();
        ads_->Initialize(false);
        RunFor(0.3);
        ASSERT_TRUE(ads_->IsInitialized());
    }

    // Advances in whole frames, so a span that is no multiple of the step is rounded up. The small
    // tolerance absorbs rounding: ten additions of 0.1 give slightly less than 1.0, and without it
    // RunFor(1) would run an eleventh frame.
    void RunFor(double seconds, double step = 0.1) {
        for (double t = 0; t < seconds - 1e-9; t += step) engine::Application::Main().RunFrame(step);
    }
    [[nodiscard]] static double Now() { return engine::Clock::Main().UnscaledTime(); }

    // The callback writes into this fixture and takes the time when it runs, not when it is made,
    // so `at` minus the request time is the delay the caller saw.
    AdMobShowCallBack Recorder() {
        return [this](endAdsReturn result, std::optional<engine::AdReward> reward) {
            results_.push_back({result, std::move(reward), Now()});
        };
    }
    // Loads a slot's ad by asking for it the way the screens do.
    void Preload(endAds ad) {
        // 0.6 s is one frame more than the 0.5 s load delay, so a load started here has finished
        // on return.
        ads_->PrepareAd(ad);
        RunFor(0.6);
    }
    [[nodiscard]] static bool OverlayOpen() { return engine::AdService::Instance().Overlay().has_value(); }

    AdMob* ads_ = nullptr;
    // A draw of 0 passes the display rate, so cases that leave it alone are never refused by
    // chance.
    int roll_ = 0;
    bool adsRemoved_ = false;
    std::vector<AdResult> results_;
};

// SetUp stops 0.1 s after the service came up, so a load begun at that moment is still running;
// that is how the bonus slot is told from the heart slot, which waits to be asked.
TEST_F(AdMobTest, TheServiceMakesTheSlotObjectsAndOnlyTheExtraBonusLoadsAtOnce) {
    for (endAds ad : {endAds::REWARDED_HEART, endAds::REWARDED_EXTRA_BONUS, endAds::REWARDED_TURN,
                      endAds::REWARDED_WORLD, endAds::INTERSTITIAL_GAME}) {
        EXPECT_NE(ads_->GetAdInfo(ad).Object, nullptr) << EnumText::Name(ad);
    }
    EXPECT_EQ(ads_->GetAdInfo(endAds::BANNER_GAME).Ad, endAds::NONE);
    EXPECT_EQ(ads_->GetAdInfo(endAds::REWARDED_TURN).AdId, "sim-live/rewarded/turn") << "ids are settings";
    auto* bonus = static_cast<AdMobAdsRewarded*>(ads_->GetAdInfo(endAds::REWARDED_EXTRA_BONUS).Object);
    auto* heart = static_cast<AdMobAdsRewarded*>(ads_->GetAdInfo(endAds::REWARDED_HEART).Object);
    EXPECT_TRUE(bonus->IsLoading());
    EXPECT_FALSE(heart->IsLoading());
    RunFor(0.6);
    EXPECT_TRUE(bonus->IsAdLoaded(false));
    for (endAds ad : {endAds::BANNER_GAME, endAds::BANNER_LOBBY}) EXPECT_FALSE(ads_->IsBannerAdsRequired(ad));
}

TEST_F(AdMobTest, TestModeUsesTheTestUnitsAndTheSettingsTableComesFirst) {
    // SetUp has already initialised a manager in live mode, so it is discarded before one is
    // started in test mode. The override is stored before Initialize, and the ids are read without
    // running a frame.
    engine::World::Main().Reset();
    AdMob::ResetForTests();
    Main::SetSetting("AdMob_TestUnit_REWARDED_TURN", "install/turn", false);
    AdMob* ads = AdMob::Instance();
    ads->Initialize(true);
    EXPECT_EQ(ads->GetAdInfo(endAds::REWARDED_HEART).AdId, "sim-test/rewarded/heart");
    EXPECT_EQ(ads->GetAdInfo(endAds::REWARDED_TURN).AdId, "install/turn");
}

// An offer needs a loaded ad, a draw of at most 40 and 300 s since the slot's last show. Asking is
// not a pure query: when no ad is loaded, the refused call itself starts the load that lets a
// later call succeed.
TEST_F(AdMobTest, ARewardedOfferFollowsTheLoadTheDisplayRateAndTheInterval) {
    engine::LogCapture logs;
    EXPECT_FALSE(ads_->IsRewardedAdRequired(endAds::REWARDED_TURN)) << "not loaded: a load is requested";
    RunFor(0.6);
    for (int draw : {0, 40}) {
        roll_ = draw;
        EXPECT_TRUE(ads_->IsRewardedAdRequired(endAds::REWARDED_TURN)) << draw;
    }
    for (int draw : {41, 99}) {
        roll_ = draw;
        EXPECT_FALSE(ads_->IsRewardedAdRequired(endAds::REWARDED_TURN)) << draw;
    }
    roll_ = 0;
    ads_->ShowAdWithCallback(endAds::REWARDED_TURN, Recorder());
    ASSERT_TRUE(OverlayOpen());
    engine::AdService::Instance().CloseOverlay();

    RunFor(299);
    EXPECT_FALSE(ads_->IsRewardedAdRequired(endAds::REWARDED_TURN)) << "within 300 s of the show";
    // Now 300.5 s after the show, so the interval no longer blocks; the refusal comes from the
    // missing ad, and the offer returns once the load is done.
    RunFor(1.5);
    EXPECT_FALSE(ads_->IsRewardedAdRequired(endAds::REWARDED_TURN))
        << "the closed ad is gone: a new load starts";
    RunFor(0.6);
    EXPECT_TRUE(ads_->IsRewardedAdRequired(endAds::REWARDED_TURN));
}

// Loads are made to fail so that the slot stays empty and each question would want a new load. The
// second question, 0.6 s after the first, is held back and logged; the third, at 60.6 s, may load
// again.
TEST_F(AdMobTest, LoadRequestsOfASlotAreThrottledToOneAMinute) {
    engine::AdSettings failing = engine::AdService::Instance().Settings();
    failing.loadError = "No fill";
    engine::AdService::Instance().Configure(failing);
    auto* heart = static_cast<AdMobAdsRewarded*>(ads_->GetAdInfo(endAds::REWARDED_HEART).Object);

    EXPECT_FALSE(ads_->IsRewardedAdRequired(endAds::REWARDED_HEART));
    RunFor(0.6);
    engine::LogCapture logs;
    EXPECT_FALSE(ads_->IsRewardedAdRequired(endAds::REWARDED_HEART));
    EXPECT_FALSE(heart->IsLoading());
    EXPECT_TRUE(logs.Contains(
        "[안내] 최소 로드 요청 시간이 지나지 않아 광고를 요청하지 않음. (Id: sim-live/rewarded/heart)"));
    RunFor(60);
    EXPECT_FALSE(ads_->IsRewardedAdRequired(endAds::REWARDED_HEART));
    EXPECT_TRUE(heart->IsLoading());
}

// Covers each refusal in turn with an ad loaded: stage 4 is too early, a bought ad removal blocks
// stage 5, and a rewarded slot is no interstitial.
TEST_F(AdMobTest, InterstitialsWaitForStageFiveAndShareTheirInterval) {
    Preload(endAds::INTERSTITIAL_GAME);
    EXPECT_FALSE(ads_->IsInterstitialAdRequired(endAds::INTERSTITIAL_GAME, 4));
    EXPECT_TRUE(ads_->IsInterstitialAdRequired(endAds::INTERSTITIAL_GAME, 5));
    adsRemoved_ = true;
    EXPECT_FALSE(ads_->IsInterstitialAdRequired(endAds::INTERSTITIAL_GAME, 5));
    adsRemoved_ = false;
    EXPECT_FALSE(ads_->IsInterstitialAdRequired(endAds::REWARDED_HEART, 5)) << "the kind must match";

    EXPECT_TRUE(ads_->ShowAd(endAds::INTERSTITIAL_GAME));
    engine::AdService::Instance().CloseOverlay();
    RunFor(170);
    EXPECT_FALSE(ads_->IsInterstitialAdRequired(endAds::INTERSTITIAL_GAME, 5));
    // A refused show does not count as a show: the interval still runs from the first one, since
    // an offer is possible 10.6 s after this call.
    EXPECT_FALSE(ads_->ShowAd(endAds::INTERSTITIAL_GAME));
    RunFor(10);
    EXPECT_FALSE(ads_->IsInterstitialAdRequired(endAds::INTERSTITIAL_GAME, 5))
        << "the closed ad is gone: a load starts";
    RunFor(0.6);
    EXPECT_TRUE(ads_->IsInterstitialAdRequired(endAds::INTERSTITIAL_GAME, 5));
}

// No frame runs before the results are counted, so the callback must be called inside
// ShowAdWithCallback itself, without going through the retries.
TEST_F(AdMobTest, ShowAdWithCallbackRefusesWhatIsNoRewardedSlotAtOnce) {
    ads_->ShowAdWithCallback(endAds::INTERSTITIAL_GAME, Recorder());
    ads_->ShowAdWithCallback(endAds::BANNER_LOBBY, Recorder());
    ASSERT_EQ(results_.size(), 2u);
    EXPECT_EQ(results_[0].result, endAdsReturn::ERROR);
    EXPECT_FALSE(results_[0].reward);
    EXPECT_EQ(results_[1].result, endAdsReturn::ERROR);
    EXPECT_FALSE(ads_->HideAd(endAds::REWARDED_HEART)) << "only banners hide";
    EXPECT_TRUE(ads_->HideAllBannerAds());
    EXPECT_EQ(AdMob::GetDeviceAdID(), "");
}

// The new manager is never initialised. A rewarded request must still answer its callback, at once
// and with ERROR, so that a waiting caller is not left hanging.
TEST_F(AdMobTest, BeforeTheServiceIsUpNothingShows) {
    engine::World::Main().Reset();
    AdMob::ResetForTests();
    AdMob* ads = AdMob::Instance();
    ads->ShowAdWithCallback(endAds::REWARDED_HEART, Recorder());
    EXPECT_FALSE(ads->ShowAd(endAds::INTERSTITIAL_GAME));
    EXPECT_FALSE(ads->HideAllBannerAds());
    ASSERT_EQ(results_.size(), 1u);
    EXPECT_EQ(results_[0].result, endAdsReturn::ERROR);
}

// The service is configured to pay the type "Reward", yet the callback gets the slot's own type,
// so the manager replaces it. Earning the reward at 5 s reports nothing until the overlay closes.
TEST_F(AdMobTest, AWatchedAdPaysTheRewardTypeOfItsSlot) {
    Preload(endAds::REWARDED_HEART);
    ads_->ShowAdWithCallback(endAds::REWARDED_HEART, Recorder());
    ASSERT_TRUE(OverlayOpen());
    RunFor(5.1);
    EXPECT_TRUE(results_.empty()) << "the result comes when the ad closes";
    engine::AdService::Instance().CloseOverlay();

    ASSERT_EQ(results_.size(), 1u);
    EXPECT_EQ(results_[0].result, endAdsReturn::SUCCESS);
    ASSERT_TRUE(results_[0].reward);
    EXPECT_EQ(results_[0].reward->type, "ad.cloud.1");
}

TEST_F(AdMobTest, AnAdClosedEarlyIsCanceledAndTheExtraBonusLoadsAgain) {
    // Lets the load that the bonus slot began by itself at start-up finish, so no Preload is
    // needed. Closing after 2 of the 5 s pays nothing, and the next load starts although the last
    // one began less than a minute ago.
    RunFor(0.6);
    auto* bonus = static_cast<AdMobAdsRewarded*>(ads_->GetAdInfo(endAds::REWARDED_EXTRA_BONUS).Object);
    ads_->ShowAdWithCallback(endAds::REWARDED_EXTRA_BONUS, Recorder());
    RunFor(2);
    engine::AdService::Instance().CloseOverlay();

    ASSERT_EQ(results_.size(), 1u);
    EXPECT_EQ(results_[0].result, endAdsReturn::CANCELED);
    EXPECT_FALSE(results_[0].reward);
    EXPECT_TRUE(bonus->IsLoading()) << "loads the next ad when one closes";
}

// The load is done after 0.5 s, but the ad opens only with the next attempt at 2 s. Watching it
// for 5.1 s puts the result more than 7 s after the request.
TEST_F(AdMobTest, ARetryShowsTheAdThatTheFirstAttemptAskedFor) {
    const double requested = Now();
    ads_->ShowAdWithCallback(endAds::REWARDED_WORLD, Recorder());
    EXPECT_FALSE(OverlayOpen()) << "nothing loaded yet: the first attempt starts a load";
    RunFor(1.9);
    EXPECT_FALSE(OverlayOpen());
    RunFor(0.2);
    EXPECT_TRUE(OverlayOpen()) << "the second attempt, 2 s later, is not blocked by the failed first one";
    RunFor(5.1);
    engine::AdService::Instance().CloseOverlay();
    ASSERT_EQ(results_.size(), 1u);
    EXPECT_EQ(results_[0].result, endAdsReturn::SUCCESS);
    EXPECT_EQ(results_[0].reward->type, "ad.world.1");
    EXPECT_GT(results_[0].at - requested, 7.0);
}

// Attempts at 0, 2 and 4 s, each followed by a 2 s wait, give the error at 6 s. The 0.15 s
// tolerance leaves room for one 0.1 s frame.
TEST_F(AdMobTest, AnAdThatNeverLoadsEndsInErrorAfterTheThirdAttempt) {
    engine::AdSettings failing = engine::AdService::Instance().Settings();
    failing.loadError = "Network error";
    engine::AdService::Instance().Configure(failing);
    const double requested = Now();
    ads_->ShowAdWithCallback(endAds::REWARDED_HEART, Recorder());
    RunFor(5.8);
    EXPECT_TRUE(results_.empty());
    RunFor(0.4);
    ASSERT_EQ(results_.size(), 1u);
    EXPECT_EQ(results_[0].result, endAdsReturn::ERROR);
    EXPECT_NEAR(results_[0].at - requested, 6.0, 0.15);
}

// The first show starts the interval even though its ad is closed at once. The log line shows that
// the second request fails because of that interval, not just for lack of an ad.
TEST_F(AdMobTest, WithinTheIntervalEveryAttemptWaitsAndTheRequestEndsInError) {
    Preload(endAds::REWARDED_HEART);
    ads_->ShowAdWithCallback(endAds::REWARDED_HEART, Recorder());
    engine::AdService::Instance().CloseOverlay();
    ASSERT_EQ(results_.size(), 1u);
    Preload(endAds::REWARDED_HEART);

    engine::LogCapture logs;
    ads_->ShowAdWithCallback(endAds::REWARDED_HEART, Recorder());
    RunFor(6.1);
    EXPECT_FALSE(OverlayOpen());
    ASSERT_EQ(results_.size(), 2u);
    EXPECT_EQ(results_[1].result, endAdsReturn::ERROR);
    EXPECT_TRUE(logs.Contains("[안내] Admob 광고 제한 시간 대기 REWARDED_HEART"));
}

// A loaded ad that the service fails to show ends the request with ERROR on the service's next
// update; no retry shows another ad for it, even once the service could show one again.
TEST_F(AdMobTest, AShowThatFailsReportsErrorAtOnceAndIsNotRetried) {
    for (endAds ad : {endAds::REWARDED_HEART, endAds::REWARDED_EXTRA_BONUS}) {
        results_.clear();
        Preload(ad);
        engine::AdSettings settings = engine::AdService::Instance().Settings();
        settings.showError = "Display failed";
        engine::AdService::Instance().Configure(settings);
        const double requested = Now();
        ads_->ShowAdWithCallback(ad, Recorder());
        RunFor(0.1);
        ASSERT_EQ(results_.size(), 1u) << EnumText::Name(ad);
        EXPECT_EQ(results_[0].result, endAdsReturn::ERROR);
        EXPECT_FALSE(results_[0].reward);
        EXPECT_LT(results_[0].at - requested, 0.15);

        // Showing works again from here, and 7 s outlasts the 6 s that retries can take, so a
        // leftover retry would open an overlay or add a second result.
        settings.showError.clear();
        engine::AdService::Instance().Configure(settings);
        RunFor(7);
        EXPECT_FALSE(OverlayOpen()) << EnumText::Name(ad) << ": a retry showed a second ad";
        engine::AdService::Instance().CloseOverlay();
        EXPECT_EQ(results_.size(), 1u) << EnumText::Name(ad);
    }
}

// The request is still waiting to retry when its manager's owner is destroyed. Running 7 s passes
// the 6 s mark where the error would have come, so a retry that outlived the manager would show up
// in results_.
TEST_F(AdMobTest, NothingIsReportedIntoAManagerDestroyedWhileItWaits) {
    engine::AdSettings failing = engine::AdService::Instance().Settings();
    failing.loadError = "Network error";
    engine::AdService::Instance().Configure(failing);
    ads_->ShowAdWithCallback(endAds::REWARDED_HEART, Recorder());
    engine::World::Main().Destroy(ads_->Owner());
    RunFor(7);
    EXPECT_TRUE(results_.empty());
}

}  // namespace
}  // namespace game::text_tests
