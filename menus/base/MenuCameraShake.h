#pragma once
// Which nodes the camera shake records for a menu, told by the menu's class: the in-game display
// records the board's nodes, the card reward screen its own object, any other menu nothing. The
// shake itself lives with the board's visuals and knows no menu.
// Use: InitializeCameraShake(this);   (in the in-game display's or the card reward's reset)

#include "board/visual/CameraShake.h"

namespace game {

class Menu;

[[nodiscard]] CameraShake::Targets CameraShakeTargetsOf(const Menu* menu);
// Records the menu's nodes in the shake; nothing without a shake.
void InitializeCameraShake(Menu* menu);

}  // namespace game
