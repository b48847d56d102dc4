#pragma once
// The click sound every screen, popup and add-on panel plays for a tap on one of its buttons.
// Use: MenuSounds::PlayClick();

#include <string_view>

namespace game {

struct MenuSounds {
    static constexpr std::string_view CLICK = "Effect/Click";
    static constexpr float CLICK_VOLUME = 0.7f;

    // "Effect/Click" at 0.7, not started again while it still plays.
    static void PlayClick();
};

}  // namespace game
