// The shared click-prevention panel: where it sits, how it dims, what a click on it does, how it
// follows menus between cameras, how a scene switch holds it, and when it lets the back key
// through; and how a layer's menu camera is found.

#include <gtest/gtest.h>

#include <algorithm>

#include "core/app/Main.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIButtonMessage.h"
#include "engine/ui/UISprite.h"
#include "tests/menus/MenuTestSupport.h"

namespace game::menu_tests {
namespace {

// These cases drive the one shared panel through the static Menu calls and read back its depth,
// parent, layer and button message. Opening, closing and the end of a scene switch each make the
// panel follow the highest menu again: a menu opened without an opener sits at depth 10 and one
// opened from it at 20, which puts the panel at 9 and then 19. The menu's click-close settings are
// carried to the panel's button at the same moments, so they must be set before the menu is
// opened. The last cases cover the camera lookup and the subtree walks used when a menu changes
// layer.
constexpr int kLayer = 9;

// A tap at a point of the design screen (top-left origin).
void Tap(engine::Vec2 designPoint) {
    engine::Application::Main().PushEvent(engine::TouchBegan{0, designPoint});
    engine::Application::Main().PushEvent(engine::TouchEnded{0, designPoint});
    engine::Application::Main().RunFrame(1.0 / 60);
}

TEST_F(MenuTest, ThePanelSitsOneBelowTheHighestMenuDimmedAndSilent) {
    Menu* option = Menu::OpenMenu("MenuOption", nullptr, kLayer);
    Menu::OpenMenu("MenuPause", option, kLayer);
    PrefabClickPrevention* panel = Menu::ClickPrevention();
    ASSERT_NE(panel, nullptr);

    EXPECT_TRUE(panel->GetActive());
    // The option menu is at depth 10 and the pause menu opened from it at 20, so one below the
    // highest is 19.
    EXPECT_EQ(panel->PanelDepth(), 19);
    EXPECT_FLOAT_EQ(panel->Panel->Alpha(), 0.6f);
    EXPECT_FLOAT_EQ(panel->SpriteBG->Alpha(), 1.0f);
    EXPECT_EQ(panel->Owner()->Parent(), menuCamera);
    EXPECT_EQ(panel->CallerMenu(), Menu::HighestMenu());
    // The message component keeps a function name and a tag even while silent; being disabled is
    // what stops it from sending.
    EXPECT_FALSE(panel->ButtonMessage->Enabled());
    EXPECT_EQ(panel->ButtonMessage->functionName, "OnClickFunc");
    EXPECT_EQ(panel->ButtonMessage->tag, "DONT_SEND_MESSAGE");

    // A tap beside the popup lands on the panel and sends nothing.
    const long misses = engine::MessageStats::misses;
    Tap({384, 100});
    EXPECT_TRUE(Menu::IsActive("MenuPause"));
    EXPECT_EQ(engine::MessageStats::misses, misses);
}

TEST_F(MenuTest, AMenuThatAsksForItClosesOnATapBesideIt) {
    Menu* option = Menu::OpenMenu("MenuOption", nullptr, kLayer);
    // GetMenu returns the menu still hidden, which leaves room to set the click-close fields
    // before OpenMenu arms the panel from them.
    Menu* pause = Menu::GetMenu("MenuPause", kLayer, false);
    pause->UsePreventPanelClickClose = true;
    pause->PreventPanelClickCloseFunctionName = "OnClickClose";
    Menu::OpenMenu("MenuPause", option, kLayer);
    EXPECT_TRUE(Menu::ClickPrevention()->ButtonMessage->Enabled());

    Tap({384, 100});

    EXPECT_FALSE(pause->GetActive());
    EXPECT_EQ(Menu::HighestMenu(), option);
    // Back under a menu that does not ask for it, the panel is silent again.
    EXPECT_FALSE(Menu::ClickPrevention()->ButtonMessage->Enabled());
}

TEST_F(MenuTest, ClosingTheMenuInFrontRearmsTheTapOfTheOpenerThatAsksForIt) {
    Menu* option = Menu::GetMenu("MenuOption", kLayer, false);
    option->UsePreventPanelClickClose = true;
    option->PreventPanelClickCloseFunctionName = "OnClickClose";
    option->PreventPanelClickCloseFunctionTagString = "CLOSE_MENU";
    Menu::OpenMenu("MenuOption", nullptr, kLayer);
    Menu* pause = Menu::OpenMenu("MenuPause", option, kLayer);
    // The opener asks for the tap, but the pause menu in front does not, and the front menu
    // decides.
    ASSERT_FALSE(Menu::ClickPrevention()->ButtonMessage->Enabled());

    pause->SetActive(false, true);

    // Closing has to rebuild the whole message and not just enable it: target, function and tag
    // must all be the opener's, or the tap would reach the wrong menu.
    const auto* message = Menu::ClickPrevention()->ButtonMessage.Get();
    EXPECT_TRUE(message->Enabled());
    EXPECT_EQ(message->target.Get(), option->Owner());
    EXPECT_EQ(message->functionName, "OnClickClose");
    EXPECT_EQ(message->tag, "CLOSE_MENU");
}

TEST_F(MenuTest, AMenuOnTheRoomLayerTakesThePanelToTheRoomCamera) {
    Menu::OpenMenu("MenuOption", nullptr, kLayer);
    ASSERT_EQ(Menu::ClickPrevention()->Owner()->Parent(), menuCamera);

    Menu::OpenMenu("MenuPause", nullptr, 15);

    PrefabClickPrevention* panel = Menu::ClickPrevention();
    EXPECT_EQ(panel->Owner()->Parent(), roomCamera);
    EXPECT_EQ(panel->Owner()->Layer(), 15);
    // The child is checked as well because the layer has to change through the whole panel; moving
    // only the root would leave its content on layer 9.
    EXPECT_EQ(panel->Owner()->Find("_obGroup")->Layer(), 15);
}

TEST_F(MenuTest, DuringASceneSwitchOnlyTheLoadingOverlayMovesThePanel) {
    Menu* option = Menu::OpenMenu("MenuOption", nullptr, kLayer);
    // While this flag is set the panel is held: the pause menu still becomes the highest at depth
    // 20, but the panel stays at the 9 it had under the option menu.
    Menu::SetIsChangedScene(true);

    Menu* pause = Menu::OpenMenu("MenuPause", option, kLayer);
    EXPECT_EQ(Menu::HighestMenu(), pause);
    EXPECT_EQ(Menu::ClickPrevention()->PanelDepth(), 9);

    TestMenu* loading = MakeMenu("MenuLoading");
    loading->SetPanelDepth(100);
    // MakeMenu leaves the overlay hidden and it is not the highest menu either, yet its request is
    // granted and the panel goes to 99, one below its own 100.
    EXPECT_TRUE(loading->SetClickPreventionPanelDepth(99, 1.0f, nullptr, false));
    EXPECT_EQ(Menu::ClickPrevention()->PanelDepth(), 99);

    // Clearing the flag is enough to bring the panel back under the highest menu, 20 - 1 = 19; no
    // further call is needed.
    Menu::SetIsChangedScene(false);
    EXPECT_EQ(Menu::ClickPrevention()->PanelDepth(), 19);
}

TEST_F(MenuTest, AHiddenMenuCannotFetchThePanel) {
    Menu* option = Menu::OpenMenu("MenuOption", nullptr, kLayer);
    Menu* pause = Menu::OpenMenu("MenuPause", option, kLayer);
    pause->SetActive(false, true);
    // A closed menu gets null here, and its depth request returns false. The panel therefore stays
    // at 9 for the option menu, which is the highest again.
    EXPECT_EQ(pause->GetClickPrevention(), nullptr);
    EXPECT_FALSE(pause->SetClickPreventionPanelDepth(50, 1.0f, nullptr, false));
    EXPECT_EQ(Menu::ClickPrevention()->PanelDepth(), 9);
}

TEST_F(MenuTest, WithNoMenuOpenThePanelShownAboveItsCallerHoldsTheBackKey) {
    Menu* option = Menu::OpenMenu("MenuOption", nullptr, kLayer);
    EXPECT_TRUE(Menu::IsProcEscapeKey());
    // A screen leaves the panel shown over itself and closes.
    option->SetClickPreventionPanelDepth(option->DataDepth + 5, 1.0f, nullptr, false);
    // The skip flag keeps the close from rearranging the panel, so the depth set just above, five
    // over the caller, survives with no menu open.
    option->SkipClickPreventionDepthProcessingAndJustClose = true;
    option->SetActive(false, true);
    ASSERT_EQ(Menu::HighestMenu(), nullptr);
    // The back key is held only if the panel is both visible and above its caller. The steps below
    // break one condition at a time: first a depth one under the caller, then the high depth again
    // with the panel hidden.
    Menu::ClickPrevention()->SetActive(true);
    EXPECT_FALSE(Menu::IsProcEscapeKey());

    Menu::ClickPrevention()->SetPanelDepth(option->DataDepth - 1);
    EXPECT_TRUE(Menu::IsProcEscapeKey());
    Menu::ClickPrevention()->SetPanelDepth(option->DataDepth + 5);
    Menu::ClickPrevention()->SetActive(false);
    EXPECT_TRUE(Menu::IsProcEscapeKey());
}

TEST_F(MenuTest, ClosingAMenuOpenedByTheLoadingOverlayWithTheSkipFlagClosesTheOverlay) {
    int closed = 0;
    // The hook captures a local counter by reference; the fixture's tear-down resets MenuServices,
    // so it does not outlive the case for long.
    MenuServices::Main().CloseLoading = [&] { ++closed; };
    TestMenu* loading = MakeMenu("MenuLoading");
    // The overlay is shown by switching its object on, without OpenMenu; the option menu then
    // names it as its opener, which is what the close looks at.
    loading->Owner()->SetActive(true);
    Menu* option = Menu::OpenMenu("MenuOption", loading, kLayer);
    option->SkipClickPreventionDepthProcessingAndJustClose = true;
    option->SetActive(false, true);
    EXPECT_EQ(closed, 1);
}

TEST_F(MenuTest, ThePanelIsNotMovedOnceTheApplicationQuits) {
    Menu::OpenMenu("MenuOption", nullptr, kLayer);
    Main::SetFlag(Main::QUIT);
    // With the quit flag set the request to change parent is ignored, so the panel is still under
    // the menu camera.
    Menu::ClickPrevention()->SetParent(roomCamera);
    EXPECT_EQ(Menu::ClickPrevention()->Owner()->Parent(), menuCamera);
}

TEST_F(MenuTest, TheLobbyWorldHearsThePanelDepthOnlyInTheLobby) {
    class Lobby : public Scene {
      public:
        // Answers to the lobby's class name, which is all a scene needs here to be taken for the
        // lobby.
        [[nodiscard]] bool IsClass(std::string_view name) const override {
            return name == "SceneLobby" || Scene::IsClass(name);
        }
    };
    engine::GameObject* sceneObject = engine::GameObject::Create("SceneLobby");
    auto* lobby = sceneObject->AddComponent<Lobby>();
    MakeMenu("MenuLobbyWorld");
    Menu::OpenMenu("MenuOption", nullptr, kLayer);
    // The lobby scene object exists but is not yet the present scene, so opening a menu reports
    // nothing. The journal is not cleared afterwards, so the entry found later can only come from
    // the second half.
    EXPECT_TRUE(Journal().end() == std::find(Journal().begin(), Journal().end(),
                                             "MenuLobbyWorld.OnChange_InformationDepth(MenuOption,9)"));
    lobby->SetPresentSceneType(endSceneType::LOBBY);
    // Placing the panel again sends the report without reopening a menu. The 9 is the panel's
    // depth under the option menu at 10, and the lobby world menu hears it although it is hidden.
    Menu::CoordinateClickPreventionPanelDepth();
    EXPECT_FALSE(Journal().end() == std::find(Journal().begin(), Journal().end(),
                                              "MenuLobbyWorld.OnChange_InformationDepth(MenuOption,9)"));
}

// One row of the lookup table. Camera objects are created in the order listed, and the expected
// index counts in that order.
struct CameraCase {
    const char* name;
    std::vector<std::pair<int, bool>> cameras;  // layer, has a UI camera
    int layer;
    int expected;  // index of the camera object found, -1 none
};

class SuitableCameraTable : public MenuTest, public ::testing::WithParamInterface<CameraCase> {};

TEST_P(SuitableCameraTable, FindsTheMenuCamera) {
    // The fixture's own cameras carry the same tag and would be found on layers 9 and 15, so they
    // go before the row's cameras are made.
    engine::World::Main().Destroy(menuCamera);
    engine::World::Main().Destroy(roomCamera);
    std::vector<engine::GameObject*> objects;
    for (const auto& [layer, hasCamera] : GetParam().cameras) {
        engine::GameObject* object = engine::GameObject::Create("Camera_" + std::to_string(objects.size()));
        object->SetLayer(layer);
        object->SetTag("CameraObject");
        if (hasCamera) object->AddComponent<engine::UICamera>();
        objects.push_back(object);
    }
    engine::UICamera* camera = Menu::GetSuitableCamera(GetParam().layer);
    if (GetParam().expected < 0) {
        EXPECT_EQ(camera, nullptr);
    } else {
        ASSERT_NE(camera, nullptr);
        EXPECT_EQ(camera->Owner(), objects[static_cast<size_t>(GetParam().expected)]);
    }
}

// The first camera object on the wanted layer wins; otherwise the last one is taken. Layer 12
// among 9, 15 and 19 gives index 2. A match without a UI camera does not count, so layer 9 in the
// fourth row gives index 1. The row names become test names and may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, SuitableCameraTable,
    ::testing::Values(CameraCase{"TheLayersOwnCamera", {{9, true}, {15, true}, {19, true}}, 15, 1},
                      CameraCase{"TheFirstOfTwoOnTheLayer", {{9, true}, {9, true}, {19, true}}, 9, 0},
                      CameraCase{
                          "ALayerWithoutCameraTakesTheLast", {{9, true}, {15, true}, {19, true}}, 12, 2},
                      CameraCase{"AMatchWithoutUICameraTakesTheLast", {{9, false}, {15, true}}, 9, 1},
                      CameraCase{"NoCameraObjectAtAll", {}, 9, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, LayersAndAnchorCamerasMoveWithAWholeSubtree) {
    Menu* pause = Menu::GetMenu("MenuPause", kLayer, false);
    engine::GameObject* inner = engine::GameObject::Create("_anInner", pause->Owner());
    // The child is switched off, so the checks below also prove that both walks reach inactive
    // objects.
    inner->SetActive(false);
    auto* anchor = inner->AddComponent<engine::UIAnchor>();

    Menu::ChangeChildrenLayer(pause->Owner(), 15, false);
    EXPECT_EQ(inner->Layer(), 15);
    Menu::ChangeChildrenCamera(pause->Owner(), 15);
    EXPECT_EQ(anchor->Camera(), roomCamera->GetComponent<engine::UICamera>());

    // Already on the layer: nothing moves unless forced.
    inner->SetLayer(3);
    // The unforced call looks at the root, which is already on 15, and stops there; the child put
    // on 3 by hand is left behind until the forced call.
    Menu::ChangeChildrenLayer(pause->Owner(), 15, false);
    EXPECT_EQ(inner->Layer(), 3);
    Menu::ChangeChildrenLayer(pause->Owner(), 15, true);
    EXPECT_EQ(inner->Layer(), 15);
}

}  // namespace
}  // namespace game::menu_tests
