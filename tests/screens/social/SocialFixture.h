#pragma once
// The fixture of the social screens: the packaged menus (templates, atlases, language and dialog
// tables) with the social screens registered for real, a fresh friend list and player state on a
// fixed device clock, the commands the screens send recorded in `sent`, dialogs shown by the real
// dialog and read back, and an offscreen renderer for the screenshots (written to
// $GAME_TEST_SHOTS when set, else to a scratch file).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app/Push.h"
#include "data/friend/Friend.h"
#include "data/mine/DataHooks.h"
#include "data/mine/Mine.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "net/hooks/ScreenHooks.h"
#include "screens/social/SocialCommands.h"
#include "screens/social/SocialScreens.h"
#include "tests/menus/PackagedMenuTest.h"
#include "tests/support/OffscreenShots.h"
#include "tests/support/ReadableLabels.h"

namespace game::social_tests {

using FriendType = Friend::endFriendType;
using menu_tests::PackagedMenuTest;

struct FriendRow {
    FriendType Type;
    std::string ID;
    std::string Nick;
    int Stage = 0;
    int Star = 0;
    bool Receivable = true;
    bool Supported = true;
    std::string Image{};
};

class SocialTest : public PackagedMenuTest, protected OffscreenShots {
  protected:
    static constexpr std::int64_t kNow = 1'700'000'000'000LL;

    void SetUp() override {
        PackagedMenuTest::SetUp();
        Mine::ResetForTests();
        Friend::ResetForTests();
        DataHooks::ResetForTests();
        ScreenHooks::ResetForTests();
        engine::Clock::Main().SetWallClock([this] { return now; });
        Main::SetSetting("LOGIN_ID", "me-1", true);
        ConnectSocialScreens();
        RecordCommands();
        Push::Instance()->Initialize();  // as the app root does at start
        (void)Mine::Instance();
        friends = Friend::Instance();
        backdrop = MakeMenu("MenuLobbyWorld");
        Menu::OpenMenu("MenuLobbyWorld", nullptr, 9);
    }
    void TearDown() override {
        CloseOffscreen();
        SocialCommands::ResetForTests();
        ScreenHooks::ResetForTests();
        DataHooks::ResetForTests();
        Friend::ResetForTests();
        Mine::ResetForTests();
        PackagedMenuTest::TearDown();
    }

    void RecordCommands() {
        SocialCommands& c = SocialCommands::Main();
        c.SendCloud = [this](FriendType type, const std::string& id, int slot) {
            sent.push_back("FRIEND_CLOUD " + std::string(MemberName(type)) + " " + id + " " +
                           std::to_string(slot));
        };
        c.SendRebateID = [this](const std::string& id) { sent.push_back("FRIEND_REBATE_ID '" + id + "'"); };
        c.SendBoast = [this](const std::string& type, int value, const std::string& id, int slot) {
            sent.push_back("FRIEND_BOAST " + type + " " + std::to_string(value) + " " + id + " " +
                           std::to_string(slot));
        };
        c.SendGamerInvite = [this](const std::string& id, const std::string& nick) {
            sent.push_back("FRIEND_GAMER_INVITE " + id + " " + nick);
        };
        c.SendGamerLeave = [this](const std::string& id, const std::string& nick) {
            sent.push_back("FRIEND_GAMER_LEAVE " + id + " " + nick);
        };
        DataHooks::Main().Func_COMMAND_CTOS_FRIEND_INFO = [this](const std::string& id) {
            sent.push_back("FRIEND_INFO " + id);
        };
    }

    void Store(const std::vector<FriendRow>& rows) {
        for (const FriendRow& row : rows) {
            Friend::srdFriend entry;
            entry.Active = true;
            entry.Type = row.Type;
            entry.ID = row.ID;
            entry.DataNick = row.Nick;
            entry.Stage = row.Stage;
            entry.Star = row.Star;
            entry.IsMessageReceivable = row.Receivable;
            entry.IsSupportDevice = row.Supported;
            entry.ImageURL = row.Image;
            friends->RegisterFriend(entry);
        }
        friends->InitializeMapRankFriend();
        friends->InitializeMapStageFriend();
        friends->InitializeMapRankByType();
    }

    // The dialog shown now, or none.
    static MenuConfirm* Dialog() {
        auto* dialog = dynamic_cast<MenuConfirm*>(Menu::RegisteredMenu(MenuConfirm::kClassName));
        return dialog && dialog->GetVisible() ? dialog : nullptr;
    }
    static bool DialogIs(endConfirmType type) {
        MenuConfirm* dialog = Dialog();
        return dialog && dialog->IsCurrentConfirmType(type);
    }
    // The dialog's shown lines, joined.
    static std::string DialogText() {
        MenuConfirm* dialog = Dialog();
        if (!dialog) return {};
        std::string text;
        for (int i = 0; i < MenuConfirm::MAX_MESSAGE_COUNT; ++i) {
            engine::UILabel* label = dialog->Components.ArrayContents[i].Label.Get();
            if (label && label->Owner()->ActiveInHierarchy()) text += label->Text() + "|";
        }
        return text;
    }
    // Answers the dialog with one of its buttons.
    static void Answer(MenuConfirm::endButtonType button) {
        MenuConfirm* dialog = Dialog();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(Click(dialog->Components.ArrayButton[static_cast<int>(button)].ObjectButton.Get()));
        RunFrames(2);
    }

    // Types into the dialog's field as a player does: a tap on the field, then the keyboard's
    // events (text, and "\b" for Backspace) through the engine's input; the field's shown text.
    static std::string TypeOnScreen(const std::vector<std::string>& keys) {
        MenuConfirm* dialog = Dialog();
        engine::GameObject* field = dialog ? dialog->Components.Input.ObjectInput.Get() : nullptr;
        if (!field) return "<no field>";
        TapOn(*field);
        for (const std::string& key : keys) {
            if (key == "\b")
                engine::Application::Main().PushEvent(engine::KeyPressed{engine::KeyCode::Backspace});
            else
                engine::Application::Main().PushEvent(engine::TextInput{key});
        }
        RunFrames(1);
        engine::UILabel* label = dialog->Components.Input.Label.Get();
        return label ? label->Text() : "<no label>";
    }
    // Return on the keyboard.
    static void PressEnter() {
        engine::Application::Main().PushEvent(engine::KeyPressed{engine::KeyCode::Enter});
        RunFrames(2);
    }

    static bool Shown(const engine::GameObject* object) { return object && object->ActiveInHierarchy(); }
    static std::string LabelText(const engine::GameObject* root, const std::string& path) {
        engine::GameObject* o = root ? root->Find(path) : nullptr;
        auto* label = o ? o->GetComponent<engine::UILabel>() : nullptr;
        return label ? label->Text() : std::string("<none>");
    }

    // ---- screenshots ----
    bool StartRenderer() { return OpenOffscreen(); }
    void Shoot(const std::string& file) {
        RunFrames(2);
        EXPECT_TRUE(Shot(file, {0.16f, 0.22f, 0.3f, 1}));
    }
    // Every shown label under the root prints all its text inside its box at a readable size.
    static void ExpectReadable(const engine::GameObject* root, const std::string& where,
                               int minimumSize = 18) {
        ExpectShownLabelsFit(*root, where, {.minimumSize = minimumSize});
    }

    Friend* friends = nullptr;
    std::vector<std::string> sent;
    std::int64_t now = kNow;
    menu_tests::TestMenu* backdrop = nullptr;
};

}  // namespace game::social_tests
