#pragma once
// UIButtonAdditions holds the game's addition to the UI kit's button: forcing its enabled
// state at once, without the colour fade, through its touch area when it has one.
// Use: UIButtonAdditions::SetEnabledForceSetState(*button, false);

namespace engine {
class UIButton;
}

namespace game {

class UIButtonAdditions {
  public:
    // With a touch area: enables or disables the area and shows the normal or disabled look at
    // once; without one: enables or disables the button component itself.
    static void SetEnabledForceSetState(engine::UIButton& button, bool isEnabledForceSetState);
};

}  // namespace game
