#pragma once
// AnimatorController is a parsed state-machine file: parameters (triggers and bools), layers of
// states with lengths, loop flags, timed animation events that call a method by name, and
// transitions on conditions and exit times. Immutable and shared by the Animators using it.
//
// File format ("Animators/<name>.json"):
//   { "parameters": { "tgPlay": "trigger", "Active_Animation": "bool" },
//     "layers": [ { "name": "Base Layer", "default": "None",
//       "states": {
//         "None": { "length": 0,
//                   "transitions": [ { "to": "Appear", "conditions": [ { "trigger": "tgPlay" } ] } ] },
//         "Appear": { "length": 0.5,
//                     "events": [ { "time": 0.5, "method": "OnComplete_Animator" } ],
//                     "transitions": [ { "to": "Stand", "exitTime": 1 } ] },
//         "Stand": { "length": 1, "loop": true } },
//       "anyState": [ { "to": "None", "conditions": [ { "trigger": "tgNone" } ] } ] } ] }
// A condition is { "trigger": name } or { "bool": name, "value": true }. A transition without
// conditions waits for its exit time (1, the end of the state, when not given). An event's
// "int", "float" or "string" member is passed to the method.
// Use: auto c = AnimatorController::Parse(json, "Animators/MenuQuest.json");

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/objects/Message.h"

namespace engine {

class AnimatorController {
  public:
    enum class ParameterKind { Trigger, Bool };
    struct Condition {
        std::string parameter;
        ParameterKind kind = ParameterKind::Trigger;
        bool value = true;
    };
    struct Transition {
        int to = -1;  // state index in the layer
        std::vector<Condition> conditions;
        std::optional<float> exitTime;  // normalised time of the source state
    };
    struct Event {
        float time = 0;
        std::string method;
        Message argument;
    };
    struct State {
        std::string name;
        std::string fullPath;  // "<layer>.<state>"
        int fullPathHash = 0;
        int shortNameHash = 0;
        float length = 0;
        bool loop = false;
        std::vector<Event> events;  // in time order
        std::vector<Transition> transitions;
    };
    struct Layer {
        std::string name;
        int defaultState = 0;
        std::vector<State> states;
        std::vector<Transition> anyState;
    };

    // Parses a controller file; logs "animator <source>: <fault>" and gives none when malformed.
    static std::shared_ptr<const AnimatorController> Parse(const nlohmann::ordered_json& json,
                                                           const std::string& source);

    [[nodiscard]] const std::string& Source() const { return source_; }
    [[nodiscard]] const std::vector<Layer>& Layers() const { return layers_; }
    [[nodiscard]] const std::map<std::string, ParameterKind, std::less<>>& Parameters() const {
        return parameters_;
    }

  private:
    std::string source_;
    std::vector<Layer> layers_;
    std::map<std::string, ParameterKind, std::less<>> parameters_;
};

}  // namespace engine
