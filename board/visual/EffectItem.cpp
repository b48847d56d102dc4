/*
 * Shows a one-shot animation and then puts the object back to rest. Start records the resting
 * position and hides the object, OnEnable fires the play trigger, and the end message starts the
 * routine that restores the pose and hides it again.
 */
#include "board/visual/EffectItem.h"

#include "engine/anim/Animator.h"
#include "engine/objects/GameObject.h"

namespace game {

void EffectItem::Awake() {
    SetHandler("OnAnimationEnd",
               [this](const engine::Message&) { StartRoutine(OnAnimationEnd(), "OnAnimationEnd"); });
}

void EffectItem::Start() {
    Anim = Owner()->GetComponent<engine::Animator>();
    StandardPos = Owner()->LocalPosition();
    started_ = true;
    SetEnabled(false);
    Owner()->SetActive(false);
}

void EffectItem::OnEnable() {
    // Start's own disabling must come first: until started_ is set, enabling plays nothing.
    if (started_ && Anim && Owner()->ActiveInHierarchy()) Anim->SetTrigger("tgPlay");
}

engine::Routine EffectItem::OnAnimationEnd() {
    if (Anim) Anim->SetTrigger("tgNone");
    co_await engine::WaitForSeconds{0.0001};
    if (Anim) {
        Anim->Owner()->SetLocalPosition(StandardPos);
        Anim->Owner()->SetLocalRotation(0.0f);
    }
    SetEnabled(false);
    Owner()->SetActive(false);
}

}  // namespace game
