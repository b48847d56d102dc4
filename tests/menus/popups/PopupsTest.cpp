// The small popups from their packaged templates: the chat sender's popup and where it goes,
// the network indicator, and the picture spinner's size.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "menus/popups/LoadingCircle.h"
#include "menus/popups/MenuWifi.h"
#include "menus/popups/PopupUser.h"
#include "tests/menus/PackagedMenuTest.h"

namespace game::menu_tests {
namespace {

// Sets up a chat line inside a chat inside the lobby menu, with the popup cloned under the lobby
// menu itself. The popup thus starts under a different parent from the one it is shown in, which
// lets the tests see it move to the chat and back.
class PopupUserTest : public PackagedMenuTest {
  protected:
    void SetUp() override {
        PackagedMenuTest::SetUp();
        world = MakeMenu("MenuLobbyWorld");
        Menu::OpenMenu("MenuLobbyWorld", nullptr, 9);
        chat = engine::GameObject::Create("_obChat", world->Owner());
        line = engine::GameObject::Create("_btLine_3", chat);
        // An off-centre place and a real size give the popup's anchor something definite to be
        // measured against.
        line->SetLocalPosition({-120, -300, 0});
        line->AddComponent<engine::UISprite>()->SetDimensions(400, 50);
        engine::GameObject* clone =
            ResourceManager::Instance()->ClonePrefab("Popup_User", world->Owner(), true, false);
        ASSERT_NE(clone, nullptr);
        popup = clone->GetComponent<PopupUser>();
        RunFrames(1);
    }
    // The chat becomes the popup's parent and the line the container of its anchor. Left at their
    // defaults, both offsets are KEEP, which asks for the values recorded from the template.
    PopupBase::srdPopupProperty AtLine(int x = PopupBase::KEEP, int y = PopupBase::KEEP,
                                       engine::UIAnchor::Side side = engine::UIAnchor::Side::Center) const {
        return {engine::Handle<engine::GameObject>(chat), engine::Handle<engine::GameObject>(line), side, x,
                y};
    }
    engine::GameObject* Button(const char* name) const { return popup->Owner()->Find(name); }

    TestMenu* world = nullptr;
    engine::GameObject* chat = nullptr;
    engine::GameObject* line = nullptr;
    PopupUser* popup = nullptr;
};

TEST_F(PopupUserTest, ASecondClickOnTheSameSenderClosesThePopup) {
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->GetActive()) << "hidden once created";
    popup->Show(AtLine(), "P-100", "Mina");
    EXPECT_TRUE(popup->GetActive());
    EXPECT_EQ(popup->Owner()->Parent(), chat);
    EXPECT_EQ(popup->Components.LabelNickName->Text(), "Mina");

    // The same sender while the popup is open counts as a second click and closes it.
    popup->Show(AtLine(), "P-100", "Mina");
    EXPECT_FALSE(popup->GetActive());
    EXPECT_EQ(popup->Owner()->Parent(), world->Owner()) << "back under the parent it was made under";
    // With the ID cleared, the next Show() for this sender counts as a first click and opens the
    // popup again.
    EXPECT_TRUE(popup->ID.empty());
    popup->Show(AtLine(), "P-100", "Mina");
    EXPECT_TRUE(popup->GetActive());
}

TEST_F(PopupUserTest, KeptOffsetsTakeTheRecordedValuesAndBothKeepTheRecordedSide) {
    const PopupBase::srdPopupProperty& recorded = popup->Components.OriginalProperty;
    engine::UIAnchor* anchor = popup->Components.AnchorMain.Get();
    ASSERT_NE(anchor, nullptr);
    // This recorded value is what a kept Y must come back to below.
    EXPECT_EQ(recorded.Y, 90);

    // Only X is kept, so X comes from the record while Y = 40 and the side Top are taken as
    // passed.
    popup->Coordinate(AtLine(PopupBase::KEEP, 40, engine::UIAnchor::Side::Top));
    EXPECT_EQ(anchor->PixelOffset().x, static_cast<float>(recorded.X));
    EXPECT_EQ(anchor->PixelOffset().y, 40);
    EXPECT_EQ(anchor->GetSide(), engine::UIAnchor::Side::Top);
    EXPECT_EQ(anchor->Container(), line);

    // With both offsets kept, the side passed is ignored too: Top is asked for, but the recorded
    // side is used, and Y returns from 40 to 90.
    popup->Coordinate(AtLine(PopupBase::KEEP, PopupBase::KEEP, engine::UIAnchor::Side::Top));
    EXPECT_EQ(anchor->PixelOffset().y, 90);
    EXPECT_EQ(anchor->GetSide(), recorded.Side);
    // Placed over the line it was shown for.
    const engine::Vec3 at = popup->Owner()->Position();
    const engine::Vec3 lineAt = line->Position();
    // No frame has run since Coordinate(), so it places the popup at once and not at the next
    // layout.
    EXPECT_NEAR(at.x, lineAt.x + recorded.X, 0.5);
    EXPECT_NEAR(at.y, lineAt.y + 90, 0.5);
}

TEST_F(PopupUserTest, TheButtonsWhisperInTheLobbyAskForTheProfileAndClose) {
    std::vector<std::string> calls;
    MenuHooks& hooks = MenuHooks::Main();
    // This hook decides who counts as the player: only P-ME does, so the whisper button is off for
    // that sender and on for P-7.
    hooks.IsMineID = [](const std::string& id) { return id == "P-ME"; };
    hooks.SetWhisper = [&calls](Menu& lobbyWorld, const std::string& id, const std::string& nick) {
        // The class name is recorded to show which menu the popup hands to the hook: the lobby
        // menu, not the popup itself.
        calls.push_back(std::string(lobbyWorld.ClassName()) + " whisper " + id + " " + nick);
    };
    hooks.RequestPlayerInfo = [&calls](const std::string& id) { calls.push_back("profile " + id); };

    popup->Show(AtLine(), "P-ME", "Me");
    EXPECT_FALSE(Button("_btWhisper")->GetComponent<engine::UIButton>()->IsEnabled())
        << "no whisper to oneself";
    // A different sender while the popup is open replaces the first one and does not close the
    // popup. The whisper button must be switched on again here.
    popup->Show(AtLine(), "P-7", "Jun");
    EXPECT_TRUE(Button("_btWhisper")->GetComponent<engine::UIButton>()->IsEnabled());

    TapOn(*Button("_btWhisper"));  // not in the lobby: nothing but closing
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(popup->GetActive());

    // The same tap on the whisper button now reaches the hook; the scene is what has changed.
    EnterScene("SceneLobby");
    popup->Show(AtLine(), "P-7", "Jun");
    RunFrames(1);
    TapOn(*Button("_btWhisper"));
    // The whisper tap has closed the popup. Had it stayed open, this call with the same sender
    // would close it, and the profile button could not be tapped.
    popup->Show(AtLine(), "P-7", "Jun");
    RunFrames(1);
    TapOn(*Button("_btProfile"));
    EXPECT_EQ(calls, (std::vector<std::string>{"MenuLobbyWorld whisper P-7 Jun", "profile P-7"}));
    EXPECT_FALSE(popup->GetActive());
}

class MenuWifiTest : public PackagedMenuTest {};

TEST_F(MenuWifiTest, TheIndicatorShowsItsStateWithoutTakingTheFocus) {
    TestMenu* screen = MakeMenu("MenuOption");
    Menu::OpenMenu("MenuOption", nullptr, 9);
    // Taken before the indicator exists and compared at the end, to show that the panel blocking
    // clicks was not moved for it.
    const int panelDepth = Menu::ClickPrevention()->PanelDepth();
    auto* wifi = Menu::GetMenu<MenuWifi>(9, false);
    ASSERT_NE(wifi, nullptr);
    RunFrames(1);
    EXPECT_FALSE(wifi->GetActive()) << "hidden once created";

    // SetState() both shows the indicator and picks one of the two pictures, so no separate call
    // to open it is needed.
    wifi->SetState(true);
    EXPECT_TRUE(wifi->GetActive());
    EXPECT_TRUE(wifi->BGPanel->ActiveSelf());
    EXPECT_TRUE(wifi->Connect->ActiveSelf());
    EXPECT_FALSE(wifi->Disconnect->ActiveSelf());
    wifi->SetState(false);
    EXPECT_FALSE(wifi->Connect->ActiveSelf());
    EXPECT_TRUE(wifi->Disconnect->ActiveSelf());
    // The indicator is active on the same layer as the screen, yet the screen remains the highest
    // menu.
    EXPECT_EQ(Menu::HighestMenu(), screen);
    EXPECT_EQ(Menu::ClickPrevention()->PanelDepth(), panelDepth);

    wifi->HideWifi();
    EXPECT_FALSE(wifi->GetActive());
    // The background panel is switched off on its own as well as the indicator.
    EXPECT_FALSE(wifi->BGPanel->ActiveSelf());
    EXPECT_EQ(Menu::HighestMenu(), screen);
}

TEST(LoadingCircleTest, TheSpinnerTakesItsSizeFromThePictureItSitsOn) {
    // This test has no fixture, so it clears the engine's shared state itself, here and again at
    // its end.
    engine::ResetEngineState();
    engine::GameObject* bare = engine::GameObject::Create("_obBare");
    engine::GameObject* spinner = engine::GameObject::Create(LoadingCircle::CHILD_NAME, bare);
    auto* sprite = spinner->AddComponent<engine::UISprite>();
    auto* circle = spinner->AddComponent<LoadingCircle>();
    // No frame has run yet: adding the component is enough for it to find its parent and set the
    // sprite's size and depth.
    EXPECT_EQ(circle->Parent.Get(), bare);
    EXPECT_EQ(sprite->Width(), 0) << "no picture to measure";
    EXPECT_EQ(sprite->Depth(), 101);

    engine::GameObject* loose = engine::GameObject::Create("_obLoose");
    auto* lone = loose->AddComponent<engine::UISprite>();
    lone->SetDimensions(50, 50);
    // Without a parent, Initialize() returns false and leaves the sprite as it was, so the width
    // of 50 set above survives. With a parent that has no picture, as above, the width becomes 0.
    EXPECT_FALSE(loose->AddComponent<LoadingCircle>()->Initialize()) << "without a parent";
    EXPECT_EQ(lone->Width(), 50);
    engine::ResetEngineState();
}

}  // namespace
}  // namespace game::menu_tests
