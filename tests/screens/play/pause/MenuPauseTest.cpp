// The pause popup: the stage it shows, the sound switches that follow and set the app's options,
// the restart through the start popup (or the dialog when no stage is known), leaving the room,
// the quit dialog, and that it stands as the highest menu while open (the time-stage clock waits
// for the highest menu) until the dim panel closes it.

#include <gtest/gtest.h>

#include "engine/ui/UIToggle.h"
#include "menus/base/PrefabClickPrevention.h"
#include "menus/confirm/MenuConfirm.h"
#include "screens/play/pause/MenuPause.h"
#include "screens/play/ready/MenuGameReady.h"
#include "tests/screens/play/PlayScreenTest.h"

namespace game::play_tests {
namespace {

class MenuPauseTest : public PlayScreenTest {
  protected:
    // The two sound options start with opposite values, so a popup that mixed up its switches
    // would fail. The stage data is loaded before the room is entered.
    void SetUp() override {
        PlayScreenTest::SetUp();
        Main::Instance()->UseBGM(true);
        Main::Instance()->UseEffectSound(false);
        Debug::SetDevelopmentBuild(true);
        LoadStages(R"({"12": {"i": 12, "w": 1, "tn": 25, "p": "0 0", "hm1": "101 0 0 8", "t": 0}})");
        EnterRoom();
    }
    // EXPECT is needed in a helper that returns a value. It does not stop the test, so a null
    // popup would still reach the caller.
    MenuPause* Open(int stage) {
        MenuPause* pause = MenuPause::Show(room, stage);
        EXPECT_NE(pause, nullptr);
        RunFrames(1);
        return pause;
    }
    static engine::GameObject* Button(MenuPause* pause, std::string_view path) {
        return pause->Owner()->Find(path);
    }
    // A failed ASSERT in here leaves only this helper, and the calling test goes on with its next
    // line.
    void Press(MenuPause* pause, std::string_view path) {
        ASSERT_TRUE(Click(Button(pause, path)));
        RunFrames(1);
    }
    // Index 0 is the background music switch and index 1 the effect sounds, matching _btToggle_00
    // and _btToggle_01.
    static engine::UIToggle* Toggle(MenuPause* pause, int i) {
        return pause->Components.Toggles[i].Toggle.Get();
    }
};

TEST_F(MenuPauseTest, ThePopupShowsTheStageAndTheSwitchesFollowTheSoundOptionsEachTimeItOpens) {
    // Stage 0 means that no stage is known, and the label shows dots instead of a number.
    MenuPause* pause = Open(0);
    EXPECT_EQ(pause->Components.LabelStage->Text(), "...");
    EXPECT_EQ(pause->Owner()->LocalPosition().y, 100.0f);
    EXPECT_TRUE(Toggle(pause, 0)->Value());
    EXPECT_FALSE(Toggle(pause, 1)->Value());
    EXPECT_EQ(Menu::HighestMenu(), pause) << "the time-stage clock stands while the pause is highest";
    pause->SetActive(false, true);

    // Both options are reversed while the popup is hidden. The second opening must read them again
    // instead of keeping the switches as they were.
    Main::Instance()->UseBGM(false);
    Main::Instance()->UseEffectSound(true);
    pause = Open(12);
    EXPECT_EQ(pause->StageIndex, 12);
    EXPECT_EQ(pause->Components.LabelStage->Text(), "12");
    EXPECT_FALSE(Toggle(pause, 0)->Value());
    EXPECT_TRUE(Toggle(pause, 1)->Value());
}

TEST_F(MenuPauseTest, OpenedByClassNameWithTheStageAsParameterItLaysItselfOutTheSameWay) {
    // The room's back key and pause button reach the popup only by its class name.
    Main::Instance()->UseEffectSound(true);
    // The stage travels as the trailing parameter, 12. The cast gives null if the name opens some
    // other class, which the ASSERT catches before the pointer is used.
    auto* pause = dynamic_cast<MenuPause*>(Menu::OpenMenu(Menu::TypeMenuPause, room, 15, 12));
    ASSERT_NE(pause, nullptr);
    RunFrames(1);
    EXPECT_EQ(pause->StageIndex, 12);
    EXPECT_EQ(pause->Components.LabelStage->Text(), "12");
    EXPECT_EQ(pause->Owner()->LocalPosition().y, 100.0f);
    EXPECT_TRUE(Toggle(pause, 1)->Value());
    // Hides the popup so that the next call is a real opening, where the 12 from before must not
    // linger in the label.
    pause->SetActive(false, true);

    pause = dynamic_cast<MenuPause*>(Menu::OpenMenu(Menu::TypeMenuPause, room, 15));
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->Components.LabelStage->Text(), "...") << "no stage given";
}

TEST_F(MenuPauseTest, TappingASwitchSetsItsSoundOption) {
    MenuPause* pause = Open(12);
    // Music starts on and effects off, so these taps cover switching off, switching on, and then
    // switching the music back on.
    TapOn(*Button(pause, "06. OptionPanel/_btToggle_00"));
    EXPECT_FALSE(Toggle(pause, 0)->Value());
    EXPECT_FALSE(Main::Instance()->UseBGM());
    TapOn(*Button(pause, "06. OptionPanel/_btToggle_01"));
    EXPECT_TRUE(Main::Instance()->UseEffectSound());
    TapOn(*Button(pause, "06. OptionPanel/_btToggle_00"));
    EXPECT_TRUE(Main::Instance()->UseBGM());
    EXPECT_TRUE(pause->GetActive());
}

TEST_F(MenuPauseTest, RestartOpensTheStartPopupForTheRoomsStageOrElseThePlayersLastStage) {
    // The room's stage and the player's last stage differ, so the number in the start popup tells
    // which was used. The room's 12 has to win over 7.
    monster.StageIndex = 12;
    mine->SceneInformation.StageIndex = 7;
    MenuPause* pause = Open(12);
    Press(pause, "05. PausePanel/_btRestart");
    ASSERT_TRUE(Menu::IsActive<MenuGameReady>());
    EXPECT_EQ(Menu::GetMenu<MenuGameReady>(15, false)->Data_Stage_Index, 12);
    EXPECT_FALSE(pause->GetActive()) << "the pause popup stays behind the start popup";
    EXPECT_EQ(Menu::HighestMenu(), Menu::GetMenu<MenuGameReady>(15, false));
    Menu::CloseMenu<MenuGameReady>();

    // With the room's stage at 0 the player's 7 is used, although the popup is opened with 12. The
    // stage passed to Open serves the label and does not decide the restart.
    monster.StageIndex = 0;
    pause = Open(12);
    Press(pause, "05. PausePanel/_btRestart");
    EXPECT_EQ(Menu::GetMenu<MenuGameReady>(15, false)->Data_Stage_Index, 7);
}

TEST_F(MenuPauseTest, RestartWithoutAnyKnownStageShowsItsDialog) {
    // Both sources of a restart stage are set to 0, so neither the room nor the player can supply
    // one and the dialog is the only way left.
    monster.StageIndex = 0;
    mine->SceneInformation.StageIndex = 0;
    MenuPause* pause = Open(0);
    Press(pause, "05. PausePanel/_btRestart");
    EXPECT_FALSE(Menu::IsActive<MenuGameReady>());
    ASSERT_TRUE(Menu::IsActive<MenuConfirm>());
    EXPECT_TRUE(
        Menu::GetMenu<MenuConfirm>(15, false)->IsCurrentConfirmType(endConfirmType::CANNOT_RESTART_STAGE));
}

TEST_F(MenuPauseTest, LeavingSendsTheRoomCloseAndHidesThePopup) {
    MenuPause* pause = Open(12);
    Press(pause, "05. PausePanel/_btStop");
    // Exactly one command may go out. As an ASSERT it also protects the access to sent[0] below.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].command, "ROOM_CLOSE");
    EXPECT_FALSE(pause->GetActive());
}

TEST_F(MenuPauseTest, QuitAsksFirstAndTheDimPanelClosesThePopup) {
    MenuPause* pause = Open(12);
    Press(pause, "05. PausePanel/_btGameEnd");
    ASSERT_TRUE(Menu::IsActive<MenuConfirm>());
    EXPECT_TRUE(
        Menu::GetMenu<MenuConfirm>(15, false)->IsCurrentConfirmType(endConfirmType::DIALOG_GENERAL_QUIT));
    // The dialog has to go first, so that the dim panel serves the pause popup again when it is
    // clicked.
    Menu::CloseMenu<MenuConfirm>();
    RunFrames(1);

    // Sends the panel's own click message, which stands for a tap beside the popup.
    ASSERT_TRUE(Menu::ClickPrevention()->ButtonMessage->Send());
    RunFrames(1);
    EXPECT_FALSE(pause->GetActive());
    // Neither asking to quit nor closing by the panel may send the room a command, unlike the stop
    // button.
    EXPECT_TRUE(sent.empty());
}

}  // namespace
}  // namespace game::play_tests
