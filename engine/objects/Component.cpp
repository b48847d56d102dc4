/*
 * Keeps a component's enabled state in step with its OnEnable and OnDisable hooks, dispatches
 * messages by name, and passes routines and delayed calls to the main RoutineScheduler. The
 * scheduler knows the component by its Id, which is how the destructor can stop everything started
 * for it.
 */
#include "engine/objects/Component.h"

#include "engine/objects/GameObject.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineScheduler.h"

namespace engine {

Component::Component() = default;

Component::~Component() {
    RoutineScheduler::Main().StopAll(Id());
    RoutineScheduler::Main().CancelInvokes(Id());
}

// While the object is inactive only the flag changes, and GameObject::Activate reads it later.
// enableNotified_ pairs the hooks, so OnDisable runs only after an OnEnable. It is set before the
// hook is called, so a nested call sees the new state.
void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!owner_ || !owner_->ActiveInHierarchy() || IsDestroyed()) return;
    if (enabled && !enableNotified_) {
        // Still false for a component attached to an active object without its lifecycle.
        if (!awoken_) {
            awoken_ = true;
            Awake();
        }
        enableNotified_ = true;
        OnEnable();
    } else if (!enabled && enableNotified_) {
        enableNotified_ = false;
        OnDisable();
    }
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !IsDestroyed() && owner_ && owner_->ActiveInHierarchy();
}

std::string Component::Path() const {
    return owner_ ? owner_->Path() : std::string("(detached)");
}

void Component::SetHandler(std::string name, MessageHandler handler) {
    handlers_[std::move(name)] = std::move(handler);
}

void Component::RemoveHandler(const std::string& name) {
    handlers_.erase(name);
}

bool Component::HasHandler(const std::string& name) const {
    return handlers_.count(name) != 0;
}

// The result tells whether a handler existed, not whether it did anything useful.
bool Component::Receive(const std::string& name, const Message& argument) {
    auto it = handlers_.find(name);
    if (it == handlers_.end()) return false;
    // Copy: the handler may replace itself.
    MessageHandler handler = it->second;
    handler(argument);
    return true;
}

// A refused start is reported and gives an empty handle. Only the object's activity counts here: a
// disabled component may still start routines.
RoutineHandle Component::StartRoutine(Routine routine, std::string name) {
    if (!owner_ || !owner_->ActiveInHierarchy() || IsDestroyed()) {
        RoutineScheduler::Main().ReportInactiveOwner(Path(), name);
        return {};
    }
    return RoutineScheduler::Main().Start(Id(), std::move(routine), std::move(name));
}

// The old routine is stopped even if the new one is then refused because the object is inactive.
RoutineHandle Component::RestartRoutine(Routine routine, std::string name) {
    StopRoutine(name);
    return StartRoutine(std::move(routine), std::move(name));
}

void Component::StopRoutine(RoutineHandle handle) {
    RoutineScheduler::Main().Stop(handle);
}

void Component::StopRoutine(std::string_view name) {
    RoutineScheduler::Main().StopNamed(Id(), name);
}

void Component::StopAllRoutines() {
    RoutineScheduler::Main().StopAll(Id());
}

bool Component::IsRoutineRunning(std::string_view name) const {
    return RoutineScheduler::Main().IsRunning(Id(), name);
}

// The interval of -1 marks a single call. Unlike StartRoutine, this does not check that the object
// is active.
void Component::Invoke(std::string method, double delaySeconds) {
    RoutineScheduler::Main().Invoke(Id(), std::move(method), delaySeconds, -1);
}

void Component::InvokeRepeating(std::string method, double delaySeconds, double intervalSeconds) {
    RoutineScheduler::Main().Invoke(Id(), std::move(method), delaySeconds, intervalSeconds);
}

void Component::CancelInvoke(std::string_view method) {
    RoutineScheduler::Main().CancelInvoke(Id(), method);
}

void Component::CancelInvoke() {
    RoutineScheduler::Main().CancelInvokes(Id());
}

bool Component::IsInvoking(std::string_view method) const {
    return RoutineScheduler::Main().IsInvoking(Id(), method);
}

}  // namespace engine
