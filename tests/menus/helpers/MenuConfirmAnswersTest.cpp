// The answers of the missing-hearts, -diamonds and -coins dialogs: which shop opens in which
// scene, and the free heart's rewarded advertisement over the simulated ad service, whose
// reward claims the heart advertisement's product from the server exactly once.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/ads/AdMob.h"
#include "core/define/DEFINE_SYSTEM.h"
#include "engine/ads/AdOverlayView.h"
#include "engine/ads/AdService.h"
#include "engine/log/Log.h"
#include "engine/objects/World.h"
#include "engine/ui/UIInputRouter.h"
#include "menus/helpers/MenuConfirmAnswers.h"
#include "menus/helpers/RewardedAdFlow.h"
#include "menus/loading/MenuLoading.h"
#include "tests/menus/PackagedMenuTest.h"

namespace game::menu_tests {
namespace {

using Button = ConfirmTypes::endButtonType;
using Return = ConfirmTypes::endConfirmReturnType;

// One recorded claim. The defaulted equality lets a test compare a whole list at once, so a wrong
// product, number, string or count of claims fails the same check.
struct Purchase {
    std::string product;
    int paramInt;
    std::string paramStr;
    friend bool operator==(const Purchase&, const Purchase&) = default;
};

// Opens the lobby world and swaps the shop and purchase hooks for recorders, so a test reads what
// an answer asked for from tabs and purchases. The ads manager and the ad service are shared state
// that outlives a test, which is why both are reset before and after.
class MenuConfirmAnswersTest : public PackagedMenuTest {
  protected:
    void SetUp() override {
        PackagedMenuTest::SetUp();
        AdMob::ResetForTests();
        engine::AdService::ResetForTests();
        // The loading overlay is cloned from its prefab because Overlay() casts the registered
        // menu to MenuLoading and the tests read its Type.
        ResourceManager::Instance()->ClonePrefab("Menu_Loading", MakeCamera("Camera_Loading", 19), true,
                                                 false);
        for (const char* name : {"MenuShop", "MenuShopInGame", "MenuGameReady", "MenuLobbyWorld"})
            MakeMenu(name);
        world = Menu::OpenMenu("MenuLobbyWorld", nullptr, 9);
        MenuHooks& hooks = MenuHooks::Main();
        // A call is recorded as class, tab and item number, such as "MenuShop:TAB_CLOUD:0". A
        // click adds ":click", so an expected string without it also checks that the answer passed
        // fromClick as false.
        hooks.ShowShopTab = [this](Menu& shop, std::string_view tab, endItemIndex item, bool fromClick) {
            tabs.push_back(std::string(shop.ClassName()) + ":" + std::string(tab) + ":" +
                           std::to_string(static_cast<int>(item)) + (fromClick ? ":click" : ""));
        };
        // Goes into the same list in the same form; the class name at the front tells the two
        // shops apart.
        hooks.ShowShopInGameTab = [this](Menu& shop, std::string_view tab, endItemIndex item) {
            tabs.push_back(std::string(shop.ClassName()) + ":" + std::string(tab) + ":" +
                           std::to_string(static_cast<int>(item)));
        };
        // Keeps the claim in place of sending it. The menu argument is dropped, so no test checks
        // which menu made the claim.
        hooks.PurchaseProduct = [this](const std::string& id, int paramInt, const std::string& paramStr,
                                       Menu*) {
            purchases.push_back({id, paramInt, paramStr});
        };
    }
    void TearDown() override {
        // The view is taken down before the service is reset and before the base fixture ends.
        // This also runs after tests that never installed it.
        engine::AdOverlayView::Uninstall();
        AdMob::ResetForTests();
        engine::AdService::ResetForTests();
        PackagedMenuTest::TearDown();
    }

    // The ads manager over the simulated service, with the heart advertisement loaded.
    void StartAds(const std::string& showError = {}, const std::string& loadError = {}) {
        // The waits below are chosen to outlast these delays: 0.2 seconds for an initialization of
        // 0.1, then 0.3 for a load of 0.2. On return the heart advertisement is therefore ready,
        // unless loadError made the load fail. A reward takes 2 seconds of watching.
        engine::AdSettings settings;
        settings.initDelaySeconds = 0.1;
        settings.loadDelaySeconds = 0.2;
        settings.rewardAfterSeconds = 2;
        settings.rewardType = "Reward";
        settings.showError = showError;
        settings.loadError = loadError;
        engine::AdService::Instance().Configure(settings);
        AdMob::srdServices services;
        // A fixed roll keeps chance out of the tests.
        services.DisplayRoll = [] { return 0; };
        AdMob::SetServices(services);
        AdMob::Instance()->Initialize(false);
        Advance(0.2);
        // Asked for after the wait above, once initialization has had time to finish.
        AdMob::Instance()->PrepareAd(endAds::REWARDED_HEART);
        Advance(0.3);
    }
    // Finds the drawn advertisement, or a part of it when given a path: "/Box/_btClose" looks for
    // "SimulatedAd/Box/_btClose". A hidden object counts as not drawn, so a null result covers
    // both a removed and an inactive one.
    static engine::GameObject* DrawnAd(const char* part = "") {
        engine::GameObject* o = engine::World::Main().Find(std::string("SimulatedAd") + part);
        return o && o->ActiveInHierarchy() ? o : nullptr;
    }
    // Null when no loading menu is registered or when the registered one has another type.
    static MenuLoading* Overlay() { return dynamic_cast<MenuLoading*>(Menu::RegisteredMenu("MenuLoading")); }

    // The menu whose answers are called, and the one a shop must name as its opener.
    Menu* world = nullptr;
    std::vector<std::string> tabs;
    std::vector<Purchase> purchases;
};

TEST_F(MenuConfirmAnswersTest, EachAnswerOpensItsShopInItsScenes) {
    using Answer = std::function<Return(Menu&, bool, Button)>;
    // The wrappers give the four member functions one shape, so that a table row can hold
    // whichever it needs.
    const Answer noCloud = [](Menu& m, bool a, Button b) { return m.OnConfirmCallbackNoCloud(a, b); };
    const Answer noCloudInGame = [](Menu& m, bool a, Button b) {
        return m.OnConfirmCallbackNoCloudInGame(a, b);
    };
    const Answer noDiamond = [](Menu& m, bool a, Button b) { return m.OnConfirmCallbackNoDiamond(a, b); };
    const Answer noCoin = [](Menu& m, bool a, Button b) { return m.OnConfirmCallbackNoCoin(a, b); };
    struct Case {
        std::string scene;
        Answer answer;
        std::vector<std::string> tabs;
    };
    // The scene decides the outcome. The in-game heart answer opens the shop in the lobby and in a
    // private room but not on the title. The diamond answer picks the in-game shop in a room, the
    // lobby shop in the lobby and nothing on the title. The coin answer opens the same shop in a
    // room and on the title.
    const Case cases[] = {
        {"SceneLobby", noCloud, {"MenuShop:TAB_CLOUD:0"}},
        {"SceneLobby", noCloudInGame, {"MenuShop:TAB_CLOUD:0"}},
        {"SceneRoomPrivate", noCloudInGame, {"MenuShop:TAB_CLOUD:0"}},
        {"SceneTitle", noCloudInGame, {}},
        {"SceneRoomPrivate", noDiamond, {"MenuShopInGame:TAB_DIAMOND:0"}},
        {"SceneLobby", noDiamond, {"MenuShop:TAB_DIAMOND:0"}},
        {"SceneTitle", noDiamond, {}},
        {"SceneRoomPrivate", noCoin, {"MenuShop:TAB_COIN:0"}},
        {"SceneTitle", noCoin, {"MenuShop:TAB_COIN:0"}},
    };
    for (const Case& c : cases) {
        // Both shops are closed and the record emptied, so that nothing from the row before can
        // satisfy this one.
        tabs.clear();
        Menu::CloseMenu("MenuShop");
        Menu::CloseMenu("MenuShopInGame");
        EnterScene(c.scene);
        // The no goes first, while the record is still empty; after a yes the emptiness check
        // would prove nothing. Both answers return CLOSE, even in a scene where no shop opens.
        EXPECT_EQ(c.answer(*world, false, Button::NO), Return::CLOSE);
        EXPECT_TRUE(tabs.empty()) << c.scene << ": a no opens nothing";
        EXPECT_EQ(c.answer(*world, true, Button::YES), Return::CLOSE);
        EXPECT_EQ(tabs, c.tabs) << c.scene;
        // Rows that expect no shop have no first entry to read. For the others the name is cut at
        // the first colon, so "MenuShop:TAB_CLOUD:0" gives "MenuShop".
        if (!c.tabs.empty()) {
            const std::string shop = c.tabs[0].substr(0, c.tabs[0].find(':'));
            EXPECT_EQ(Menu::RegisteredMenu(shop)->OpenEventCaller(), world) << c.scene;
        }
    }
}

TEST_F(MenuConfirmAnswersTest, TheLobbyHeartShopClosesTheStageStartAndTheOverlay) {
    EnterScene("SceneLobby");
    // The popup and the overlay over it are both up before the answer, so the checks below show
    // that the yes itself took them away.
    Menu* ready = Menu::OpenMenu("MenuGameReady", world, 9);
    MenuLoading::ShowLoading(MenuLoading::endLoadingType::WAIT_RECEPTION, ready, 0);
    world->OnConfirmCallbackNoCloud(true, Button::YES);
    EXPECT_TRUE(Menu::IsActive("MenuShop"));
    EXPECT_FALSE(Menu::IsActive("MenuGameReady"));
    EXPECT_FALSE(Overlay()->IsShowing());
}

TEST_F(MenuConfirmAnswersTest, AWatchedHeartAdvertisementClaimsOneHeartOnce) {
    EnterScene("SceneLobby");
    // Must come before the dialog is shown, since the free heart is offered when an advertisement
    // is already loaded.
    StartAds();
    MenuConfirm* dialog = MenuConfirm::Show(
        world, endConfirmType::DIALOG_SHOP_NO_HEART_AND_GO_SHOPPING, false,
        [this](bool yes, Button button) { return world->OnConfirmCallbackNoCloud(yes, button); });
    RunFrames(1);
    engine::GameObject* freeHeart =
        dialog->Components.ArrayButton[static_cast<int>(Button::FREE_HEART)].ObjectButton.Get();
    ASSERT_TRUE(freeHeart->ActiveSelf()) << "a loaded heart advertisement is offered";
    // The free heart takes the place of the no button.
    EXPECT_FALSE(dialog->Components.ArrayButton[static_cast<int>(Button::NO)].ObjectButton->ActiveSelf());

    // The tap goes through the real button, so the dialog has to close and the waiting overlay has
    // to appear before the advertisement does.
    TapOn(*freeHeart);
    EXPECT_FALSE(dialog->IsShowing());
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_TRUE(Overlay()->IsShowing());
    EXPECT_EQ(Overlay()->Type, MenuLoading::endLoadingType::WAIT_ADS);
    Advance(0.2);
    ASSERT_TRUE(engine::AdService::Instance().Overlay().has_value());
    // Passes the 2 seconds the reward needs. No overlay view is installed in this test, so the
    // advertisement is ended by hand through the service below.
    Advance(2.5);
    // Starts just before the close, so the completion message found later comes from the ending
    // and not from the loading.
    engine::LogCapture logs;
    engine::AdService::Instance().CloseOverlay();
    Advance(0.1);

    EXPECT_EQ(purchases, (std::vector<Purchase>{{"ad.cloud.1", 0, ""}}));
    EXPECT_TRUE(logs.Contains("[안내] Admob 보상 광고 완료 ad.cloud.1"));
    EXPECT_FALSE(Overlay()->IsShowing());
    EXPECT_TRUE(tabs.empty()) << "no shop for the free heart";
    // More time passes to catch a second claim that arrives late.
    Advance(1);
    EXPECT_EQ(purchases.size(), 1u);
}

TEST_F(MenuConfirmAnswersTest, AnAdvertisementClosedEarlyClaimsNothingAndOneThatFailsSaysSo) {
    EnterScene("SceneLobby");
    StartAds();
    // Answers directly, without the dialog. Half a second later the advertisement is up but well
    // short of its 2 seconds.
    world->OnConfirmCallbackNoCloud(true, Button::FREE_HEART);
    Advance(0.5);
    engine::AdService::Instance().CloseOverlay();  // before the reward
    Advance(0.1);
    EXPECT_TRUE(purchases.empty());
    EXPECT_FALSE(Overlay()->IsShowing());
    EXPECT_FALSE(MenuConfirm::GetMenu<MenuConfirm>(9, false)->IsShowing());

    // No advertisement can be shown: the dialog says so, and the overlay goes.
    MenuConfirmAnswers::OnRewardedHeartAd(endAdsReturn::ERROR, std::nullopt);
    auto* dialog = Menu::GetMenu<MenuConfirm>(9, false);
    EXPECT_TRUE(dialog->IsCurrentConfirmType(endConfirmType::DIALOG_ADS_CANNOT_SHOW));
    EXPECT_TRUE(dialog->IsShowing());
    EXPECT_TRUE(purchases.empty());
}

TEST_F(MenuConfirmAnswersTest, TheFreeHeartsAdIsDrawnInTheLobbyAndEachEndingReachesTheAnswer) {
    EnterScene("SceneLobby");
    struct Case {
        const char* what;
        const char* loadError;
        double watch;
        const char* action;  // "close", "escape" or nothing
        std::vector<Purchase> claims;
        bool cannotShowDialog;
    };
    // The watch time starts once the advertisement is drawn, 0.2 seconds after the tap. The first
    // row reaches 2.5 seconds, past the reward at 2, and needs no closing action; the early ones
    // stop at about 0.7. The failing row has nothing to close, so it waits 7 seconds for the
    // answer to come by itself.
    const std::vector<Case> cases = {
        {"watched to its end", "", 2.3, "", {{"ad.cloud.1", 0, ""}}, false},
        {"closed early by its button", "", 0.5, "close", {}, false},
        {"closed early by Escape", "", 0.5, "escape", {}, false},
        {"failed to load", "No fill", 7.0, "", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartAds({}, c.loadError);
        // With the view installed the advertisement becomes an object in the world, which can be
        // looked up, tapped and closed by key.
        engine::AdOverlayView::Install();
        purchases.clear();
        if (c.loadError[0] == '\0') {
            MenuConfirm* dialog = MenuConfirm::Show(
                world, endConfirmType::DIALOG_SHOP_NO_HEART_AND_GO_SHOPPING, false,
                [this](bool yes, Button button) { return world->OnConfirmCallbackNoCloud(yes, button); });
            RunFrames(1);
            TapOn(*dialog->Components.ArrayButton[static_cast<int>(Button::FREE_HEART)].ObjectButton.Get());
            Advance(0.2);
            ASSERT_NE(DrawnAd(), nullptr) << "the shown ad is drawn over the waiting overlay";
            EXPECT_TRUE(Overlay()->IsShowing());
        } else {
            // No ad loads, so none is offered; asked for anyway, none is drawn.
            world->OnConfirmCallbackNoCloud(true, Button::FREE_HEART);
        }
        Advance(c.watch);
        if (std::string(c.action) == "close") {
            ASSERT_NE(DrawnAd("/Box/_btClose"), nullptr);
            TapOn(*DrawnAd("/Box/_btClose"));
        } else if (std::string(c.action) == "escape") {
            // Escape arrives as the Back key. The advertisement has to consume it, or the lobby
            // beneath would react to the same press.
            engine::Application::Main().PushEvent(engine::KeyPressed{engine::KeyCode::Back});
            RunFrames(1);
            EXPECT_FALSE(engine::UIInputRouter::Main().WasBackPressed()) << "the lobby never sees the key";
        }
        RunFrames(2);
        EXPECT_EQ(purchases, c.claims);
        EXPECT_EQ(DrawnAd(), nullptr);
        EXPECT_FALSE(Overlay()->IsShowing());
        auto* dialog = Menu::GetMenu<MenuConfirm>(9, false);
        // Both conditions count: a dialog that is hidden, or one showing another question, does
        // not report a failure.
        const bool cannotShow = dialog && dialog->IsShowing() &&
                                dialog->IsCurrentConfirmType(endConfirmType::DIALOG_ADS_CANNOT_SHOW);
        EXPECT_EQ(cannotShow, c.cannotShowDialog);
        if (dialog) dialog->SetActive(false, true);
        // The next case starts from a fresh ads manager, once this one is gone.
        engine::AdOverlayView::Uninstall();
        // The owner is reached through the instance, so it is destroyed before the reset drops
        // that instance.
        engine::World::Main().Destroy(AdMob::Instance()->Owner());
        RunFrames(1);
        AdMob::ResetForTests();
        engine::AdService::ResetForTests();
    }
}

// The claim is the product the reward names; through the ads manager that is the heart slot's
// own product whatever the service calls its reward (the case above watches one to its end).
TEST_F(MenuConfirmAnswersTest, TheClaimIsTheProductTheRewardNames) {
    engine::LogCapture logs;
    // A product other than the heart's shows that the claim is taken from the reward and is not
    // fixed in the answer.
    MenuConfirmAnswers::OnRewardedHeartAd(endAdsReturn::SUCCESS, engine::AdReward{"ad.turn.1", 1});
    EXPECT_EQ(purchases, (std::vector<Purchase>{{"ad.turn.1", 0, ""}}));
    EXPECT_TRUE(logs.Contains("[안내] Admob 보상 광고 완료 ad.turn.1"));

    // Without a purchase hook the claim cannot be sent; the answer has to log the error and return
    // instead of calling an empty hook.
    MenuHooks::Main().PurchaseProduct = nullptr;
    MenuConfirmAnswers::OnRewardedHeartAd(endAdsReturn::SUCCESS, engine::AdReward{"ad.cloud.1", 1});
    EXPECT_TRUE(logs.Contains("[에러] 광고 보상을 청구할 수 없음"));
}

// Every screen's advertisement ends through one answer: only a reward that names what was
// earned is claimed, only an ad that could not show says so, and the overlay never stays.
TEST_F(MenuConfirmAnswersTest, EveryScreensAdvertisementEndsTheSameWay) {
    struct Case {
        const char* what;
        endAdsReturn result;
        std::optional<engine::AdReward> reward;
        std::vector<std::string> claims;
        bool failed;
    };
    // The second row is the subtle one: a success whose reward has an empty name is neither
    // claimed nor treated as a failure.
    const Case cases[] = {
        {"watched", endAdsReturn::SUCCESS, engine::AdReward{"ad.world.1", 1}, {"ad.world.1"}, false},
        {"watched, naming nothing", endAdsReturn::SUCCESS, engine::AdReward{"", 1}, {}, false},
        {"closed early", endAdsReturn::CANCELED, std::nullopt, {}, false},
        {"not shown", endAdsReturn::ERROR, std::nullopt, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> claims;
        bool failed = false;
        // Raised again for each row and asserted, since the later check that it is gone would pass
        // trivially if it had never shown.
        MenuLoading::ShowLoading(MenuLoading::endLoadingType::WAIT_ADS, Menu::HighestMenu(), 0);
        ASSERT_TRUE(Overlay()->IsShowing());
        // Both callbacks just record. The failure callback shows no dialog itself, so the one
        // checked below must come from Answer.
        RewardedAdFlow::Answer(
            c.result, c.reward, [&claims](const std::string& type) { claims.push_back(type); },
            [&failed] { failed = true; });
        EXPECT_EQ(claims, c.claims);
        EXPECT_EQ(failed, c.failed);
        EXPECT_FALSE(Overlay()->IsShowing());
        auto* dialog = Menu::GetMenu<MenuConfirm>(9, false);
        const bool cannotShow = dialog && dialog->IsShowing() &&
                                dialog->IsCurrentConfirmType(endConfirmType::DIALOG_ADS_CANNOT_SHOW);
        EXPECT_EQ(cannotShow, c.failed);
        // Hidden so that the failed row's dialog cannot be counted for another row.
        if (dialog) dialog->SetActive(false, true);
    }
}

}  // namespace
}  // namespace game::menu_tests
