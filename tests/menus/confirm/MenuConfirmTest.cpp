// The confirm dialog over the packaged template and dialog tables: every type lays out in both
// languages, the button layouts and pictures, the answers and what they do to the dialog, the
// refusals, priority mode, follow-up questions, saved dialogs, outside clicks and the price.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/platform/API.h"
#include "core/values/EnumText.h"
#include "data/tutorial/srdTutorialElement.h"
#include "engine/log/Log.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/xml/XmlDocument.h"
#include "tests/menus/PackagedMenuTest.h"

namespace game::menu_tests {
namespace {

using Button = MenuConfirm::endButtonType;
using Return = MenuConfirm::endConfirmReturnType;

// One call of an answer callback. The defaulted equality lets a test compare a whole vector of
// answers at once, which checks their number, their order and both fields of each.
struct Answer {
    bool yes;
    Button button;
    friend bool operator==(const Answer&, const Answer&) = default;
};

// The fixture behind these tests. Showing again hands back the same dialog object laid out anew,
// so a pointer from an earlier show stays usable, and state left on its buttons can reach the next
// dialog unless a test puts it back.
class MenuConfirmTest : public PackagedMenuTest {
  protected:
    // MenuOption has to be made before OpenMenu asks for it by that name. The resulting opener is
    // what the dialog is shown over and what the panel depth checks are measured from.
    void SetUp() override {
        PackagedMenuTest::SetUp();
        MakeMenu("MenuOption");
        opener = Menu::OpenMenu("MenuOption", nullptr, 9);
    }

    // A callback that records each answer and returns `result`.
    MenuConfirm::ConfirmAnswerCallback Recorder(Return result = Return::CLOSE) {
        // The callback writes into the fixture's vector through this, so it must not be called
        // after the test ends. Answers pile up across dialogs, so a test that shows several clears
        // the vector in between.
        return [this, result](bool yes, Button button) {
            answers.push_back({yes, button});
            return result;
        };
    }
    // The false argument means that a dialog already showing is replaced without being saved. The
    // three default arguments fill the placeholders {0} to {2}, and the frame that runs before the
    // return lets the checks see an updated dialog.
    MenuConfirm* ShowType(endConfirmType type, MenuConfirm::ConfirmAnswerCallback callback = nullptr,
                          const FormatArgs& args = {"A", "B", "C"}) {
        MenuConfirm* dialog = MenuConfirm::Show(opener, type, false, std::move(callback), args);
        RunFrames(1);
        return dialog;
    }
    // The enumerator's value is the slot in ArrayButton and there is no range check here, so pass
    // a button that owns a slot. ShownButtons filters its values to 0 to 4 before it calls this.
    static engine::GameObject* ButtonOf(MenuConfirm* dialog, Button button) {
        return dialog->Components.ArrayButton[static_cast<int>(button)].ObjectButton.Get();
    }
    static std::string Caption(MenuConfirm* dialog, Button button) {
        return dialog->Components.ArrayButton[static_cast<int>(button)].Label->Text();
    }
    // The shown buttons with their captions, in button order.
    static std::vector<std::string> ShownButtons(MenuConfirm* dialog) {
        std::vector<std::string> shown;
        // Enumerators outside 0 to 4 have no slot and are skipped before the array is read. The
        // result follows the order of the enum list, so the quit dialog gives NO=No before
        // YES=Yes, and a button without a caption gives a string that ends in the equals sign.
        for (const auto& [button, name] : EnumMembers<Button>::kList) {
            const int i = static_cast<int>(button);
            if (i < 0 || i >= 5) continue;
            if (engine::GameObject* object = ButtonOf(dialog, button); object && object->ActiveSelf())
                shown.push_back(std::string(name) + "=" + Caption(dialog, button));
        }
        return shown;
    }
    // A hidden line gives a marker instead of its label text, because the label may still hold
    // words from an earlier dialog. This also keeps hidden apart from shown but empty.
    static std::string Line(MenuConfirm* dialog, int index) {
        const auto& line = dialog->Components.ArrayContents[index];
        return line.ObjectContents->ActiveSelf() ? line.Label->Text() : std::string("<hidden>");
    }
    static bool CloseButtonShown(MenuConfirm* dialog) {
        return dialog->Components.TransformCloseButton->ActiveSelf();
    }
    // The assertion leaves just this helper when the click fails, so the calling test carries on.
    // The extra frame lets the dialog finish its reaction before the caller checks it.
    static void Press(MenuConfirm* dialog, Button button) {
        ASSERT_TRUE(Click(ButtonOf(dialog, button))) << EnumText::Name(button);
        RunFrames(1);
    }
    // Builds a definition from one row without touching the packaged table. The row is wrapped in
    // the root element because the node is selected by the path MenuConfirmTypeSet/Confirm.
    static Confirm::LayoutPtr Definition(const std::string& row) {
        engine::XmlDocument document;
        document.Parse("<MenuConfirmTypeSet>" + row + "</MenuConfirmTypeSet>", "test row");
        return std::make_shared<const cldConfirmProperty>(document.SelectNode("MenuConfirmTypeSet/Confirm"));
    }

    Menu* opener = nullptr;
    std::vector<Answer> answers;
};

TEST_F(MenuConfirmTest, EveryDialogTypeLaysOutFromTheTableInEnglishAndInKorean) {
    // English has to come first, since nothing here switches back from Korean. The log capture
    // lives inside the loop, so a warning is counted for the language that caused it.
    for (bool korean : {false, true}) {
        if (korean) UseKorean();
        engine::LogCapture logs;
        for (const auto& [type, name] : EnumMembers<endConfirmType>::kList) {
            MenuConfirm* dialog = ShowType(type, nullptr, {"1", "2", "3"});
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE(dialog->IsShowing()) << name;
            EXPECT_EQ(dialog->GetCurrentConfirmType(), type) << name;
            const std::string first = Line(dialog, 0);
            EXPECT_FALSE(first.empty() || first == "<hidden>") << name;
            // An opening brace left in the text would be a placeholder that got no argument. Three
            // arguments are passed to each type, so a text that asks for a fourth fails here.
            EXPECT_EQ(first.find('{'), std::string::npos) << name << ": " << first;
            EXPECT_FALSE(ShownButtons(dialog).empty()) << name;
            for (const std::string& button : ShownButtons(dialog))
                EXPECT_NE(button.back(), '=') << name << " has a button without caption: " << button;
            // Hiding between types makes the next one open afresh instead of being laid out into a
            // dialog that is still up.
            dialog->SetActive(false, true);
        }
        EXPECT_FALSE(logs.Contains("[경고]")) << (korean ? "KOR" : "ENG");
    }
    UseKorean();
    // The loop shows that some text is there, not that it is Korean, so one text is pinned
    // exactly.
    EXPECT_EQ(Line(ShowType(endConfirmType::DIALOG_GENERAL_QUIT), 0), "게임을 종료하시겠어요?");
}

TEST_F(MenuConfirmTest, EachButtonLayoutShowsItsButtonsAndCaptions) {
    struct Case {
        endConfirmType type;
        std::vector<std::string> buttons;
        bool closeButton;
    };
    // The first and the last case show the same single OK button and differ in the close button,
    // which is why that flag is checked apart from the button list.
    const Case cases[] = {
        {endConfirmType::DIALOG_GAME_NO_ADS, {"OK=OK"}, true},
        {endConfirmType::BUY_ITEM, {"OK_WITH_PRICE=Buy"}, true},
        {endConfirmType::DIALOG_GENERAL_QUIT, {"NO=No", "YES=Yes"}, true},
        {endConfirmType::DIALOG_SHOP_NO_HEART_AND_GO_SHOPPING, {"NO=No", "YES=Shop"}, true},
        {endConfirmType::DIALOG_GAME_ASK_REVIEW, {"NO=No, thanks", "YES=Leave a review"}, true},
        {endConfirmType::DIALOG_LOGIN_VERSION, {"OK=OK"}, false},
    };
    MenuConfirm* dialog = nullptr;
    // The dialog is not hidden between cases, so each layout lands on the one before it. The
    // buttons of the earlier layout must be switched off, or they turn up in the list as extra
    // entries.
    for (const Case& c : cases) {
        dialog = ShowType(c.type);
        EXPECT_EQ(ShownButtons(dialog), c.buttons) << EnumText::Name(c.type);
        EXPECT_EQ(CloseButtonShown(dialog), c.closeButton) << EnumText::Name(c.type);
    }
    // The close button hidden by MUST_OK comes back with the next dialog.
    dialog->SetActive(false, true);
    EXPECT_TRUE(CloseButtonShown(ShowType(endConfirmType::DIALOG_GAME_NO_ADS)));
}

TEST_F(MenuConfirmTest, ExactlyThePictureOfTheTypeShows) {
    const std::pair<endConfirmType, endConfirmImageType> cases[] = {
        {endConfirmType::DIALOG_UNLOCK_WORLD, endConfirmImageType::POINT},
        {endConfirmType::DIALOG_LOGIN_ALREADY, endConfirmImageType::SHOUT},
        {endConfirmType::DIALOG_GAME_THANK_TO_REVIEW, endConfirmImageType::EXCITE},
        {endConfirmType::DIALOG_GENERAL_QUIT, endConfirmImageType::CRY},
    };
    // As the dialog stays up between the cases, a picture left on by the previous type would be
    // caught as a second active one.
    for (const auto& [type, image] : cases) {
        MenuConfirm* dialog = ShowType(type);
        // The enumerator's value is the index of its picture. All four slots are compared, so the
        // matching one must be on and the other three off.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(dialog->Components.ArrayImage[i]->ActiveSelf(), i == static_cast<int>(image))
                << EnumText::Name(type) << " picture " << i;
    }
}

TEST_F(MenuConfirmTest, TheClickedButtonDecidesTheAnswer) {
    struct Case {
        std::string tag;
        Answer expected;
    };
    // The answer comes from the tag on the clicked object, not from which object it is. The YES
    // button is clicked in each case with a different tag: four names count as yes, while NO, NONE
    // and MAX_COUNT keep their own button but count as no. A tag that matches no enumerator falls
    // back to NO and is logged.
    const Case cases[] = {
        {"OK", {true, Button::OK}},
        {"YES", {true, Button::YES}},
        {"OK_WITH_PRICE", {true, Button::OK_WITH_PRICE}},
        {"FREE_HEART", {true, Button::FREE_HEART}},
        {"NO", {false, Button::NO}},
        {"NONE", {false, Button::NONE}},
        {"MAX_COUNT", {false, Button::MAX_COUNT}},
        {"CANCEL", {false, Button::NO}},  // names no button
    };
    engine::LogCapture logs;
    for (const Case& c : cases) {
        answers.clear();
        MenuConfirm* dialog = ShowType(endConfirmType::DIALOG_GENERAL_QUIT, Recorder());
        engine::GameObject* yes = ButtonOf(dialog, Button::YES);
        yes->GetComponent<engine::UIButtonMessage>()->tag = c.tag;
        // No frame runs between the click and the checks, so the callback and the closing must
        // both happen within the click itself.
        ASSERT_TRUE(Click(yes));
        EXPECT_EQ(answers, std::vector<Answer>{c.expected}) << c.tag;
        EXPECT_FALSE(dialog->IsShowing()) << c.tag;
        // The tag sits on the button object, which the next dialog uses again, so it is put back.
        yes->GetComponent<engine::UIButtonMessage>()->tag = "YES";
    }
    EXPECT_TRUE(logs.Contains("[안내] 등록되지 않는 버튼이 클릭되었습니다."));

    // The back key answers with no button at all.
    answers.clear();
    MenuConfirm* dialog = ShowType(endConfirmType::DIALOG_GENERAL_QUIT, Recorder());
    // A null sender stands for no button and takes the same path as a click, ending in a NO. The
    // answer is checked without running a frame, so the routine must reach the callback in its
    // first step.
    dialog->StartRoutine(dialog->OnClickFunc(nullptr));
    EXPECT_EQ(answers, (std::vector<Answer>{{false, Button::NO}}));
}

TEST_F(MenuConfirmTest, TapsOnTheButtonsAndBesideTheDialogAnswerIt) {
    MenuConfirm* dialog = ShowType(endConfirmType::DIALOG_GENERAL_QUIT, Recorder());
    EXPECT_EQ(Menu::HighestMenu(), dialog);
    // The dialog lies a fixed step above the menu it was opened over, which is how it comes to be
    // the highest menu and gets the taps.
    EXPECT_EQ(dialog->PanelDepth(), opener->PanelDepth() + Menu::INCREASE_DEPTH);
    // This tap goes through the screen instead of calling the button's handler, so it also needs
    // the button to be reachable and not covered by the click-prevention panel.
    TapOn(*ButtonOf(dialog, Button::YES));
    EXPECT_EQ(answers, (std::vector<Answer>{{true, Button::YES}}));
    EXPECT_EQ(Menu::HighestMenu(), opener);

    // Beside the dialog: the click-prevention panel answers NO.
    answers.clear();
    dialog = ShowType(endConfirmType::DIALOG_GENERAL_QUIT, Recorder());
    Tap({384, 60});
    EXPECT_EQ(answers, (std::vector<Answer>{{false, Button::NO}}));
}

TEST_F(MenuConfirmTest, OutsideClicksFollowTheCloseButtonAndTheTag) {
    MenuConfirm* dialog = ShowType(endConfirmType::DIALOG_GENERAL_QUIT, Recorder());
    // A click outside is answered through a tag, read like a button's tag. The default gives NO,
    // as the test above shows, and NONE here gives a no that carries Button::NONE.
    dialog->SetClickOutsideCloseEventTag("NONE");
    Tap({384, 60});
    EXPECT_EQ(answers, (std::vector<Answer>{{false, Button::NONE}}));

    // MUST_OK: no close button, and a tap beside it does nothing.
    answers.clear();
    dialog = ShowType(endConfirmType::DIALOG_LOGIN_VERSION, Recorder());
    EXPECT_FALSE(CloseButtonShown(dialog));
    Tap({384, 60});
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(dialog->IsShowing());

    // A MUST_OK follow-up laid out into a showing dialog disarms the panel at once.
    dialog->SetActive(false, true);
    // The first type has a close button, so the panel is armed while it shows. The follow-up is
    // laid out from inside the callback and KEEP prevents a close, so the dialog never hides in
    // between. Disarming just when the dialog opens would therefore miss this case.
    dialog = ShowType(endConfirmType::DIALOG_GAME_NO_ADS, [](bool, Button) {
        MenuConfirm::Show(nullptr, endConfirmType::DIALOG_LOGIN_NOID, false, nullptr);
        return Return::KEEP;
    });
    Press(dialog, Button::OK);
    ASSERT_TRUE(dialog->IsCurrentConfirmType(endConfirmType::DIALOG_LOGIN_NOID));
    Tap({384, 60});
    EXPECT_TRUE(dialog->IsShowing());
}

TEST_F(MenuConfirmTest, AShowingTypeNoneAndAMissingDefinitionAreRefusedWithoutChange) {
    MenuConfirm* dialog = ShowType(endConfirmType::DIALOG_GENERAL_SERVER_ERROR, Recorder(), {"E-17"});
    const std::string text = Line(dialog, 0);
    EXPECT_NE(text.find("E-17"), std::string::npos);

    int second = 0;
    auto other = [&second](bool, Button) {
        ++second;
        return Return::CLOSE;
    };
    // A refused show returns the same dialog as a successful one, so the caller can't tell a
    // refusal from the return value. The three calls cover a type that is already up, NONE, and a
    // number without a definition.
    EXPECT_EQ(MenuConfirm::Show(opener, endConfirmType::DIALOG_GENERAL_SERVER_ERROR, false, other, {"E-99"}),
              dialog);
    EXPECT_EQ(MenuConfirm::Show(opener, endConfirmType::NONE, false, other), dialog);
    engine::LogCapture logs;
    EXPECT_EQ(MenuConfirm::Show(opener, static_cast<endConfirmType>(19), false, other), dialog);
    EXPECT_TRUE(logs.Contains("[경고] Confirm 정의 데이터가 없음. (Type : 19)"));

    EXPECT_EQ(Line(dialog, 0), text);
    // The press proves that the callback of the first show survived the three refusals: it is
    // called once and the refused one not at all.
    Press(dialog, Button::OK);
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(second, 0);
}

TEST_F(MenuConfirmTest, PriorityModeHoldsTheDialogUntilItIsAnsweredOrHidden) {
    MenuConfirm* dialog = ShowType(endConfirmType::DIALOG_LOGIN_VERSION, Recorder());
    dialog->SetPriorityMode(true);
    // While priority mode is on, another type is turned away and the version dialog stays as it
    // is.
    MenuConfirm::Show(opener, endConfirmType::DIALOG_GENERAL_INTERNET_ERROR, false, nullptr);
    EXPECT_TRUE(dialog->IsCurrentConfirmType(endConfirmType::DIALOG_LOGIN_VERSION));

    // Hidden by anything else, it protects nothing any more.
    dialog->SetActive(false, true);
    // Hiding must clear the flag, because the dialog object is used again and a leftover flag
    // would make it refuse later shows.
    EXPECT_FALSE(dialog->IsPriorityMode);
    ShowType(endConfirmType::DIALOG_GAME_NO_ADS);
    // The counterpart to the refusal above: without priority mode, a different type replaces the
    // one showing at once.
    MenuConfirm::Show(opener, endConfirmType::DIALOG_GENERAL_INTERNET_ERROR, false, nullptr);
    EXPECT_TRUE(dialog->IsCurrentConfirmType(endConfirmType::DIALOG_GENERAL_INTERNET_ERROR));
}

TEST_F(MenuConfirmTest, ARefusedRetryShowsTheErrorDialogFromItsCallback) {
    // The transport's retry question: a "no" leads to the error dialog from inside the callback,
    // which answers CLOSE.
    int errorAnswers = 0;
    // The nested show changes the type while the first answer is still being handled. The CLOSE
    // returned afterwards belongs to the first question and must not close the error dialog that
    // has just taken its place.
    MenuConfirm* dialog =
        ShowType(endConfirmType::DIALOG_GENERAL_INTERNET_ERROR_RETRY, [&](bool yes, Button) {
            if (!yes)
                MenuConfirm::Show(Menu::HighestMenu(), endConfirmType::DIALOG_GENERAL_INTERNET_ERROR, false,
                                  [&](bool, Button) {
                                      ++errorAnswers;
                                      return Return::CLOSE;
                                  });
            return Return::CLOSE;
        });
    // Priority mode must be off by the time the callback runs. Otherwise the show inside it would
    // be refused and the error dialog would never appear.
    dialog->SetPriorityMode(true);
    Press(dialog, Button::NO);
    EXPECT_TRUE(dialog->IsShowing());
    EXPECT_TRUE(dialog->IsCurrentConfirmType(endConfirmType::DIALOG_GENERAL_INTERNET_ERROR));
    EXPECT_FALSE(dialog->IsPriorityMode);
    // This answer goes to the inner callback, and its CLOSE does close the dialog because nothing
    // new was shown meanwhile.
    Press(dialog, Button::OK);
    EXPECT_EQ(errorAnswers, 1);
    EXPECT_FALSE(dialog->IsShowing());
}

TEST_F(MenuConfirmTest, AFollowUpQuestionTakesOverTheDialogAndItsCallbacks) {
    int followUps = 0;
    int firstDisabled = 0;
    // Here the outer callback answers KEEP, where the retry test answers CLOSE. A follow-up stays
    // up in both cases.
    MenuConfirm* dialog = MenuConfirm::ShowWithDisableCallback(
        opener, endConfirmType::DIALOG_UNLOCK_WORLD, false,
        [&](bool yes, Button button) {
            answers.push_back({yes, button});
            MenuConfirm::Show(opener, endConfirmType::DIALOG_SHOP_NO_COIN, false, [&](bool, Button) {
                ++followUps;
                return Return::CLOSE;
            });
            return Return::KEEP;
        },
        [&](bool, Button) { ++firstDisabled; }, {"3"});
    RunFrames(1);
    Press(dialog, Button::YES);
    EXPECT_TRUE(dialog->IsShowing());
    EXPECT_TRUE(dialog->IsCurrentConfirmType(endConfirmType::DIALOG_SHOP_NO_COIN));
    EXPECT_EQ(ShownButtons(dialog), std::vector<std::string>{"OK=OK"});

    Press(dialog, Button::OK);
    // Still one answer after the second press, so the first callback was not called again for the
    // follow-up's button.
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(followUps, 1);
    EXPECT_EQ(firstDisabled, 0) << "the follow-up replaced the first dialog's callbacks";
    EXPECT_FALSE(dialog->IsShowing());
}

TEST_F(MenuConfirmTest, KeepLeavesTheDialogUpAndTheOtherResultsCloseIt) {
    int disabled = 0;
    // The callback captures this by reference, so changing the variable changes what the next
    // press does without showing the dialog again.
    Return result = Return::KEEP;
    // The disable callback adds 10 for a yes and 1 for a no. A total of 10 therefore means exactly
    // one call, with yes, whereas a plain counter would not show which answer was passed on.
    MenuConfirm* dialog = MenuConfirm::ShowWithDisableCallback(
        opener, endConfirmType::DIALOG_GENERAL_QUIT, false, [&](bool, Button) { return result; },
        [&](bool yes, Button) { disabled += yes ? 10 : 1; });
    RunFrames(1);
    Press(dialog, Button::YES);
    EXPECT_TRUE(dialog->IsShowing());
    EXPECT_EQ(disabled, 0);

    // This result closes the dialog like CLOSE but leaves the panel up.
    result = Return::KEEP_CLICK_PREVENT;
    Press(dialog, Button::YES);
    EXPECT_FALSE(dialog->IsShowing());
    EXPECT_EQ(disabled, 10) << "the disable callback runs after the dialog is gone";
    PrefabClickPrevention* panel = Menu::ClickPrevention();
    EXPECT_TRUE(panel->GetActive()) << "the screen stays blocked";
    // The panel stays one step below where the dialog was and above the opener, so it still covers
    // the menu underneath.
    EXPECT_EQ(panel->PanelDepth(), dialog->PanelDepth() - 1);
    EXPECT_GT(panel->PanelDepth(), opener->PanelDepth());

    // Without a callback every answer closes.
    dialog = ShowType(endConfirmType::DIALOG_GENERAL_QUIT);
    Press(dialog, Button::YES);
    EXPECT_FALSE(dialog->IsShowing());
}

TEST_F(MenuConfirmTest, TheCallbackParameterIsClearedByEveryShowThatLaysOut) {
    // A value is set first so that the check for an empty parameter after the show proves that it
    // was cleared.
    MenuConfirm::SetCallBackParam(std::string("before"));
    std::string seen;
    MenuConfirm* dialog = ShowType(endConfirmType::DIALOG_GENERAL_QUIT, [&seen](bool, Button) {
        const std::any& param = MenuConfirm::GetCallBackParam();
        // The cast throws if the parameter holds anything but an int, so a surviving string would
        // not pass unnoticed.
        seen = param.has_value() ? std::any_cast<int>(param) == 7 ? "7" : "?" : "empty";
        return Return::CLOSE;
    });
    EXPECT_FALSE(MenuConfirm::GetCallBackParam().has_value());
    // The parameter has to be set after the show, since a show that lays out the dialog clears it.
    MenuConfirm::SetCallBackParam(7);
    // A refused show leaves it.
    MenuConfirm::Show(opener, endConfirmType::DIALOG_GENERAL_QUIT, false, nullptr);
    Press(dialog, Button::YES);
    EXPECT_EQ(seen, "7");
}

TEST_F(MenuConfirmTest, ASavedDialogComesBackAsItWasWhenTheOneOverItIsAnswered) {
    std::vector<std::string> calls;
    MenuConfirm* dialog =
        MenuConfirm::ShowWithPriceType(opener, endConfirmType::BUY_COIN, {endIconType::COIN, 300}, false,
                                       [&calls](bool yes, Button) {
                                           calls.push_back(yes ? "buy:yes" : "buy:no");
                                           return Return::CLOSE;
                                       },
                                       {"300"});
    RunFrames(1);
    // Set after the show for the same reason. It is part of what gets saved with the dialog and
    // has to come back with it.
    MenuConfirm::SetCallBackParam(std::string("coins"));
    const std::string buyText = Line(dialog, 0);

    // The back key's quit question over it, and a refused type that must leave no saved copy.
    MenuConfirm::Show(Menu::HighestMenu(), static_cast<endConfirmType>(19), true, nullptr);
    // The true argument saves the purchase dialog before the quit question is laid out over it.
    // The call with 19 before it also asked to save but was refused, so the stack must hold 1
    // entry and not 2.
    MenuConfirm::Show(Menu::HighestMenu(), endConfirmType::DIALOG_GENERAL_QUIT, true, [&calls](bool, Button) {
        calls.push_back("quit:no");
        return Return::CLOSE;
    });
    RunFrames(1);
    ASSERT_TRUE(dialog->IsCurrentConfirmType(endConfirmType::DIALOG_GENERAL_QUIT));
    EXPECT_EQ(dialog->StackPreProperty.size(), 1u);
    EXPECT_FALSE(dialog->Components.Price.ObjectPrice->ActiveSelf());

    // The quit callback answers CLOSE, yet the dialog stays up: with a saved copy on the stack,
    // closing brings that copy back with its type, text, price and parameter.
    Press(dialog, Button::NO);
    EXPECT_TRUE(dialog->IsShowing());
    EXPECT_TRUE(dialog->IsCurrentConfirmType(endConfirmType::BUY_COIN));
    EXPECT_EQ(Line(dialog, 0), buyText);
    EXPECT_TRUE(dialog->Components.Price.ObjectPrice->ActiveSelf());
    EXPECT_EQ(dialog->Components.Price.LabelPrice->Text(), "300");
    ASSERT_TRUE(MenuConfirm::GetCallBackParam().has_value());
    EXPECT_EQ(std::any_cast<std::string>(MenuConfirm::GetCallBackParam()), "coins");

    // The restored dialog must also have its own callback back, which records buy:yes. The stack
    // is empty by now, so this CLOSE really hides the dialog.
    Press(dialog, Button::OK_WITH_PRICE);
    EXPECT_EQ(calls, (std::vector<std::string>{"quit:no", "buy:yes"}));
    EXPECT_FALSE(dialog->IsShowing()) << "shown once, answered once";
}

TEST_F(MenuConfirmTest, ThePriceShowsOnTheBuyButtonWithTheIconOfItsCurrency) {
    MenuConfirm* dialog = nullptr;
    // The lambda reads the dialog variable on each call, so it follows the later assignments. A
    // plain reference to the price could not be bound here, while the pointer is still null.
    const auto& price = [&dialog]() -> MenuConfirm::srdConfirmPrice& { return dialog->Components.Price; };

    dialog = MenuConfirm::ShowWithPriceType(opener, endConfirmType::BUY_COIN, {endIconType::COIN, 1200},
                                            false, nullptr, {"1200"});
    RunFrames(1);
    EXPECT_EQ(price().LabelPrice->Text(), "1200");
    EXPECT_TRUE(price().Icon->Owner()->ActiveSelf());
    EXPECT_EQ(price().Icon->SpriteName(), "Image_Icon_Coin_1");
    // The widget is as wide as the printed text, cut down to a whole number, plus 65. A text
    // printed 80.6 wide gives 80 + 65 = 145.
    EXPECT_EQ(price().Widget->Width(), static_cast<int>(price().LabelPrice->PrintedSize().x) + 65);
    // The widget stays inside the button.
    const engine::UiBox button = price().ButtonSprite->WorldBox();
    const engine::UiBox widget = price().Widget->WorldBox();
    EXPECT_GE(widget.minX, button.minX);
    EXPECT_LE(widget.maxX, button.maxX);
    dialog->SetActive(false, true);

    // The icon follows the price, not the dialog's picture: hearts bought with coins, a booster
    // bought with diamonds.
    struct Case {
        endConfirmType type;
        MenuConfirm::srdPriceProperty price;
        const char* sprite;
    } cases[] = {
        {endConfirmType::DIALOG_SHOP_PURCHASE_HEART, {endIconType::COIN, 300}, "Image_Icon_Coin_1"},
        {endConfirmType::BUY_ITEM, {endIconType::COIN, 300}, "Image_Icon_Coin_1"},
        {endConfirmType::BUY_ITEM, {endIconType::DIAMOND, 5}, "Image_Icon_Diamond_1"},
        {endConfirmType::BUY_COIN, {endIconType::DIAMOND, 10}, "Image_Icon_Diamond_1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EnumText::Name(c.type)));
        dialog = MenuConfirm::ShowWithPriceType(opener, c.type, c.price, false, nullptr, {"x"});
        RunFrames(1);
        EXPECT_TRUE(price().Icon->Owner()->ActiveSelf());
        EXPECT_EQ(price().Icon->SpriteName(), c.sprite);
        // BUY_ITEM appears twice in a row with different currencies. A type that is already
        // showing is refused, so without hiding it the second show would keep the coin icon and
        // the check would fail.
        dialog->SetActive(false, true);
    }

    // A price of 0 reads "free", without an icon.
    dialog = MenuConfirm::ShowWithPriceType(opener, endConfirmType::BUY_DIAMOND, {endIconType::DIAMOND, 0},
                                            false, nullptr, {"0"});
    RunFrames(1);
    // The expected word is looked up in the same localization, so the check follows the current
    // language. A missing entry makes value() throw.
    EXPECT_EQ(price().LabelPrice->Text(), DepotLocalization::GetLanguageString("TEXT_SHOP_FREE").value());
    EXPECT_FALSE(price().Icon->Owner()->ActiveSelf());
    dialog->SetActive(false, true);

    // Without a price nothing of an earlier price shows.
    dialog = ShowType(endConfirmType::BUY_ITEM);
    EXPECT_FALSE(price().ObjectPrice->ActiveSelf());
    // The stored price must be back at its default as well, not merely hidden from view.
    EXPECT_EQ(MenuConfirm::PriceProperty(), MenuConfirm::srdPriceProperty{});
}

TEST_F(MenuConfirmTest, APriceFromACatalogueProductFollowsItsPaymentKind) {
    // A local type is enough for FromProduct, which relies on these two fields and not on a
    // particular catalogue class.
    struct Product {
        int PaymentType;
        float PaymentPrice;
    };
    using Price = MenuConfirm::srdPriceProperty;
    // Payment kind 3 becomes coins and 10 becomes diamonds, with the float price compared as a
    // whole amount. Kind 4 stands for the kinds without an icon and gives NONE.
    EXPECT_EQ(Price::FromProduct(Product{3, 250}), (Price{endIconType::COIN, 250}));
    EXPECT_EQ(Price::FromProduct(Product{10, 5}), (Price{endIconType::DIAMOND, 5}));
    EXPECT_EQ(Price::FromProduct(Product{4, 0}).IconType, endIconType::NONE);
    Price reset{endIconType::COIN, 9};
    reset.Reset();
    EXPECT_EQ(reset, Price{});
}

TEST_F(MenuConfirmTest, MessageLinesTakeTheirTextsAlignmentAndAnchorsFromTheDefinition) {
    MenuConfirm* dialog = ShowType(endConfirmType::DIALOG_GAME_NO_ADS);
    // The capture starts after the first dialog is up, so the warning checked below comes from the
    // definition laid out here.
    engine::LogCapture logs;
    // The definition is handed over directly, past the table. It leaves out the second message on
    // purpose and passes a single argument, so {0} is filled while {1} has nothing to take.
    dialog->CoordinateConfirm(Definition(R"(<Confirm id="DIALOG_GENERAL_QUIT">
        <ButtonType>ONLY_OK</ButtonType><AlignHorizontal>LEFT</AlignHorizontal><AlignVertical>TOP</AlignVertical>
        <Msg1>First {0}</Msg1><Msg1_Anchor>20 -30 40 -50</Msg1_Anchor><Msg1_FontSize>30</Msg1_FontSize>
        <Msg3>Third {1}</Msg3><Msg3_Anchor>10 -10 -60 -120</Msg3_Anchor></Confirm>)"),
                              {"one"});
    RunFrames(1);
    EXPECT_EQ(Line(dialog, 0), "First one");
    EXPECT_EQ(Line(dialog, 1), "<hidden>");
    // The third message keeps its own slot and does not move up into the gap left by the second.
    EXPECT_EQ(Line(dialog, 2), "Third {1}") << "a missing argument stays visible as written";
    // Two lines are shown, and the index ends at 1, although the last one sits in slot 2.
    EXPECT_EQ(dialog->MessageIndex, 1);
    EXPECT_TRUE(logs.Contains("[경고] Confirm 메시지의 인자가 모자람"));

    engine::UILabel* first = dialog->Components.ArrayContents[0].Label.Get();
    EXPECT_EQ(first->FontSize(), 30);
    EXPECT_EQ(first->GetAlignment(), engine::UILabel::Alignment::Left);
    EXPECT_EQ(first->GetPivot(), engine::UIWidget::Pivot::Top);
    const engine::UiBox box =
        dialog->Components.TransformContents->GetComponent<engine::UISprite>()->WorldBox();
    const engine::UiBox line = first->WorldBox();
    // The four anchor numbers are offsets from the content box, in the order minX, maxX, minY,
    // maxY. With 20 -30 40 -50 the line starts 20 inside the left edge, ends 30 before the right
    // one, and is inset by 40 and 50 in height.
    EXPECT_NEAR(line.minX, box.minX + 20, 0.5);
    EXPECT_NEAR(line.maxX, box.maxX - 30, 0.5);
    EXPECT_NEAR(line.minY, box.minY + 40, 0.5);
    EXPECT_NEAR(line.maxY, box.maxY - 50, 0.5);
    const engine::UiBox third = dialog->Components.ArrayContents[2].Label->WorldBox();
    // Offsets may reach past the box: -60 puts the lower bound 60 below the box's own minimum.
    EXPECT_NEAR(third.minY, box.minY - 60, 0.5);
    EXPECT_NEAR(third.maxY, box.maxY - 120, 0.5);
}

TEST_F(MenuConfirmTest, InputDialogsStartEmptyAndHandTheTypedTextOver) {
    std::string typed;
    // The callback reads the field itself, so the typed text must still be there while the
    // callback runs and may be cleared only later.
    MenuConfirm* dialog = ShowType(endConfirmType::INPUT_COUPON, [&typed](bool, Button) {
        typed = MenuConfirm::GetInputValue();
        return Return::CLOSE;
    });
    engine::UIInput* field = dialog->Components.Input.InputInstance.Get();
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(dialog->Components.Input.ObjectInput->ActiveSelf());
    EXPECT_EQ(field->characterLimit, 10);
    // Twelve characters go in. They are turned into capitals, the hyphen counts like any other,
    // and the last two are dropped at the limit of 10.
    field->Append("ab12-cd34xyz");
    EXPECT_EQ(field->Value(), "AB12-CD34X") << "capitals, at most ten";
    Press(dialog, Button::YES);
    EXPECT_EQ(typed, "AB12-CD34X");

    // The nickname counts a wide character as two cells, and a new dialog starts empty.
    dialog = ShowType(endConfirmType::INPUT_CHANGE_NICK);
    field = dialog->Components.Input.InputInstance.Get();
    EXPECT_EQ(field->Value(), "");
    // Eight wide characters would take 16 cells, but the field stops at 14, which is seven of
    // them.
    field->Append("가나다라마바사아");
    EXPECT_EQ(API::GetStringLength(field->Value(), true), 14);
    dialog->SetActive(false, true);
    EXPECT_FALSE(ShowType(endConfirmType::DIALOG_GAME_NO_ADS)->Components.Input.ObjectInput->ActiveSelf());
}

TEST_F(MenuConfirmTest, TheFieldIsClickedAndTypedIntoThroughTheScreenAndEnterAnswersYes) {
    std::vector<std::string> typed;
    MenuConfirm* dialog =
        ShowType(endConfirmType::INPUT_CHANGE_NICK, [this, &typed](bool yes, Button button) {
            answers.push_back({yes, button});
            typed.push_back(MenuConfirm::GetInputValue());
            return Return::CLOSE;
        });
    engine::UIInput* field = dialog->Components.Input.InputInstance.Get();
    ASSERT_NE(field, nullptr);
    engine::UILabel* shown = dialog->Components.Input.Label.Get();
    ASSERT_NE(shown, nullptr);
    auto& app = engine::Application::Main();

    // The field and the dialog's body are the dialog's own: neither answers it.
    TapOn(*dialog->Components.Input.ObjectInput.Get());
    TapOn(*dialog->Components.TransformContents.Get());
    // The field is tapped once more at the end, so it finishes selected whatever the tap on the
    // body did to the selection.
    TapOn(*dialog->Components.Input.ObjectInput.Get());
    EXPECT_TRUE(dialog->IsShowing());
    EXPECT_TRUE(answers.empty());
    ASSERT_TRUE(field->IsSelected());
    EXPECT_TRUE(app.TextInputActive());

    // The events are queued and a single frame takes them all in, in the order they were pushed.
    for (const char* text : {"가", "나", "다"}) app.PushEvent(engine::TextInput{text});
    RunFrames(1);
    EXPECT_EQ(shown->Text(), "가나다");
    // Backspace and the new text share one frame, so their order matters. It must remove the last
    // character as a whole, not one byte of it, which leaves two characters before Jun is added.
    app.PushEvent(engine::KeyPressed{engine::KeyCode::Backspace});
    app.PushEvent(engine::TextInput{"Jun"});
    RunFrames(1);
    EXPECT_EQ(shown->Text(), "가나Jun");
    EXPECT_TRUE(dialog->IsShowing());

    app.PushEvent(engine::KeyPressed{engine::KeyCode::Enter});
    RunFrames(2);
    EXPECT_EQ(answers, (std::vector<Answer>{{true, Button::YES}}));
    // The typed text is recorded once per answer, so a single entry shows that Enter answered just
    // once, with the text complete.
    EXPECT_EQ(typed, std::vector<std::string>{"가나Jun"});
    EXPECT_FALSE(dialog->IsShowing());
    EXPECT_FALSE(app.TextInputActive()) << "the hidden field let the keyboard go";

    // A dialog without a field leaves Enter alone.
    answers.clear();
    dialog = ShowType(endConfirmType::DIALOG_GENERAL_QUIT, Recorder());
    app.PushEvent(engine::KeyPressed{engine::KeyCode::Enter});
    RunFrames(2);
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(dialog->IsShowing());
}

TEST_F(MenuConfirmTest, TheClickPreventionPanelCanBeRaisedThroughTheHiddenDialog) {
    // The dialog is shown and hidden first, so that the panel is raised while no dialog is up.
    ShowType(endConfirmType::DIALOG_GAME_NO_ADS)->SetActive(false, true);
    MenuConfirm::ShowClickPreventPanel(opener);
    PrefabClickPrevention* panel = Menu::ClickPrevention();
    EXPECT_TRUE(panel->GetActive());
    EXPECT_EQ(panel->PanelDepth(), opener->PanelDepth() + 1);
    EXPECT_FLOAT_EQ(panel->SpriteBG->Alpha(), 0.5f);
    // The panel's button is off, so a tap on it is swallowed and answers nothing.
    EXPECT_FALSE(panel->ButtonMessage->Enabled());
    MenuConfirm::HideClickPreventPanel();
    EXPECT_FALSE(panel->GetActive());
}

TEST_F(MenuConfirmTest, TheServerMessageFollowUpResetsOnlyTheMagicBallDraw) {
    int resets = 0;
    MenuHooks::Main().ResetGemGachaProgress = [&resets] { ++resets; };
    // The two types are close relatives, and just the second one may reach the hook, so the
    // counter is checked after each call.
    MenuConfirm::OnReceiveMessage(endConfirmType::GACHA_CANNOT_START_COIN);
    EXPECT_EQ(resets, 0);
    MenuConfirm::OnReceiveMessage(endConfirmType::GACHA_CANNOT_START_NO_STAR);
    EXPECT_EQ(resets, 1);
}

TEST_F(MenuConfirmTest, ATutorialStepPointsAtTheAnswerButtonOfTheLayout) {
    srdTutorialElement step;
    step.TypeTutorial = endTutorialType::CLICK;
    // The second element keeps its default highlight type. It is there to show that the dialog
    // fills in its own kind of highlight and leaves others alone.
    step.ArrayHighlightElement.resize(2);
    step.ArrayHighlightElement[0].TypeHighlight = endTutorialHighlightType::CONFIRM;
    Menu* shownOver = nullptr;
    srdTutorialElement shown;
    // The hook stands in for the overlay. It copies the step because the checks run after the call
    // has returned.
    MenuHooks::Main().ShowTutorial = [&](srdTutorialElement& overlayStep, Menu* over) {
        shownOver = over;
        shown = overlayStep;
        return over;
    };
    // Through the menu's own step dispatch, as the tutorial runs it: the dialog's version must
    // be the one that answers.
    const auto dispatch = [&step](MenuConfirm* dialog) {
        static_cast<Menu*>(dialog)->CoordinateTutorial(step);
    };
    MenuConfirm* dialog = ShowType(endConfirmType::DIALOG_GENERAL_QUIT);
    dispatch(dialog);
    EXPECT_EQ(shownOver, dialog);
    ASSERT_EQ(shown.ArrayHighlightElement.size(), 2u);
    // With NO and YES the step points at YES, and with a single OK it points at OK. The event
    // object and the highlighted object are the same button.
    EXPECT_EQ(shown.ArrayHighlightElement[0].Object_Event.Get(), ButtonOf(dialog, Button::YES));
    EXPECT_EQ(shown.ArrayHighlightElement[0].Object_Highlight_Target.Get(), ButtonOf(dialog, Button::YES));
    EXPECT_EQ(shown.ArrayHighlightElement[1].Object_Event.Get(), nullptr) << "not a dialog highlight";

    dialog->SetActive(false, true);
    dialog = ShowType(endConfirmType::DIALOG_GAME_NO_ADS);
    dispatch(dialog);
    EXPECT_EQ(shown.ArrayHighlightElement[0].Object_Event.Get(), ButtonOf(dialog, Button::OK));
    dialog->SetActive(false, true);
    dialog = ShowType(endConfirmType::DIALOG_GAME_ASK_REVIEW);
    dispatch(dialog);
    // The review layout has no button to point at. The copy held the OK button from the previous
    // dispatch, so a null here also proves that the hook was called again.
    EXPECT_EQ(shown.ArrayHighlightElement[0].Object_Event.Get(), nullptr);
}

TEST_F(MenuConfirmTest, InTheGameRoomTheDialogOpensOnTheRoomMenuLayerAndStaysThere) {
    // The scene type must be set before the dialog is shown, since showing is what places it on
    // the room's layer and under the room camera.
    SceneServices::SetPlayerSceneType(endSceneType::ROOM_PRIVATE);
    MenuConfirm* dialog = ShowType(endConfirmType::INPUT_CHANGE_NICK);
    EXPECT_EQ(dialog->Owner()->Layer(), 15);
    EXPECT_EQ(dialog->Owner()->Parent(), roomCamera);
    dialog->Components.Input.InputInstance->Append("Jun");
    // The static getter has to find the dialog that was moved to the room and read the text from
    // its field.
    EXPECT_EQ(MenuConfirm::GetInputValue(), "Jun");
    MenuConfirm::ShowClickPreventPanel(nullptr);
    EXPECT_EQ(dialog->Owner()->Layer(), 15) << "looking the dialog up does not move it";
}

}  // namespace
}  // namespace game::menu_tests
