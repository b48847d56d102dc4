/*
 * Restarts or rewinds the tweens below the component's object by group number; the constructor's
 * handler lets a message choose the group.
 */
#include "screens/world/map/TweenGroupPlayer.h"

#include <any>

#include "engine/objects/GameObject.h"
#include "engine/tween/UITweener.h"

namespace game {

TweenGroupPlayer::TweenGroupPlayer() {
    SetHandler("PlayTweenGroup", [this](const engine::Message& message) {
        // A message that carries no int plays group 0.
        const int* group = std::any_cast<int>(&message);
        PlayTweenGroup(group ? *group : 0);
    });
}

void TweenGroupPlayer::PlayTweenGroup(int itGroup) {
    for (engine::UITweener* tween : Owner()->GetComponentsInChildren<engine::UITweener>(true)) {
        if (tween->tweenGroup != itGroup) continue;
        tween->ResetToBeginning();
        tween->SetEnabled(true);
        tween->PlayForward();
    }
}

void TweenGroupPlayer::ResetTweens() {
    for (engine::UITweener* tween : Owner()->GetComponentsInChildren<engine::UITweener>(true)) {
        if (tween->tweenGroup == 0) continue;  // group 0 runs on its own (clouds, glows)
        tween->ResetToBeginning();
        // Sampling at 0 puts the start values on the object now, because the tween is stopped on
        // the next line.
        tween->Sample(0, false);
        tween->SetEnabled(false);
    }
}

}  // namespace game
