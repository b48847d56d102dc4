#pragma once
// EffectItem is a self-contained one-shot animation placed in a scene: hidden at rest, it plays
// "tgPlay" each time it is enabled and, when its animation's end event starts OnAnimationEnd,
// returns to its resting place and hides again. Its object owns it.
// Use: item->Owner()->SetActive(true); item->SetEnabled(true);

#include "engine/objects/Component.h"
#include "engine/routines/Routine.h"
#include "engine/util/Vec.h"

namespace engine {
class Animator;
}  // namespace engine

namespace game {

class EffectItem : public engine::Component {
  public:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    engine::Routine OnAnimationEnd();

  private:
    engine::Animator* Anim = nullptr;
    engine::Vec3 StandardPos{};
    bool started_ = false;
};

}  // namespace game
