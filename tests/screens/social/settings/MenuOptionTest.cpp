// The settings screen and the credits from their real templates: the sound switches stored by the
// app root and read back at the next showing and the next start, the language list switching the
// shown texts and keeping the choice, the coupon and leaving dialogs (what is sent, and that the
// coupon code never reaches the log), log-out, the support page address, the credits popup
// scrolling, and screenshots.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/app/Main.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/AtlasLibrary.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPopupList.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIToggle.h"
#include "screens/social/settings/MenuCredits.h"
#include "screens/social/settings/MenuOption.h"
#include "screens/social/settings/SettingsCommands.h"
#include "tests/screens/social/SocialFixture.h"

namespace game::social_tests {
namespace {

using Button = MenuOption::endButtonType;

// Works the settings screen with its outside effects caught: coupon and leaving commands go as
// text into the fixture's sent list, and opened addresses go into a list of its own. The tests
// open the screen, press a switch or function button, answer the dialogs that follow, and then
// look at those lists, the stored preferences or the shown labels. The hooks are set on shared
// singletons before each test and taken off after it.
class MenuOptionTest : public SocialTest {
  protected:
    // The base fixture is set up first and the hooks follow. They capture this fixture, so they
    // may not outlive it.
    void SetUp() override {
        SocialTest::SetUp();
        SettingsCommands& commands = SettingsCommands::Main();
        commands.SendCoupon = [this](const std::string& code) {
            sent.push_back("FUNC_COUPON '" + code + "'");
        };
        commands.SendSecession = [this] { sent.push_back("SERVER_SECESSION"); };
        // The address is the last argument of the launch command, so that alone is kept. Returning
        // true reports a successful launch, and no browser is started.
        engine::Device::Instance().SetLauncher([this](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return true;
        });
    }
    // Undone in reverse: the hooks that point into this fixture go first, then the base is torn
    // down.
    void TearDown() override {
        engine::Device::Instance().SetLauncher({});
        SettingsCommands::ResetForTests();
        SocialTest::TearDown();
    }

    MenuOption* Open() {
        auto* screen = Menu::OpenMenu<MenuOption>(backdrop, 9);
        RunFrames(1);
        return screen;
    }
    // The button objects are named after their function, so the tag has to match the template's
    // object name exactly.
    static engine::GameObject* Function(MenuOption* screen, const std::string& tag) {
        return screen->Owner()->Find("07. FunctionPanel/_bt_" + tag);
    }
    // The toggles are indexed by the button's enum value, so their order in the screen's
    // components must follow the enum.
    static engine::UIToggle* Toggle(MenuOption* screen, Button button) {
        return screen->Components.Toggles[static_cast<std::size_t>(button)].Toggle.Get();
    }
    // Sets the field's value directly, without the keyboard. A failed ASSERT here ends this helper
    // alone, and the calling test carries on.
    static void TypeIntoDialog(const std::string& text) {
        MenuConfirm* dialog = Dialog();
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(dialog->Components.Input.InputInstance.Get(), nullptr);
        dialog->Components.Input.InputInstance->SetValue(text);
    }

    std::vector<std::string> opened;
};

// Contrast ratio of two colours by their relative luminance (1 = none, 21 = black on white).
double ContrastRatio(engine::Color a, engine::Color b) {
    // Undoes the sRGB curve, since luminance has to be summed from linear light. Dark values up to
    // 0.03928 lie on the straight part of the curve and are just divided.
    const auto channel = [](float c) {
        return c <= 0.03928f ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // The three weights add up to 1, so white has luminance 1 and black 0. Alpha is left out, so
    // both colours are taken as opaque.
    const auto luminance = [&](engine::Color c) {
        return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
    };
    const double la = luminance(a), lb = luminance(b);
    // The brighter colour goes on top, so the order of the arguments does not matter. The 0.05
    // keeps black from dividing by zero and sets the upper end: 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(MenuOptionTest, SoundSwitchesAreStoredAndReadBack) {
    Main* main = Main::Instance();
    main->UseBGM(false);  // switched off elsewhere
    main->UseEffectSound(true);
    MenuOption* screen = Open();
    ASSERT_NE(screen, nullptr);
    // The two options were given opposite values before opening, so switches that are mixed up or
    // left at a default show here.
    EXPECT_FALSE(Toggle(screen, Button::BGM)->Value());
    EXPECT_TRUE(Toggle(screen, Button::EFFECT_BGM)->Value());

    // A tap flips the switch and the option follows it.
    TapOn(*Toggle(screen, Button::BGM)->Owner());
    RunFrames(1);
    EXPECT_TRUE(Toggle(screen, Button::BGM)->Value());
    EXPECT_TRUE(main->UseBGM());
    TapOn(*Toggle(screen, Button::EFFECT_BGM)->Owner());
    RunFrames(1);
    EXPECT_FALSE(main->UseEffectSound());
    auto& prefs = engine::PreferenceStore::Main();
    // The fallback of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(prefs.GetInt("UseBGM", -1), 1);
    EXPECT_EQ(prefs.GetInt("UseEffectSound", -1), 0);

    // The next start reads them back, and the next showing shows them.
    main->UseBGM(false);
    // The running values are set against what is stored next, so the checks can pass only if the
    // start-up code reads the store. The store is written after these calls so that nothing they
    // save replaces it.
    main->UseEffectSound(true);
    prefs.SetInt("UseBGM", 1);
    prefs.SetInt("UseEffectSound", 0);
    prefs.SetInt("WasRunning", 1);
    main->InitializeStatus();
    EXPECT_TRUE(main->UseBGM());
    EXPECT_FALSE(main->UseEffectSound());
    // The screen is hidden and opened again because the switches take their state from the app
    // when shown.
    screen->SetActive(false, true);
    screen = Open();
    EXPECT_TRUE(Toggle(screen, Button::BGM)->Value());
    EXPECT_FALSE(Toggle(screen, Button::EFFECT_BGM)->Value());
    // Sound options are a local matter, and no command may go out for them.
    EXPECT_TRUE(sent.empty());
}

TEST_F(MenuOptionTest, TheLanguageListSwitchesTheShownTextsAndKeepsTheChoice) {
    MenuOption* screen = Open();
    engine::UIPopupList* list = screen->Components.PopupListLanguage.Get();
    ASSERT_NE(list, nullptr);
    // Each language is listed by its own name, so a player can find it whatever language is on.
    EXPECT_EQ(list->items, (std::vector<std::string>{"English", "한국어"}));
    EXPECT_EQ(list->Value(), "English");
    const std::string title = "01. Title/_lbTitleText";
    EXPECT_EQ(LabelText(screen->Owner(), title), "Settings");

    // Setting the list's value stands for picking a row. The language change follows from it, and
    // the labels already on screen must change without reopening.
    list->SetValue("한국어");
    RunFrames(1);
    EXPECT_EQ(DepotLocalization::GetLanguageType(), endLanguageType::KOR);
    EXPECT_EQ(LabelText(screen->Owner(), title), "설정");
    EXPECT_EQ(LabelText(screen->Owner(), "07. FunctionPanel/_bt_COUPON/_lbCaption"), "쿠폰 입력");
    EXPECT_EQ(list->Value(), "한국어");
    // The short code is stored, not the name shown in the list.
    EXPECT_EQ(engine::PreferenceStore::Main().GetString(DepotLocalization::PREFERENCE_KEY), "KOR");

    // The next start takes the kept language.
    DepotLocalization::SetLanguageType(endLanguageType::ENG);
    // KOR is stored again after the switch to English, so the current language and the kept one
    // differ and only the store can bring Korean back.
    engine::PreferenceStore::Main().SetString(DepotLocalization::PREFERENCE_KEY, "KOR");
    DepotLocalization::Instance()->InitializeLanguageType();
    EXPECT_EQ(DepotLocalization::GetLanguageType(), endLanguageType::KOR);
    EXPECT_EQ(list->Value(), "한국어");

    list->SetValue("English");
    RunFrames(1);
    EXPECT_EQ(LabelText(screen->Owner(), title), "Settings");
}

// The drop-down's rows are drawn on the list's light background; their text must stand out on it.
TEST_F(MenuOptionTest, TheOpenedLanguageListIsReadableInEveryLanguage) {
    for (const char* language : {"ENG", "KOR"}) {
        SCOPED_TRACE(language);
        if (std::string(language) == "KOR") UseKorean();
        MenuOption* screen = Open();
        engine::UIPopupList* list = screen->Components.PopupListLanguage.Get();
        ASSERT_NE(list, nullptr);
        // The rows are looked at once the list has been opened by a tap, the way a player sees
        // them.
        TapOn(*list->Owner());
        ASSERT_TRUE(list->IsOpen());
        for (int i = 0; i < static_cast<int>(list->items.size()); ++i) {
            engine::GameObject* row = list->Row(i);
            ASSERT_NE(row, nullptr);
            auto* background = row->GetComponent<engine::UISprite>();
            auto* text = row->GetComponentInChildren<engine::UILabel>();
            ASSERT_NE(background, nullptr);
            ASSERT_NE(text, nullptr);
            const engine::SpriteForm& form =
                engine::AtlasLibrary::Main().Find(background->AtlasName(), background->SpriteName());
            // A placeholder's fill is not the real background, so measuring contrast against it
            // would prove nothing.
            ASSERT_FALSE(form.placeholder) << background->SpriteName();
            // What lies behind the text is the sprite's own fill multiplied by its tint; either
            // one alone could give the wrong colour.
            const engine::Color behind = form.shape.fill * background->GetColor();
            // 4.5 is the minimum contrast that the WCAG accessibility guidelines ask for normal
            // text at level AA.
            EXPECT_GE(ContrastRatio(text->GetColor(), behind), 4.5) << text->Text();
        }
        list->Close();
        screen->SetActive(false, true);
    }
}

TEST_F(MenuOptionTest, ACouponIsSentAsTypedAndNeverLogged) {
    MenuOption* screen = Open();
    Debug::SetDevelopmentBuild(true);  // every line written, as in a developer build
    engine::LogCapture log;
    struct Case {
        std::string typed;
        MenuConfirm::endButtonType answer;
        std::vector<std::string> sends;
    };
    // The quotes in the recorded command make an empty coupon visible as ''. An empty code is
    // still sent on yes; a no sends nothing, whatever was typed.
    const Case cases[] = {
        {"SPRING2026", MenuConfirm::endButtonType::YES, {"FUNC_COUPON 'SPRING2026'"}},
        {"", MenuConfirm::endButtonType::YES, {"FUNC_COUPON ''"}},
        {"NOTSENT", MenuConfirm::endButtonType::NO, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Cleared in each round, so the comparison sees the commands of this case alone.
        sent.clear();
        ASSERT_TRUE(Click(Function(screen, "COUPON")));
        RunFrames(1);
        ASSERT_TRUE(DialogIs(endConfirmType::INPUT_COUPON));
        TypeIntoDialog(c.typed);
        Answer(c.answer);
        EXPECT_EQ(sent, c.sends);
        EXPECT_EQ(Dialog(), nullptr);
        MenuConfirm::HideClickPreventPanel();
    }
    // The line about the coupon must be in the capture. Without this check the next one would also
    // pass on a log that caught nothing.
    EXPECT_TRUE(log.Contains("[안내] 쿠폰 번호 입력 : "));
    EXPECT_FALSE(log.Contains("SPRING2026"));
    // The transport's own line of the command masks the field too.
    EXPECT_EQ(Debug::MaskSecrets("GroupID=LIVE, Coupon=SPRING2026, LoginID=x"),
              "GroupID=LIVE, Coupon=****, LoginID=x");
    Debug::SetDevelopmentBuild(false);
}

TEST_F(MenuOptionTest, ACouponTypedOnTheKeyboardIsSentOnEnter) {
    MenuOption* screen = Open();
    TapOn(*Function(screen, "COUPON"));
    ASSERT_TRUE(DialogIs(endConfirmType::INPUT_COUPON));
    // The backspace takes away the x, so the keys add up to spring2026, and the field turns the
    // letters into capitals. The dialog must survive the click that puts the cursor into the
    // field.
    EXPECT_EQ(TypeOnScreen({"spring", "20x", "\b", "26"}), "SPRING2026");
    ASSERT_TRUE(DialogIs(endConfirmType::INPUT_COUPON)) << "clicking the field keeps the dialog";
    EXPECT_TRUE(sent.empty());
    // Enter counts as a yes: the code is sent and the dialog closes without a click on a button.
    PressEnter();
    EXPECT_EQ(sent, std::vector<std::string>{"FUNC_COUPON 'SPRING2026'"});
    EXPECT_EQ(Dialog(), nullptr);
}

TEST_F(MenuOptionTest, LeavingNeedsTwoYesesAndLogOutLogsOut) {
    MenuOption* screen = Open();
    struct Case {
        std::vector<MenuConfirm::endButtonType> answers;
        bool sends;
    };
    using B = MenuConfirm::endButtonType;
    // A no ends the matter at either question, and the command needs a yes to both.
    const Case cases[] = {{{B::NO}, false}, {{B::YES, B::NO}, false}, {{B::YES, B::YES}, true}};
    for (const Case& c : cases) {
        sent.clear();
        ASSERT_TRUE(Click(Function(screen, "MEMBER_LEAVE")));
        RunFrames(1);
        ASSERT_TRUE(DialogIs(endConfirmType::REQUEST_SECESSION_GAME));
        Answer(c.answers[0]);
        // With a single answer the second question must not come up at all, which the check for no
        // open dialog below confirms.
        if (c.answers.size() > 1) {
            ASSERT_TRUE(DialogIs(endConfirmType::REQUEST_SECESSION_GAME_2));
            Answer(c.answers[1]);
        }
        EXPECT_EQ(Dialog(), nullptr);
        EXPECT_EQ(sent, c.sends ? std::vector<std::string>{"SERVER_SECESSION"} : std::vector<std::string>{});
        MenuConfirm::HideClickPreventPanel();
    }

    // Log-out: no keeps the player in; yes logs out and leaves for the title.
    EnterScene("SceneLobby");
    // The login flag is set by hand because it is what the test watches: it must survive a no and
    // be gone after a yes.
    Main::SetFlag(Main::LOGINED);
    ASSERT_TRUE(Click(screen->Owner()->Find("05. PlayerPanel/_btLogout_LOGOUT_GUEST")));
    RunFrames(1);
    ASSERT_TRUE(DialogIs(endConfirmType::REQUEST_LOGOUT_GUEST));
    Answer(B::NO);
    EXPECT_TRUE(Main::IsSetFlag(Main::LOGINED));
    ASSERT_TRUE(Click(screen->Owner()->Find("05. PlayerPanel/_btLogout_LOGOUT_GUEST")));
    RunFrames(1);
    Answer(B::YES);
    EXPECT_FALSE(Main::IsSetFlag(Main::LOGINED));
    EXPECT_EQ(Dialog(), nullptr);
}

TEST_F(MenuOptionTest, PagesOpenWithTheirAddresses) {
    // The ID and version are percent-encoded. Left as they are, the & would start a new parameter,
    // and a + can be read as a space on the other side.
    EXPECT_EQ(MenuOption::SupportPageAddress("https://help.test/form", "me 1&x=2", "1.0.3+b"),
              "https://help.test/form?user_id=me%201%26x%3D2&app_version=1.0.3%2Bb");
    // The address is set before the button is clicked. The cafe address is not set here, so that
    // button must fall back to its default.
    Main::SetSetting(MenuOption::SUPPORT_ADDRESS_SETTING, "https://help.test/form", false);
    MenuOption* screen = Open();
    ASSERT_TRUE(Click(Function(screen, "CUSTOMER_SERVICE")));
    ASSERT_TRUE(Click(Function(screen, "CAFE")));
    RunFrames(1);
    // Asserted before the list is indexed, so a page that did not open fails here instead of
    // reading past the end.
    ASSERT_EQ(opened.size(), 2u);
    // Built with the same function as the screen uses, since its exact output was checked at the
    // top. This leaves the question of whether the right ID and version go in.
    EXPECT_EQ(opened[0], MenuOption::SupportPageAddress("https://help.test/form", Mine::GetID(true),
                                                        engine::Device::AppVersion()));
    EXPECT_EQ(opened[1], std::string(MenuOption::DEFAULT_CAFE_ADDRESS));
    EXPECT_EQ(LabelText(screen->Owner(), "07. FunctionPanel/_lbVersion"),
              "Version " + engine::Device::AppVersion());
}

TEST_F(MenuOptionTest, TheCreditsOpenOverTheSettingsScrollAndCloseBack) {
    MenuOption* screen = Open();
    ASSERT_TRUE(Click(Function(screen, "CREATE_BY")));
    RunFrames(1);
    // The registry hands out the general menu type, so the cast both finds the popup and confirms
    // its class.
    auto* credits = dynamic_cast<MenuCredits*>(Menu::RegisteredMenu(MenuCredits::kClassName));
    ASSERT_NE(credits, nullptr);
    EXPECT_TRUE(credits->GetVisible());
    // The popup remembers which screen opened it and has to lie at a greater depth to be drawn
    // above it.
    EXPECT_EQ(credits->OpenEventCaller(), screen);
    EXPECT_GT(credits->Depth(), screen->Depth());

    engine::UIScrollView* view = credits->GetScrollView();
    ASSERT_NE(view, nullptr);
    const float top = view->Owner()->LocalPosition().y;
    view->MoveRelative({0, 300, 0});
    view->RestrictWithinBounds(true);
    RunFrames(1);
    // The credits are longer than this drag, so pulling the view within its bounds must leave the
    // 300 units as they are.
    EXPECT_FLOAT_EQ(view->Owner()->LocalPosition().y, top + 300);
    // Dragged past the end, it springs back to the last line.
    view->MoveRelative({0, 5000, 0});
    view->RestrictWithinBounds(true);
    RunFrames(1);
    const float bottom = view->Owner()->LocalPosition().y;
    // The end position depends on how long the credits are, so it is only boxed in: further than
    // the first drag and short of the full 5000.
    EXPECT_GT(bottom, top + 300);
    EXPECT_LT(bottom, top + 5000);

    ASSERT_TRUE(Click(credits->Owner()->Find("01. Title/_btClose")));
    RunFrames(1);
    EXPECT_FALSE(credits->GetVisible());
    EXPECT_TRUE(screen->GetVisible());
}

TEST_F(MenuOptionTest, ScreenshotsInEnglishAndKorean) {
    if (!StartRenderer()) GTEST_SKIP() << "no SDL offscreen renderer";
    for (const char* language : {"ENG", "KOR"}) {
        SCOPED_TRACE(language);
        if (std::string(language) == "KOR") UseKorean();
        MenuOption* screen = Open();
        ExpectReadable(screen->Owner(), language);
        Shoot(std::string("settings_") + language + ".png");
        engine::UIPopupList* list = screen->Components.PopupListLanguage.Get();
        ASSERT_NE(list, nullptr);
        TapOn(*list->Owner());
        ASSERT_TRUE(list->IsOpen());
        Shoot(std::string("settings_languages_") + language + ".png");
        // The open list is closed before the next click, so that it does not cover the screen or
        // show in later pictures.
        list->Close();
        ASSERT_TRUE(Click(Function(screen, "CREATE_BY")));
        RunFrames(1);
        Menu* credits = Menu::RegisteredMenu(MenuCredits::kClassName);
        ExpectReadable(credits->Owner(), language);
        Shoot(std::string("credits_") + language + ".png");
        // The popup is hidden before the settings under it, so the next language starts with both
        // closed.
        credits->SetActive(false, true);
        screen->SetActive(false, true);
    }
}

}  // namespace
}  // namespace game::social_tests
