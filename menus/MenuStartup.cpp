/*
 * Three kinds of wiring run in one pass: menu classes go into the menu registry by type,
 * components go into the component registry under a name, and the service slots receive lambdas
 * that forward to MenuConfirm and MenuLoading. Code that knows only MenuServices can then open or
 * close those menus without including their headers.
 */
#include "menus/MenuStartup.h"

#include "engine/templates/ComponentRegistry.h"
#include "menus/addons/PreAddOnCoffeeEvent.h"
#include "menus/addons/PreAddOnFriendInvite.h"
#include "menus/base/MenuRegistry.h"
#include "menus/base/MenuServices.h"
#include "menus/confirm/MenuConfirm.h"
#include "menus/helpers/LabelTextKey.h"
#include "menus/loading/MenuConnectingNetwork.h"
#include "menus/loading/MenuLoading.h"
#include "menus/popups/LoadingCircle.h"
#include "menus/popups/MenuTemplate.h"
#include "menus/popups/MenuWifi.h"
#include "menus/popups/PopupUser.h"

namespace game {

void ConnectMenuServices() {
    MenuRegistry& menus = MenuRegistry::Main();
    menus.Register<MenuConfirm>();
    menus.Register<MenuLoading>();
    menus.Register<MenuConnectingNetwork>();
    menus.Register<MenuWifi>();
    menus.Register<MenuTemplate>();

    engine::ComponentRegistry& components = engine::ComponentRegistry::Main();
    components.Register<LabelTextKey>(LabelTextKey::kComponentName);
    components.Register<LoadingCircle>(LoadingCircle::kComponentName);
    components.Register<PopupUser>(PopupUser::kComponentName);
    components.Register<PreAddOnCoffeeEvent>(std::string(PreAddOnCoffeeEvent::kClassName));
    components.Register<PreAddOnFriendInvite>(std::string(PreAddOnFriendInvite::kClassName));

    MenuServices& services = MenuServices::Main();
    // The answer callback comes in by value and is moved on, so its captures are not copied again
    // here; args is only passed through by reference.
    services.ShowConfirm = [](Menu* opener, endConfirmType type, bool saveStack,
                              ConfirmTypes::ConfirmAnswerCallback answer, const FormatArgs& args) -> Menu* {
        return MenuConfirm::Show(opener, type, saveStack, std::move(answer), args);
    };
    // The slot takes no parameters because the loading type is fixed here to WAIT_SCENE.
    services.ShowSceneLoading = [] {
        MenuLoading::ShowLoading(MenuLoading::endLoadingType::WAIT_SCENE, nullptr, 0);
    };
    services.CloseLoading = [] { MenuLoading::Close(); };
}

}  // namespace game
