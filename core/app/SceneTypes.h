#pragma once
// The scene types of the game: which scene is present, which one a switch goes to, and the row
// of the scene list for each. The player state keeps the type a switch goes to; the scenes and
// menus read it. Values travel in logs and settings as numbers, so they never change. Beside
// them: the state bits of a scene object and the kinds and states of a scene's entry fade.
// Use: MemberName(endSceneType::LOBBY) == "LOBBY".

#include <cstdint>

#include "core/values/EnumMembers.h"

namespace game {

// clang-format off
#define GAME_SCENE_TYPE_LIST(X)                                                                        \
    X(NONE, 0)                                                                                         \
    X(FLASHER, 1) X(LOGO_PLATFORM, 2) X(LOGO_PUBLISHER, 3) X(LOGO_NEVIK, 4) X(TITLE, 5) X(PROLOGUE, 6) \
        X(LOBBY, 7) X(ROOM_PRIVATE, 8) X(LOADING, 9) X(LAUNCHER, 10) X(TEST, 11) X(MAX_COUNT, 12)
// clang-format on

GAME_DECLARE_ENUM(endSceneType, GAME_SCENE_TYPE_LIST)

// Bits of a scene object's flag word; the seat bits belong to the room, the last to the lobby.
// clang-format off
#define GAME_SCENE_FLAG_LIST(X)                                                                     \
    X(NONE, 0)                                                                                      \
    X(AWAKED, 1) X(ACTIVATED, 2) X(STARTED, 4) X(INITIALIZED_SEAT, 8) X(NEED_INITIALIZED_SEAT, 16) \
        X(PROCESSED_ROOM_LOBBY, 32) X(MAX_FLAG, 33)
// clang-format on

GAME_DECLARE_ENUM(endSceneFlag, GAME_SCENE_FLAG_LIST)

#define GAME_FADE_TYPE_LIST(X) X(NONE, 0) X(FADE_IN, 1) X(FADE_OUT, 2) X(FADE_CUSTOM, 3)

GAME_DECLARE_ENUM(endFadeType, GAME_FADE_TYPE_LIST)

#define GAME_FADE_STATE_TYPE_LIST(X) X(NONE, 0) X(READY, 1) X(PROGRESS, 2) X(FINISH, 3)

GAME_DECLARE_ENUM(endFadeStateType, GAME_FADE_STATE_TYPE_LIST)

}  // namespace game
