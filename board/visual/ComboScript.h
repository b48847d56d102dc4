#pragma once
// ComboScript drives one of the board's two combo labels ("ComboAnimator", "CombineAnimator"):
// enabling the component starts the label's animation, disabling it (by the board, or by the
// animation's own end event "AnimationEnd") ends it. It sits on the label object, which owns it.
// Use: combo->SetEnabled(false); combo->SetEnabled(true);  // restarts the label

#include "engine/objects/Component.h"

namespace engine {
class Animator;
}  // namespace engine

namespace game {

class ComboScript : public engine::Component {
  public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void AnimationEnd();

  private:
    void ShowLabel(bool blShown);
    engine::Animator* ComboAnimator = nullptr;
    bool awake_ = false;
};

}  // namespace game
