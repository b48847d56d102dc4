#include "board/visual/ComboScript.h"

#include "engine/anim/Animator.h"
#include "engine/objects/GameObject.h"

namespace game {

void ComboScript::Awake() {
    ComboAnimator = Owner()->GetComponent<engine::Animator>();
    SetHandler("AnimationEnd", [this](const engine::Message&) { AnimationEnd(); });
    // Idle until the board enables it; the label object itself stays active.
    SetEnabled(false);
    awake_ = true;
}

void ComboScript::OnEnable() {
    if (awake_ && ComboAnimator) ComboAnimator->SetTrigger("tgComboStart");
}

void ComboScript::OnDisable() {
    if (awake_ && ComboAnimator) ComboAnimator->SetTrigger("tgComboEnd");
}

void ComboScript::AnimationEnd() {
    SetEnabled(false);
    if (ComboAnimator) ComboAnimator->SetTrigger("tgComboEnd");
}

}  // namespace game
