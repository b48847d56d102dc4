// The back key, pressed through the input with the lobby on: which highest menu it closes,
// answers or keeps by the per-menu policy, and when it asks whether to quit; the quit answer;
// and the frames in which the key is not processed at all.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/app/Application.h"
#include "tests/scenes/SceneTestSupport.h"

namespace game::scene_tests {
namespace {

// Presses the back key once, with the lobby up, and sorts what follows into one of four outcomes.
// The fixture replaces the confirm service with a recorder that counts calls and keeps their
// arguments, so a quit question shows as a counter and its answer callback can be run by hand. The
// table puts one menu on top per row and derives the outcome from that counter, the shared journal
// and the menu's active state. The single tests reuse the same press for a second press, the quit
// answer, a panel left on and frames without a key.
enum class Outcome { QuitAsked, Kept, Hidden, Answered };

// Gives the outcome as text, so a failed row prints words such as Kept against Hidden instead of
// two bare numbers.
const char* Name(Outcome o) {
    switch (o) {
        case Outcome::QuitAsked:
            return "QuitAsked";
        case Outcome::Kept:
            return "Kept";
        case Outcome::Hidden:
            return "Hidden";
        case Outcome::Answered:
            return "Answered";
    }
    return "";
}

struct BackCase {
    const char* name;
    const char* highest;  // class of the highest menu, or none
    bool state;           // its IsCloseByEscapeKeyState
    bool openerState;     // the state of its opener (only the magic-ball result reads it)
    Outcome outcome;
};

class BackKeyTest : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The recorder opens no menu and returns null. The highest menu therefore stays the one
        // the test arranged, and dialogOpener can still be compared with it after the press.
        MenuServices::Main().ShowConfirm = [this](Menu* opener, endConfirmType type, bool saveStack,
                                                  ConfirmTypes::ConfirmAnswerCallback answer,
                                                  const FormatArgs&) {
            ++dialogs;
            dialogType = type;
            dialogOpener = opener;
            dialogSaveStack = saveStack;
            dialogAnswer = std::move(answer);
            return nullptr;
        };
        EnterLobby();
    }

    // The event is queued before the frame runs, so the key is handled inside that one frame and
    // callers can check the result as soon as this returns.
    static void PressBack() {
        engine::Application::Main().PushEvent(engine::KeyPressed{engine::KeyCode::Back});
        engine::Application::Main().RunFrame(1.0 / 60);
    }

    int dialogs = 0;
    endConfirmType dialogType = endConfirmType::NONE;
    Menu* dialogOpener = nullptr;
    bool dialogSaveStack = false;
    ConfirmTypes::ConfirmAnswerCallback dialogAnswer;
};

class BackKeyTable : public BackKeyTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackKeyTable, FollowsThePolicy) {
    const BackCase& c = GetParam();
    TestMenu* highest = nullptr;
    if (c.highest) {
        // The opener goes up first and the menu under test second, which puts the latter on top.
        // The opener carries its own state so that a row can set the two apart.
        TestMenu* opener = MakeMenu("MenuOption");
        opener->escapeState = c.openerState;
        ASSERT_NE(Menu::OpenMenu("MenuOption", nullptr, 9), nullptr);
        highest = MakeMenu(c.highest);
        highest->escapeState = c.state;
        ASSERT_EQ(Menu::OpenMenu(c.highest, opener, 9), highest);
        // The policy looks at the highest menu, so a row would test the wrong class if the opener
        // were still on top.
        ASSERT_EQ(Menu::HighestMenu(), highest);
    }
    // Drops what opening the menus wrote, so the search below sees just what the press caused.
    Journal().clear();

    PressBack();

    const bool clicked = std::find_if(Journal().begin(), Journal().end(), [](const std::string& e) {
                             return e.find(".OnClickFunc(none)") != std::string::npos;
                         }) != Journal().end();
    // The checks go from the most specific sign to the least. A menu that took the click counts as
    // Answered even if it also closed, and Kept is what remains when there was no dialog, no click
    // and no menu switched off.
    Outcome outcome = Outcome::Kept;
    if (dialogs > 0) {
        outcome = Outcome::QuitAsked;
    } else if (clicked) {
        outcome = Outcome::Answered;
    } else if (highest && !highest->GetActive()) {
        outcome = Outcome::Hidden;
    }
    EXPECT_STREQ(Name(outcome), Name(c.outcome));
    if (outcome == Outcome::QuitAsked) {
        EXPECT_EQ(dialogs, 1);
        EXPECT_EQ(dialogType, endConfirmType::DIALOG_GENERAL_QUIT);
        EXPECT_EQ(dialogOpener, Menu::HighestMenu());
        EXPECT_TRUE(dialogSaveStack);
    }
    // The std::string makes this compare text and not pointers, and highest is tested first
    // because a row without a menu has a null name. The gem result must have its inactiveOpened
    // set exactly when the row expects it to close.
    if (highest && c.highest == std::string("MenuGemResult")) {
        EXPECT_EQ(highest->inactiveOpened, c.outcome == Outcome::Hidden);
    }
}

// Rows for the same class differ in one state, which isolates what decides. MenuLobbyWorld asks to
// quit with state true and keeps the key with false; MenuGemResult has state true twice and
// follows its opener, false giving Kept and true giving Hidden. MenuPause closes although its
// state is false. The last argument turns the row's name into the test's name, so names must be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, BackKeyTable,
    ::testing::Values(BackCase{"NoMenu", nullptr, true, true, Outcome::QuitAsked},
                      BackCase{"LobbyWorldOnly", "MenuLobbyWorld", true, true, Outcome::QuitAsked},
                      BackCase{"LobbyWorldThatHoldsTheKey", "MenuLobbyWorld", false, true, Outcome::Kept},
                      BackCase{"RoomDisplay", "MenuRoomPrivate", true, true, Outcome::QuitAsked},
                      BackCase{"SubtitleThatTookTheKey", "MenuSubtitle", false, true, Outcome::Kept},
                      BackCase{"SubtitleThatDidNot", "MenuSubtitle", true, true, Outcome::QuitAsked},
                      BackCase{"ConfirmDialogAnswersItself", "MenuConfirm", true, true, Outcome::Answered},
                      BackCase{"LoadingOverlay", "MenuLoading", true, true, Outcome::Kept},
                      BackCase{"ReadyGo", "MenuReadyGo", true, true, Outcome::Kept},
                      BackCase{"GameEnd", "MenuGameEnd", true, true, Outcome::Kept},
                      BackCase{"GameReady", "MenuGameReady", false, true, Outcome::Hidden},
                      BackCase{"TutorialThatHoldsTheKey", "MenuTutorial", false, true, Outcome::Kept},
                      BackCase{"TutorialThatLetsGo", "MenuTutorial", true, true, Outcome::Hidden},
                      BackCase{"GemGachaThatHoldsTheKey", "MenuGemGacha", false, true, Outcome::Kept},
                      BackCase{"CardRewardThatHoldsTheKey", "MenuCardReward", false, true, Outcome::Kept},
                      BackCase{"CardRewardThatLetsGo", "MenuCardReward", true, true, Outcome::Hidden},
                      BackCase{"GemResultWhoseOpenerHolds", "MenuGemResult", true, false, Outcome::Kept},
                      BackCase{"GemResult", "MenuGemResult", true, true, Outcome::Hidden},
                      BackCase{"AnyOtherMenu", "MenuPause", false, true, Outcome::Hidden},
                      BackCase{"AClassWithoutRow", "MenuRoom", true, true, Outcome::QuitAsked}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BackKeyTest, BackOnTheQuitDialogAnswersItAndOpensNoSecondOne) {
    PressBack();
    ASSERT_EQ(dialogs, 1);
    // The dialog is now up as the highest menu.
    MakeMenu("MenuConfirm");
    // Opened by hand, because the recorder in the fixture only counts the question and shows
    // nothing.
    Menu::OpenMenu("MenuConfirm", nullptr, 9);
    Journal().clear();
    PressBack();
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(Journal().front(), "MenuConfirm.OnClickFunc(none)");
}

TEST_F(BackKeyTest, YesToTheQuitQuestionQuitsAndNoOnlyClosesTheDialog) {
    PressBack();
    ASSERT_TRUE(dialogAnswer);
    // NO comes first: the application must still be running after it, which could not be checked
    // once YES has set the quitting state.
    EXPECT_EQ(dialogAnswer(false, ConfirmTypes::endButtonType::NO),
              ConfirmTypes::endConfirmReturnType::CLOSE);
    EXPECT_FALSE(engine::Application::Main().IsQuitting());
    EXPECT_EQ(dialogAnswer(true, ConfirmTypes::endButtonType::YES),
              ConfirmTypes::endConfirmReturnType::CLOSE);
    EXPECT_TRUE(engine::Application::Main().IsQuitting());
}

TEST_F(BackKeyTest, WithThePanelLeftAboveItsMenuTheKeyIsIgnored) {
    Menu* option = Menu::OpenMenu("MenuOption", nullptr, 9);
    option->SetClickPreventionPanelDepth(option->DataDepth + 5, 1.0f, nullptr, false);
    option->SkipClickPreventionDepthProcessingAndJustClose = true;
    option->SetActive(false, true);
    // The panel is switched on after its menu has closed, so it stands there without the menu it
    // belonged to.
    Menu::ClickPrevention()->SetActive(true);

    PressBack();
    EXPECT_EQ(dialogs, 0);

    // The same press with the panel off does ask to quit, which shows that the panel alone held
    // back the first one.
    Menu::ClickPrevention()->SetActive(false);
    PressBack();
    EXPECT_EQ(dialogs, 1);
}

TEST_F(BackKeyTest, NoKeyNoAction) {
    // The table shows that a back press closes MenuPause, so its staying open over three frames
    // means that nothing acted without a key.
    Menu::OpenMenu("MenuPause", nullptr, 9);
    RunFrames(3);
    EXPECT_TRUE(Menu::IsActive("MenuPause"));
    EXPECT_EQ(dialogs, 0);
}

}  // namespace
}  // namespace game::scene_tests
