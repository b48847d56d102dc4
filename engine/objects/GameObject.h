#pragma once
// GameObject is a named node of the object tree: active flag, layer, tag, a local transform
// (position with depth as z, scale, rotation about z in degrees) and components. A parent owns
// its children; root objects are owned by the World. Destruction is deferred to the end of the
// frame (World::Destroy); hold a Handle<GameObject> across frames, never a raw pointer.
// Use: auto* menu = GameObject::Create("Menu_Pause"); menu->Find("02. Main/_lbTitle");

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Message.h"
#include "engine/objects/Object.h"
#include "engine/util/Vec.h"

namespace engine {

class World;

class GameObject final : public Object {
  public:
    // A new active object under `parent`, or a root of the active scene when parent is null.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);

    ~GameObject() override;

    [[nodiscard]] const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    [[nodiscard]] const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    [[nodiscard]] int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    // Sets the layer of this object and every descendant, inactive ones included.
    void SetLayerRecursively(int layer);

    [[nodiscard]] bool ActiveSelf() const { return activeSelf_; }
    [[nodiscard]] bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // Transform. Depth is z; lower z is drawn in front.
    [[nodiscard]] Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    [[nodiscard]] Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }
    [[nodiscard]] float LocalRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }
    [[nodiscard]] Vec3 Position() const;
    void SetPosition(Vec3 world);
    [[nodiscard]] Vec3 LossyScale() const;
    [[nodiscard]] float Rotation() const;
    // Maps a point from this object's local space to world space, and back.
    [[nodiscard]] Vec3 LocalToWorld(Vec3 local) const;
    [[nodiscard]] Vec3 WorldToLocal(Vec3 world) const;

    // Hierarchy. The parent link is non-owning.
    [[nodiscard]] GameObject* Parent() const { return parent_; }
    [[nodiscard]] GameObject* Root();
    // Moves this object under `parent` (null: a root of the active scene). With keepWorld the
    // world position and scale stay; otherwise the local transform stays.
    void SetParent(GameObject* parent, bool keepWorld = false);
    [[nodiscard]] int ChildCount() const { return static_cast<int>(children_.size()); }
    [[nodiscard]] GameObject* Child(int index) const;
    [[nodiscard]] int SiblingIndex() const;
    void SetSiblingIndex(int index);
    // Finds a descendant by a "/"-separated path of names, inactive objects included.
    [[nodiscard]] GameObject* Find(std::string_view path) const;
    [[nodiscard]] bool IsChildOf(const GameObject* ancestor) const;
    // "Root/Child/Leaf", for log lines.
    [[nodiscard]] std::string Path() const;

    // Scene membership: roots belong to a scene unless marked to survive scene loads.
    void DontDestroyOnLoad();
    [[nodiscard]] int SceneId() const;

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    // Adds a component made elsewhere (the template loader); returns it.
    Component* AddComponent(std::unique_ptr<Component> component, bool runLifecycle = true);

    template <class T>
    [[nodiscard]] T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) return t;
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
        return out;
    }
    // Depth-first in child order, this object first; inactive objects included unless asked.
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = true) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : children_)
            if (auto* t = child->template GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = true) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    [[nodiscard]] T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    [[nodiscard]] int ComponentCount() const { return static_cast<int>(components_.size()); }
    [[nodiscard]] Component* ComponentAt(int index) const;

    // Delivers a message by name to every component of this object that has a handler.
    // Silent when none has; returns whether any did.
    bool SendMessage(const std::string& name, const Message& argument = {});
    // The same to this object and every active descendant.
    bool BroadcastMessage(const std::string& name, const Message& argument = {});

  private:
    friend class World;
    explicit GameObject(std::string name);

    void Attach(std::unique_ptr<Component> component, bool runLifecycle = true);
    void Activate();             // lifecycle when becoming active in hierarchy (top-down)
    void Deactivate();           // lifecycle when ceasing to be active in hierarchy (bottom-up)
    void NotifyParentChanged();  // OnParentChanged over this subtree, inactive objects included
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (const auto& child : children_) child->template CollectInChildren<T>(out, includeInactive);
    }
    std::unique_ptr<GameObject> DetachChild(GameObject* child);

    std::string name_;
    std::string tag_;
    int layer_ = 0;
    bool activeSelf_ = true;
    int sceneId_ = 0;  // for roots; children take their root's
    Vec3 localPosition_{};
    Vec3 localScale_ = Vec3::One();
    float localRotation_ = 0;
    GameObject* parent_ = nullptr;  // non-owning
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
