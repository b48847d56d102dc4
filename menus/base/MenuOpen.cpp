// Menu: the class-wide side: the live-menu registry and the generic operations that open, get,
// cache, close and test a menu by its class; the highest menu.

#include <algorithm>

#include "core/define/DEFINE_SYSTEM.h"
#include "core/media/ResourceManager.h"
#include "core/platform/Debug.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/World.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "menus/base/Menu.h"
#include "menus/base/MenuInformation.h"
#include "menus/base/MenuState.h"
#include "scenes/base/Scene.h"

namespace game {
namespace {

// The first loaded menu of the class, inactive ones included.
Menu* FindFirstMenuInScene(std::string_view className) {
    for (Menu* menu : engine::World::Main().FindObjectsOfType<Menu>(true))
        if (menu->ClassName() == className) return menu;
    return nullptr;
}

// An object may carry several Menu components, so the class name picks the right one instead of
// the first component found.
Menu* MenuOfClass(const engine::GameObject& object, std::string_view className) {
    for (Menu* menu : object.GetComponents<Menu>())
        if (menu->ClassName() == className) return menu;
    return nullptr;
}

}  // namespace

// The list holds one menu per class name: registering a second of the same class replaces the
// first.
void Menu::RegisterMenu(Menu* cmMenu) {
    MenuState::Shared().activeMenuList[std::string(cmMenu->ClassName())] = engine::Handle<Menu>(cmMenu);
}

// A class never registered and one whose menu has been destroyed both give null, which makes
// GetMenu look for or clone a new one.
Menu* Menu::RegisteredMenu(std::string_view className) {
    auto& list = MenuState::Shared().activeMenuList;
    const auto it = list.find(className);
    return it == list.end() ? nullptr : it->second.Get();
}

std::vector<Menu*> Menu::RegisteredMenus() {
    std::vector<Menu*> menus;
    for (const auto& [name, handle] : MenuState::Shared().activeMenuList)
        if (Menu* menu = handle.Get()) menus.push_back(menu);
    return menus;
}

bool Menu::IsStatic(std::string_view className) {
    const cldMenuInformation* row = MenuInformation::Find(className);
    return row && row->IsStatic;
}

// Reuses what is open before opening anything. If the opener's sub menu already has the class, it
// is returned as it is; a sub menu of another class is closed first. An opener of the asked class
// without a sub menu returns itself. A new sub menu gets the opener's depth plus INCREASE_DEPTH;
// without an opener the depth is INCREASE_DEPTH alone.
Menu* Menu::OpenMenu(std::string_view className, Menu* cmOpener, int itLayer, std::any vaParameter) {
    if (cmOpener) {
        Menu* sub = cmOpener->SubMenu();
        if (sub && sub->ClassName() == className) return sub;
        if (sub) {
            sub->SetActive(false, true);
        } else if (cmOpener->ClassName() == className) {
            return cmOpener;
        }
    }
    Menu* remembered = HighestMenu();
    Menu* menu = GetMenu(className, itLayer, true);
    if (!menu) return nullptr;
    // A menu that is already the highest is returned untouched: its depth, opener and parameter
    // are not set again.
    if (menu == remembered) return menu;
    int depth = INCREASE_DEPTH;
    if (cmOpener) {
        cmOpener->SetSubMenu(menu);
        depth = cmOpener->PanelDepth() + INCREASE_DEPTH;
    }
    menu->SetPanelDepth(depth);
    menu->SetOpenEventCaller(cmOpener);
    menu->SetOpenParameter(std::move(vaParameter));
    // Depth, opener and parameter are set before this call, so code that runs on activation can
    // already read them.
    menu->SetActive(true, true);
    if (!menu->Owner()->ActiveSelf()) menu->Owner()->SetActive(true);
    // A reused menu may still point to the sub menu of an earlier opening.
    menu->SetSubMenu(nullptr);
    return menu;
}

// Looks in the registry first, then in the loaded scene for a static class, and clones the prefab
// for the rest. Without a camera it returns null, even for a registered menu.
Menu* Menu::GetMenu(std::string_view className, int itLayer, bool blIgnoreActiveStatus) {
    // -1 picks the pre-render layer for the camera search only; the menu's own layer is then left
    // as it is.
    const int layer = itLayer == -1 ? DEFINE_SYSTEM::PRE_RENDER_LAYER : itLayer;
    engine::UICamera* camera = GetSuitableCamera(layer);
    if (!camera) return nullptr;
    const cldMenuInformation* row = MenuInformation::Find(className);
    const bool isStatic = row && row->IsStatic;
    bool isNew = false;
    Menu* menu = RegisteredMenu(className);
    if (!menu) {
        if (isStatic) {
            menu = FindFirstMenuInScene(className);
            // Registered so that the next call finds it without a search. It is returned as it
            // stands in the scene, with layer and parent unchanged.
            if (menu) RegisterMenu(menu);
            return menu;
        }
        // A class without a row is never cloned: only a registered one is got.
        if (!row) return nullptr;
        engine::GameObject* clone =
            ResourceManager::Instance()->ClonePrefab(row->PrefabName, nullptr, false, row->Cachable);
        if (!clone) {
            Debug::LogWarning("[경고] 메뉴 프리팹이 존재하지 않음 (Menu : " + std::string(className) + ")");
            return nullptr;
        }
        menu = MenuOfClass(*clone, className);
        if (!menu) {
            Debug::LogError("[에러] 메뉴 프리팹에 메뉴 컴포넌트가 없음 (Menu : " + std::string(className) +
                            ", Prefab : " + row->PrefabName + ")");
            engine::World::Main().Destroy(clone);
            return nullptr;
        }
        menu->CoordinateLanguageByChangeLocalizationType();
        clone->SetParent(camera->Owner());
        // Scale and position are reset after the parent is set, so the menu sits at the camera's
        // origin at size 1 whatever the prefab held.
        clone->SetLocalScale({1, 1, 1});
        clone->SetLocalPosition({0, 0, 0});
        RegisterMenu(menu);
        isNew = true;
    }
    engine::GameObject* object = menu->Owner();
    if (itLayer != -1) ChangeChildrenLayer(object, itLayer, false);
    // A fresh clone is hidden unless the caller shows it itself: InstanceMenu passes false and
    // gets a hidden menu, OpenMenu passes true and activates it afterwards.
    if (isNew && !blIgnoreActiveStatus && object->ActiveSelf()) object->SetActive(false);
    // Under an inactive parent the menu couldn't be seen even when active, so it moves to the
    // camera's object; a static menu keeps its place in the scene.
    if (engine::GameObject* parent = object->Parent(); parent && !parent->ActiveInHierarchy() && !isStatic)
        object->SetParent(camera->Owner());
    return menu;
}

// Keeps the menu in its row and calls GetMenu only while that handle is empty, so a destroyed menu
// or a failed try is fetched anew. Here -1 means the scene's menu camera layer, unlike in GetMenu.
Menu* Menu::InstanceMenu(std::string_view className, int itLayer) {
    cldMenuInformation* row = MenuInformation::Find(className);
    if (!row) return nullptr;
    if (!row->Instance_Menu.Get()) {
        const int layer = itLayer == -1 ? Scene::GetMenuCameraLayer() : itLayer;
        row->Instance_Menu = engine::Handle<Menu>(GetMenu(className, layer, false));
    }
    return row->Instance_Menu.Get();
}

// Looks only in the registry, so closing a class that was never opened doesn't create it.
void Menu::CloseMenu(std::string_view className) {
    if (Menu* menu = RegisteredMenu(className)) menu->SetActive(false, true);
}

bool Menu::IsActive(std::string_view className) {
    const Menu* menu = RegisteredMenu(className);
    // Tests the object's own flag, so a menu under an inactive parent still counts as active.
    return menu && menu->Owner()->ActiveSelf();
}

void Menu::CloseEverythingExcept(const std::vector<std::string_view>& keep) {
    // Over a copy: hiding runs hooks that may register or unregister menus.
    for (Menu* menu : RegisteredMenus()) {
        if (std::find(keep.begin(), keep.end(), menu->ClassName()) == keep.end())
            menu->SetActive(false, false);
    }
}

Menu* Menu::HighestMenu() {
    return MenuState::Shared().highestMenu.Get();
}

// The old menu loses focus while HighestMenu still returns it, and the new one gains focus once it
// is the highest. Setting the same menu again runs both hooks; null leaves no highest menu.
void Menu::SetHighestMenu(Menu* cmMenu) {
    MenuState& state = MenuState::Shared();
    if (Menu* old = state.highestMenu.Get()) old->OnFocusOut();
    state.highestMenu = engine::Handle<Menu>(cmMenu);
    if (cmMenu) cmMenu->OnFocusOn();
}

void Menu::OnFontTextureChanged() {
    if (!DEFINE_SYSTEM::USE_FONT_RELOAD) return;
    for (engine::UILabel* label : engine::UILabel::Every()) label->MarkAsChanged();
}

void Menu::OnChangeLocalizationType() {
    // Reaches registered menus only; one cloned later gets its language in GetMenu.
    for (Menu* menu : RegisteredMenus()) menu->CoordinateLanguageByChangeLocalizationType();
}

void Menu::ResetForTests() {
    // One assignment clears the registry, the highest menu, the panel handle and the scene-change
    // flag together.
    MenuState::Shared() = MenuState{};
    MenuInformation::ResetForTests();
    MenuWebContent::ResetForTests();
}

}  // namespace game
