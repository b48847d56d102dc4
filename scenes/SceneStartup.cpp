#include "scenes/SceneStartup.h"

#include "board/seat/Controller.h"
#include "core/app/Main.h"
#include "core/text/DepotLocalization.h"
#include "data/tutorial/Tutorial.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/ui/UIInputRouter.h"
#include "menus/MenuStartup.h"
#include "menus/base/Menu.h"
#include "menus/base/MenuRegistry.h"
#include "menus/base/MenuServices.h"
#include "menus/base/PrefabClickPrevention.h"
#include "scenes/base/Scene.h"
#include "scenes/base/SceneServices.h"

namespace game {

void ConnectSceneServices() {
    engine::ComponentRegistry::Main().Register<PrefabClickPrevention>(
        std::string(PrefabClickPrevention::kClassName));
    ConnectMenuServices();

    MainHooks& hooks = Main::Hooks();
    hooks.PresentSceneUpdate = [] {
        if (Scene* scene = Scene::GetPresentScene()) scene->OnUpdate();
    };
    hooks.PresentScenePlayBGM = [] {
        if (Scene* scene = Scene::GetPresentScene()) scene->PlayBGM();
    };

    DepotLocalization::srdServices texts = DepotLocalization::Services();
    texts.MenuOnChangeLocalizationType = [] { Menu::OnChangeLocalizationType(); };
    DepotLocalization::SetServices(texts);

    // The tutorial table names the menus its steps open; only classes the registry knows load.
    Tutorial::srdServices tutorial = Tutorial::Services();
    tutorial.IsMenuClass = [](std::string_view name) { return MenuRegistry::Main().Find(name).has_value(); };
    Tutorial::SetServices(tutorial);

    Controller::SetHooks({
        .IsBoardHolding = [] { return SceneServices::BoardHolding(); },
        .IsTutorialInputAllowed =
            [] {
                const auto& allowed = MenuServices::Main().IsTutorialInputAllowed;
                return !allowed || allowed();
            },
        .LastHitPoint = [] { return engine::UIInputRouter::Main().LastTouchPosition(); },
    });
}

}  // namespace game
