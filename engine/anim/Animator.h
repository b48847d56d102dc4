#pragma once
// Animator runs an animation state machine (an AnimatorController) for its object: triggers and
// bools drive transitions between states; each layer reports its current state's full-path hash,
// length and normalised time; timed animation events call a method by name on the object's
// components (silently skipped when none has it). It advances on the main clock in the update
// phase. A disabled animator forgets its state and parameters and starts again from the
// default state, so a pooled effect that is hidden and shown again replays from its start.
// Template fields: "controller" (logical path), "speed".
// Use: animator->SetTrigger("tgPlay");
//      auto hash = animator->GetCurrentAnimatorStateInfo(0).fullPathHash;
//      if (hash == Animator::StringToHash("Base Layer.Stand")) ...

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/objects/Component.h"

namespace engine {

struct AnimatorStateInfo {
    int fullPathHash = 0;
    int shortNameHash = 0;
    float length = 0;          // seconds
    float normalizedTime = 0;  // 1 at the end of one pass; grows past 1 while it stays or loops
    bool loop = false;
    [[nodiscard]] bool IsName(std::string_view pathOrName) const;
};

class Animator final : public Component {
  public:
    // The hash the state machine uses for state names and "<layer>.<state>" paths.
    [[nodiscard]] static int StringToHash(std::string_view text);

    void SetController(std::shared_ptr<const AnimatorController> controller);
    bool LoadController(const std::string& logicalPath);
    [[nodiscard]] const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    [[nodiscard]] bool GetBool(std::string_view name) const;
    [[nodiscard]] bool IsTriggerSet(std::string_view name) const {
        return triggers_.count(std::string(name)) != 0;
    }

    [[nodiscard]] int LayerCount() const;
    // The current state of a layer (all zero for a layer that does not exist).
    [[nodiscard]] AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // Jumps to a state ("Stand" or "Base Layer.Stand"); false (logged) when there is none.
    bool Play(std::string_view state, int layer = 0, float normalizedTime = 0);
    // Back to the default states with the parameters cleared.
    void Rebind();

    [[nodiscard]] float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed < 0 ? 0 : speed; }

    // Advances every layer by `seconds`: events first, then transitions.
    void Advance(float seconds);

    void Update() override;
    void OnDisable() override { Rebind(); }
    void ApplyFields(const TemplateFields& fields) override;

  private:
    struct LayerState {
        int state = 0;
        float time = 0;  // seconds in the state
    };
    void Enter(size_t layer, int state, float time);
    void FireEvents(const AnimatorController::State& state, float from, float to, bool inclusiveStart);
    bool Evaluate(size_t layer);
    [[nodiscard]] bool Satisfied(const AnimatorController::Transition& t,
                                 const AnimatorController::State& from, float time, bool anyState,
                                 int current) const;
    [[nodiscard]] bool Known(std::string_view name, AnimatorController::ParameterKind kind) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<LayerState> layers_;
    std::set<std::string> triggers_;
    std::map<std::string, bool, std::less<>> bools_;
    mutable std::set<std::string, std::less<>> unknownLogged_;  // warned about once each
    float speed_ = 1;
};

}  // namespace engine
