// The lobby shell on its real template: the top bar shows the player's stamina, coins, diamonds
// and red stars and follows a change, the chest's progress and pulse, each button opening its
// screen by class name (a screen that is not built only logs), the review thanks of the TEST
// button, the help button's pulse, the attendance book waiting for notices, and the chat strip
// (window, hint lines, input) that never sends a line.

#include <gtest/gtest.h>

#include "core/platform/API.h"
#include "core/text/DepotLocalization.h"
#include "core/text/TextFormat.h"
#include "engine/objects/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/tween/TweenScale.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIButtonMessage.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UIInputRouter.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIWidget.h"
#include "menus/base/MenuRegistry.h"
#include "menus/confirm/MenuConfirm.h"
#include "screens/social/notice/MenuNotice.h"
#include "tests/screens/world/LobbyShellFixture.h"

namespace game::world_tests {
namespace {

// Adds two helpers to the shared lobby fixture, one that opens the shell at a chosen stage and one
// that finds an object by its template path. The tests read the widgets of the laid template, so a
// path that changes there has to change here too.
class MenuLobbyWorldTest : public LobbyShellTest {
  protected:
    // Lays a lobby with three worlds and the player in world 1. A test that says nothing about the
    // stage gets stage 4, past the first stage at which the help button pulses.
    MenuLobbyWorld* OpenShell(int stage = 4) {
        OpenLaidLobby(3, 1, stage);
        return Shell();
    }
    // Paths are relative to the lobby's owner object, so they begin with a section such as "04.
    // Bottom". The lobby has to be open first.
    engine::GameObject* Part(const std::string& path) const { return lobby->Owner()->Find(path); }
};

TEST_F(MenuLobbyWorldTest, TheTopBarShowsTheWalletAndFollowsAChange) {
    // The order is diamonds, coins, red stars, as the three labels below show. The wallet is
    // filled before the shell opens, so these checks cover the first drawing and not a refresh.
    Wallet(1234, 56789, 4);
    MenuLobbyWorld* shell = OpenShell();
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(LabelText(lobby->Owner(), "02. Top/_spDiamond/_lbValue"), "1,234");
    EXPECT_EQ(LabelText(lobby->Owner(), "02. Top/_spCoin/_lbValue"), "56,789");
    EXPECT_EQ(LabelText(lobby->Owner(), "02. Top/_spRedStar/_lbValue"), "4");
    // The test sets no hearts itself. The 5 is the fixture's starting amount, which counts as
    // full, so the timer shows a word instead of a time.
    EXPECT_EQ(LabelText(lobby->Owner(), "02. Top/_spHeart/_lbCount"), "5");
    EXPECT_TRUE(shell->IsCloudTimeFull());
    EXPECT_EQ(shell->GetCloudTimeText(), "Full");
    // Four red stars: the chest counts, without the pulse.
    EXPECT_EQ(LabelText(lobby->Owner(), "04. Bottom/_btChest/_lbText2"), "4 / 5");
    EXPECT_TRUE(Shown(lobby->Owner(), "04. Bottom/_btChest/_lbText1"));
    EXPECT_FALSE(shell->Tween_StarBonusCount->Enabled());
    EXPECT_FALSE(shell->Is_StarBonusStatus);

    // Wallet and refill data are all changed before the one OnChangeMineStatus call, and no frame
    // runs before the checks, so that call alone must bring labels, timer and chest up to date.
    Wallet(7, 100, 5);
    mine->Property.Cloud = 2;
    // Times are in milliseconds: one second of a ten-minute refill has passed, so about 599
    // seconds are left. The text is only compared with "Full" because the exact wait depends on
    // the moment it is read.
    mine->Property.CloudTime = API::GetServerTime() - 1000;
    mine->Property.CloudRefillTime = 600'000;
    shell->OnChangeMineStatus();
    EXPECT_EQ(LabelText(lobby->Owner(), "02. Top/_spDiamond/_lbValue"), "7");
    EXPECT_EQ(LabelText(lobby->Owner(), "02. Top/_spCoin/_lbValue"), "100");
    EXPECT_FALSE(shell->IsCloudTimeFull());
    EXPECT_NE(shell->GetCloudTimeText(), "Full");
    // With the fifth star the goal is reached: the "n / 5" counter gives way to "Open!", the other
    // label goes and the pulse starts.
    EXPECT_EQ(LabelText(lobby->Owner(), "04. Bottom/_btChest/_lbText2"), "Open!");
    EXPECT_FALSE(Shown(lobby->Owner(), "04. Bottom/_btChest/_lbText1"));
    EXPECT_TRUE(shell->Tween_StarBonusCount->Enabled());
    EXPECT_TRUE(shell->Is_StarBonusStatus);
    EXPECT_TRUE(Shown(lobby->Owner(), "04. Bottom/_btChest/_saAura"))
        << "five stars and the chest never opened";
}

TEST_F(MenuLobbyWorldTest, EachButtonOpensItsScreen) {
    struct Case {
        const char* button;
        const char* screen;
        const char* tab;
    };
    // The heart's plus button leads to TAB_CLOUD because hearts are kept as Cloud in the player's
    // data. The shop button and the diamond's plus button share a tab.
    const Case cases[] = {
        {"04. Bottom/_btShop", "MenuShop", "TAB_DIAMOND"},
        {"02. Top/_spCoin/_btPlus", "MenuShop", "TAB_COIN"},
        {"02. Top/_spHeart/_btPlus", "MenuShop", "TAB_CLOUD"},
        {"02. Top/_spDiamond/_btPlus", "MenuShop", "TAB_DIAMOND"},
        {"04. Bottom/_btCard", "MenuCardManagement", ""},
        {"04. Bottom/_btFriend", "MenuFriendManagement", ""},
        {"04. Bottom/_btMail", "MenuMessageManagement", ""},
        {"04. Bottom/_btAchievement", "MenuAchievement", ""},
        {"04. Bottom/_btHelp", "MenuTutorialBeginner", ""},
        {"04. Bottom/_btOption", "MenuOption", ""},
        {"04. Bottom/_btChest", "MenuCardReward", ""},
    };
    std::vector<std::string> tabs;
    // Records the shop's class name and the tab, for example "MenuShop TAB_COIN". It writes to the
    // local list by reference, so it is only valid while this test body runs.
    MenuHooks::Main().ShowShopTab = [&tabs](Menu& shop, std::string_view tab, endItemIndex, bool) {
        tabs.push_back(std::string(shop.ClassName()) + " " + std::string(tab));
    };
    OpenShell();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        auto* screen = MakeMenu(c.screen);
        // The screen exists but starts switched off, so finding it active after the click proves
        // that the button opened it.
        screen->Owner()->SetActive(false);
        // Emptied for each row, so that a tab recorded for an earlier button cannot satisfy this
        // one.
        tabs.clear();
        ASSERT_TRUE(Click(Part(c.button)));
        RunFrames(2);
        EXPECT_TRUE(Menu::IsActive(c.screen));
        // Only the shop rows name a tab. Comparing the whole list also proves that the tab was
        // asked for exactly once.
        if (*c.tab) {
            EXPECT_EQ(tabs, (std::vector<std::string>{std::string(c.screen) + " " + c.tab}));
        }
        Menu::CloseMenu(c.screen);
        // The first four rows all use MenuShop, so each one is closed and removed before the next
        // row makes its own.
        engine::World::Main().Destroy(screen->Owner());
        RunFrames(1);
    }
}

TEST_F(MenuLobbyWorldTest, TheChestOpensWhateverTheCountAndRemembersTheTutorialsChest) {
    Wallet(0, 0, 6);
    engine::PreferenceStore::Main().SetString("CHEST", "CHEST");
    MenuLobbyWorld* shell = OpenShell();
    // The glow has to be lit before the click, or finding it dark afterwards would prove nothing.
    ASSERT_TRUE(Shown(lobby->Owner(), "04. Bottom/_btChest/_saAura"));
    MakeMenu("MenuCardReward")->Owner()->SetActive(false);
    ASSERT_TRUE(Click(Part("04. Bottom/_btChest")));
    RunFrames(2);
    EXPECT_TRUE(Menu::IsActive("MenuCardReward"));
    EXPECT_FALSE(Shown(lobby->Owner(), "04. Bottom/_btChest/_saAura"));
    // The click leaves a lasting mark in the preference store. Nothing in this test lowers the six
    // stars, so it is the opening, not the count, that must keep the glow off in the refresh
    // below.
    EXPECT_EQ(engine::PreferenceStore::Main().GetString("CHEST_OPEN"), "CHEST_OPEN");
    // Opened once: a refresh does not light the glow again.
    shell->OnChangeMineStatus();
    EXPECT_FALSE(Shown(lobby->Owner(), "04. Bottom/_btChest/_saAura"));
}

TEST_F(MenuLobbyWorldTest, OnlyAPlayerAtTheFirstStageSeesTheHelpButtonPulse) {
    for (const int stage : {1, 2}) {
        SCOPED_TRACE(stage);
        OpenShell(stage);
        auto* pulse = Part("04. Bottom/_btHelp")->GetComponent<engine::TweenScale>();
        ASSERT_NE(pulse, nullptr);
        // Stage 2 is the nearest case that must stay still; the tween component is there at both
        // stages and only its enabled state differs.
        EXPECT_EQ(pulse->Enabled(), stage == 1);
        if (stage == 1) {
            EXPECT_FLOAT_EQ(pulse->to.y, 1.25f);
            EXPECT_FLOAT_EQ(pulse->duration, 0.3f);
        }
        // Removes this lobby so that the second pass looks at one laid for stage 2.
        engine::World::Main().Destroy(lobby->Owner());
        RunFrames(1);
    }
}

TEST_F(MenuLobbyWorldTest, TheAttendanceBookWaitsForTheNoticeManager) {
    MenuLobbyWorld* shell = OpenShell();
    MakeMenu("MenuAttendanceBook")->Owner()->SetActive(false);
    shell->RepeatActiveMenuAttendanceBook();
    RunFrames(1);
    EXPECT_FALSE(Menu::IsActive("MenuAttendanceBook")) << "the notices are not read yet";
    // The early call does not give up: it leaves a delayed call of itself pending, which tries
    // again later.
    EXPECT_TRUE(shell->IsInvoking(MenuLobbyWorld::ATTENDANCE_METHOD));
    // Drops the pending retry so that it does not run on after the test.
    shell->CancelInvoke();
}

// A notice whose text is still on its way has no popup shown yet; the book must wait for it too.
TEST_F(MenuLobbyWorldTest, TheAttendanceBookWaitsForANoticeStillBeingFetched) {
    MenuLobbyWorld* shell = OpenShell();
    MakeMenu("MenuAttendanceBook")->Owner()->SetActive(false);
    MenuRegistry::Main().Register<MenuNotice>();
    auto* notice = Menu::InstanceMenu<MenuNotice>();
    ASSERT_NE(notice, nullptr);
    // The popup is not active during the fetch, so its active state cannot tell the book to wait.
    // IsCoordinating is what covers this time.
    ASSERT_FALSE(Menu::IsActive("MenuNotice"));
    const auto getHTTP = MenuHooks::Main().GetHTTP.Target();
    // Both callbacks are dropped, so neither success nor failure can end the fetch. The former
    // hook is kept above and put back at the end.
    MenuHooks::Main().GetHTTP = [](const std::string&, MenuHooks::WebAnswer, MenuHooks::WebAnswer) {
    };  // the answer never comes
    notice->ShowNotice(endNoticeShowType::NORMAL,
                       srdNoticeElement(1, endNoticeType::TEXT, endNoticeShowType::NORMAL,
                                        "http://127.0.0.1/notice/1.txt", ""),
                       {});
    ASSERT_TRUE(MenuNotice::IsCoordinating());
    // Marks the notices as read, which removes the reason for waiting in the previous test. Only
    // the unfinished popup can hold the book back now.
    Notice::Instance()->ReadNotice();

    shell->RepeatActiveMenuAttendanceBook();
    RunFrames(1);
    EXPECT_FALSE(Menu::IsActive("MenuAttendanceBook"));
    EXPECT_TRUE(shell->IsInvoking(MenuLobbyWorld::ATTENDANCE_METHOD));

    engine::World::Main().Destroy(notice->Owner());  // a scene change mid-fetch
    RunFrames(1);
    EXPECT_FALSE(MenuNotice::IsCoordinating()) << "nothing waits on a popup that is gone";
    // The test does not ask for the book again. The retry left pending above has to come round
    // within these frames and find the way free.
    RunFrames(70);
    EXPECT_TRUE(Menu::IsActive("MenuAttendanceBook"));
    shell->CancelInvoke();
    MenuHooks::Main().GetHTTP = getHTTP;
}

// A button tagged TEST thanks the player for a review (the shipped lobby has none: the help
// button is tagged so here).
TEST_F(MenuLobbyWorldTest, TheTestButtonShowsTheThanksForAReview) {
    OpenShell();
    // The tag picks the action, so the same button must now show the dialog instead of the help
    // screen, as the last check confirms.
    Part("04. Bottom/_btHelp")->GetComponent<engine::UIButtonMessage>()->tag = "TEST";
    ASSERT_TRUE(Click(Part("04. Bottom/_btHelp")));
    RunFrames(2);
    auto* dialog = engine::World::Main().FindObjectOfType<MenuConfirm>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsShowing());
    EXPECT_TRUE(dialog->IsCurrentConfirmType(endConfirmType::DIALOG_GAME_THANK_TO_REVIEW));
    EXPECT_FALSE(Menu::IsActive("MenuTutorialBeginner"));
}

class LobbyChatTest : public MenuLobbyWorldTest {
  protected:
    // The measures that differ between the minimised and the open window, taken together so that a
    // half-finished switch shows up.
    struct Layout {
        int background, list;
        float clip, listOffset;
        engine::Vec2 rows;
        bool drags;
    };
    // The values are filled in by position, so their order has to stay that of the fields in
    // Layout.
    [[nodiscard]] Layout Read() const {
        const auto& c = Shell()->Instance_Chat;
        return {c.SpriteBG->Height(),
                c.WidgetList->Height(),
                c.PanelList->BaseClipSize().y,
                c.AnchorList->PixelOffset().y,
                c.AnchorDefaultContainer->PixelOffset(),
                c.ScrollViewList->Enabled()};
    }
    // A failed assertion here leaves only this helper, not the calling test, so the button's name
    // is added to the message to tell which press failed.
    void Press(const char* button) {
        ASSERT_TRUE(Click(Part(std::string("05. Chat/") + button))) << button;
        RunFrames(1);
    }
    [[nodiscard]] std::string Hint() const {
        return LabelText(lobby->Owner(), "05. Chat/_pnChat/_obBottomDesc");
    }
    [[nodiscard]] engine::UIInput* Input() const { return Shell()->Instance_Chat.InputChat.Get(); }
    // Looks the text up in the current language, so the tests do not depend on the wording. An
    // unknown key gives an empty text.
    static std::string Text(std::string_view key) {
        return DepotLocalization::GetLanguageString(key).value_or("");
    }
};

TEST_F(LobbyChatTest, TheWindowOpensAndMinimisesToItsHeights) {
    OpenShell();
    // Compares field by field, so a failure names the measure that is off.
    const auto expect = [&](const Layout& want) {
        const Layout got = Read();
        EXPECT_EQ(got.background, want.background);
        EXPECT_EQ(got.list, want.list);
        EXPECT_FLOAT_EQ(got.clip, want.clip);
        EXPECT_FLOAT_EQ(got.listOffset, want.listOffset);
        EXPECT_EQ(got.rows, want.rows);
        EXPECT_EQ(got.drags, want.drags);
    };
    // In both states the clip is 20 less than the list: 96 - 76 here and 470 - 450 when open. Only
    // the open window lets its rows be dragged.
    const Layout minimised{96, 96, 76, 0, {15, 22}, false};
    const Layout open{565, 470, 450, 47, {10, 105}, true};
    EXPECT_TRUE(Shell()->IsMinimize);
    expect(minimised);
    EXPECT_EQ(Hint(), Text("Text_Chatting_Desc_00"));
    Press("_pnButton/_btWindow");
    EXPECT_FALSE(Shell()->IsMinimize);
    expect(open);
    EXPECT_EQ(Hint(), Text("Text_Chatting_Desc_00")) << "the hint line stays under the list";
    Press("_pnButton/_btWindow");
    expect(minimised);
    // A tap on the hint line opens a minimised window.
    Press("_pnChat/_obBottomDesc");
    expect(open);
}

TEST_F(LobbyChatTest, AWhisperTargetShowsItsHintUntilCancelled) {
    OpenShell();
    ASSERT_TRUE(MenuHooks::Main().SetWhisper);
    // The id "P-7" is what the shell keeps as its whisper target, while the name "Jun" fills the
    // gap in the hint text.
    MenuHooks::Main().SetWhisper(*lobby, "P-7", "Jun");
    EXPECT_TRUE(Shown(lobby->Owner(), "05. Chat/_pnChat/_obBottomWhisperDesc"));
    EXPECT_FALSE(Shown(lobby->Owner(), "05. Chat/_pnChat/_obBottomDesc"));
    EXPECT_EQ(LabelText(lobby->Owner(), "05. Chat/_pnChat/_obBottomWhisperDesc"),
              TextFormat::Format(Text("Text_Chatting_Desc_02"), {std::string("Jun")}));
    ASSERT_TRUE(Shown(lobby->Owner(), "05. Chat/_pnChat/_btCancelWhisper"));

    // The window is still minimised at this point. One press has to open it, forget the target and
    // bring the plain hint back.
    Press("_pnChat/_btCancelWhisper");
    EXPECT_FALSE(Shell()->IsMinimize) << "cancelling opens a minimised window first";
    EXPECT_TRUE(Shell()->WhisperID().empty());
    EXPECT_FALSE(Shown(lobby->Owner(), "05. Chat/_pnChat/_btCancelWhisper"));
    EXPECT_FALSE(Shown(lobby->Owner(), "05. Chat/_pnChat/_obBottomWhisperDesc"));
    EXPECT_EQ(Hint(), Text("Text_Chatting_Desc_00"));
}

// The field takes a line and Enter empties it; nothing is ever sent.
TEST_F(LobbyChatTest, TheInputIsEmptiedOnEnterAndNoLineIsSent) {
    OpenShell();
    engine::UIInput* input = Input();
    ASSERT_NE(input, nullptr);
    auto& router = engine::UIInputRouter::Main();
    input->SetValue("draft");
    Press("_pnButton/_btEnter");
    EXPECT_EQ(input->Value(), "") << "the enter button empties the field";
    EXPECT_EQ(router.Selected(), input) << "and selects it";

    input->Append("hello");
    // Submitting empties the field as the enter button does, but gives up the selection where the
    // button takes it.
    input->Submit();
    EXPECT_EQ(input->Value(), "");
    EXPECT_EQ(router.Selected(), nullptr);

    // A line break at the end (typing drops control characters, so it can only be set) submits;
    // a line break alone is only taken away.
    router.Select(input);
    // The field ends up empty in both cases, so the selection tells them apart: "hi\n" is
    // submitted and loses it, "\n" is only stripped and keeps it.
    input->SetValue("hi\n");
    EXPECT_EQ(input->Value(), "");
    EXPECT_EQ(router.Selected(), nullptr);
    router.Select(input);
    input->SetValue("\n");
    EXPECT_EQ(input->Value(), "");
    EXPECT_EQ(router.Selected(), input);

    // The hint line of an open window selects the field too.
    Press("_pnButton/_btWindow");
    // Selection and text are set to the opposite of what is expected, so both results must come
    // from the tap.
    router.Select(nullptr);
    input->SetValue("x");
    Press("_pnChat/_obBottomDesc");
    EXPECT_EQ(input->Value(), "");
    EXPECT_EQ(router.Selected(), input);
    // Checked last, so it covers each way of entering a line tried above.
    EXPECT_TRUE(sent.empty());
}

TEST_F(MenuLobbyWorldTest, TheWhisperTargetComesThroughTheMenuHelpers) {
    OpenShell();
    ASSERT_TRUE(MenuHooks::Main().SetWhisper);
    MenuHooks::Main().SetWhisper(*lobby, "P-7", "Jun");
    // The target set through the hook has to arrive in the shell itself, not only in the hint
    // label.
    EXPECT_EQ(Shell()->WhisperID(), "P-7");
}

}  // namespace
}  // namespace game::world_tests
