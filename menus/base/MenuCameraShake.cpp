/*
 * Turns a menu's class name into the set of nodes to record and passes it, with the menu's owner
 * object, to the shared camera shake; a null menu gives a null owner and Other.
 */
#include "menus/base/MenuCameraShake.h"

#include "menus/base/Menu.h"

namespace game {

CameraShake::Targets CameraShakeTargetsOf(const Menu* menu) {
    if (!menu) return CameraShake::Targets::Other;
    if (menu->ClassName() == Menu::TypeMenuRoomPrivate) return CameraShake::Targets::RoomDisplay;
    if (menu->ClassName() == Menu::TypeMenuCardReward) return CameraShake::Targets::CardReward;
    return CameraShake::Targets::Other;
}

void InitializeCameraShake(Menu* menu) {
    if (CameraShake* shake = CameraShake::Instance())
        shake->Initialize(menu ? menu->Owner() : nullptr, CameraShakeTargetsOf(menu));
}

}  // namespace game
