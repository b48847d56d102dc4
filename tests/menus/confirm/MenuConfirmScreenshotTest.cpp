// Every layout of the dialog drawn offscreen in English and in Korean from the packaged
// template, atlases and tables, over a lobby-like screen: each button layout (the heart shop with
// and without the free heart), each picture, the price widget with a coin price, for free and
// without the coin, and the input field; then the loading overlay's scene change, the reply wait
// with the connecting popup, and the small popups and add-on panels. Each picture is checked for
// what a player must be able to read, and goes to $GAME_TEST_SHOTS when it is set
// (tests/fixtures/menus/shots keeps the ones we looked at), else to a scratch file.

#include <gtest/gtest.h>

#include <string>

#include "core/ads/AdMob.h"
#include "core/values/EnumText.h"
#include "engine/ads/AdService.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "menus/addons/PreAddOn.h"
#include "menus/loading/MenuConnectingNetwork.h"
#include "menus/loading/MenuLoading.h"
#include "menus/popups/MenuWifi.h"
#include "menus/popups/PopupUser.h"
#include "tests/menus/PackagedMenuTest.h"
#include "tests/support/OffscreenShots.h"
#include "tests/support/ReadableLabels.h"

namespace game::menu_tests {
namespace {

using Button = MenuConfirm::endButtonType;
using Price = MenuConfirm::srdPriceProperty;

// Opens dialogs, overlays and small popups over a backdrop, checks their texts and boxes, then
// draws them to a picture. The fixture prepares the renderer, the loading camera and the backdrop
// for each test, and a test skips itself when there is no renderer. One row of this struct
// describes a dialog and the layout expected of it; ShootDialog opens it, types into it, checks
// it, draws it and closes it again. The language is global and lasts from one shot to the next, so
// the order of the passes matters.
struct DialogShot {
    std::string file;
    endConfirmType type;
    FormatArgs args;     // in English
    FormatArgs argsKor;  // in Korean
    std::optional<Price> price;
    bool heartAd = false;
    std::string typed;
};

class MenuConfirmScreenshotTest : public PackagedMenuTest, protected OffscreenShots {
  protected:
    void SetUp() override {
        PackagedMenuTest::SetUp();
        // Advertisement state is static. A heart advertisement still loaded from another test
        // would put the free heart into the shop dialog, where the first pass expects none.
        AdMob::ResetForTests();
        engine::AdService::ResetForTests();
        // Without an SDL offscreen renderer this leaves the renderer null, which each test looks
        // at first.
        OpenOffscreen();
        // Made here because the loading overlay is cloned under this camera and not under the one
        // for menus.
        loadingCamera = MakeCamera("Camera_Loading", 19);
        MakeBackdrop();
    }
    void TearDown() override {
        CloseOffscreen();
        AdMob::ResetForTests();
        engine::AdService::ResetForTests();
        PackagedMenuTest::TearDown();
    }

    // A lobby-like screen below the popups, so that the dimming shows.
    void MakeBackdrop() {
        backdrop = MakeMenu("MenuLobbyWorld");
        engine::GameObject* root = backdrop->Owner();
        root->GetComponent<engine::UIPanel>()->SetDepth(0);
        // Adds one sliced sprite below the backdrop's root. Positions are local to that root, and
        // the depth puts the sky (0) behind the two bars (1) and the stage buttons (2).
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
        // Five buttons in a zigzag, 130 apart from x -260 to 260. The odd ones are yellow and sit
        // 60 lower, at y -480 instead of -420.
        for (int i = 0; i < 5; ++i)
            add("_spStage", "Atlas_Common", i % 2 ? "Button_Yellow" : "Button_Green",
                {-260.0f + 130 * i, -420.0f - 60 * (i % 2), 0}, 100, 100, 2);
        add("_spBottom", "Atlas_Common", "Image_Panel_Center_00", {0, -610, 0}, 740, 120, 1);
        Menu::OpenMenu("MenuLobbyWorld", nullptr, 9);
    }
    void StartHeartAds() {
        engine::AdSettings settings;
        // Both delays are 0.05 s, so each Advance of 0.1 s below outlasts one of them: the first
        // covers the start of the service, the second the loading. The advertisement is therefore
        // prepared only after the first.
        settings.initDelaySeconds = 0.05;
        settings.loadDelaySeconds = 0.05;
        engine::AdService::Instance().Configure(settings);
        AdMob::srdServices services;
        // A fixed roll keeps chance out of the pictures, so each run takes the same way.
        services.DisplayRoll = [] { return 0; };
        AdMob::SetServices(services);
        AdMob::Instance()->Initialize(false);
        Advance(0.1);
        AdMob::Instance()->PrepareAd(endAds::REWARDED_HEART);
        Advance(0.1);
    }

    // Draws the screen and writes the picture.
    void Shoot(const std::string& file) {
        RunFrames(2);
        EXPECT_TRUE(Shot(file, {0.1f, 0.1f, 0.12f, 1}));
    }

    // A shown label whose text is all printed, at a size a player reads, inside its box.
    static void ExpectReadable(engine::UILabel* label, const std::string& where, int minimumSize = 22) {
        // A failed assertion leaves only this helper, and the caller goes on with its other
        // labels.
        ASSERT_NE(label, nullptr) << where;
        // A hidden label passes, so callers can hand over each slot of a dialog without knowing
        // which ones its layout uses.
        if (!label->Owner()->ActiveInHierarchy()) return;
        EXPECT_FALSE(label->Text().empty()) << where;
        // The size floor is 22 unless the caller asks for more, as the loading caption does with
        // 30.
        ExpectFits(*label, where, {.minimumSize = minimumSize});
    }
    // Every shown caption sits inside its button; every shown line is readable.
    void ExpectDialogReadable(MenuConfirm* dialog, const std::string& file) {
        for (int i = 0; i < MenuConfirm::MAX_MESSAGE_COUNT; ++i)
            ExpectReadable(dialog->Components.ArrayContents[i].Label.Get(),
                           file + " line " + std::to_string(i + 1));
        // The slot number is cast to the button type to name it in a failure, so the array has to
        // follow the order of the enum's values.
        for (int i = 0; i < 5; ++i) {
            const auto& button = dialog->Components.ArrayButton[i];
            // Buttons that the layout does not use are switched off on their own object and are
            // skipped.
            if (!button.ObjectButton->ActiveSelf()) continue;
            ExpectReadable(button.Label.Get(), file + " button " + EnumText::Name(static_cast<Button>(i)));
            const engine::UiBox box =
                button.ObjectButton->Find("_spButtonImage")->GetComponent<engine::UISprite>()->WorldBox();
            const engine::UiBox caption = button.Label->WorldBox();
            // One unit of slack on each side. With a button starting at 100, a caption starting at
            // 99 passes (99 + 1 is not below 100) and one starting at 98 fails.
            EXPECT_GE(caption.minX + 1, box.minX) << file;
            EXPECT_LE(caption.maxX - 1, box.maxX) << file;
        }
        const auto& price = dialog->Components.Price;
        // Only dialogs opened with a price show this part.
        if (price.ObjectPrice->ActiveInHierarchy()) {
            ExpectReadable(price.LabelPrice.Get(), file + " price");
            const engine::UiBox button = price.ButtonSprite->WorldBox();
            const engine::UiBox widget = price.Widget->WorldBox();
            const engine::UiBox caption = price.LabelDesc->WorldBox();
            EXPECT_GE(widget.minX, button.minX) << file;
            EXPECT_LE(widget.maxX, button.maxX) << file;
            // Measures the printed text and not the label's box, which may be wider than its text.
            // With the box starting at 100 and 80 units printed, the text ends at 180, so the
            // widget may start at 178 at the earliest. This counts the text from the left edge of
            // its box.
            EXPECT_LE(caption.minX + price.LabelDesc->PrintedSize().x, widget.minX + 2)
                << file << ": the caption runs into the price";
        }
    }

    void ShootDialog(const DialogShot& shot, const std::string& language) {
        // Adds the row and the language to each failure below, since all rows run through the same
        // lines.
        SCOPED_TRACE(shot.file + "_" + language);
        const FormatArgs& args = language == "KOR" ? shot.argsKor : shot.args;
        // The optional decides which call opens the dialog, not the amount in it. A price of 0
        // coins still goes through ShowWithPriceType and gives the free layout, while an empty
        // optional gives a dialog with no price.
        MenuConfirm* dialog = shot.price ? MenuConfirm::ShowWithPriceType(backdrop, shot.type, *shot.price,
                                                                          false, nullptr, args)
                                         : MenuConfirm::Show(backdrop, shot.type, false, nullptr, args);
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->IsCurrentConfirmType(shot.type));
        RunFrames(1);
        // Typed before the checks and the drawing, so that the text is in the field when the
        // picture is taken.
        if (!shot.typed.empty()) dialog->Components.Input.InputInstance->Append(shot.typed);
        const bool heart =
            dialog->Components.ArrayButton[static_cast<int>(Button::FREE_HEART)].ObjectButton->ActiveSelf();
        // Tested both ways: a heart that appears without an advertisement fails just like one that
        // is missing.
        EXPECT_EQ(heart, shot.heartAd);
        ExpectDialogReadable(dialog, shot.file);
        // The language completes the name, as in dialog_review_excite_KOR.png, so the two passes
        // do not overwrite each other.
        Shoot(shot.file + "_" + language + ".png");
        // Closes the dialog, so that the next row opens over the bare backdrop.
        dialog->SetActive(false, true);
    }

    engine::GameObject* loadingCamera = nullptr;
    TestMenu* backdrop = nullptr;
};

TEST_F(MenuConfirmScreenshotTest, EveryDialogLayoutInEnglishAndInKorean) {
    // GTEST_SKIP returns from the test body at once, so nothing below meets a null renderer.
    // TearDown still runs.
    if (!renderer) GTEST_SKIP() << "no SDL offscreen renderer";
    // The braces follow the order of the struct's members, with the English arguments before the
    // Korean ones. An empty pair in the fifth place is an optional without a price.
    const DialogShot shots[] = {
        {"dialog_only_ok_cry",
         endConfirmType::DIALOG_GENERAL_SERVER_ERROR,
         {"(E-1042)"},
         {"(E-1042)"},
         {},
         false,
         ""},
        {"dialog_only_buy_coin_point",
         endConfirmType::BUY_COIN,
         {"1,200 coins"},
         {"코인 1,200개"},
         Price{endIconType::COIN, 1200},
         false,
         ""},
        {"dialog_only_buy_free_point",
         endConfirmType::BUY_CARD_NORMAL,
         {},
         {},
         Price{endIconType::COIN, 0},
         false,
         ""},
        {"dialog_only_buy_diamond_excite",
         endConfirmType::BUY_CARD_PREMIUM,
         {},
         {},
         Price{endIconType::DIAMOND, 30},
         false,
         ""},
        {"dialog_yes_or_no_two_lines_cry", endConfirmType::DIALOG_GENERAL_QUIT, {}, {}, {}, false, ""},
        {"dialog_shop_or_no_cry",
         endConfirmType::DIALOG_SHOP_NO_HEART_AND_GO_SHOPPING,
         {},
         {},
         {},
         false,
         ""},
        {"dialog_review_excite", endConfirmType::DIALOG_GAME_ASK_REVIEW, {}, {}, {}, false, ""},
        {"dialog_must_ok_shout", endConfirmType::DIALOG_LOGIN_VERSION, {}, {}, {}, false, ""},
        {"dialog_input_coupon_point", endConfirmType::INPUT_COUPON, {}, {}, {}, false, "spring2024"},
    };
    for (const char* language : {"ENG", "KOR"}) {
        // Nothing sets English for the first pass; it relies on the language the fixture starts
        // with. Korean then stays on after the loop.
        if (std::string(language) == "KOR") UseKorean();
        for (const DialogShot& shot : shots) ShootDialog(shot, language);
    }
    // The heart shop with the free heart of a loaded advertisement.
    StartHeartAds();
    const DialogShot heart{"dialog_shop_or_free_heart_cry",
                           endConfirmType::DIALOG_SHOP_NO_HEART_AND_GO_SHOPPING,
                           {},
                           {},
                           {},
                           true,
                           ""};
    // Korean is still active from the loop, so it goes first and a single switch back to English
    // is enough.
    ShootDialog(heart, "KOR");
    DepotLocalization::SetLanguageType(endLanguageType::ENG);
    ShootDialog(heart, "ENG");
}

TEST_F(MenuConfirmScreenshotTest, TheOverlaysAndSmallPopupsInEnglishAndInKorean) {
    if (!renderer) GTEST_SKIP() << "no SDL offscreen renderer";
    // The loading overlay and the user popup are cloned once, ahead of the loop, and used again by
    // both language passes.
    ResourceManager::Instance()->ClonePrefab("Menu_Loading", loadingCamera, true, false);
    auto* user = ResourceManager::Instance()
                     ->ClonePrefab("Popup_User", backdrop->Owner(), true, false)
                     ->GetComponent<PopupUser>();
    // The places a lobby-like screen keeps for its panels and its chat.
    const auto place = [this](const char* name, engine::Vec3 at, int w, int h) {
        engine::GameObject* o = engine::GameObject::Create(name, backdrop->Owner());
        o->SetLocalPosition(at);
        // The sprite gets a size but no atlas or sprite name, so it marks out an area without a
        // picture of its own.
        o->AddComponent<engine::UISprite>()->SetDimensions(w, h);
        return o;
    };
    engine::GameObject* eventPlace = place("_obEvent", {0, 380, 0}, 560, 200);
    engine::GameObject* invitePlace = place("_obInvite", {0, 60, 0}, 560, 260);
    engine::GameObject* chatLine = place("_btLine", {-150, -250, 0}, 360, 50);
    RunFrames(1);

    for (const char* language : {"ENG", "KOR"}) {
        SCOPED_TRACE(language);
        if (std::string(language) == "KOR") UseKorean();
        const std::string suffix = std::string("_") + language + ".png";

        // A scene change: the tip with a caption (an illustration row) and the running dots.
        MenuLoading* overlay = nullptr;
        // Not every tip has a caption, so the overlay is closed and opened again until one with
        // text comes up. It stays open on a hit. The limit of 64 tries keeps the loop from running
        // forever.
        for (int tries = 0; tries < 64; ++tries) {
            overlay = MenuLoading::ShowLoading(MenuLoading::endLoadingType::WAIT_SCENE, nullptr, 0);
            ASSERT_NE(overlay, nullptr);
            if (!overlay->Components.LoadingScene.InfoLabel->Text().empty()) break;
            MenuLoading::Close();
        }
        Advance(1.2, 0.1);
        ExpectReadable(overlay->Components.LoadingScene.LoadingLabel.Get(), "loading caption", 30);
        ExpectReadable(overlay->Components.LoadingScene.InfoLabel.Get(), "tip caption");
        Shoot("loading_scene_change" + suffix);
        MenuLoading::Close();

        // A reply that keeps the player waiting: the waiting panel and the connecting popup.
        MenuLoading::ShowLoading(MenuLoading::endLoadingType::WAIT_RECEPTION, backdrop, 0);
        // Goes 0.2 s past the delay, so the connecting popup is due when it is looked for.
        Advance(MenuLoading::CONNECTING_POPUP_DELAY + 0.2);
        // Must hold before the next lines, which use the popup's instance.
        ASSERT_TRUE(MenuConnectingNetwork::IsShowing());
        ExpectReadable(MenuConnectingNetwork::Instance()
                           ->Owner()
                           ->Find("01. Content/_lbDesc")
                           ->GetComponent<engine::UILabel>(),
                       "connecting");
        Shoot("loading_reception_connecting" + suffix);
        // Closed before the next picture, which is meant to show the small popups without the
        // overlay.
        MenuLoading::Close();

        // The network indicator, the invite and event panels, and a chat sender's popup.
        auto* wifi = Menu::GetMenu<MenuWifi>(9, false);
        wifi->SetState(false);
        PreAddOn* invite = PreAddOn::OpenPreAddOn("PreAddOnFriendInvite", backdrop, invitePlace);
        PreAddOn* coffee = PreAddOn::OpenPreAddOn("PreAddOnCoffeeEvent", backdrop, eventPlace);
        // Both panels are used through these pointers below, so a failed opening has to end the
        // test here.
        ASSERT_NE(invite, nullptr);
        ASSERT_NE(coffee, nullptr);
        PreAddOn::OnProcessState("PreAddOnFriendInvite", 23);
        PreAddOn::OnProcessState("PreAddOnCoffeeEvent", 7);
        // The language is a plain character pointer, so one side of the comparison is made a
        // std::string. Comparing two such pointers would compare addresses and not the text.
        user->Show({engine::Handle<engine::GameObject>(backdrop->Owner()),
                    engine::Handle<engine::GameObject>(chatLine), engine::UIAnchor::Side::Center,
                    PopupBase::KEEP, PopupBase::KEEP},
                   "P-7", language == std::string("KOR") ? "구름사냥꾼" : "CloudHunter");
        RunFrames(1);
        // The labels are gathered from each popup's own tree and not named one by one, so a label
        // added to a template is checked too.
        for (engine::UILabel* label : invite->Owner()->GetComponentsInChildren<engine::UILabel>(false))
            ExpectReadable(label, "invite " + label->Owner()->Name());
        for (engine::UILabel* label : coffee->Owner()->GetComponentsInChildren<engine::UILabel>(false))
            ExpectReadable(label, "coffee " + label->Owner()->Name());
        for (engine::UILabel* label : user->Owner()->GetComponentsInChildren<engine::UILabel>(false))
            ExpectReadable(label, "user " + label->Owner()->Name());
        Shoot("popups_and_add_ons" + suffix);
        // Everything opened for this picture is put away again, because the backdrop and the user
        // popup live on into the Korean pass, which must start from the same screen.
        wifi->HideWifi();
        user->Hide();
        invite->SetActive(false);
        coffee->SetActive(false);
    }
}

}  // namespace
}  // namespace game::menu_tests
