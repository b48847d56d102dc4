/*
 * Implements the object tree: each parent owns its children and components, while roots are handed
 * to World. Changes of activity, made directly or by moving to another parent, run through
 * Activate and Deactivate, which call the component hooks and keep their flags. Transforms are
 * stored relative to the parent and combined along the parent chain when asked for. Hooks and
 * message handlers may change the tree while it is being walked, so those walks use indexes and
 * test the state again after a hook.
 */
#include "engine/objects/GameObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/objects/World.h"
#include "engine/routines/RoutineScheduler.h"

namespace engine {
namespace {

// Turns counter-clockwise about the z axis: (1, 0) by 90 degrees becomes (0, 1), and z is kept.
Vec3 Rotate(Vec3 p, float degrees) {
    if (degrees == 0) return p;
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}

}  // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
    // Children and components go first, so their destructors still see a valid owner.
    children_.clear();
    components_.clear();
}

// The returned pointer is not owning; the parent or World holds the object. A child takes over its
// parent's layer at creation only.
GameObject* GameObject::Create(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    GameObject* raw = object.get();
    if (parent) {
        raw->parent_ = parent;
        raw->layer_ = parent->layer_;
        parent->children_.push_back(std::move(object));
    } else {
        World::Main().AdoptRoot(std::move(object));
    }
    return raw;
}

void GameObject::SetLayerRecursively(int layer) {
    layer_ = layer;
    for (auto& child : children_) child->SetLayerRecursively(layer);
}

// A destroyed ancestor counts as inactive, as does one that is switched off.
bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_ || o->IsDestroyed()) return false;
    return true;
}

// The flag is set before Activate, which checks ActiveInHierarchy, but cleared after Deactivate,
// so OnDisable hooks still see the object as active. Under an inactive parent only the flag
// changes, and the parent's own Activate picks it up later.
void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool parentActive = !parent_ || parent_->ActiveInHierarchy();
    if (active) {
        activeSelf_ = true;
        if (parentActive && !IsDestroyed()) Activate();
    } else {
        if (parentActive && !IsDestroyed()) Deactivate();
        activeSelf_ = false;
    }
}

void GameObject::Activate() {
    // Components may be added by a hook; walk by index.
    for (size_t i = 0; i < components_.size(); ++i) {
        // Growth of the vector moves only the unique_ptrs, so this pointer stays good when a hook
        // adds components.
        Component* c = components_[i].get();
        if (c->IsDestroyed()) continue;
        // Awake runs once even for a disabled component; only OnEnable depends on enabled_.
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
        // Awake may have switched the object off, so activity is tested again.
        if (c->enabled_ && !c->enableNotified_ && ActiveInHierarchy()) {
            c->enableNotified_ = true;
            c->OnEnable();
        }
        if (!c->started_) World::Main().QueueStart(c);
    }
    for (size_t i = 0; i < children_.size(); ++i) {
        GameObject* child = children_[i].get();
        if (child->activeSelf_ && !child->IsDestroyed() && ActiveInHierarchy()) child->Activate();
    }
}

// Runs children before components and both backwards, the reverse of Activate. Children already
// switched off are skipped, as they had their hooks when that happened.
void GameObject::Deactivate() {
    for (size_t i = children_.size(); i-- > 0;) {
        // A hook may have shortened the list since the last step.
        if (i >= children_.size()) continue;
        GameObject* child = children_[i].get();
        if (child->activeSelf_ && !child->IsDestroyed()) child->Deactivate();
    }
    for (size_t i = components_.size(); i-- > 0;) {
        if (i >= components_.size()) continue;
        Component* c = components_[i].get();
        // Done for disabled components too, since they can own routines, and before OnDisable, so
        // that hook finds them already stopped.
        RoutineScheduler::Main().StopAll(c->Id());
        if (c->enableNotified_) {
            c->enableNotified_ = false;
            c->OnDisable();
        }
    }
}

// Inactive children are told as well, because their place in the tree changed too.
void GameObject::NotifyParentChanged() {
    for (size_t i = 0; i < components_.size(); ++i)
        if (!components_[i]->IsDestroyed()) components_[i]->OnParentChanged();
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->NotifyParentChanged();
}

Vec3 GameObject::Position() const {
    return parent_ ? parent_->LocalToWorld(localPosition_) : localPosition_;
}

void GameObject::SetPosition(Vec3 world) {
    localPosition_ = parent_ ? parent_->WorldToLocal(world) : world;
}

// Multiplies the scales axis by axis up the chain and takes no account of rotation.
Vec3 GameObject::LossyScale() const {
    Vec3 s = localScale_;
    for (const GameObject* o = parent_; o; o = o->parent_)
        s = {s.x * o->localScale_.x, s.y * o->localScale_.y, s.z * o->localScale_.z};
    return s;
}

// The sum is not wrapped: 270 under a parent at 180 gives 450.
float GameObject::Rotation() const {
    float r = localRotation_;
    for (const GameObject* o = parent_; o; o = o->parent_) r += o->localRotation_;
    return r;
}

// Order matters: scale, rotate, move, then the same in the parent. With scale 2, rotation 90 and
// position (5, 0), the point (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
Vec3 GameObject::LocalToWorld(Vec3 local) const {
    Vec3 p{local.x * localScale_.x, local.y * localScale_.y, local.z * localScale_.z};
    p = Rotate(p, localRotation_) + localPosition_;
    return parent_ ? parent_->LocalToWorld(p) : p;
}

// Undoes LocalToWorld in the opposite order, starting from the outermost parent. An axis with
// scale 0 has no inverse and gives 0 instead of a division by zero.
Vec3 GameObject::WorldToLocal(Vec3 world) const {
    Vec3 p = parent_ ? parent_->WorldToLocal(world) : world;
    p = Rotate(p - localPosition_, -localRotation_);
    auto safe = [](float v, float s) { return s == 0 ? 0.0f : v / s; };
    return {safe(p.x, localScale_.x), safe(p.y, localScale_.y), safe(p.z, localScale_.z)};
}

GameObject* GameObject::Root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

// Passes ownership to the caller, or gives null when the object is not a child here. The child's
// parent_ is left as it was, and SetParent then updates it.
std::unique_ptr<GameObject> GameObject::DetachChild(GameObject* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    auto owned = std::move(*it);
    children_.erase(it);
    return owned;
}

void GameObject::SetParent(GameObject* parent, bool keepWorld) {
    if (parent == parent_) return;
    if (parent && (parent == this || parent->IsChildOf(this))) return;  // would make a cycle
    // Activity, position and scale depend on the old parent chain, so they are read before the
    // object leaves it.
    const bool wasActive = ActiveInHierarchy();
    const Vec3 worldPos = Position();
    const Vec3 worldScale = LossyScale();
    std::unique_ptr<GameObject> self = parent_ ? parent_->DetachChild(this) : World::Main().DetachRoot(this);
    if (!self) return;
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(std::move(self));
    } else {
        parent_ = nullptr;
        // Set before World adopts the object, because a root's own scene id is the one that
        // SceneId reports.
        sceneId_ = World::Main().ActiveSceneId();
        World::Main().AdoptRoot(std::move(self));
    }
    if (keepWorld) {
        SetPosition(worldPos);
        // The new local scale is the old world scale divided by the parent's: 6 under a parent at
        // 3 becomes 2.
        const Vec3 ps = parent_ ? parent_->LossyScale() : Vec3::One();
        auto safe = [](float v, float s) { return s == 0 ? 0.0f : v / s; };
        localScale_ = {safe(worldScale.x, ps.x), safe(worldScale.y, ps.y), safe(worldScale.z, ps.z)};
    }
    // Before the lifecycle hooks, so a component enabled by the move already sees where it is.
    NotifyParentChanged();
    // Enable and disable hooks run only if the move changed the activity; going from one active
    // parent to another triggers neither.
    const bool nowActive = ActiveInHierarchy();
    if (wasActive && !nowActive) {
        Deactivate();
    } else if (!wasActive && nowActive) {
        Activate();
    }
}

GameObject* GameObject::Child(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[index].get();
}

// Gives 0 also when the object is not found in its list.
int GameObject::SiblingIndex() const {
    if (!parent_) {
        const World& w = World::Main();
        for (int i = 0; i < w.RootCount(); ++i)
            if (w.Root(i) == this) return i;
        return 0;
    }
    for (int i = 0; i < parent_->ChildCount(); ++i)
        if (parent_->children_[i].get() == this) return i;
    return 0;
}

// The index applies to the list without this object: moving A to 2 in A, B, C leaves B, C and then
// gives B, C, A. Larger values are clamped to the end. Roots are left alone.
void GameObject::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& list = parent_->children_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& c) { return c.get() == this; });
    if (it == list.end()) return;
    auto self = std::move(*it);
    list.erase(it);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, std::move(self));
}

// Follows names separated by slashes, starting at the children. Each step takes the first match
// that is not destroyed, active or not, and does not go back to try a later one of the same name.
// An empty path gives null.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty() && current) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& child : current->children_)
            if (!child->IsDestroyed() && child->name_ == part) {
                next = child.get();
                break;
            }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current == this ? nullptr : current);
}

// True at any depth below the ancestor, but false for the object itself.
bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = parent_; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

std::string GameObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

// The mark goes on the root, so it covers the whole tree that this object belongs to.
void GameObject::DontDestroyOnLoad() {
    GameObject* root = Root();
    root->sceneId_ = World::kPersistentScene;
}

// Only the root's id counts; the one stored in a child may be out of date after a move.
int GameObject::SceneId() const {
    const GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->sceneId_;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component, bool runLifecycle) {
    Component* raw = component.get();
    Attach(std::move(component), runLifecycle);
    return raw;
}

// The owner is set before any hook, so Awake can use it. When the hooks are skipped, awoken_ stays
// false and a later Activate runs them.
void GameObject::Attach(std::unique_ptr<Component> component, bool runLifecycle) {
    Component* c = component.get();
    c->owner_ = this;
    components_.push_back(std::move(component));
    if (!runLifecycle || !ActiveInHierarchy()) return;
    c->awoken_ = true;
    c->Awake();
    // Awake may have disabled or destroyed the component or switched off the object.
    if (c->enabled_ && !c->IsDestroyed() && ActiveInHierarchy()) {
        c->enableNotified_ = true;
        c->OnEnable();
    }
    if (!c->IsDestroyed()) World::Main().QueueStart(c);
}

Component* GameObject::ComponentAt(int index) const {
    if (index < 0 || index >= ComponentCount()) return nullptr;
    return components_[index].get();
}

// Reaches only this object's components, whether or not the object is active, and counts a miss
// when none has a handler.
bool GameObject::SendMessage(const std::string& name, const Message& argument) {
    bool delivered = false;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        // Receive stands first in the expression; after delivered it would be skipped once one
        // component had answered.
        if (!c->IsDestroyed() && c->HasHandler(name)) delivered = c->Receive(name, argument) || delivered;
    }
    if (!delivered) {
        ++MessageStats::misses;
        MessageStats::lastMiss = name;
    }
    return delivered;
}

// Goes top-down and passes over inactive branches. Unlike SendMessage, it does not record a miss.
bool GameObject::BroadcastMessage(const std::string& name, const Message& argument) {
    if (!ActiveInHierarchy()) return false;
    bool delivered = false;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->IsDestroyed() && c->HasHandler(name)) delivered = c->Receive(name, argument) || delivered;
    }
    for (size_t i = 0; i < children_.size(); ++i)
        delivered = children_[i]->BroadcastMessage(name, argument) || delivered;
    return delivered;
}

}  // namespace engine
