/*
 * Runs the state machine described by an AnimatorController, which it shares and never changes;
 * its own data is the state and time of each layer plus the set triggers and bools. Update scales
 * the frame time and calls Advance, which for each layer in turn moves the time, fires the events
 * passed, and lets Evaluate take transitions through Enter. Triggers are shared by all layers, so
 * one consumed by a lower layer is gone for those after it. Event handlers run in the middle of
 * this and may disable or destroy the animator, hence the repeated checks by object id.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimDataCache.h"
#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/templates/TemplateFields.h"
#include "engine/time/Clock.h"

namespace engine {
namespace {

// A chain of zero-length states stops after this many transitions in one update.
constexpr int kMaxTransitionsPerUpdate = 8;
// Loops of a short looping state that one long update may run through, events included.
constexpr int kMaxLoopsPerUpdate = 8;
// In seconds, and small against a frame, which is about 0.016 at 60 frames per second.
constexpr float kEventSlack = 1e-4f;

}  // namespace

int Animator::StringToHash(std::string_view text) {
    // FNV-1a, 32 bits: stable across runs and platforms.
    uint32_t h = 2166136261u;
    // Reading bytes as unsigned keeps the hash the same where plain char is signed. The
    // multiplication wraps, which is well defined for uint32_t.
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

bool AnimatorStateInfo::IsName(std::string_view pathOrName) const {
    // Compares hashes only, so both "Stand" and "Base Layer.Stand" match that state.
    const int h = Animator::StringToHash(pathOrName);
    return h == fullPathHash || h == shortNameHash;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    Rebind();
}

// A failed load still replaces the old controller: the animator then has no layers and Advance
// does nothing.
bool Animator::LoadController(const std::string& logicalPath) {
    SetController(AnimDataCache::Main().Controller(logicalPath));
    return controller_ != nullptr;
}

// A name declared with the other kind counts as unknown too. The logged names are kept apart from
// the parameters and survive Rebind, so a pooled object does not repeat its warnings.
bool Animator::Known(std::string_view name, AnimatorController::ParameterKind kind) const {
    if (controller_) {
        auto it = controller_->Parameters().find(name);
        if (it != controller_->Parameters().end() && it->second == kind) return true;
    }
    // A misspelt parameter would silently do nothing; say so, once per name.
    if (unknownLogged_.insert(std::string(name)).second)
        Log::Warning("animator " + (controller_ ? controller_->Source() : std::string("(no controller)")) +
                     " on " + Path() + ": no " +
                     (kind == AnimatorController::ParameterKind::Trigger ? "trigger" : "bool") +
                     " parameter '" + std::string(name) + "'; ignored");
    return false;
}

void Animator::SetTrigger(std::string_view name) {
    // Triggers form a set, so setting one twice before it is consumed counts once. It stays set
    // until a transition takes it, or until ResetTrigger or Rebind removes it.
    if (Known(name, AnimatorController::ParameterKind::Trigger)) triggers_.insert(std::string(name));
}

void Animator::ResetTrigger(std::string_view name) {
    triggers_.erase(std::string(name));
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Known(name, AnimatorController::ParameterKind::Bool)) bools_[std::string(name)] = value;
}

// A bool that was never set reads as false.
bool Animator::GetBool(std::string_view name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

int Animator::LayerCount() const {
    return controller_ ? static_cast<int>(controller_->Layers().size()) : 0;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= LayerCount() || static_cast<size_t>(layer) >= layers_.size()) return {};
    const auto& state = controller_->Layers()[layer].states[layers_[layer].state];
    AnimatorStateInfo info;
    info.fullPathHash = state.fullPathHash;
    info.shortNameHash = state.shortNameHash;
    info.length = state.length;
    info.loop = state.loop;
    // Time is not wrapped for loops: 3 seconds in a 2 second state give 1.5. A state without
    // length reports 1, as if finished.
    info.normalizedTime = state.length > 0 ? layers_[layer].time / state.length : 1;
    return info;
}

bool Animator::Play(std::string_view name, int layer, float normalizedTime) {
    if (layer < 0 || layer >= LayerCount()) return false;
    const auto& states = controller_->Layers()[layer].states;
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name || states[i].fullPath == name) {
            // Starting at 0.5 in a 2 second state enters it at 1 second, and events before that
            // moment are skipped. Values above 1 are allowed, negative ones start at 0.
            Enter(layer, static_cast<int>(i), std::max(0.0f, normalizedTime) * states[i].length);
            return true;
        }
    }
    Log::Warning("animator " + controller_->Source() + " on " + Path() + ": no state '" + std::string(name) +
                 "'; the state stays");
    return false;
}

// Writes the default states directly instead of through Enter, so no event runs here. Without a
// controller the layers stay empty.
void Animator::Rebind() {
    triggers_.clear();
    bools_.clear();
    layers_.clear();
    if (!controller_) return;
    for (const auto& layer : controller_->Layers()) layers_.push_back({layer.defaultState, 0});
}

// The new state is stored before its events fire, so a handler that asks for the current state
// already sees this one.
void Animator::Enter(size_t layer, int state, float time) {
    layers_[layer] = {state, time};
    // Events at the very start of the entered state run on entry.
    FireEvents(controller_->Layers()[layer].states[state], time, time, true);
}

void Animator::FireEvents(const AnimatorController::State& state, float from, float to, bool inclusiveStart) {
    if (state.events.empty() || !Owner()) return;
    // The id is taken before any handler runs, because a handler may destroy this object and its
    // members could then no longer be read.
    const ObjectId self = Id();
    for (const auto& e : state.events) {
        // The window is shifted by a hair so that an event at a state's very end still fires
        // when float sums of frame times fall just short of it, and never fires twice.
        const bool hit = inclusiveStart ? (e.time >= from - kEventSlack && e.time <= to + kEventSlack)
                                        : (e.time > from + kEventSlack && e.time <= to + kEventSlack);
        if (!hit) continue;
        Owner()->SendMessage(e.method, e.argument);
        if (!Object::Resolve(self) || !IsActiveAndEnabled()) return;  // the handler stopped us
    }
}

// All conditions must hold together with the exit time, if there is one. This only tests; Evaluate
// consumes the triggers, so a transition that fails on a later condition uses none up.
bool Animator::Satisfied(const AnimatorController::Transition& t, const AnimatorController::State& from,
                         float time, bool anyState, int current) const {
    if (anyState && t.to == current) {
        // Any State does not re-enter the current state on bools alone.
        const bool trigger = std::any_of(t.conditions.begin(), t.conditions.end(), [](const auto& c) {
            return c.kind == AnimatorController::ParameterKind::Trigger;
        });
        // Without this, an Any State transition on a bool that stays true would restart its target
        // again and again.
        if (!trigger) return false;
    }
    for (const auto& c : t.conditions) {
        if (c.kind == AnimatorController::ParameterKind::Trigger && !triggers_.count(c.parameter))
            return false;
        if (c.kind == AnimatorController::ParameterKind::Bool && GetBool(c.parameter) != c.value)
            return false;
    }
    if (t.exitTime) {
        // Measured in passes since entry, so once a looping state has reached its exit time the
        // test stays true. A state without length counts as one full pass.
        const float normalized = from.length > 0 ? time / from.length : 1;
        if (normalized + 1e-4f < *t.exitTime) return false;
    }
    return true;
}

bool Animator::Evaluate(size_t layer) {
    const auto& def = controller_->Layers()[layer];
    // A copy, because Enter overwrites the layer's entry.
    const LayerState now = layers_[layer];
    const auto& state = def.states[now.state];
    const auto tryList = [&](const std::vector<AnimatorController::Transition>& list, bool anyState) {
        for (const auto& t : list) {
            if (!Satisfied(t, state, now.time, anyState, now.state)) continue;
            // Triggers are removed before Enter, so one that an entry event sets again survives
            // for the next evaluation.
            for (const auto& c : t.conditions)
                if (c.kind == AnimatorController::ParameterKind::Trigger) triggers_.erase(c.parameter);
            Enter(layer, t.to, 0);
            return true;
        }
        return false;
    };
    // Any State transitions come first, and within a list the first match wins, so their order in
    // the data is their priority.
    return tryList(def.anyState, true) || tryList(state.transitions, false);
}

void Animator::Advance(float seconds) {
    if (!controller_ || layers_.empty()) return;
    const ObjectId self = Id();
    // A negative step counts as zero: time never runs backwards.
    seconds = std::max(0.0f, seconds);
    for (size_t layer = 0; layer < layers_.size(); ++layer) {
        LayerState& ls = layers_[layer];
        const auto& state = controller_->Layers()[layer].states[ls.state];
        const float before = ls.time;
        ls.time += seconds;
        if (state.loop && state.length > 0) {
            // Events of every pass the update ran through, each pass in order.
            const int firstPass = static_cast<int>(std::floor(before / state.length));
            const int lastPass = std::min(static_cast<int>(std::floor(ls.time / state.length)),
                                          firstPass + kMaxLoopsPerUpdate);
            // For length 1 and a move from 0.9 to 2.2, the windows are 0.9 to 1, 0 to 1 and 0 to
            // 0.2. The later passes include their start, so events at time 0 fire on each new
            // pass.
            for (int pass = firstPass; pass <= lastPass; ++pass) {
                const float base = static_cast<float>(pass) * state.length;
                FireEvents(state, std::max(before, base) - base,
                           std::min(ls.time, base + state.length) - base, pass != firstPass);
                if (!Object::Resolve(self)) return;
            }
        } else {
            FireEvents(state, before, ls.time, false);
        }
        // A handler may also have set a controller with fewer layers, so the index is checked
        // again.
        if (!Object::Resolve(self) || !IsActiveAndEnabled() || layers_.size() <= layer) return;
        // Each new state starts at time 0, so what the step overshot is not carried over. States
        // without length count as finished at once, which lets a chain of them pass in one update.
        for (int i = 0; i < kMaxTransitionsPerUpdate && Evaluate(layer); ++i) {
            if (!Object::Resolve(self) || !IsActiveAndEnabled()) return;
        }
    }
}

void Animator::Update() {
    Advance(static_cast<float>(Clock::Main().DeltaTime()) * speed_);
}

void Animator::ApplyFields(const TemplateFields& fields) {
    if (fields.Has("controller")) LoadController(fields.String("controller"));
    // An absent field keeps the present speed.
    speed_ = fields.Float("speed", speed_);
}

}  // namespace engine
