#pragma once
// TweenGroupPlayer plays the tweens of one group below its object when an animation event asks
// for it ("PlayTweenGroup" with the group number), so a state machine's clip can move and fade
// parts of a template; each time the object shows again its tweens wait at their beginnings.
// The lobby map's world lock uses it for the unlock. Owned by its object like any component.
// Use (state machine event): {"time": 0, "method": "PlayTweenGroup", "int": 1}

#include <string_view>

#include "engine/objects/Component.h"

namespace game {

class TweenGroupPlayer : public engine::Component {
  public:
    static constexpr std::string_view kComponentName = "TweenGroupPlayer";

    TweenGroupPlayer();

    void PlayTweenGroup(int itGroup);
    // Every tween below back at its beginning, stopped.
    void ResetTweens();

    void OnEnable() override { ResetTweens(); }
};

}  // namespace game
