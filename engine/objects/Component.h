#pragma once
// Component is the base of everything attached to a GameObject: lifecycle hooks run by the
// loop, a table of by-name message handlers, step routines and delayed invokes that die with
// it. The GameObject owns its components; never delete one, call World::Destroy.
// Use: class Spinner : public Component { void Update() override { ... } };
//      object->AddComponent<Spinner>();

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/objects/Message.h"
#include "engine/objects/Object.h"
#include "engine/routines/RoutineHandle.h"

namespace engine {

class GameObject;
class Routine;
class TemplateFields;

class Component : public Object {
  public:
    Component();
    ~Component() override;

    // The object this component is attached to (non-owning; it owns us).
    [[nodiscard]] GameObject* Owner() const { return owner_; }
    [[nodiscard]] bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    [[nodiscard]] bool IsActiveAndEnabled() const;
    [[nodiscard]] std::string Path() const;

    // Lifecycle, in the engine's order: Awake and OnEnable when the object first becomes
    // active (top-down), Start before the first Update, OnDisable and OnDestroy bottom-up.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // This object, or one above it, was moved under another parent (or made a root).
    virtual void OnParentChanged() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    // Fields from a template file; called once, before Awake, when the template is cloned.
    virtual void ApplyFields(const TemplateFields& /*fields*/) {}

    // By-name messages. A message with no handler is ignored (and counted as a miss).
    void SetHandler(std::string name, MessageHandler handler);
    void RemoveHandler(const std::string& name);
    [[nodiscard]] bool HasHandler(const std::string& name) const;
    // Runs the handler if there is one; returns whether there was.
    bool Receive(const std::string& name, const Message& argument = {});

    // Step routines owned by this component: the first step runs inside this call; the routine
    // ends when it returns, when stopped, or when this component is destroyed or its object
    // is deactivated.
    RoutineHandle StartRoutine(Routine routine, std::string name = {});
    // Stops any routine of that name first.
    RoutineHandle RestartRoutine(Routine routine, std::string name);
    void StopRoutine(RoutineHandle handle);
    void StopRoutine(std::string_view name);
    void StopAllRoutines();
    [[nodiscard]] bool IsRoutineRunning(std::string_view name) const;

    // Calls the handler `method` after `delaySeconds`, and with an interval again and again
    // until cancelled.
    void Invoke(std::string method, double delaySeconds);
    void InvokeRepeating(std::string method, double delaySeconds, double intervalSeconds);
    void CancelInvoke(std::string_view method);
    void CancelInvoke();
    [[nodiscard]] bool IsInvoking(std::string_view method) const;

  private:
    friend class GameObject;
    friend class World;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableNotified_ = false;  // OnEnable ran without a matching OnDisable
    std::unordered_map<std::string, MessageHandler> handlers_;
};

}  // namespace engine
