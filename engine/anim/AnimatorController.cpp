/*
 * Turns the JSON of an animator into an immutable controller of parameters and layers, with
 * states, events and transitions. Faulty parts are logged and left out while the rest is kept;
 * only a missing layer list or the lack of a usable layer makes the whole result null. Each layer
 * is read in two passes, names first and contents second, because transitions are stored as state
 * indices and may point to states further down.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/templates/TemplateFields.h"

namespace engine {

std::shared_ptr<const AnimatorController> AnimatorController::Parse(const nlohmann::ordered_json& json,
                                                                    const std::string& source) {
    const auto fault = [&source](const std::string& what) { Log::Error("animator " + source + ": " + what); };
    auto controller = std::make_shared<AnimatorController>();
    controller->source_ = source;
    // The parameter block is optional, since conditions can declare parameters as well.
    if (auto params = json.find("parameters"); params != json.end() && params->is_object()) {
        for (auto it = params->begin(); it != params->end(); ++it) {
            const std::string kind = it->is_string() ? it->get<std::string>() : std::string();
            if (kind == "trigger") {
                controller->parameters_[it.key()] = ParameterKind::Trigger;
            } else if (kind == "bool") {
                controller->parameters_[it.key()] = ParameterKind::Bool;
            } else {
                fault("parameter '" + it.key() + "' has unknown kind '" + kind + "'; ignored");
            }
        }
    }
    auto layers = json.find("layers");
    if (layers == json.end() || !layers->is_array()) {
        fault("malformed: no \"layers\" list");
        return nullptr;
    }
    for (const auto& layerNode : *layers) {
        const TemplateFields lf(layerNode);
        Layer layer;
        layer.name = lf.String("name", "Base Layer");
        auto states = layerNode.is_object() ? layerNode.find("states") : layerNode.end();
        if (!layerNode.is_object() || states == layerNode.end() || !states->is_object() || states->empty()) {
            fault("layer '" + layer.name + "' has no states; skipped");
            // A skipped layer leaves no gap: if the second of three is skipped, the third gets
            // index 1, and callers must address it by that.
            continue;
        }
        // First pass: names, paths and hashes only. The JSON type keeps the order of the file, so
        // the first state written gets index 0.
        for (auto it = states->begin(); it != states->end(); ++it) {
            State state;
            state.name = it.key();
            state.fullPath = layer.name + "." + state.name;
            state.fullPathHash = Animator::StringToHash(state.fullPath);
            state.shortNameHash = Animator::StringToHash(state.name);
            layer.states.push_back(std::move(state));
        }
        // Gives -1 for an unknown name. The indices stay valid because no state is added or moved
        // after the first pass.
        const auto indexOf = [&layer](const std::string& name) {
            for (size_t i = 0; i < layer.states.size(); ++i)
                if (layer.states[i].name == name) return static_cast<int>(i);
            return -1;
        };
        // Used both for a state's own transitions and for the layer's Any State list; `from` only
        // serves the messages.
        const auto readTransitions = [&](const nlohmann::ordered_json& list, const std::string& from) {
            std::vector<Transition> out;
            if (!list.is_array()) return out;
            for (const auto& node : list) {
                const TemplateFields tf(node);
                Transition t;
                t.to = indexOf(tf.String("to"));
                if (t.to < 0) {
                    fault("transition from '" + from + "' goes to unknown state '" + tf.String("to") +
                          "'; ignored");
                    continue;
                }
                // An unset exitTime means the transition does not wait, which is different from 0
                // only in that a transition without conditions later gets a default.
                if (tf.Has("exitTime")) t.exitTime = tf.Float("exitTime", 1);
                // The flag lets the inner loop reject the whole transition. Dropping only the bad
                // condition would leave one that fires more easily than the data says.
                bool ok = true;
                if (node.contains("conditions") && node["conditions"].is_array()) {
                    for (const auto& c : node["conditions"]) {
                        const TemplateFields cf(c);
                        Condition cond;
                        if (cf.Has("trigger")) {
                            cond.parameter = cf.String("trigger");
                            cond.kind = ParameterKind::Trigger;
                        } else if (cf.Has("bool")) {
                            cond.parameter = cf.String("bool");
                            cond.kind = ParameterKind::Bool;
                            cond.value = cf.Bool("value", true);
                        } else {
                            fault("transition from '" + from +
                                  "' has a condition without trigger or bool; ignored");
                            ok = false;
                            break;
                        }
                        // An undeclared parameter takes the kind of its first use, so Animator
                        // accepts it without a warning. A declared kind is left alone.
                        if (!controller->parameters_.count(cond.parameter))
                            controller->parameters_[cond.parameter] = cond.kind;
                        t.conditions.push_back(std::move(cond));
                    }
                }
                if (!ok) continue;
                // With neither condition nor exit time the transition would be taken on the first
                // check. Instead it waits for one full pass, so a 2 second state is left at 2
                // seconds.
                if (t.conditions.empty() && !t.exitTime) t.exitTime = 1;
                out.push_back(std::move(t));
            }
            return out;
        };
        // Second pass: the key was added in the first, so the index cannot be -1 here.
        for (auto it = states->begin(); it != states->end(); ++it) {
            State& state = layer.states[indexOf(it.key())];
            const TemplateFields sf(*it);
            // Negative lengths become 0, which Animator treats as a state that is finished at
            // once.
            state.length = std::max(0.0f, sf.Float("length", 0));
            state.loop = sf.Bool("loop", false);
            if (it->is_object() && it->contains("events") && (*it)["events"].is_array()) {
                for (const auto& e : (*it)["events"]) {
                    const TemplateFields ef(e);
                    Event ev;
                    ev.time = ef.Float("time", 0);
                    ev.method = ef.String("method");
                    if (ev.method.empty()) {
                        fault("state '" + state.name + "' has an event without a method; ignored");
                        continue;
                    }
                    // One argument at most: int wins over float, and float over string. With none
                    // of them, the argument keeps its default.
                    if (ef.Has("int"))
                        ev.argument = ef.Int("int");
                    else if (ef.Has("float"))
                        ev.argument = ef.Float("float");
                    else if (ef.Has("string"))
                        ev.argument = ef.String("string");
                    state.events.push_back(std::move(ev));
                }
                // FireEvents runs events in list order, so they are sorted by time. The stable
                // sort keeps events at the same time in the order of the file.
                std::stable_sort(state.events.begin(), state.events.end(),
                                 [](const Event& a, const Event& b) { return a.time < b.time; });
            }
            if (it->is_object() && it->contains("transitions"))
                state.transitions = readTransitions((*it)["transitions"], state.name);
        }
        if (layerNode.contains("anyState"))
            layer.anyState = readTransitions(layerNode["anyState"], "Any State");
        const std::string def = lf.String("default", layer.states.front().name);
        // An unknown default gives max(0, -1) = 0, a valid index because empty layers were skipped
        // above.
        layer.defaultState = std::max(0, indexOf(def));
        if (indexOf(def) < 0)
            fault("layer '" + layer.name + "' default state '" + def +
                  "' is unknown; the first state is used");
        controller->layers_.push_back(std::move(layer));
    }
    // Reached when the list was empty or each of its layers was skipped. A controller that is
    // returned therefore has at least one layer, and each layer at least one state.
    if (controller->layers_.empty()) {
        fault("malformed: no usable layer");
        return nullptr;
    }
    return controller;
}

}  // namespace engine
