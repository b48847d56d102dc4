/*
 * Keeps one listed add-on panel per class name and reuses it while it lives. GetPreAddOn looks in
 * the shared list, clones the prefab when no live entry is found, and ties the panel to its
 * container and menu; OpenPreAddOn also activates it. Awake enters an add-on in that list and
 * OnDestroy takes it out, while OnProcessState reads it to pass state on. One string serves as
 * list key, prefab name and class name, so a prefab must hold an add-on whose ClassName() equals
 * its own name.
 */
#include "menus/addons/PreAddOn.h"

#include "core/media/ResourceManager.h"
#include "core/platform/Debug.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/World.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIButtonMessage.h"
#include "menus/base/Menu.h"
#include "menus/helpers/MenuSounds.h"
#include "scenes/base/Scene.h"

namespace game {

namespace {

PreAddOn* AddOnOfClass(const engine::GameObject& object, std::string_view className) {
    for (PreAddOn* addOn : object.GetComponentsInChildren<PreAddOn>(true))
        if (addOn->ClassName() == className) return addOn;
    return nullptr;
}

}  // namespace

void PreAddOn::cldDefaultComponents::Initialize(engine::GameObject* ctrTransformMain) {
    TransformMain = engine::Handle<engine::GameObject>(ctrTransformMain);
    AnchorMain = engine::Handle<engine::UIAnchor>(
        ctrTransformMain ? ctrTransformMain->GetComponent<engine::UIAnchor>() : nullptr);
}

// Does nothing without a live anchor; the container is set first so that UpdateAnchor works with
// the new one.
void PreAddOn::cldDefaultComponents::Coordinate(engine::GameObject* cgoContainer) {
    if (engine::UIAnchor* anchor = AnchorMain.Get()) {
        anchor->SetContainer(cgoContainer);
        anchor->UpdateAnchor();
    }
}

PreAddOn::PreAddOn() {
    SetHandler("OnClickFunc",
               [this](const engine::Message& m) { StartRoutine(OnClickFunc(engine::ClickCaller(m))); });
}

// The std::less<> comparator lets find() take a string_view without building a std::string.
std::map<std::string, engine::Handle<PreAddOn>, std::less<>>& PreAddOn::ActivePreAddOnList() {
    static std::map<std::string, engine::Handle<PreAddOn>, std::less<>> list;
    return list;
}

void PreAddOn::Awake() {
    // The key is stored so that OnDestroy looks up the same entry.
    DataType = std::string(ClassName());
    auto& list = ActivePreAddOnList();
    // An older add-on of the class is only replaced in the list, not destroyed. The [] lookup
    // leaves an empty handle when the class is new, and the assignment below fills it.
    if (PreAddOn* older = list[DataType].Get(); older && older != this) {
        Debug::LogWarning(
            "[경고] 같은 종류의 에드온이 이미 있음; 새 에드온으로 바꿈 (PreAddOn : " + DataType + ")");
    }
    list[DataType] = engine::Handle<PreAddOn>(this);
}

void PreAddOn::OnDestroy() {
    auto& list = ActivePreAddOnList();
    // Only its own entry: a newer add-on of the class keeps its place.
    if (auto it = list.find(DataType); it != list.end() && it->second.Id() == Id()) list.erase(it);
}

// GetPreAddOn calls this only when it has a container; without one, AttachmentMenu stays
// unchanged.
void PreAddOn::Coordinate(engine::GameObject* cgoContainer, Menu* cmAttachmentMenu) {
    AttachmentMenu = engine::Handle<Menu>(cmAttachmentMenu);
    if (cgoContainer) Menu::ChangeChildrenLayer(cgoContainer, Scene::GetMenuCameraLayer(), false);
}

engine::Routine PreAddOn::OnClickFunc(engine::GameObject* /*goCaller*/) {
    MenuSounds::PlayClick();
    co_return;
}

void PreAddOn::SetActive(bool blVisible) {
    Owner()->SetActive(blVisible);
}

bool PreAddOn::GetActive() const {
    return Owner()->ActiveSelf();
}

PreAddOn* PreAddOn::GetPreAddOn(std::string_view stPrefabName, Menu* cmAttachmentMenu,
                                engine::GameObject* cmAnchorContainer) {
    PreAddOn* addOn = nullptr;
    if (auto it = ActivePreAddOnList().find(stPrefabName); it != ActivePreAddOnList().end())
        addOn = it->second.Get();
    // An entry whose add-on is gone gives null, so it leads to a new clone just as a missing entry
    // does.
    if (!addOn) {
        engine::GameObject* clone =
            ResourceManager::Instance()->ClonePrefab(stPrefabName, cmAnchorContainer, false, false);
        addOn = clone ? AddOnOfClass(*clone, stPrefabName) : nullptr;
        if (!addOn) {
            // A clone without a matching add-on is destroyed so that no stray object stays in the
            // world.
            if (clone) engine::World::Main().Destroy(clone);
            Debug::LogError("[경고] 에드온 프리팹이 존재하지 않음 (PreAddOn : " + std::string(stPrefabName) +
                            ")");
            return nullptr;
        }
        // Only a new clone is reset; a reused panel keeps its scale and position.
        clone->SetLocalScale(engine::Vec3::One());
        clone->SetPosition({0, 0, 0});
    }
    if (cmAnchorContainer) addOn->Coordinate(cmAnchorContainer, cmAttachmentMenu);
    return addOn;
}

PreAddOn* PreAddOn::OpenPreAddOn(std::string_view stPrefabName, Menu* cmAttachmentMenu,
                                 engine::GameObject* cmAnchorContainer) {
    PreAddOn* addOn = GetPreAddOn(stPrefabName, cmAttachmentMenu, cmAnchorContainer);
    if (addOn) addOn->SetActive(true);
    return addOn;
}

// Never creates a panel: with no live add-on under that name, the state is dropped.
void PreAddOn::OnProcessState(std::string_view stPrefabName, const std::any& vaParam) {
    const auto& list = ActivePreAddOnList();
    if (auto it = list.find(stPrefabName); it != list.end())
        if (PreAddOn* addOn = it->second.Get()) addOn->ProcessState(vaParam);
}

}  // namespace game
