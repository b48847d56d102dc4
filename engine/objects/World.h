#pragma once
// World owns every root object, runs the per-frame component hooks over the tree, keeps the
// deferred-destroy queue and answers the scene-wide lookups (first object of a type, all with a
// tag). One World serves the program and lives to its end (objects alive at exit are not freed);
// tests call Reset between cases.
// Use: World::Main().Destroy(object);  World::Main().FindObjectOfType<Main>();

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/objects/GameObject.h"

namespace engine {

class World {
  public:
    static constexpr int kPersistentScene = -1;

    static World& Main();

    // Destroys every object at once, without hooks' deferral (between tests, at exit).
    void Reset();

    // Deferred destruction: the object (or component) goes inactive and stops resolving now,
    // is told OnDestroy and is freed at the end of the frame.
    void Destroy(Object* object);
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    void FlushDestroyQueue();
    [[nodiscard]] size_t PendingDestroyCount() const { return destroyQueue_.size(); }

    // Frame hooks over every active object, roots in creation order, children in child order.
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void RunFixedUpdates();
    void ForEachComponent(const std::function<void(Component&)>& visit, bool includeInactive = false);

    [[nodiscard]] int RootCount() const { return static_cast<int>(roots_.size()); }
    [[nodiscard]] GameObject* Root(int index) const;
    // A root by name (inactive included), or a path starting at a root ("UI Root/Menu_Pause").
    [[nodiscard]] GameObject* Find(std::string_view path) const;

    template <class T>
    [[nodiscard]] T* FindObjectOfType(bool includeInactive = true) const {
        for (const auto& root : roots_)
            if (!root->IsDestroyed())
                if (auto* t = root->template GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> FindObjectsOfType(bool includeInactive = true) const {
        std::vector<T*> out;
        for (const auto& root : roots_)
            if (!root->IsDestroyed())
                for (auto* t : root->template GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
        return out;
    }
    [[nodiscard]] std::vector<GameObject*> FindObjectsWithTag(std::string_view tag) const;

    // Scenes: new roots join the active scene; loading another scene destroys the roots of
    // the one left, except those marked persistent.
    [[nodiscard]] int ActiveSceneId() const { return activeScene_; }
    void SetActiveSceneId(int id) { activeScene_ = id; }
    void DestroySceneRoots(int sceneId);

  private:
    friend class GameObject;
    GameObject* AdoptRoot(std::unique_ptr<GameObject> root);
    std::unique_ptr<GameObject> DetachRoot(GameObject* root);
    void QueueStart(Component* component);

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<ObjectId> destroyQueue_;
    std::vector<ObjectId> startQueue_;
    int activeScene_ = 0;
};

}  // namespace engine
