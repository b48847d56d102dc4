/*
 * Connects the scene layer to the rest of the program: one call fills the component registry with
 * the classes that templates name, then hands out callbacks through which other parts reach the
 * present scene, the player state, the menus and the tutorial. Control comes back through those
 * callbacks, which capture nothing. Those that need a scene or the player state look it up at each
 * call, so a change of either needs no rewiring.
 */
#include "scenes/SceneStartup.h"

#include "board/seat/Controller.h"
#include "board/seat/GameSeat.h"
#include "board/visual/ComboScript.h"
#include "board/visual/GameBackground.h"
#include "core/app/Main.h"
#include "core/text/DepotLocalization.h"
#include "data/mine/DataHooks.h"
#include "data/mine/Mine.h"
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
#include "scenes/lobby/SceneLobby.h"
#include "scenes/room/EffectSlotPool.h"
#include "scenes/room/SceneRoomPrivate.h"
#include "scenes/startup/EngineScenes.h"
#include "scenes/startup/SceneGame.h"
#include "scenes/startup/SceneLoading.h"
#include "scenes/startup/SceneLogo.h"
#include "scenes/startup/SceneLogoNevik.h"
#include "scenes/startup/SceneLogoPlatform.h"
#include "scenes/startup/SceneNetWiring.h"
#include "scenes/startup/ScenePrologue.h"
#include "scenes/startup/SceneTest.h"
#include "scenes/title/SceneTitle.h"

namespace game {

namespace {

// The key is the class's own kClassName, so T needs that constant, and changing its text changes
// the name a template must use.
template <class T>
void RegisterScene() {
    engine::ComponentRegistry::Main().Register<T>(std::string(T::kClassName));
}

}  // namespace

// Scene and board classes go into the registry ahead of RegisterEngineScenes, whose templates name
// them; a new scene class belongs in the same block.
void ConnectSceneServices() {
    engine::ComponentRegistry& components = engine::ComponentRegistry::Main();
    components.Register<PrefabClickPrevention>(std::string(PrefabClickPrevention::kClassName));
    ConnectMenuServices();

    // The scene classes the engine scenes' templates name, and those engine scenes.
    RegisterScene<SceneLogoPublisher>();
    RegisterScene<SceneLogoPlatform>();
    RegisterScene<SceneLogoNevik>();
    RegisterScene<ScenePrologue>();
    RegisterScene<SceneTitle>();
    RegisterScene<SceneLobby>();
    RegisterScene<SceneRoomPrivate>();
    RegisterScene<SceneLoading>();
    RegisterScene<SceneGame>();
    RegisterScene<SceneTest>();
    RegisterScene<SceneWorldMap>();
    // The board's parts the room's template names.
    components.Register<EffectSlotPool>(std::string(EffectSlotPool::kComponentName));
    // These three keys are literals, not class constants, so renaming a class leaves its key
    // alone; each literal must stay equal to the name in the template.
    components.Register<Controller>("Controller");
    components.Register<ComboScript>("ComboScript");
    components.Register<GameBackground>("GameBackground");
    RegisterEngineScenes();
    ConnectSceneNetServices();

    MainHooks& hooks = Main::Hooks();
    // Does nothing while no scene is present; the other present-scene callbacks below keep the
    // same null check.
    hooks.PresentSceneUpdate = [] {
        if (Scene* scene = Scene::GetPresentScene()) scene->OnUpdate();
    };
    hooks.PresentScenePlayBGM = [] {
        if (Scene* scene = Scene::GetPresentScene()) scene->PlayBGM();
    };

    // A local copy is read, one member changed and the whole set back, so the other members go
    // back as they were read. Without SetServices the change would stay in the copy.
    DepotLocalization::srdServices texts = DepotLocalization::Services();
    texts.MenuOnChangeLocalizationType = [] { Menu::OnChangeLocalizationType(); };
    DepotLocalization::SetServices(texts);

    // The scene type a switch goes to lives in the player state; so does the board it aims with.
    SceneServices& scenes = SceneServices::Main();
    scenes.GetSceneType = [] {
        // Without a player state the type reads as NONE, and the setter below drops its value
        // silently, so a value set then is not read back.
        const Mine* mine = Mine::Instance();
        return mine ? mine->SceneInformation.SceneType : endSceneType::NONE;
    };
    scenes.SetSceneType = [](endSceneType enType) {
        if (Mine* mine = Mine::Instance()) mine->SceneInformation.SceneType = enType;
    };
    scenes.ResetTutorialPhase = [] { Tutorial::SetPhaseIndex(0); };
    scenes.IsBoardHolding = [] {
        const Mine* mine = Mine::Existing();
        // False when there is no player state or no seat; the checks run left to right, so the
        // board is reached only through a non-null seat.
        return mine && mine->Seat && mine->Seat->GetBoard().GetState() == endBoardState::HOLDING;
    };

    // The player state tells the present scene when what it shows has changed.
    DataHooks& data = DataHooks::Main();
    data.OnUpdatePlayerInfo = [] {
        if (Scene* scene = Scene::GetPresentScene()) scene->OnUpdatePlayerInfo();
    };
    data.OnUpdatePlayerStatus = [] {
        if (Scene* scene = Scene::GetPresentScene()) scene->OnUpdatePlayerStatus();
    };
    data.OnChangeAchievement = [] {
        if (Scene* scene = Scene::GetPresentScene()) scene->OnChangeAchievement();
    };
    data.OnChangeFrindsData = [] {
        if (Scene* scene = Scene::GetPresentScene()) scene->OnChangeFrindsData();
    };

    // The tutorial table names the menus its steps open; only classes the registry knows load.
    Tutorial::srdServices tutorial = Tutorial::Services();
    // The registry is asked at each call, so a menu class registered later still counts.
    tutorial.IsMenuClass = [](std::string_view name) { return MenuRegistry::Main().Find(name).has_value(); };
    Tutorial::SetServices(tutorial);

    // Designated initializers must follow the order in which the hook members are declared.
    Controller::SetHooks({
        .IsBoardHolding = [] { return SceneServices::BoardHolding(); },
        .IsTutorialInputAllowed =
            [] {
                // An unset hook counts as allowed. It is read on each call, not copied here, so
                // one installed later takes effect.
                const auto& allowed = MenuServices::Main().IsTutorialInputAllowed;
                return !allowed || allowed();
            },
        .LastHitPoint = [] { return engine::UIInputRouter::Main().LastTouchPosition(); },
    });
}

}  // namespace game
