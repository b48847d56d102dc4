#include "screens/play/PlayScreens.h"

#include "data/mine/DataHooks.h"
#include "engine/templates/ComponentRegistry.h"
#include "menus/base/MenuRegistry.h"
#include "menus/base/MenuServices.h"
#include "menus/helpers/MenuHooks.h"
#include "net/hooks/ScreenHooks.h"
#include "net/transmission/Transmission.h"
#include "scenes/room/RoomScreenHooks.h"
#include "screens/play/PlayScreenHooks.h"
#include "screens/play/guides/MenuSubtitle.h"
#include "screens/play/guides/MenuTutorialBeginner.h"
#include "screens/play/pause/MenuPause.h"
#include "screens/play/quest/MenuQuest.h"
#include "screens/play/quest/MenuReadyGo.h"
#include "screens/play/ready/MenuGameReady.h"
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
        MenuTutorial* overlay = MenuTutorial::ExistingInstance();
        if (!overlay) return;
        srdTutorialElement step = overlay->Element();
        step.Turn = 0;
        step.TypeCondition = endTutorialConditionType::NONE;
        overlay->SetElement(step);
    };
    MenuServices& services = MenuServices::Main();
    services.AdvanceTutorialOnClick = [](Menu&, engine::GameObject* caller) {
        MenuTutorial::AdvanceOnClick(caller);
    };
    services.IsTutorialInputAllowed = [] { return MenuTutorial::IsPossibleProcessInputStatic(); };
}

// The player state's and the reply handlers' calls into the in-game display.
void ConnectInGameDisplay() {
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

    engine::ComponentRegistry& components = engine::ComponentRegistry::Main();
    components.Register<PrefabSlotTarget>(PrefabSlotTarget::kComponentName);
    components.Register<ObstacleInformation>(ObstacleInformation::kComponentName);
    components.Register<SlotObstacleEventGuide>(SlotObstacleEventGuide::kComponentName);
    components.Register<TutorialHighlight>(TutorialHighlight::kComponentName);

    ConnectTutorialOverlay();
    ConnectInGameDisplay();

    // The room's back key over the goal popup plays its closing, which opens the turns.
    RoomScreenHooks::Main().MenuQuest_OnStartDeactivate = [](Menu& quest) {
        if (auto* popup = dynamic_cast<MenuQuest*>(&quest)) {
            popup->OnStartDeactivate();
        } else {
            quest.SetActive(false, true);
        }
    };

    const auto showGameReady = [](Menu* opener, int stage) { MenuGameReady::Show(opener, stage); };
    MenuHooks::Main().ShowGameReady = showGameReady;

    ScreenHooks& screens = ScreenHooks::Main();
    screens.MenuGameReady_Show = showGameReady;
    // A booster bought from the popup's shop shows up in its slots.
    screens.MenuGameReady_CoordinateItems = [](endItemIndex item) {
        if (!Menu::IsActive<MenuGameReady>()) return;
        if (auto* popup = dynamic_cast<MenuGameReady*>(Menu::RegisteredMenu(MenuGameReady::kClassName)))
            popup->CoordinateItems(item);
    };

    PlayScreenHooks& commands = PlayScreenHooks::Main();
    commands.RoomRequest = [](endRoomRequestType type, int stage, const std::vector<int>& preItems,
                              CommWWWCallBack onFailure) {
        Transmission::Func_COMMAND_CTOS_ROOM_REQUEST(type, stage, preItems, std::move(onFailure));
    };
    commands.RoomClose = [] { Transmission::Func_COMMAND_CTOS_ROOM_CLOSE({}); };
}

}  // namespace game
