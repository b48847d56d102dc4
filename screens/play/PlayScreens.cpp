/*
 * Connects the play screens to the rest of the game at start-up. ConnectPlayScreens registers the
 * menu and component types, then fills shared hook tables with small functions, through which the
 * menu framework, rooms, reply handlers and player data reach these screens. Control also runs
 * outward: the room commands and the game result go from a hook to Transmission. The functions
 * stored in the tables capture no screen; those that need an instance find it when called, so
 * connecting can come before any screen is made.
 */
#include "screens/play/PlayScreens.h"

#include "core/platform/Debug.h"
#include "data/mine/DataHooks.h"
#include "engine/templates/ComponentRegistry.h"
#include "menus/base/MenuRegistry.h"
#include "menus/base/MenuServices.h"
#include "menus/helpers/MenuHooks.h"
#include "net/hooks/ScreenHooks.h"
#include "net/transmission/Transmission.h"
#include "scenes/base/Scene.h"
#include "scenes/base/SceneCommands.h"
#include "scenes/room/RoomScreenHooks.h"
#include "screens/play/PlayScreenHooks.h"
#include "screens/play/guides/MenuSubtitle.h"
#include "screens/play/guides/MenuTutorialBeginner.h"
#include "screens/play/pause/MenuPause.h"
#include "screens/play/quest/MenuQuest.h"
#include "screens/play/quest/MenuReadyGo.h"
#include "screens/play/ready/MenuGameReady.h"
#include "screens/play/result/MenuGameEnd.h"
#include "screens/play/result/ranking/StageRanking.h"
#include "screens/play/room/MenuRoomPrivate.h"
#include "screens/play/tutorial/MenuTutorial.h"
#include "screens/play/tutorial/TutorialHighlight.h"
#include "screens/play/widgets/MenuTargetDesc.h"
#include "screens/play/widgets/ObstacleInformation.h"
#include "screens/play/widgets/PrefabSlotTarget.h"
#include "screens/play/widgets/SlotObstacleEventGuide.h"

namespace game {
namespace {

// The menu framework's tutorial calls reach the one overlay.
void ConnectTutorialOverlay() {
    MenuHooks& hooks = MenuHooks::Main();
    hooks.ShowTutorial = [](srdTutorialElement& step, Menu* opener) -> Menu* {
        return MenuTutorial::Show(step, opener);
    };
    hooks.ApplyTutorialElement = [](const srdTutorialElement& step, Menu* opener) {
        MenuTutorial::ApplyTutorialElement(step, opener);
    };
    hooks.NextTutorial = [](endTutorialConditionType condition, int stage, int turn, bool leaf, bool force) {
        return MenuTutorial::Next(condition, stage, turn, leaf, force);
    };
    hooks.NextShownTutorial = [](bool force) { return MenuTutorial::Next(force); };
    hooks.HideTutorial = [] { MenuTutorial::Hide(); };
    hooks.TutorialDisableUnitHighlight = [] { MenuTutorial::OnDisableUnitHighlight(); };
    hooks.ClearTutorialShownCondition = [] {
        // ExistingInstance is used so that clearing does not need an overlay to be present;
        // without one there is nothing to clear. The step is changed as a copy and set back whole,
        // which keeps its other fields.
        MenuTutorial* overlay = MenuTutorial::ExistingInstance();
        if (!overlay) return;
        srdTutorialElement step = overlay->Element();
        step.Turn = 0;
        step.TypeCondition = endTutorialConditionType::NONE;
        overlay->SetElement(step);
    };
    MenuServices& services = MenuServices::Main();
    // The menu argument is ignored; the overlay goes by the clicked object alone.
    services.AdvanceTutorialOnClick = [](Menu&, engine::GameObject* caller) {
        MenuTutorial::AdvanceOnClick(caller);
    };
    services.IsTutorialInputAllowed = [] { return MenuTutorial::IsPossibleProcessInputStatic(); };
    services.IsTutorialClickAllowed = [](const engine::GameObject* object) {
        return MenuTutorial::IsClickAllowedStatic(object);
    };
}

// The player state's and the reply handlers' calls into the in-game display.
void ConnectInGameDisplay() {
    // The display is looked up at each call instead of being held, so the hook may outlive it.
    // With no display the call is dropped, as in the two hooks below.
    DataHooks::Main().UpdateItemSlot = [](bool clearBlind) {
        if (MenuRoomPrivate* display = MenuRoomPrivate::DataInstance_RoomPrivate())
            display->UpdateItemSlot(clearBlind);
    };
    ScreenHooks& screens = ScreenHooks::Main();
    screens.MenuRoomPrivate_OnRequestRoom = [](int stage) {
        if (MenuRoomPrivate* display = MenuRoomPrivate::DataInstance_RoomPrivate())
            display->OnRequestRoom(stage);
    };
    screens.MenuRoomPrivate_OnClickItem = [](endItemIndex item, bool fromTutorial) {
        if (MenuRoomPrivate* display = MenuRoomPrivate::DataInstance_RoomPrivate())
            display->OnClickItem(item, fromTutorial);
    };
}

// The result screen, made when it does not exist yet (the reply may come before the room's own
// preparation made it).
MenuGameEnd* GameEndScreen() {
    // The registered screen is preferred, so a second one is not requested when one exists. The
    // cast gives null when there is no menu or it is of another type, which is why callers test
    // the result.
    Menu* menu = Menu::RegisteredMenu(MenuGameEnd::kClassName);
    if (!menu) menu = Menu::GetMenu(MenuGameEnd::kClassName, Scene::GetMenuCameraLayer(), true);
    return dynamic_cast<MenuGameEnd*>(menu);
}

// The room's, the reply handlers' and the player data's calls into the result screen, and the
// game result command with the screen's leaderboard routines.
void ConnectResultScreen() {
    RoomScreenHooks& room = RoomScreenHooks::Main();
    room.MenuGameEnd_ShowResult = [](const srd_COMMAND_STOC_GAME_RESULT& result) -> Menu* {
        return MenuGameEnd::ShowResult(result);
    };
    room.MenuGameEnd_OnLoadMonser = [](const engine::SkeletonData* skeleton) {
        // This goes through GameEndScreen, so a skeleton that arrives before the screen is shown
        // still has a screen to receive it.
        if (MenuGameEnd* screen = GameEndScreen()) screen->OnLoadMonser(skeleton);
    };
    ScreenHooks& screens = ScreenHooks::Main();
    // The state is a static of the class, so it can be set before a result screen exists.
    screens.MenuGameEnd_SetState = [](Menu::endProgressState state) { MenuGameEnd::State = state; };
    screens.MenuGameEnd_OnUpdatePlayerStatus = [] {
        // Unlike the calls through GameEndScreen, this one does not make the screen: a status
        // refresh has no use without one already there.
        if (auto* screen = dynamic_cast<MenuGameEnd*>(Menu::RegisteredMenu(MenuGameEnd::kClassName)))
            screen->OnUpdatePlayerStatus();
    };
    DataHooks::Main().GameEndSetIsFinishedPost = [](bool finished) {
        if (MenuGameEnd* screen = GameEndScreen()) screen->SetIsFinishedPost(finished);
    };
    SceneCommands::Main().GameResult = [](endGameOverReason reason) {
        // Both routines look for the screen when the exchange calls them, not when the result is
        // sent, so a screen made or replaced in between is the one that gets the reply.
        auto onRecord = [](CommCmdInstance& exchange, endSTOCCommand command, const engine::OrderedJson& data,
                           const std::any& param) -> engine::Routine {
            if (MenuGameEnd* screen = GameEndScreen())
                return screen->OnWebSuccess_LeaderBoard(exchange, command, data, param);
            // The caller expects a routine to run, so with no screen it gets one that finishes at
            // once. The lambda captures nothing, which matters because the temporary lambda object
            // is gone before the coroutine could resume and read a capture.
            return []() -> engine::Routine { co_return; }();
        };
        auto onFailure = [](CommWWWInstance& exchange, const std::any& param) -> engine::Routine {
            if (MenuGameEnd* screen = GameEndScreen())
                return screen->OnWebFailure_LeaderBoard(exchange, param);
            return []() -> engine::Routine { co_return; }();
        };
        // A false return means the command was not started; it is only logged, and nothing here
        // tries again.
        if (!Transmission::StartGameResult(reason, onRecord, onFailure))
            Debug::LogWarning("[경고] GAME_RESULT: 결과를 보낼 명령 관리자가 없음");
    };
}

}  // namespace

void ConnectPlayScreens() {
    MenuRegistry& menus = MenuRegistry::Main();
    menus.Register<MenuTargetDesc>();
    menus.Register<MenuSubtitle>();
    menus.Register<MenuTutorialBeginner>();
    menus.Register<MenuGameReady>();
    menus.Register<MenuQuest>();
    menus.Register<MenuReadyGo>();
    menus.Register<MenuPause>();
    menus.Register<MenuRoomPrivate>();
    menus.Register<MenuTutorial>();
    menus.Register<MenuGameEnd>();

    engine::ComponentRegistry& components = engine::ComponentRegistry::Main();
    components.Register<PrefabSlotTarget>(PrefabSlotTarget::kComponentName);
    components.Register<ObstacleInformation>(ObstacleInformation::kComponentName);
    components.Register<SlotObstacleEventGuide>(SlotObstacleEventGuide::kComponentName);
    components.Register<TutorialHighlight>(TutorialHighlight::kComponentName);
    components.Register<StageRanking>(StageRanking::kComponentName);

    ConnectTutorialOverlay();
    ConnectInGameDisplay();
    ConnectResultScreen();

    // The room's back key opens the pause popup.
    RoomScreenHooks::Main().MenuPause_Show = [](Menu* opener, int stage) -> Menu* {
        return MenuPause::Show(opener, stage);
    };
    // The room's back key over the goal popup plays its closing, which opens the turns.
    RoomScreenHooks::Main().MenuQuest_OnStartDeactivate = [](Menu& quest) {
        // The hook receives a plain Menu, so the type is checked first. Another kind of menu has
        // no such closing routine and is deactivated directly instead.
        if (auto* popup = dynamic_cast<MenuQuest*>(&quest)) {
            popup->OnStartDeactivate();
        } else {
            quest.SetActive(false, true);
        }
    };

    // One function serves two tables, so the menu framework and the reply handlers open the popup
    // in the same way.
    const auto showGameReady = [](Menu* opener, int stage) { MenuGameReady::Show(opener, stage); };
    MenuHooks::Main().ShowGameReady = showGameReady;

    ScreenHooks& screens = ScreenHooks::Main();
    screens.MenuGameReady_Show = showGameReady;
    // A booster bought from the popup's shop shows up in its slots.
    screens.MenuGameReady_CoordinateItems = [](endItemIndex item) {
        // A registered popup may be hidden, so being registered is not enough; the slots are
        // updated only while the popup is active.
        if (!Menu::IsActive<MenuGameReady>()) return;
        if (auto* popup = dynamic_cast<MenuGameReady*>(Menu::RegisteredMenu(MenuGameReady::kClassName)))
            popup->CoordinateItems(item);
    };

    PlayScreenHooks& commands = PlayScreenHooks::Main();
    // The callback is taken by value and moved on, which hands it over without another copy; the
    // boosters pass through in the order given.
    commands.RoomRequest = [](endRoomRequestType type, int stage, const std::vector<int>& preItems,
                              CommWWWCallBack onFailure) {
        Transmission::Func_COMMAND_CTOS_ROOM_REQUEST(type, stage, preItems, std::move(onFailure));
    };
    // The same command serves both close hooks; the empty braces here stand for no failure
    // callback.
    commands.RoomClose = [] { Transmission::Func_COMMAND_CTOS_ROOM_CLOSE({}); };
    commands.RoomCloseWithFailure = [](CommWWWCallBack onFailure) {
        Transmission::Func_COMMAND_CTOS_ROOM_CLOSE(std::move(onFailure));
    };
}

}  // namespace game
