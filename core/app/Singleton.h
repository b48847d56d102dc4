#pragma once
// Singleton is the base of every manager: it gives the manager type T exactly one live object
// for the whole run, found among the scene's objects or created on first use as a persistent
// object named "(singleton) T", and refuses to hand one out (returning null) once an object of
// T has been destroyed, as happens at shutdown. Managers that override OnDestroy chain to it.
// Use: class Sound : public Singleton<Sound> { ... };  if (auto* sound = Sound::Instance()) ...

#include <string>
#include <typeinfo>

#include "core/app/TypeName.h"
#include "core/platform/Debug.h"
#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Handle.h"
#include "engine/objects/World.h"
#include "engine/util/Threading.h"

namespace game {

template <typename T>
class Singleton : public engine::Component {
  public:
    // The manager, or null once the application is quitting for this type.
    [[nodiscard]] static T* Instance() {
        // Checked before the lock: nothing is created again at shutdown.
        if (IsQuitting()) {
            Debug::LogWarning(
                "[Singleton] Instance '" + TypeName() +
                "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        engine::LockGuard guard(CreationLock());
        if (InstanceData().Get() == nullptr) {
            auto& world = engine::World::Main();
            T* found = world.FindObjectOfType<T>(true);
            InstanceData() = engine::Handle<T>(found);
            if (world.FindObjectsOfType<T>(true).size() > 1) {
                Debug::LogError(
                    "[Singleton] Something went really wrong - there should never be more than 1 singleton! "
                    "Reopenning the scene might fix it.");
            } else if (found == nullptr) {
                engine::GameObject* object = engine::GameObject::Create("(singleton) " + TypeName());
                T* created = object->AddComponent<T>();
                object->DontDestroyOnLoad();
                InstanceData() = engine::Handle<T>(created);
            }
        }
        return InstanceData().Get();
    }

    // True while the type is not quitting and its object exists and lives.
    [[nodiscard]] static bool IsUsable() { return !IsQuitting() && InstanceData().Get() != nullptr; }

    void OnDestroy() override { IsQuitting() = true; }

    // Forgets the object and the quitting mark (between tests, after World::Reset).
    static void ResetForTests() {
        IsQuitting() = false;
        InstanceData() = engine::Handle<T>();
    }

    // The manager type's name without its namespace ("Sound").
    [[nodiscard]] static std::string TypeName() {
        static const std::string name = ShortTypeName(typeid(T));
        return name;
    }

  protected:
    Singleton() = default;

  private:
    static engine::Handle<T>& InstanceData() {
        static engine::Handle<T> handle;
        return handle;
    }
    static bool& IsQuitting() {
        static bool quitting = false;
        return quitting;
    }
    static engine::Lock& CreationLock() {
        static engine::Lock lock;
        return lock;
    }
};

}  // namespace game
