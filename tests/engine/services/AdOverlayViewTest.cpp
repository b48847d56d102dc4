// The drawn simulated ad, driven through the engine's input path: every way a shown ad ends
// (watched to its end, closed by its button, closed by Escape, never loaded) reaches the ad's
// owner as the ad service reports it, the countdown follows time, and nothing under the ad
// hears a touch or the back key while it is open.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdOverlayView.h"
#include "engine/ads/AdService.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/RewardedAd.h"
#include "engine/objects/World.h"
#include "engine/ui/ModalOverlay.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIInputRouter.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine {
namespace {

// Looked up by full path from the root, so renaming any node on the way makes the tests report the
// ad as not drawn.
constexpr const char* kClose = "SimulatedAd/Box/_btClose";

// Sets up a service with short, fixed delays, the view that draws its overlay, and a frame hook
// joining them. Tests then act only through frames, taps and key events, and read the outcome from
// `events` and the object tree.
class AdOverlayViewTest : public testing::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        AdService::ResetForTests();
        AdSettings settings;
        // No start delay, so the single frame at the end of SetUp has to be enough to initialise
        // the service before a test loads an ad.
        settings.initDelaySeconds = 0;
        settings.loadDelaySeconds = 0.1;
        settings.rewardAfterSeconds = 3;
        AdService::Instance().Configure(settings);
        AdService::Instance().Initialize({});
        // The service is pumped by its owner in the game; here a hook stands in for it.
        Application::Main().AddPhaseHook(FramePhase::Updates, [] { AdService::Instance().Update(); });
        AdOverlayView::Install();
        Frame();
    }
    void TearDown() override {
        // The ad goes first, while the service it belongs to is still set up, then the view that
        // draws from that service, and the service last.
        ad.reset();
        AdOverlayView::Uninstall();
        AdService::ResetForTests();
        UiTest::TearDown();
    }
    // A rewarded ad, loaded, whose events go to `events`.
    void LoadRewarded() {
        // Assigning a new ad destroys the one from the previous round, so a loop can call this
        // repeatedly. Nothing is asserted here: a failed load is simply another entry in `events`,
        // which one test relies on.
        ad = std::make_unique<RewardedAd>("unit-1");
        ad->onLoaded = [this] { events.push_back("loaded"); };
        ad->onLoadFailed = [this](const std::string& e) { events.push_back("load failed: " + e); };
        ad->onClosed = [this] { events.push_back("closed"); };
        ad->Load();
        Frames(10);
    }
    // The reward travels through the callback given to Show, not through a member handler like the
    // other events. The extra frame gives the view its chance to draw the overlay.
    void Show() {
        ASSERT_TRUE(ad->Show([this](const AdReward&) { events.push_back("reward"); }));
        Frame();
    }
    static void RunFor(double seconds) {
        // The small margin absorbs rounding in the repeated additions of 0.05: one second is meant
        // to take 20 frames, and a sum landing just under 1.0 would otherwise add a 21st.
        for (double t = 0; t < seconds - 1e-9; t += 0.05) Frame(0.05);
    }
    // An object that exists but is inactive counts as missing, so the checks ask whether something
    // is on screen, not merely whether it is in the tree.
    static GameObject* Find(const char* path) {
        GameObject* o = World::Main().Find(path);
        return o && o->ActiveInHierarchy() ? o : nullptr;
    }
    static void TapObject(const GameObject& o) { Tap({o.Position().x, o.Position().y}); }
    // A missing label gives an empty string, so a comparison with the expected text fails readably
    // instead of dereferencing null.
    static std::string Countdown() {
        GameObject* o = Find("SimulatedAd/Box/_lbCountdown");
        return o ? o->GetComponent<UILabel>()->Text() : "";
    }

    // Its handlers write to `events`, which is declared later and so destroyed earlier; TearDown
    // therefore resets the ad while both still exist.
    std::unique_ptr<RewardedAd> ad;
    std::vector<std::string> events;
};

// Runs one ad per row through load, show, watch and ending, then checks the order of events and
// that overlay, drawn objects and current view are all gone.
TEST_F(AdOverlayViewTest, EachEndingReachesTheAdAsTheServiceReportsIt) {
    struct Case {
        const char* what;
        double watch;  // seconds before the player acts
        const char* action;
        std::vector<std::string> events;
    };
    // The reward falls due at 3 seconds. Watching 3.2 passes it and the ad closes without any
    // input; 2.8 plus the few frames around it stays short, so closing there pays nothing.
    const Case cases[] = {
        {"watched to its end", 3.2, "", {"loaded", "reward", "closed"}},
        {"closed by its button", 1.0, "close", {"loaded", "closed"}},
        {"closed by Escape", 1.0, "escape", {"loaded", "closed"}},
        {"closed by its button just before the end", 2.8, "close", {"loaded", "closed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        LoadRewarded();
        Show();
        ASSERT_NE(Find(kClose), nullptr) << "the ad is drawn as soon as it shows";
        RunFor(c.watch);
        if (std::string(c.action) == "close") {
            ASSERT_NE(Find(kClose), nullptr);
            TapObject(*Find(kClose));
        } else if (std::string(c.action) == "escape") {
            // The key is queued and handled by the next frame. The router is asked straight after
            // that frame, before later ones could change its answer.
            Application::Main().PushEvent(KeyPressed{KeyCode::Back});
            Frame();
            EXPECT_FALSE(UIInputRouter::Main().WasBackPressed()) << "the screens below never see it";
        }
        Frames(2);
        EXPECT_EQ(events, c.events);
        EXPECT_FALSE(AdService::Instance().Overlay().has_value());
        EXPECT_EQ(Find("SimulatedAd"), nullptr) << "the drawn ad is gone";
        EXPECT_EQ(AdOverlayView::Current(), nullptr);
    }
}

TEST_F(AdOverlayViewTest, AnAdThatFailsToLoadIsNeverDrawn) {
    // Starts from the current settings so that only the error differs and the fixture's short load
    // delay still applies.
    AdSettings settings = AdService::Instance().Settings();
    settings.loadError = "No fill";
    AdService::Instance().Configure(settings);
    LoadRewarded();
    EXPECT_EQ(events, (std::vector<std::string>{"load failed: No fill"}));
    EXPECT_FALSE(ad->Show([this](const AdReward&) { events.push_back("reward"); }));
    Frames(3);
    EXPECT_EQ(Find("SimulatedAd"), nullptr);
}

TEST_F(AdOverlayViewTest, TheCountdownAndBarFollowTheTimeWatched) {
    LoadRewarded();
    Show();
    EXPECT_EQ(Countdown(), "Reward in 3 s");
    RunFor(1.0);
    EXPECT_EQ(Countdown(), "Reward in 2 s");
    GameObject* fill = Find("SimulatedAd/Box/_spProgress/_spFill");
    ASSERT_NE(fill, nullptr);
    // One of three seconds watched gives a third. The tolerance of 0.03 equals 0.09 seconds of the
    // ad, room for the frame already spent in Show.
    EXPECT_NEAR(fill->GetComponent<UISprite>()->FillAmount(), 1.0 / 3, 0.03);
    EXPECT_EQ(Find("SimulatedAd/Box/_lbTitle")->GetComponent<UILabel>()->Text(), "Simulated ad");
}

// Only onClosed is attached, so the expected list holds "closed" and no "loaded". The ad is local
// to the test, and nobody taps: it has to end by itself within 3.2 seconds.
TEST_F(AdOverlayViewTest, AnInterstitialCountsDownToItsEndAndClosesWithoutReward) {
    InterstitialAd interstitial("unit-2");
    interstitial.onClosed = [this] { events.push_back("closed"); };
    interstitial.Load();
    Frames(10);
    ASSERT_TRUE(interstitial.Show());
    Frame();
    EXPECT_EQ(Countdown(), "Ends in 3 s");
    RunFor(3.2);
    EXPECT_EQ(events, (std::vector<std::string>{"closed"}));
    EXPECT_EQ(Find("SimulatedAd"), nullptr);
}

TEST_F(AdOverlayViewTest, TouchesUnderTheOpenAdReachNothing) {
    // A button under the middle of the screen, where the ad's box and dim lie.
    GameObject* below = Make("Below");
    int clicks = 0;
    auto* widget = below->AddComponent<UISprite>();
    // Half the height is 650, so a tap at 500 still lands on the button. The first tap proves that
    // before the ad opens; without it, an unchanged count later would prove nothing.
    widget->SetDimensions(700, 1300);
    below->AddComponent<UIButton>()->onClick.push_back([&] { ++clicks; });
    Tap({0, 500});
    ASSERT_EQ(clicks, 1);

    LoadRewarded();
    Show();
    Tap({0, 500});
    Tap({0, 0});
    EXPECT_EQ(clicks, 1) << "the open ad takes every touch";
    TapObject(*Find(kClose));
    // Gives the overlay time to disappear before the next tap, which must reach the button again.
    Frames(2);
    Tap({0, 500});
    EXPECT_EQ(clicks, 2) << "closed, the screen below works again";
}

}  // namespace
}  // namespace engine
