// Scene: switching. A switch request, the switch routine, the in-place activation of a scene
// object inside the shared engine scene, and the loading object.

#include <string>

#include "core/app/Main.h"
#include "core/platform/API.h"
#include "core/platform/Debug.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/World.h"
#include "engine/scenes/SceneManager.h"
#include "menus/base/Menu.h"
#include "menus/base/MenuServices.h"
#include "scenes/base/Scene.h"
#include "scenes/base/SceneServices.h"
#include "scenes/base/SceneSwitchGuard.h"

namespace game {
namespace {

// The first loaded scene object of the class or a subclass, inactive ones included.
Scene* FindSceneObject(std::string_view className) {
    // A row may name no scene object, so an empty name finds nothing instead of being put to
    // IsClass.
    if (className.empty()) return nullptr;
    for (Scene* scene : engine::World::Main().FindObjectsOfType<Scene>(true))
        if (scene->IsClass(className)) return scene;
    return nullptr;
}

void SetSceneObjectOn(Scene& scene, bool on) {
    scene.SetEnabled(on);
    scene.Owner()->SetActive(on);
}

}  // namespace

// Sets the switch mark and hands the switch to DoChangeLoadingScene inside a guard. A type outside
// FLASHER to TEST, or a request made while the mark is set, is dropped without a log line, so the
// first of two quick requests wins.
void Scene::ChangeScene(endSceneType enType, bool blShowLoading, std::uint32_t enAdditionFlag) {
    const int type = static_cast<int>(enType);
    if (type < static_cast<int>(endSceneType::FLASHER) || type > static_cast<int>(endSceneType::TEST)) return;
    if (Menu::IsChangedScene()) return;
    Menu::SetIsChangedScene(true);
    // The generation ties the mark set above to this switch, so a guard left from an earlier
    // switch can no longer clear it.
    SceneSwitchGuard guard(enType, SceneSwitchGuard::BeginSwitch());
    // A plain switch lowers the history flag, which would otherwise make the lobby's
    // OnProcessPopup open the internet error dialog. Passing another flag leaves the history flag
    // as it was.
    if (enAdditionFlag != Main::NONE) {
        Main::SetFlag(enAdditionFlag);
    } else {
        Main::UnsetFlag(Main::NO_PROCESSED_PACKET_HISTORY);
    }
    // A routine that cannot start (this scene is off) drops its guard, which releases the mark.
    StartRoutine(DoChangeLoadingScene(enType, blShowLoading, std::move(guard)), "DoChangeLoadingScene");
}

// Leaves the present scene, then takes one of two ways: a row in another engine scene is loaded
// and its guard goes to SceneLoadWatch, while a row in the active engine scene is brought up in
// place by ActivateSceneObject.
engine::Routine Scene::DoChangeLoadingScene(endSceneType enNewType, bool blShowLoading,
                                            SceneSwitchGuard guard) {
    std::int64_t startTime = 0;
    OnDeactivating(enNewType);
    if (blShowLoading) {
        co_await engine::WaitForSeconds{LOADING_SCENE_DISPLAY_MINIMUM_TIME};
        if (const auto& show = MenuServices::Main().ShowSceneLoading) show();
    }
    // The menus to close depend on the scene being left, so the old type must be read before the
    // next line overwrites it.
    CloseMenuPresentScene(SceneServices::PlayerSceneType());
    SceneServices::SetPlayerSceneType(enNewType);

    const srdSceneList& row = SceneList::At(enNewType);
    const std::string active = engine::SceneManager::Main().ActiveSceneName();
    Debug::Log("[안내] 신 전환 요청 (CurrentScene : " + active +
               ", NewScene : " + std::string(row.SceneName) + ")");
    OnDeactivate(enNewType);

    if (active != row.SceneName) {
        const std::uint64_t load = engine::SceneManager::Main().LoadSceneAsync(std::string(row.SceneName));
        // A load of 0 is taken as refused: the mark is released at once, as there is nothing for
        // the watcher to wait on.
        if (load == 0) {
            guard.Release("등록되지 않은 신 : " + std::string(row.SceneName));
            co_return;
        }
        // The load replaces this scene, so a persistent watcher sees it through.
        if (SceneLoadWatch* watch = SceneLoadWatch::Instance()) watch->Watch(load, std::move(guard));
        // Without a watcher the guard is still held here, and its destructor releases the mark as
        // the routine ends.
        co_return;
    }
    // A point in time in milliseconds, not a length: at static time 20000, a display time of 1.5 s
    // would give 21500. Left at 0, it means no wait.
    if (blShowLoading)
        startTime = API::GetStaticTime() + static_cast<std::int64_t>(LOADING_SCENE_DISPLAY_TIME * 1000);
    StartRoutine(ActivateSceneObject(enNewType, startTime, std::move(guard)), "InitializeSceneObject");
}

void Scene::CloseMenuPresentScene(endSceneType enOldType) {
    if (enOldType == endSceneType::ROOM_PRIVATE) {
        for (std::string_view menu : {Menu::TypeMenuGameEnd, Menu::TypeMenuPause,
                                      std::string_view("MenuWifi"), Menu::TypeMenuShopItem})
            Menu::CloseMenu(menu);
    } else if (enOldType == endSceneType::LOBBY) {
        Menu::CloseMenu(Menu::TypeMenuGameReady);
    }
}

// The empty guard is not armed, so the Release and Complete calls in ActivateSceneObject leave the
// switch mark alone.
engine::Routine Scene::InitializeSceneObject(endSceneType enType, std::int64_t lnStartTime) {
    return ActivateSceneObject(enType, lnStartTime, SceneSwitchGuard{});
}

// Initializes the target scene object, waits out the loading display, turns the object on and
// starts its OnStart, then settles the guard and turns off the other scene objects of the same
// engine scene.
engine::Routine Scene::ActivateSceneObject(endSceneType enType, std::int64_t lnStartTime,
                                           SceneSwitchGuard guard) {
    const srdSceneList& row = SceneList::At(enType);
    const std::string active = engine::SceneManager::Main().ActiveSceneName();
    if (active != row.SceneName) {
        Debug::LogWarning("[경고] 처리하려는 신이 아님 (CurrentScene : " + active + ", NewScene : " +
                          std::string(row.SceneName) + ", NewObject : " + std::string(row.SceneObject) + ")");
        guard.Release("처리하려는 신이 아님");
        co_return;
    }
    bool found = false;
    bool activated = false;
    bool restarted = false;
    for (const srdSceneList& other : SceneList::Rows()) {
        if (other.SceneName != row.SceneName || other.SceneObject.empty() ||
            other.SceneObject != row.SceneObject)
            continue;
        const engine::Handle<Scene> object(FindSceneObject(other.SceneObject));
        if (!object) continue;
        found = true;
        object->OnInitialzeScene(object->Owner()->ActiveInHierarchy());
        if (lnStartTime > 0) {
            // Time spent in OnInitialzeScene counts towards the display: with a start time of
            // 21500 and the clock at 20900, 600 ms are left and the wait is 0.6 s. Past the start
            // time there is no wait.
            const std::int64_t wait = lnStartTime - API::GetStaticTime();
            if (wait > 0) co_await engine::WaitForSeconds{static_cast<double>(wait) / 1000.0};
        }
        // The object may be destroyed during the wait, so the handle is read again before the
        // scene is touched.
        Scene* scene = object.Get();
        if (!scene) continue;
        // Must be read before the object is turned on; afterwards a restart could not be told from
        // a first activation.
        restarted = scene->IsActiveAndEnabled();
        SetSceneObjectOn(*scene, true);
        // The object can still be off, for example under an inactive parent. Its OnStart is then
        // not started and it does not count as activated.
        if (!scene->IsActiveAndEnabled()) continue;
        scene->StartRoutine(scene->OnStart(), "OnStart");
        activated = true;
    }
    if (!activated) {
        // Nothing came up: the scene that asked stays on, so the player is not left without one.
        guard.Release((found ? "신 오브젝트가 켜지지 않음 : " : "켤 신 오브젝트가 없음 : ") +
                      std::string(MemberName(enType)));
        Menu::CoordinateClickPreventionPanelDepth();
        co_return;
    }
    if (restarted) {
        // A switch to the object already on (a restart) runs no enable hook to end it.
        guard.Complete();
    } else {
        // The new object's enable hook ends the switch; one that did not must not hold it.
        guard.Release("신 오브젝트가 전환을 끝내지 않음 : " + std::string(MemberName(enType)));
    }
    // The others go off only after the new object is up, which is why the failed paths above can
    // return with the asking scene still on. LOADING rows are passed over; ActiveLoadingScene
    // turns that object on and off.
    for (const srdSceneList& other : SceneList::Rows()) {
        if (other.SceneName != row.SceneName || other.SceneObject == row.SceneObject ||
            other.Type == endSceneType::LOADING)
            continue;
        if (Scene* scene = FindSceneObject(other.SceneObject)) SetSceneObjectOn(*scene, false);
    }
    Menu::CoordinateClickPreventionPanelDepth();
}

// Does nothing unless the active engine scene is the one that holds the loading object.
void Scene::ActiveLoadingScene(bool blActive) {
    const srdSceneList& loading = SceneList::At(endSceneType::LOADING);
    if (engine::SceneManager::Main().ActiveSceneName() != loading.SceneName) return;
    for (const srdSceneList& row : SceneList::Rows()) {
        if (row.SceneName != loading.SceneName || row.SceneObject != loading.SceneObject) continue;
        if (Scene* scene = FindSceneObject(row.SceneObject)) SetSceneObjectOn(*scene, blActive);
    }
}

// Turns off the LOBBY, ROOM_PRIVATE and TEST scene objects; rows of other types are passed over.
void Scene::DeactiveAllScene() {
    for (const srdSceneList& row : SceneList::Rows()) {
        if (row.Type != endSceneType::LOBBY && row.Type != endSceneType::ROOM_PRIVATE &&
            row.Type != endSceneType::TEST)
            continue;
        if (Scene* scene = FindSceneObject(row.SceneObject)) SetSceneObjectOn(*scene, false);
    }
    Menu::CoordinateClickPreventionPanelDepth();
}

}  // namespace game
