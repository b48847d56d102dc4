#include "board/visual/ComboScript.h"

#include "engine/anim/Animator.h"
#include "engine/objects/GameObject.h"

namespace game {

void ComboScript::Awake() {
    ComboAnimator = Owner()->GetComponent<engine::Animator>();
    SetHandler("AnimationEnd", [this](const engine::Message&) { AnimationEnd(); });
    // Idle until the board enables it; the label object itself stays active.
    SetEnabled(false);
    ShowLabel(false);
    awake_ = true;
}

// The label's parts are seen only while its animation runs; the clips carry no visibility.
void ComboScript::ShowLabel(bool blShown) {
    for (int i = 0; i < Owner()->ChildCount(); ++i) Owner()->Child(i)->SetActive(blShown);
}

void ComboScript::OnEnable() {
    if (!awake_) return;
    ShowLabel(true);
    if (ComboAnimator) ComboAnimator->SetTrigger("tgComboStart");
}

void ComboScript::OnDisable() {
    if (!awake_) return;
    ShowLabel(false);
    if (ComboAnimator) ComboAnimator->SetTrigger("tgComboEnd");
}

void ComboScript::AnimationEnd() {
    SetEnabled(false);
    if (ComboAnimator) ComboAnimator->SetTrigger("tgComboEnd");
}

}  // namespace game
