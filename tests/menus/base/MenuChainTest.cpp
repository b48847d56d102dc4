// The open/close chain: closing the highest menu hands the status back to its opener (never to
// a hidden menu), focus follows, a menu hidden in the middle is spliced out, static menus show
// themselves with their scene object, and the base click routines close and destroy.

#include <gtest/gtest.h>

#include <algorithm>

#include "core/text/DepotLocalization.h"
#include "core/ui/UILabelLocalization.h"
#include "engine/log/Log.h"
#include "engine/ui/UIButtonMessage.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "tests/menus/MenuTestSupport.h"

namespace game::menu_tests {
namespace {

// Menus form a chain through OpenEventCaller and SubMenu, with HighestMenu at its end, and these
// cases change the chain by opening, closing, hiding and destroying menus. They check both links,
// the panel depth and, through the journal, the order in which hooks run. The journal also records
// what happens while a case is being set up, so it is cleared just before the step under test. The
// later cases turn to how menus are found, cached and registered, and to messages sent to a menu's
// object the way a button would send them.
constexpr int kLayer = 9;

// Builds the event a button's click would carry. The caller is held as a handle, as the event type
// requires.
engine::UIClickEvent ClickOn(engine::GameObject* button) {
    engine::UIClickEvent click;
    click.caller = engine::Handle<engine::GameObject>(button);
    return click;
}

// Matches a whole entry, class name and hook together, wherever it stands in the journal.
bool Journaled(const std::string& entry) {
    return std::find(Journal().begin(), Journal().end(), entry) != Journal().end();
}

TEST_F(MenuTest, ClosingTheHighestMenuHandsTheStatusAndThePanelBackToItsOpener) {
    Menu* option = Menu::OpenMenu("MenuOption", nullptr, kLayer);
    Menu* pause = Menu::OpenMenu("MenuPause", option, kLayer);
    ASSERT_EQ(Menu::HighestMenu(), pause);
    EXPECT_EQ(Menu::ClickPrevention()->PanelDepth(), 19);
    Journal().clear();

    Menu::CloseMenu("MenuPause");

    EXPECT_EQ(Menu::HighestMenu(), option);
    // The order matters to menus that react to focus: the closing menu loses it, the opener gains
    // it, and only then does the closed menu's invisible hook run.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"MenuPause.OnFocusOut", "MenuOption.OnFocusOn",
                                                   "MenuPause.OnAfterInvisible"}));
    EXPECT_EQ(Menu::ClickPrevention()->PanelDepth(), 9);
    EXPECT_TRUE(Menu::ClickPrevention()->GetActive());
    // Both ends of the link are cleared, so neither menu can reach the other through a stale
    // chain.
    EXPECT_EQ(pause->OpenEventCaller(), nullptr);
    EXPECT_EQ(option->SubMenu(), nullptr);

    Menu::CloseMenu("MenuOption");
    // With no opener left there is nothing to hand back to: no menu is highest and the panel is
    // hidden too.
    EXPECT_EQ(Menu::HighestMenu(), nullptr);
    EXPECT_FALSE(Menu::ClickPrevention()->GetActive());
}

TEST_F(MenuTest, AMenuOpenedWithoutOpenerHandsTheStatusBackToTheMenuThatWasHighest) {
    Menu* option = Menu::OpenMenu("MenuOption", nullptr, kLayer);
    Menu* confirm = Menu::OpenMenu("MenuConfirm", nullptr, kLayer);
    // Depth follows the opener passed in, so with none the menu starts at 10 and not at 20. The
    // menu that was highest is still recorded as its opener, and closing relies on that.
    EXPECT_EQ(confirm->PanelDepth(), 10);
    EXPECT_EQ(confirm->OpenEventCaller(), option);
    confirm->SetActive(false, true);
    EXPECT_EQ(Menu::HighestMenu(), option);
}

TEST_F(MenuTest, ClosingTheHighestMenuNeverMakesAHiddenOpenerTheHighest) {
    // The pause popup was opened first with no opener; the option screen over it.
    Menu* pause = Menu::OpenMenu("MenuPause", nullptr, kLayer);
    Menu* option = Menu::OpenMenu("MenuOption", pause, kLayer);
    ASSERT_EQ(option->OpenEventCaller(), pause);
    // Something hides the opener meanwhile; the option screen still names it.
    pause->SetActive(false, true);
    ASSERT_EQ(Menu::HighestMenu(), option);
    // Hiding the first menu of the chain leaves the reference to it in place, so the opener's
    // visibility has to be tested when the status is handed back.
    ASSERT_EQ(option->OpenEventCaller(), pause);

    option->SetActive(false, true);

    // The only candidate is hidden, so the result is no highest menu at all and a hidden panel.
    EXPECT_EQ(Menu::HighestMenu(), nullptr);
    EXPECT_FALSE(Menu::ClickPrevention()->GetActive());
}

TEST_F(MenuTest, AMenuHiddenInTheMiddleOfTheChainIsSplicedOut) {
    Menu* option = Menu::OpenMenu("MenuOption", nullptr, kLayer);
    Menu* pause = Menu::OpenMenu("MenuPause", option, kLayer);
    Menu* confirm = Menu::OpenMenu("MenuConfirm", pause, kLayer);
    // Each level adds 10: option 10, pause 20, confirm 30.
    ASSERT_EQ(confirm->PanelDepth(), 30);

    pause->SetActive(false, true);
    // Both directions must be joined across the gap. If only one were, closing the confirm menu
    // could not hand the status to the option menu, or the option menu would still name a hidden
    // one.
    EXPECT_EQ(option->SubMenu(), confirm);
    EXPECT_EQ(confirm->OpenEventCaller(), option);
    EXPECT_EQ(Menu::HighestMenu(), confirm);

    confirm->SetActive(false, true);
    EXPECT_EQ(Menu::HighestMenu(), option);
    EXPECT_EQ(Menu::ClickPrevention()->PanelDepth(), 9);
}

TEST_F(MenuTest, HidingAMenuThatIsNotHighestLeavesTheHighestAlone) {
    Menu* option = Menu::OpenMenu("MenuOption", nullptr, kLayer);
    Menu* pause = Menu::OpenMenu("MenuPause", option, kLayer);
    Journal().clear();
    // Hides the option menu under the pause menu. Since the highest does not change, the pause
    // menu must not see a focus-out.
    Menu::CloseEverythingExcept({"MenuPause"});
    EXPECT_FALSE(option->GetActive());
    EXPECT_TRUE(pause->GetActive());
    EXPECT_EQ(Menu::HighestMenu(), pause);
    EXPECT_FALSE(Journaled("MenuPause.OnFocusOut"));
}

TEST_F(MenuTest, SettingTheSameHighestMenuAgainSendsFocusOutThenOn) {
    Menu* option = Menu::OpenMenu("MenuOption", nullptr, kLayer);
    Journal().clear();
    // Setting the same menu is not skipped as a no-op: it gets the full pair of focus calls, so
    // focus hooks must bear being run again.
    Menu::SetHighestMenu(option);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"MenuOption.OnFocusOut", "MenuOption.OnFocusOn"}));
}

TEST_F(MenuTest, AStaticMenuShowsItselfWithItsSceneObjectAndIsHighestAtEveryEnable) {
    // The lobby world screen lives in the lobby's scene object, which starts switched off.
    engine::GameObject* lobby = engine::GameObject::Create("SceneLobby", menuCamera);
    // The parent is switched off before the menu component is added, so the menu does not show
    // until the lobby object is enabled below.
    lobby->SetActive(false);
    engine::GameObject* world = engine::GameObject::Create("Menu_Lobby_World", lobby);
    lobby->SetLayerRecursively(9);
    world->AddComponent<engine::UIPanel>();
    auto* lobbyWorld = world->AddComponent<TestMenu>("MenuLobbyWorld");
    Menu* option = Menu::OpenMenu("MenuOption", nullptr, kLayer);

    lobby->SetActive(true);
    EXPECT_EQ(Menu::RegisteredMenu("MenuLobbyWorld"), lobbyWorld);
    EXPECT_EQ(Menu::HighestMenu(), lobbyWorld);
    // It was shown without OpenMenu, so it gets the depth of a menu without opener, 10, while the
    // option menu that was highest becomes its opener.
    EXPECT_EQ(lobbyWorld->PanelDepth(), 10);
    EXPECT_EQ(lobbyWorld->OpenEventCaller(), option);

    // Shown again while it is the highest: it runs its show hooks but never opens itself.
    Journal().clear();
    lobbyWorld->SetActive(true, true);
    EXPECT_EQ(Journal().front(), "MenuLobbyWorld.OnBeforeVisible");
    EXPECT_EQ(lobbyWorld->OpenEventCaller(), option);
    option->SetActive(false, true);
    // With its opener removed the menu is itself the highest. Taking the highest as opener would
    // now link it to itself and make the chain a loop, so the opener must stay null.
    lobbyWorld->SetOpenEventCaller(nullptr);
    lobbyWorld->SetActive(true, true);
    EXPECT_EQ(lobbyWorld->OpenEventCaller(), nullptr);
    EXPECT_EQ(Menu::HighestMenu(), lobbyWorld);

    // GetMenu finds a static menu in its scene rather than cloning it.
    EXPECT_EQ(Menu::GetMenu("MenuLobbyWorld", kLayer, true), lobbyWorld);
}

TEST_F(MenuTest, GetMenuRegistersAHiddenMenuAndOpenMenuLeavesItShown) {
    Menu* pause = Menu::GetMenu("MenuPause", -1, false);
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(Menu::RegisteredMenu("MenuPause"), pause);
    EXPECT_FALSE(pause->GetActive());
    EXPECT_FALSE(Menu::IsActive("MenuPause"));
    // Layer -1 looks for the layer-9 camera and leaves the template's layer.
    EXPECT_EQ(pause->Owner()->Parent(), menuCamera);

    Menu* option = Menu::OpenMenu("MenuOption", nullptr, kLayer);
    EXPECT_TRUE(option->GetActive());
    EXPECT_TRUE(Menu::IsActive("MenuOption"));
}

TEST_F(MenuTest, InstanceMenuCachesItsMenuInTheTableRowOnTheScenesLayer) {
    // The player's scene type selects the layer when none is passed: a private room gives layer 15
    // and so the room camera.
    SceneServices::SetPlayerSceneType(endSceneType::ROOM_PRIVATE);
    Menu* pause = Menu::InstanceMenu("MenuPause");
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->Owner()->Layer(), 15);
    EXPECT_EQ(pause->Owner()->Parent(), roomCamera);
    // The cached menu is returned even though another layer is asked for; the layer argument does
    // not cause a second clone.
    EXPECT_EQ(Menu::InstanceMenu("MenuPause", 9), pause);
    EXPECT_EQ(Menu::InstanceMenu("MenuRoom"), nullptr);

    engine::World::Main().Destroy(pause->Owner());
    // No frame has run since the destroy, so the cached entry must already count as dead here, and
    // a new menu is made in its place.
    Menu* again = Menu::InstanceMenu("MenuPause");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, pause);
}

TEST_F(MenuTest, ACloseButtonClosesItsMenuAndADestroyButtonDestroysAndUnregistersIt) {
    Menu* option = Menu::OpenMenu("MenuOption", nullptr, kLayer);
    Menu* pause = Menu::OpenMenu("MenuPause", option, kLayer);
    engine::GameObject* button = engine::GameObject::Create("_btClose", pause->Owner());

    pause->Owner()->SendMessage("OnClickClose", ClickOn(button));
    EXPECT_FALSE(pause->GetActive());
    EXPECT_EQ(Menu::HighestMenu(), option);

    // The empty event has no caller, so closing and destroying must work without a button.
    option->Owner()->SendMessage("OnClickCloseAndDestroyMenu", engine::UIClickEvent{});
    EXPECT_EQ(Menu::RegisteredMenu("MenuOption"), nullptr);
    EXPECT_EQ(Menu::HighestMenu(), nullptr);
    // The registry and the highest menu are already updated before this frame; the object itself
    // is looked for only after it has run.
    RunFrames(1);
    EXPECT_EQ(engine::World::Main().Find("Camera_Menu/Menu_Option"), nullptr);
}

TEST_F(MenuTest, TheBaseClickRoutineMovesTheTutorialOnOnlyWhileItsOverlayShows) {
    int advanced = 0;
    // The hook receives the menu that was clicked and the button as caller, and counts how often
    // it is reached.
    MenuServices::Main().AdvanceTutorialOnClick = [&](Menu& menu, engine::GameObject* caller) {
        EXPECT_EQ(menu.ClassName(), "MenuOption");
        EXPECT_EQ(caller->Name(), "_btOk");
        ++advanced;
    };
    Menu* option = Menu::OpenMenu("MenuOption", nullptr, kLayer);
    engine::GameObject* button = engine::GameObject::Create("_btOk", option->Owner());
    const engine::UIClickEvent click = ClickOn(button);

    option->Owner()->SendMessage("OnClickFunc", click);
    EXPECT_EQ(advanced, 0);

    // The same click is sent twice, and the overlay becoming visible is the only difference: the
    // count stays 0 before and becomes 1 after.
    MakeMenu("MenuTutorial")->Owner()->SetActive(true);
    option->Owner()->SendMessage("OnClickFunc", click);
    EXPECT_EQ(advanced, 1);
}

TEST_F(MenuTest, OpeningClearsTheDesignAnchorsOfSpritesThatDoNotKeepThem) {
    Menu* pause = Menu::OpenMenu("MenuPause", nullptr, kLayer);
    RunFrames(1);
    auto* bg = pause->Owner()->Find("00. BG")->GetComponent<engine::UISprite>();
    auto* frame = pause->Owner()->Find("01. Frame")->GetComponent<engine::UISprite>();
    // Both sprites come from the same template; the background loses its anchors while the frame
    // keeps them, so clearing is decided per sprite.
    EXPECT_FALSE(bg->IsAnchored());
    EXPECT_TRUE(frame->IsAnchored());
}

TEST_F(MenuTest, AMenuInsideTheTestSceneStaysOutOfTheRegistry) {
    engine::GameObject* testScene = engine::GameObject::Create("SceneTest");
    // The parent is passed at creation, so the menu already sits under the test scene when its
    // component is added and registration is considered.
    engine::GameObject* object = engine::GameObject::Create("Menu_Pause", testScene);
    object->AddComponent<TestMenu>("MenuPause");
    EXPECT_EQ(Menu::RegisteredMenu("MenuPause"), nullptr);
    // GetMenu still registers the menu it clones.
    EXPECT_NE(Menu::GetMenu("MenuPause", kLayer, false), nullptr);
    EXPECT_NE(Menu::RegisteredMenu("MenuPause"), nullptr);
}

TEST_F(MenuTest, ALanguageChangeReappliesTheLabelsOfEveryRegisteredMenu) {
    Menu* pause = Menu::OpenMenu("MenuPause", nullptr, kLayer);
    auto* label = pause->Owner()->Find("_lbTitle")->GetComponent<engine::UILabel>();
    auto* localization = UILabelLocalization::For(label);
    localization->mTextKey = "TEXT_TURN_GUIDE_TURNS";
    // The menu comes from the fixture package, so it is opened before the resources are reset; the
    // language tables are then loaded again from the new root.
    engine::Resources::ResetForTests();  // the packaged language tables
    DepotLocalization::Instance()->Initialize();

    DepotLocalization::SetLanguageType(endLanguageType::KOR);
    // Kept as a copy, because the label's text changes with the next language. The key was set by
    // hand after opening, so only the language change can have applied it.
    const std::string korean = label->Text();
    DepotLocalization::SetLanguageType(endLanguageType::ENG);

    EXPECT_NE(korean, "Pause");
    EXPECT_NE(label->Text(), korean);
}

}  // namespace
}  // namespace game::menu_tests
