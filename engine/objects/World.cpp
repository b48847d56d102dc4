#include "engine/objects/World.h"

#include <algorithm>

#include "engine/routines/RoutineScheduler.h"

namespace engine {
namespace {

// Walks the active tree by index, so a hook may add children or components as it runs.
template <class Visit>
void WalkActive(GameObject* object, const Visit& visit) {
    if (!object->ActiveSelf() || object->IsDestroyed()) return;
    for (int i = 0; i < object->ComponentCount(); ++i) {
        Component* c = object->ComponentAt(i);
        if (c && c->Enabled() && !c->IsDestroyed()) visit(*c);
        if (!object->ActiveSelf() || object->IsDestroyed()) return;  // a hook turned us off
    }
    for (int i = 0; i < object->ChildCount(); ++i) WalkActive(object->Child(i), visit);
}

template <class Visit>
void WalkAll(GameObject* object, const Visit& visit) {
    for (int i = 0; i < object->ComponentCount(); ++i) visit(*object->ComponentAt(i));
    for (int i = 0; i < object->ChildCount(); ++i) WalkAll(object->Child(i), visit);
}

}  // namespace

// Never destroyed: objects still alive at exit are left to the end of the process. Freeing them
// from a static destructor would run their destructors against services (the id table, the
// routine scheduler) that other statics may already have torn down, depending on which was
// first touched. Tests and the loop free objects with Reset and Destroy as before.
World& World::Main() {
    static World* const world = new World;
    return *world;
}

void World::Reset() {
    destroyQueue_.clear();
    startQueue_.clear();
    // Routines end while every object is still whole: a routine's frame may hold handles to its
    // own component, and a component's destructor runs after its derived part is gone.
    std::function<void(GameObject*)> stop = [&](GameObject* o) {
        for (int i = 0; i < o->ComponentCount(); ++i) {
            RoutineScheduler::Main().StopAll(o->ComponentAt(i)->Id());
            RoutineScheduler::Main().CancelInvokes(o->ComponentAt(i)->Id());
        }
        for (int i = 0; i < o->ChildCount(); ++i) stop(o->Child(i));
    };
    for (const auto& root : roots_) stop(root.get());
    // Free roots last-created first; each root's destructor frees its subtree.
    while (!roots_.empty()) roots_.pop_back();
    activeScene_ = 0;
}

GameObject* World::AdoptRoot(std::unique_ptr<GameObject> root) {
    root->sceneId_ = activeScene_;
    roots_.push_back(std::move(root));
    return roots_.back().get();
}

std::unique_ptr<GameObject> World::DetachRoot(GameObject* root) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == root; });
    if (it == roots_.end()) return nullptr;
    auto owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

GameObject* World::Root(int index) const {
    if (index < 0 || index >= RootCount()) return nullptr;
    return roots_[index].get();
}

GameObject* World::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->IsDestroyed() || root->Name() != head) continue;
        if (slash == std::string_view::npos) return root.get();
        if (auto* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

std::vector<GameObject*> World::FindObjectsWithTag(std::string_view tag) const {
    // Each object before its children, in the world's order, by a stack of its own rather than
    // a call per object: the world holds thousands, and every popup asks for the cameras.
    std::vector<GameObject*> out, stack;
    for (auto root = roots_.rbegin(); root != roots_.rend(); ++root) stack.push_back(root->get());
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (o->IsDestroyed()) continue;
        if (o->Tag() == tag) out.push_back(o);
        for (int i = o->ChildCount() - 1; i >= 0; --i) stack.push_back(o->Child(i));
    }
    return out;
}

void World::QueueStart(Component* component) {
    startQueue_.push_back(component->Id());
}

void World::RunStarts() {
    // Components queued while starting are started next frame.
    std::vector<ObjectId> queue;
    queue.swap(startQueue_);
    for (ObjectId id : queue) {
        auto* c = static_cast<Component*>(Object::Resolve(id));
        if (!c || c->started_) continue;
        if (!c->IsActiveAndEnabled()) {
            startQueue_.push_back(id);  // starts when it is next enabled
            continue;
        }
        c->started_ = true;
        c->Start();
    }
}

void World::RunUpdates() {
    for (size_t i = 0; i < roots_.size(); ++i)
        WalkActive(roots_[i].get(), [](Component& c) {
            if (c.started_) c.Update();
        });
}

void World::RunLateUpdates() {
    for (size_t i = 0; i < roots_.size(); ++i)
        WalkActive(roots_[i].get(), [](Component& c) {
            if (c.started_) c.LateUpdate();
        });
}

void World::RunFixedUpdates() {
    for (size_t i = 0; i < roots_.size(); ++i)
        WalkActive(roots_[i].get(), [](Component& c) {
            if (c.started_) c.FixedUpdate();
        });
}

void World::ForEachComponent(const std::function<void(Component&)>& visit, bool includeInactive) {
    for (size_t i = 0; i < roots_.size(); ++i) {
        if (includeInactive)
            WalkAll(roots_[i].get(), visit);
        else
            WalkActive(roots_[i].get(), visit);
    }
}

void World::Destroy(Object* object) {
    if (auto* go = dynamic_cast<GameObject*>(object)) return Destroy(go);
    if (auto* c = dynamic_cast<Component*>(object)) return Destroy(c);
}

void World::Destroy(GameObject* object) {
    if (!object || object->IsDestroyed()) return;
    if (object->ActiveInHierarchy()) object->Deactivate();
    // The whole subtree stops resolving at once.
    std::function<void(GameObject*)> mark = [&](GameObject* o) {
        o->MarkDestroyRequested();
        for (int i = 0; i < o->ComponentCount(); ++i) {
            Component* c = o->ComponentAt(i);
            RoutineScheduler::Main().StopAll(c->Id());
            RoutineScheduler::Main().CancelInvokes(c->Id());
            c->MarkDestroyRequested();
        }
        for (int i = 0; i < o->ChildCount(); ++i) mark(o->Child(i));
    };
    mark(object);
    destroyQueue_.push_back(object->Id());
}

void World::Destroy(Component* component) {
    if (!component || component->IsDestroyed()) return;
    if (component->enableNotified_) {
        component->enableNotified_ = false;
        component->OnDisable();
    }
    RoutineScheduler::Main().StopAll(component->Id());
    RoutineScheduler::Main().CancelInvokes(component->Id());
    component->MarkDestroyRequested();
    destroyQueue_.push_back(component->Id());
}

void World::FlushDestroyQueue() {
    // OnDestroy may queue more; those go in the next frame.
    std::vector<ObjectId> queue;
    queue.swap(destroyQueue_);
    for (ObjectId id : queue) {
        Object* object = Object::ResolveIncludingPending(id);
        if (!object) continue;  // freed with an ancestor already
        if (auto* c = dynamic_cast<Component*>(object)) {
            if (c->awoken_) c->OnDestroy();
            GameObject* owner = c->owner_;
            auto& list = owner->components_;
            auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
            if (it != list.end()) list.erase(it);
            continue;
        }
        auto* go = static_cast<GameObject*>(object);
        std::function<void(GameObject*)> notify = [&](GameObject* o) {
            for (int i = o->ChildCount(); i-- > 0;) notify(o->Child(i));
            for (int i = o->ComponentCount(); i-- > 0;) {
                Component* c = o->ComponentAt(i);
                if (c->awoken_) c->OnDestroy();
            }
        };
        notify(go);
        if (go->parent_)
            go->parent_->DetachChild(go);
        else
            DetachRoot(go);
    }
}

void World::DestroySceneRoots(int sceneId) {
    for (size_t i = 0; i < roots_.size(); ++i)
        if (roots_[i]->sceneId_ == sceneId) Destroy(roots_[i].get());
}

}  // namespace engine
