// Menu: the shared click-prevention panel, the menu cameras and layers, and the back-key policy.

#include "core/media/ResourceManager.h"
#include "core/platform/Debug.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/World.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UICamera.h"
#include "menus/base/Menu.h"
#include "menus/base/MenuInformation.h"
#include "menus/base/MenuState.h"
#include "menus/base/PrefabClickPrevention.h"
#include "scenes/base/Scene.h"

namespace game {
namespace {

constexpr std::string_view kCameraTag = "CameraObject";
constexpr std::string_view kLobbySceneClass = "SceneLobby";

}  // namespace

// Only reads the shared handle and never clones, so it gives null until GetClickPrevention has
// made the panel and again once the panel is destroyed.
PrefabClickPrevention* Menu::ClickPrevention() {
    return MenuState::Shared().clickPrevention.Get();
}

// Finds the camera for this menu's layer, clones the panel if the shared handle is empty, then
// moves it under that camera and names this menu as its caller. One panel serves every menu, so a
// successful call takes it over from the menu that used it before.
PrefabClickPrevention* Menu::GetClickPrevention() {
    // A hidden menu can't move the panel (a late call from one that is closing); the loading
    // overlay may, as it places the panel during scene switches.
    if (IsDestroiedFlag && ClassName() != TypeMenuLoading) return nullptr;
    engine::UICamera* camera = GetSuitableCamera(Owner()->Layer());
    if (!camera) return nullptr;
    MenuState& state = MenuState::Shared();
    // The handle itself is tested, not a flag, so a panel destroyed along with its camera is
    // cloned again here.
    if (!state.clickPrevention.Get()) {
        engine::GameObject* clone = ResourceManager::Instance()->ClonePrefab(
            PrefabClickPrevention::PREFAB_NAME, camera->Owner(), true, false);
        state.clickPrevention = engine::Handle<PrefabClickPrevention>(
            clone ? clone->GetComponent<PrefabClickPrevention>() : nullptr);
        if (!state.clickPrevention.Get()) {
            Debug::LogError("[에러] 클릭 방지 패널 프리팹이 존재하지 않음 (Prefab : " +
                            std::string(PrefabClickPrevention::PREFAB_NAME) + ")");
            // A clone without the component is destroyed, so a failed try leaves no stray object;
            // the handle stays empty and the next call tries again.
            if (clone) engine::World::Main().Destroy(clone);
            return nullptr;
        }
    }
    PrefabClickPrevention* panel = state.clickPrevention.Get();
    // The layer comes from the camera, not from the menu: the two differ when GetSuitableCamera
    // had to fall back to another layer's camera.
    panel->SetLayer(camera->Owner()->Layer());
    panel->SetParent(camera->Owner());
    panel->SetCallerMenu(this);
    return panel;
}

// Returns true only when the panel was placed. During a scene change the loading menu alone may
// place it, which keeps other menus from pulling the panel away from the overlay.
bool Menu::SetClickPreventionPanelDepth(int itDepth, float flAlpha, engine::GameObject* goTarget,
                                        bool blEnableMessage) {
    if (IsChangedScene() && ClassName() != TypeMenuLoading) return false;
    PrefabClickPrevention* panel = GetClickPrevention();
    if (!panel) return false;
    panel->SetAlpha(flAlpha);
    panel->SetPanelAlpha(PreventClickPanelDefaultAlpha);
    panel->SetButtonMessageState(goTarget, blEnableMessage, "", "");
    panel->SetActive(true);
    panel->SetPanelDepth(itDepth);
    // In the lobby scene the registered lobby world is told the new depth too, whichever menu
    // placed the panel.
    if (Scene* scene = Scene::GetPresentScene(); scene && scene->IsClass(kLobbySceneClass)) {
        if (Menu* lobbyWorld = RegisteredMenu(TypeMenuLobbyWorld))
            lobbyWorld->OnChange_InformationDepth(this, itDepth);
    }
    return true;
}

// Goes through GetClickPrevention, so even a call with false may clone the panel and moves it to
// this menu's camera.
void Menu::SetClickPreventionPanelActive(bool blActive) {
    if (PrefabClickPrevention* panel = GetClickPrevention()) panel->SetActive(blActive);
}

// Uses the panel only if it exists and leaves its parent, depth and caller alone, so a hidden menu
// may call it too.
void Menu::SetPreventionPanelButtonMessage(engine::GameObject* goTarget, bool blEnabled,
                                           const std::string& stFunction, const std::string& stTag) {
    if (PrefabClickPrevention* panel = ClickPrevention())
        panel->SetButtonMessageState(goTarget, blEnabled, stFunction, stTag);
}

// Puts the panel one step under the highest menu: a DataDepth of 30 gives 29. Without a highest
// menu the panel stays as it was.
void Menu::CoordinateClickPreventionPanelDepth() {
    if (Menu* highest = HighestMenu())
        highest->SetClickPreventionPanelDepth(highest->DataDepth - 1, 1.0f, nullptr, false);
}

bool Menu::IsChangedScene() {
    return MenuState::Shared().isChangedScene;
}

// The flag is stored first because SetClickPreventionPanelDepth refuses most menus while it is
// set; once cleared, the panel is placed again under the highest menu.
void Menu::SetIsChangedScene(bool blValue) {
    MenuState::Shared().isChangedScene = blValue;
    if (!blValue) CoordinateClickPreventionPanelDepth();
}

// The first tagged object on the layer decides; if it has no UICamera, or no object is on the
// layer, the last tagged object is used. With cameras on layers 8 and 9, asking for 10 gives the
// one on 9. Null when nothing is tagged or that last object has no UICamera.
engine::UICamera* Menu::GetSuitableCamera(int itLayer) {
    const std::vector<engine::GameObject*> cameras = engine::World::Main().FindObjectsWithTag(kCameraTag);
    for (engine::GameObject* object : cameras) {
        if (object->Layer() != itLayer) continue;
        if (auto* camera = object->GetComponent<engine::UICamera>()) return camera;
        break;
    }
    return cameras.empty() ? nullptr : cameras.back()->GetComponent<engine::UICamera>();
}

// Only the root's layer is compared, so children on another layer under a matching root are left
// alone unless blForce is set.
void Menu::ChangeChildrenLayer(engine::GameObject* goObject, int itLayer, bool blForce) {
    if (!goObject || (goObject->Layer() == itLayer && !blForce)) return;
    goObject->SetLayerRecursively(itLayer);
}

void Menu::ChangeChildrenCamera(engine::GameObject* goObject, int itLayer) {
    if (!goObject) return;
    engine::UICamera* camera = GetSuitableCamera(itLayer);
    if (!camera) return;
    for (engine::UIAnchor* anchor : goObject->GetComponentsInChildren<engine::UIAnchor>(true))
        anchor->SetCamera(camera);
}

bool Menu::IsCloseByEscapekey(std::string_view className) {
    const cldMenuInformation* row = MenuInformation::Find(className);
    return row && row->IsProcessEscapeKeyByMenu;
}

// With a highest menu the answer is yes at once; otherwise the panel decides, and no panel means
// yes. ClickPrevention is used so that asking never creates the panel.
bool Menu::IsProcEscapeKey() {
    if (HighestMenu()) return true;
    const PrefabClickPrevention* panel = ClickPrevention();
    return !panel || panel->IsProcEscapeKey();
}

}  // namespace game
