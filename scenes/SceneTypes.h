#pragma once
// The scene types of the game: which scene is present, which one a switch goes to, and the row
// of the scene list for each. The player state keeps the type a switch goes to; the scenes and
// menus read it. Values travel in logs and settings as numbers, so they never change.
// Use: MemberName(endSceneType::LOBBY) == "LOBBY".

#include <cstdint>

#include "core/values/EnumMembers.h"

namespace game {

#define GAME_SCENE_TYPE_LIST(X)                                                                        \
    X(NONE, 0)                                                                                         \
    X(FLASHER, 1) X(LOGO_PLATFORM, 2) X(LOGO_PUBLISHER, 3) X(LOGO_NEVIK, 4) X(TITLE, 5) X(PROLOGUE, 6) \
        X(LOBBY, 7) X(ROOM_PRIVATE, 8) X(LOADING, 9) X(LAUNCHER, 10) X(TEST, 11) X(MAX_COUNT, 12)

GAME_DECLARE_ENUM(endSceneType, GAME_SCENE_TYPE_LIST)

}  // namespace game
