/*
 * Switches a button's touch area and look together, or just the button component when no touch
 * area is found on its owner.
 */
#include "core/ui/UIButtonAdditions.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UITouchArea.h"

namespace game {

void UIButtonAdditions::SetEnabledForceSetState(engine::UIButton& button, bool isEnabledForceSetState) {
    engine::UITouchArea* area =
        button.Owner() ? button.Owner()->GetComponent<engine::UITouchArea>() : nullptr;
    if (area == nullptr) {
        button.SetEnabled(isEnabledForceSetState);
        return;
    }
    area->SetEnabled(isEnabledForceSetState);
    // The button component's own enabled flag is not set on this path.
    button.SetState(
        isEnabledForceSetState ? engine::UIButton::State::Normal : engine::UIButton::State::Disabled, true);
}

}  // namespace game
