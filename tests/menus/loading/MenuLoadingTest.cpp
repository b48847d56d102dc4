// The loading overlay and the connecting popup on a hand-driven clock: which panel each kind
// shows, the caption's dots and the fade-in, the darkening with its one callback, the connecting
// popup over a long reply wait, and the framework's calls that reach them.

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>

#include "core/define/DEFINE_SYSTEM.h"
#include "engine/log/Log.h"
#include "engine/render/AtlasLibrary.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "menus/base/MenuServices.h"
#include "menus/loading/MenuConnectingNetwork.h"
#include "menus/loading/MenuLoading.h"
#include "tests/menus/PackagedMenuTest.h"

namespace game::menu_tests {
namespace {

using Kind = MenuLoading::endLoadingType;

// A component that can own a step routine in a test.
class RoutineOwner : public engine::Component {};

// Each test starts with its own overlay, cloned under a camera on the loading layer, and with one
// ordinary screen open on layer 9. The two layers differ on purpose: the tests read from the
// overlay's layer and depth whether it covers the whole screen or sits just over its caller.
class MenuLoadingTest : public PackagedMenuTest {
  protected:
    void SetUp() override {
        PackagedMenuTest::SetUp();
        // The camera comes first because the overlay is cloned under it in the next step.
        loadingCamera = MakeCamera("Camera_Loading", DEFINE_SYSTEM::LOADING_LAYER);
        // Every scene holds its own overlay; this one holds it under the loading camera.
        ResourceManager::Instance()->ClonePrefab("Menu_Loading", loadingCamera, true, false);
        MakeMenu("MenuOption");
        // Layer 9 is the value the reply-wait test later expects on the overlay, once this screen
        // is passed as its caller.
        screen = Menu::OpenMenu("MenuOption", nullptr, 9);
        RunFrames(1);
    }

    // Looked up by registered name at each call, so the result is null once no such menu is
    // registered. Caption() dereferences it without a check and needs an existing overlay.
    static MenuLoading* Overlay() { return dynamic_cast<MenuLoading*>(Menu::RegisteredMenu("MenuLoading")); }
    static std::string Caption() { return Overlay()->Components.LoadingScene.LoadingLabel->Text(); }
    static bool Shown(const engine::Handle<engine::GameObject>& panel) { return panel->ActiveSelf(); }

    engine::GameObject* loadingCamera = nullptr;
    Menu* screen = nullptr;
};

TEST_F(MenuLoadingTest, ASceneChangeFadesInOverTheWholeScreenWithRunningDotsAndATip) {
    // No caller is passed for a scene change. The overlay then stays on the loading layer instead
    // of taking a screen's layer and depth.
    MenuLoading* overlay = MenuLoading::ShowLoading(Kind::WAIT_SCENE, nullptr, 12);
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->IsShowing());
    EXPECT_TRUE(overlay->IsSceneLoading());
    EXPECT_EQ(overlay->Param, 12);
    EXPECT_EQ(overlay->Owner()->Layer(), DEFINE_SYSTEM::LOADING_LAYER);
    EXPECT_EQ(Menu::HighestMenu(), overlay);
    // This flag goes with the depth check below: the click-prevention panel stays under the
    // screen, whereas a reply wait raises it to one below the overlay.
    EXPECT_TRUE(overlay->SkipClickPreventionDepthProcessingAndJustClose);
    EXPECT_LT(Menu::ClickPrevention()->PanelDepth(), screen->PanelDepth())
        << "no panel placed for a scene change";
    const MenuLoading::cldComponents& parts = overlay->Components;
    EXPECT_TRUE(Shown(parts.LoadingScene.Object));
    EXPECT_FALSE(Shown(parts.LoadingReception.Object));
    EXPECT_FALSE(Shown(parts.FadeEffect.Object));

    // The tip is one of the rows, drawn at its size from its atlas.
    const engine::UISprite* picture = parts.LoadingScene.InfoSprite.Get();
    // Stays false when the shown sprite is in no row, which the check after the loop reports. The
    // loop does not stop at a match, so if two rows shared a sprite, both would have to agree with
    // the label and the size.
    bool known = false;
    for (const MenuLoading::srdTipList& tip : MenuLoading::TIP_LIST) {
        if (tip.ImageSprite != picture->SpriteName()) continue;
        known = true;
        EXPECT_EQ(picture->AtlasName(), tip.ImagePackage);
        EXPECT_EQ(picture->Width(), tip.Width);
        EXPECT_EQ(picture->Height(), tip.Height);
        // A row's caption is a key into the text table, and an empty key means the label stays
        // empty. A key without a text makes value() throw, which fails the test.
        EXPECT_EQ(parts.LoadingScene.InfoLabel->Text(),
                  tip.Caption.empty() ? "" : DepotLocalization::GetLanguageString(tip.Caption).value());
    }
    EXPECT_TRUE(known) << picture->SpriteName();

    // At ten frames a second every frame adds one step of 0.1; the dots step every 0.35 s.
    EXPECT_FLOAT_EQ(overlay->Alpha(), 0);
    // The first dot appears on frame 1. After that, 0.35 s is first passed after four frames of
    // 0.1 s (0.4 s), so the text changes on frames 5 and 9, and on frame 13 it wraps round to no
    // dots.
    const char* captions[] = {"Loading.",   "Loading.",   "Loading.",  "Loading.",   "Loading..",
                              "Loading..",  "Loading..",  "Loading..", "Loading...", "Loading...",
                              "Loading...", "Loading...", "Loading"};
    for (int frame = 1; frame <= 13; ++frame) {
        engine::Application::Main().RunFrame(0.1);
        // Alpha reaches 1 on frame 10; frames 11 to 13 check that it stays there. The tolerance
        // absorbs the rounding of repeatedly adding 0.1.
        EXPECT_NEAR(overlay->Alpha(), std::min(1.0, 0.1 * frame), 1e-4) << frame;
        EXPECT_EQ(Caption(), captions[frame - 1]) << frame;
    }
    // Zero means that no fade is running any more, once full alpha is reached.
    EXPECT_EQ(parts.LoadingScene.FadeDirection, 0);
}

// Every tip a player can draw tells something: its caption or the words drawn on its picture,
// never a numbered stand-in, and the words on a picture read in both languages.
TEST_F(MenuLoadingTest, EveryTipTellsThePlayerSomething) {
    // Matches a text that is nothing but the word and a number, such as "tip 07", in upper or
    // lower case. A real sentence after the number keeps it from matching.
    const std::regex standIn("^\\s*TIP\\s*\\d+\\s*$", std::regex::icase);
    // A Hangul syllable starts with one of the UTF-8 lead bytes EA to ED.
    const auto hasHangul = [](const std::string& text) {
        return std::any_of(text.begin(), text.end(), [](char c) {
            // Where char is signed, the byte 0xEA reads as -22 and would fail the comparison,
            // hence the cast. Continuation bytes lie between 0x80 and 0xBF, so they cannot be
            // mistaken for a lead byte.
            const auto b = static_cast<unsigned char>(c);
            return b >= 0xEA && b <= 0xED;
        });
    };
    for (const MenuLoading::srdTipList& tip : MenuLoading::TIP_LIST) {
        SCOPED_TRACE(std::string(tip.ImageSprite));
        // Asserted so that Find below runs only for a sprite the atlas has.
        ASSERT_TRUE(engine::AtlasLibrary::Main().Has(tip.ImagePackage, tip.ImageSprite));
        const engine::SpriteForm& form = engine::AtlasLibrary::Main().Find(tip.ImagePackage, tip.ImageSprite);
        EXPECT_FALSE(std::regex_search(form.glyph, standIn)) << form.glyph;
        if (!tip.Caption.empty()) {
            for (endLanguageType language : {endLanguageType::ENG, endLanguageType::KOR}) {
                // GetLanguageString takes only the key and answers in the current language, so the
                // language is switched before each lookup.
                DepotLocalization::SetLanguageType(language);
                const auto caption = DepotLocalization::GetLanguageString(tip.Caption);
                EXPECT_TRUE(caption && !caption->empty()) << tip.Caption;
            }
            continue;
        }
        // No caption: the picture carries the tip, an English line and a Korean one.
        const auto lines = form.glyph.find('\n');
        // Stops the test when there is no line break: npos + 1 wraps to 0, and the Korean check
        // below would then search the whole text, English line included.
        ASSERT_NE(lines, std::string::npos) << form.glyph;
        // The index of the break equals the byte length of the first line, so a line of 9 bytes
        // fails and one of 10 passes.
        EXPECT_GE(lines, 10u) << form.glyph;
        EXPECT_TRUE(hasHangul(form.glyph.substr(lines + 1))) << form.glyph;
    }
}

TEST_F(MenuLoadingTest, AtAFastFrameRateTheFadeStepsNoMoreOftenThanEveryTwoHundredthsOfASecond) {
    MenuLoading* overlay = MenuLoading::ShowLoading(Kind::WAIT_SCENE, nullptr, 0);
    Advance(0.1, 0.005);  // twenty frames of 5 ms
    // In 0.1 s there is room for five steps 0.02 s apart, and 5 x 0.1 gives 0.5. The tolerance
    // allows one step more or less. One step per frame would have reached full alpha after ten of
    // the twenty frames.
    EXPECT_NEAR(overlay->Alpha(), 0.5, 0.11);
    // Only 0.1 s has passed, less than the 0.35 s a second dot needs.
    EXPECT_EQ(Caption(), "Loading.");
}

TEST_F(MenuLoadingTest, AnOverlayThatShowsIsReturnedUnchanged) {
    MenuLoading* overlay = MenuLoading::ShowLoading(Kind::WAIT_SCENE, nullptr, 3);
    // The second call differs in kind, caller and parameter, and all three are dropped: the checks
    // below still find the values of the first call.
    EXPECT_EQ(MenuLoading::ShowLoading(Kind::WAIT_RECEPTION, screen, 9), overlay);
    EXPECT_EQ(overlay->Type, Kind::WAIT_SCENE);
    EXPECT_EQ(overlay->Param, 3);
    EXPECT_FALSE(Shown(overlay->Components.LoadingReception.Object));

    int runs = 0;
    EXPECT_EQ(MenuLoading::ExecFuncWithFadeEffect([&runs] { ++runs; }, nullptr), overlay);
    // Two seconds is well beyond a whole darkening, which takes 0.8 s in the test further down, so
    // a callback that was merely postponed would have run by now.
    Advance(2);
    EXPECT_EQ(runs, 0) << "a darkening asked for while the overlay shows never runs";
}

TEST_F(MenuLoadingTest, AReplyWaitBlocksTheScreenBelowAWaitingPanel) {
    MenuLoading* overlay = MenuLoading::ShowLoading(Kind::WAIT_RECEPTION, screen, 0);
    RunFrames(1);
    // With a caller, the overlay leaves the loading layer, takes the caller's layer and goes one
    // depth increase above it.
    EXPECT_EQ(overlay->Owner()->Layer(), 9);
    EXPECT_EQ(overlay->OpenEventCaller(), screen);
    EXPECT_EQ(overlay->PanelDepth(), screen->PanelDepth() + Menu::INCREASE_DEPTH);
    // Full alpha after a single frame: a reply wait does not fade in as a scene change does.
    EXPECT_FLOAT_EQ(overlay->Alpha(), 1);
    EXPECT_TRUE(Shown(overlay->Components.LoadingReception.Object));
    EXPECT_FALSE(Shown(overlay->Components.LoadingScene.Object));
    PrefabClickPrevention* panel = Menu::ClickPrevention();
    EXPECT_TRUE(panel->GetActive());
    // The panel lies directly under the overlay, so the waiting panel is drawn in front of what
    // blocks the clicks.
    EXPECT_EQ(panel->PanelDepth(), overlay->PanelDepth() - 1);
    EXPECT_FLOAT_EQ(panel->SpriteBG->Alpha(), 1);

    MenuLoading::Close();
    EXPECT_FALSE(overlay->IsShowing());
    EXPECT_EQ(overlay->Type, Kind::WAIT_RECEPTION) << "the kind stays while hidden";
    EXPECT_EQ(Menu::HighestMenu(), screen);
    MenuLoading::Close();  // closing again changes nothing
    EXPECT_FALSE(overlay->IsShowing());
}

TEST_F(MenuLoadingTest, ALongReplyWaitOpensTheConnectingPopupAndTheReplyClosesBoth) {
    MenuLoading* overlay = MenuLoading::ShowLoading(Kind::WAIT_RECEPTION, screen, 0);
    const double start = Now();
    // The two advances bracket the delay: the first ends 0.1 s before it, the second 0.1 s after
    // it.
    Advance(MenuLoading::CONNECTING_POPUP_DELAY - 0.1);
    EXPECT_FALSE(MenuConnectingNetwork::IsShowing()) << Now() - start;
    Advance(0.2);
    ASSERT_TRUE(MenuConnectingNetwork::IsShowing());
    MenuConnectingNetwork* popup = MenuConnectingNetwork::Instance();
    // The popup's caller is the overlay and not the screen, so it opens above the waiting panel.
    EXPECT_EQ(popup->OpenEventCaller(), overlay);
    EXPECT_EQ(Menu::HighestMenu(), popup);
    Advance(5);
    EXPECT_TRUE(MenuConnectingNetwork::IsShowing()) << "opened once";

    // One call on the overlay takes down the popup as well, and the focus goes straight back to
    // the screen.
    MenuLoading::Close();
    EXPECT_FALSE(MenuConnectingNetwork::IsShowing());
    EXPECT_FALSE(overlay->IsShowing());
    EXPECT_EQ(Menu::HighestMenu(), screen);

    // An advertisement is no network wait.
    MenuLoading::ShowLoading(Kind::WAIT_ADS, screen, 0);
    Advance(MenuLoading::CONNECTING_POPUP_DELAY + 1);
    EXPECT_FALSE(MenuConnectingNetwork::IsShowing());
}

TEST_F(MenuLoadingTest, TheDarkeningRunsItsCallbackOnceAtTheDarkestPointAndClosesItself) {
    std::vector<float> alphaAtCallback;
    // The callback finds the overlay by name, because the local pointer is not set until the call
    // returns. Each run appends one entry, so the size of the vector is the number of runs.
    MenuLoading* overlay = MenuLoading::ExecFuncWithFadeEffect(
        [&alphaAtCallback] { alphaAtCallback.push_back(Overlay()->Alpha()); }, nullptr);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->Type, Kind::FADE_EFFECT);
    EXPECT_FALSE(overlay->SkipClickPreventionDepthProcessingAndJustClose);
    EXPECT_TRUE(Shown(overlay->Components.FadeEffect.Object));
    EXPECT_FALSE(Shown(overlay->Components.LoadingScene.Object));

    float darkest = 0;
    int frames = 0;
    // The overlay is expected to close itself. The limit of 100 frames ends the loop if it does
    // not, and the checks below then fail instead of the test hanging.
    while (overlay->IsShowing() && frames < 100) {
        // A frame of 0.05 s is longer than the 0.02 s between fade steps, so each frame makes one
        // step of 0.1: frame 7 stands at 0.7 and frame 8 reaches the peak.
        engine::Application::Main().RunFrame(0.05);
        darkest = std::max(darkest, overlay->Alpha());
        ++frames;
        if (frames == 7) {
            EXPECT_TRUE(alphaAtCallback.empty()) << "0.7 is not yet the darkest point";
        }
    }
    ASSERT_EQ(alphaAtCallback.size(), 1u);
    EXPECT_FLOAT_EQ(darkest, MenuLoading::FADE_EFFECT_MAX_ALPHA);
    // The last step back to zero and the closing happen in the same frame, so closing adds no
    // seventeenth.
    EXPECT_EQ(frames, 16) << "eight steps down, eight steps up, one step a frame";
    EXPECT_FALSE(overlay->IsShowing());
    EXPECT_FLOAT_EQ(overlay->Alpha(), 0);
    EXPECT_EQ(overlay->Components.FadeEffect.FadeDirection, 0);
}

TEST_F(MenuLoadingTest, KindsWithoutPanelsAndScenesWithoutAnOverlayShowNothingNew) {
    MenuLoading* overlay = MenuLoading::ShowLoading(Kind::FADE_EFFECT, screen, 0);
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(Shown(overlay->Components.FadeEffect.Object)) << "only ExecFuncWithFadeEffect darkens";
    // An overlay opened this way has no fade running that would close it, so it still shows after
    // a second and needs an explicit Close().
    Advance(1);
    EXPECT_TRUE(overlay->IsShowing());
    MenuLoading::Close();

    // Once the overlay is destroyed, both entry points return null and do not make a new one, so a
    // caller must be ready for a null result.
    engine::World::Main().Destroy(overlay->Owner());
    RunFrames(1);
    EXPECT_EQ(MenuLoading::ShowLoading(Kind::WAIT_RECEPTION, screen, 0), nullptr);
    EXPECT_EQ(MenuLoading::ExecFuncWithFadeEffect([] {}, screen), nullptr);
}

TEST_F(MenuLoadingTest, CloseAfterAMomentWaitsOneHundredthOfASecond) {
    MenuLoading* overlay = MenuLoading::ShowLoading(Kind::WAIT_RECEPTION, screen, 0);
    // The routine is owned by a component on the screen, not on the overlay that it closes.
    auto* owner = screen->Owner()->AddComponent<RoutineOwner>();
    owner->StartRoutine(MenuLoading::CloseAfterAMoment());
    EXPECT_TRUE(overlay->IsShowing());
    // 5 ms is still short of the 10 ms wait. The next advance brings the total to 25 ms, in frames
    // as short as this one.
    engine::Application::Main().RunFrame(0.005);
    EXPECT_TRUE(overlay->IsShowing());
    Advance(0.02, 0.005);
    EXPECT_FALSE(overlay->IsShowing());
}

TEST_F(MenuLoadingTest, TheFrameworkCallsReachTheDialogAndTheOverlay) {
    MenuServices& services = MenuServices::Main();
    // The call names no kind; that the scene-change kind was chosen shows in IsSceneLoading()
    // below.
    services.ShowSceneLoading();
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_TRUE(Overlay()->IsShowing());
    EXPECT_TRUE(Overlay()->IsSceneLoading());
    services.CloseLoading();
    EXPECT_FALSE(Overlay()->IsShowing());

    Menu* dialog = services.ShowConfirm(screen, endConfirmType::DIALOG_GAME_NO_ADS, false, nullptr, {});
    ASSERT_NE(dynamic_cast<MenuConfirm*>(dialog), nullptr);
    EXPECT_TRUE(dynamic_cast<MenuConfirm*>(dialog)->IsCurrentConfirmType(endConfirmType::DIALOG_GAME_NO_ADS));
    // The first dialog has not been closed, and this request asks for another type through the
    // menu instead of the services. The same object comes back: both ways lead to one dialog.
    EXPECT_EQ(screen->OpenConfirmWindow(endConfirmType::DIALOG_GENERAL_QUIT, false, nullptr), dialog);
}

class MenuConnectingNetworkTest : public PackagedMenuTest {};

TEST_F(MenuConnectingNetworkTest, TheCloseButtonAndCloseHideThePopupAndItOpensAgain) {
    MenuConnectingNetwork::Close();  // before any popup exists: nothing
    // Instance() only looks the popup up. Neither it nor Close() creates one.
    EXPECT_EQ(MenuConnectingNetwork::Instance(), nullptr);

    MakeMenu("MenuOption");
    Menu* screen = Menu::OpenMenu("MenuOption", nullptr, 9);
    MenuConnectingNetwork* popup = MenuConnectingNetwork::Open(screen, 9);
    ASSERT_NE(popup, nullptr);
    RunFrames(1);
    EXPECT_EQ(MenuConnectingNetwork::Instance(), popup);
    EXPECT_EQ(Menu::HighestMenu(), popup);

    engine::GameObject* close = popup->Owner()->Find("_btClose");
    TapOn(*close);
    EXPECT_FALSE(MenuConnectingNetwork::IsShowing());
    EXPECT_EQ(Menu::HighestMenu(), screen);

    // Switched off directly, it still comes back on top.
    EXPECT_EQ(MenuConnectingNetwork::Open(screen, 9), popup);
    EXPECT_TRUE(MenuConnectingNetwork::IsShowing());
    EXPECT_EQ(Menu::HighestMenu(), popup);

    engine::LogCapture logs;
    // The close button now sends a tag the popup does not handle. It must log the click and stay
    // open, which shows that the tag decides the action and not the button.
    close->GetComponent<engine::UIButtonMessage>()->tag = "OPEN";
    ASSERT_TRUE(Click(close));
    EXPECT_TRUE(MenuConnectingNetwork::IsShowing());
    EXPECT_TRUE(logs.Contains("[안내] 등록되지 않는 버튼이 클릭되었습니다."));

    MenuConnectingNetwork::Close();
    EXPECT_FALSE(MenuConnectingNetwork::IsShowing());
    // Instance() becomes null through destroying the object; a closed popup is still there to be
    // opened again.
    engine::World::Main().Destroy(popup->Owner());
    RunFrames(1);
    EXPECT_EQ(MenuConnectingNetwork::Instance(), nullptr);
}

}  // namespace
}  // namespace game::menu_tests
