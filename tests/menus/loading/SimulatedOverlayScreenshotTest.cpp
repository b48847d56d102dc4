// The simulated ad (over the advertisement wait) and the simulated store drawn offscreen in
// English and in Korean over a lobby-like screen, with the texts of the game's text table: each
// picture is checked for what a player must read, and goes to $GAME_TEST_SHOTS when it is
// set (tests/fixtures/menus/shots keeps the ones we looked at), else to a scratch file.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ads/AdOverlayView.h"
#include "engine/ads/AdService.h"
#include "engine/ads/RewardedAd.h"
#include "engine/objects/World.h"
#include "engine/store/SimulatedStore.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "menus/loading/MenuLoading.h"
#include "tests/menus/PackagedMenuTest.h"
#include "tests/support/OffscreenShots.h"
#include "tests/support/ReadableLabels.h"

namespace game::menu_tests {
namespace {

// Builds a backdrop, a loading overlay and an ad service that runs on the test's own frames, then
// draws both simulated overlays over it. The ad and store services are reached through shared
// instances, so what one step opens has to be closed before the next.
class SimulatedOverlayScreenshotTest : public PackagedMenuTest, protected OffscreenShots {
  protected:
    void SetUp() override {
        PackagedMenuTest::SetUp();
        // The service is shared by the whole process, so settings or ads left by an earlier test
        // are dropped before it is configured here.
        engine::AdService::ResetForTests();
        OpenOffscreen();
        ResourceManager::Instance()->ClonePrefab("Menu_Loading", MakeCamera("Camera_Loading", 19), true,
                                                 false);
        MakeBackdrop();
        engine::AdSettings settings;
        // With no delay for starting and loading, an ad is ready within the two frames the test
        // runs after Load().
        settings.initDelaySeconds = 0;
        settings.loadDelaySeconds = 0;
        settings.rewardAfterSeconds = 5;
        engine::AdService::Instance().Configure(settings);
        engine::AdService::Instance().Initialize({});
        // Ties the service to the frame loop, so that loading and the countdown follow the frames
        // the test runs and not the wall clock.
        engine::Application::Main().AddPhaseHook(engine::FramePhase::Updates,
                                                 [] { engine::AdService::Instance().Update(); });
        engine::AdOverlayView::Install();
    }
    void TearDown() override {
        // Teardown goes backwards through SetUp. The ad is released first, while the service it
        // belongs to is still configured.
        ad.reset();
        engine::AdOverlayView::Uninstall();
        engine::AdService::ResetForTests();
        CloseOffscreen();
        PackagedMenuTest::TearDown();
    }

    void MakeBackdrop() {
        Menu* backdrop = MakeMenu("MenuLobbyWorld");
        engine::GameObject* root = backdrop->Owner();
        root->GetComponent<engine::UIPanel>()->SetDepth(0);
        // All three sprites hang under the lobby menu's root. Their last argument is the depth:
        // the sky at 0 lies behind the two bars at 1.
        const auto add = [root](const char* name, const char* atlas, const char* sprite, engine::Vec3 at,
                                int w, int h, int depth) {
            engine::GameObject* o = engine::GameObject::Create(name, root);
            o->SetLocalPosition(at);
            auto* s = o->AddComponent<engine::UISprite>();
            s->SetAtlas(atlas);
            s->SetSpriteName(sprite);
            s->SetDimensions(w, h);
            s->SetDepth(depth);
            s->SetType(engine::UISprite::Type::Sliced);
        };
        add("_spSky", "Atlas_Loading", "Image_Loading_BG", {0, 0, 0}, 800, 1400, 0);
        add("_spTop", "Atlas_Common", "Image_Panel_Center_00", {0, 610, 0}, 740, 110, 1);
        add("_spBottom", "Atlas_Common", "Image_Panel_Center_00", {0, -610, 0}, 740, 120, 1);
        Menu::OpenMenu("MenuLobbyWorld", nullptr, 9);
    }

    void Shoot(const std::string& file) {
        // Lets changes made just before the call be processed before the picture is taken.
        RunFrames(2);
        EXPECT_TRUE(Shot(file, {0.1f, 0.1f, 0.12f, 1}));
    }
    // Every label of the overlay is shown in full, at a size a player reads, inside its box.
    static void ExpectReadable(const char* root) {
        engine::GameObject* overlay = engine::World::Main().Find(root);
        // A fatal failure here leaves only this helper; the calling test goes on with its next
        // check.
        ASSERT_NE(overlay, nullptr) << root;
        int labels = 0;
        for (engine::UILabel* label : overlay->GetComponentsInChildren<engine::UILabel>(false)) {
            ++labels;
            const std::string where = std::string(root) + "/" + label->Owner()->Name();
            EXPECT_FALSE(label->Text().empty()) << where;
            ExpectFits(*label, where, {.minimumSize = 24});
        }
        // Without a lower bound, an overlay that had lost its labels would pass, since the loop
        // would have nothing to check.
        EXPECT_GE(labels, 4) << root;
    }
    static std::string TextOf(const std::string& path) {
        engine::GameObject* o = engine::World::Main().Find(path);
        // A missing object gives an empty text, so the caller's comparison fails with a readable
        // message. An object that exists must carry a label, as it is used unchecked.
        return o ? o->GetComponent<engine::UILabel>()->Text() : "";
    }

    // Held by the fixture so that the ad lives on while frames run after Show(), and so that
    // TearDown can release it at a chosen point.
    std::unique_ptr<engine::RewardedAd> ad;
};

TEST_F(SimulatedOverlayScreenshotTest, TheAdAndTheStoreInEnglishAndKorean) {
    // English has to come first: the loop switches to Korean and has no step that switches back.
    for (const char* language : {"ENG", "KOR"}) {
        SCOPED_TRACE(language);
        const bool korean = std::string(language) == "KOR";
        if (korean) UseKorean();
        const std::string suffix = std::string("_") + language + ".png";

        MenuLoading::ShowLoading(MenuLoading::endLoadingType::WAIT_ADS, Menu::HighestMenu(), 0);
        ad = std::make_unique<engine::RewardedAd>("unit-shot");
        ad->Load();
        RunFrames(2);
        ASSERT_TRUE(ad->Show([](const engine::AdReward&) {}));
        // The reward comes after 5 s, so 2.9 s remain and the countdown shows 3. The extra 0.1 s
        // keeps the check away from the moment the number changes from 4 to 3.
        Advance(2.1);
        ExpectReadable("SimulatedAd");
        EXPECT_EQ(TextOf("SimulatedAd/Box/_lbTitle"), korean ? "모의 광고" : "Simulated ad");
        EXPECT_EQ(TextOf("SimulatedAd/Box/_lbCountdown"), korean ? "보상까지 3초" : "Reward in 3 s");
        EXPECT_EQ(TextOf("SimulatedAd/Box/_btClose/_lbText"), korean ? "닫기" : "Close");
        Shoot("simulated_ad_rewarded" + suffix);
        // The ad and the wait beneath it both go before the store opens, so they are not in its
        // picture. An overlay left showing would also be returned unchanged by ShowLoading in the
        // Korean round.
        engine::AdService::Instance().CloseOverlay();
        MenuLoading::Close();
        RunFrames(2);

        ASSERT_TRUE(engine::SimulatedStore::Instance().Purchase({"diamond.sale.1", "Diamonds x50", "$1.99"},
                                                                [](const auto&) {}));
        ExpectReadable("SimulatedStore");
        EXPECT_EQ(TextOf("SimulatedStore/Box/_lbNoCharge"),
                  korean ? "실제로 돈이 나가지 않아요." : "No money is charged.");
        Shoot("simulated_store" + suffix);
        // Ends the purchase left open for the picture, so the next round can start its own.
        engine::SimulatedStore::Instance().Cancel();
        RunFrames(1);
    }
}

}  // namespace
}  // namespace game::menu_tests
