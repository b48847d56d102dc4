#include "menus/MenuStartup.h"

#include "engine/templates/ComponentRegistry.h"
#include "menus/base/MenuRegistry.h"
#include "menus/base/MenuServices.h"
#include "menus/confirm/MenuConfirm.h"
#include "menus/helpers/LabelTextKey.h"
#include "menus/loading/MenuConnectingNetwork.h"
#include "menus/loading/MenuLoading.h"

namespace game {

void ConnectMenuServices() {
    MenuRegistry& menus = MenuRegistry::Main();
    menus.Register<MenuConfirm>();
    menus.Register<MenuLoading>();
    menus.Register<MenuConnectingNetwork>();

    engine::ComponentRegistry& components = engine::ComponentRegistry::Main();
    components.Register<LabelTextKey>(LabelTextKey::kComponentName);

    MenuServices& services = MenuServices::Main();
    services.ShowConfirm = [](Menu* opener, endConfirmType type, bool saveStack,
                              ConfirmTypes::ConfirmAnswerCallback answer, const FormatArgs& args) -> Menu* {
        return MenuConfirm::Show(opener, type, saveStack, std::move(answer), args);
    };
    services.ShowSceneLoading = [] { MenuLoading::ShowLoading(MenuLoading::endLoadingType::WAIT_SCENE, nullptr, 0); };
    services.CloseLoading = [] { MenuLoading::Close(); };
}

}  // namespace game
