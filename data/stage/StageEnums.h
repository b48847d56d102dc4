#pragma once
// The vocabulary of the stage table and the world list: a stage's best clear grade, its kind,
// where portraits attach to its node on the world map, and how a world opens. Stage lists,
// player records and the world map screens name them by number.
// Use: if (record.ClearGrade == endRoomClearGrade::ROOM_CLEAR_GRADE_GOLD) ...

#include <cstdint>

#include "core/values/EnumMembers.h"

namespace game {

#define GAME_ROOM_CLEAR_GRADE_LIST(X) \
    X(ROOM_CLEAR_GRADE_NONE, -1)      \
    X(ROOM_CLEAR_GRADE_BRONZE, 0)     \
    X(ROOM_CLEAR_GRADE_SILVER, 1) X(ROOM_CLEAR_GRADE_GOLD, 2) X(ROOM_CLEAR_GRADE_MAX_COUNT, 3)
GAME_DECLARE_ENUM(endRoomClearGrade, GAME_ROOM_CLEAR_GRADE_LIST)

#define GAME_STAGE_TYPE_LIST(X) X(NONE, -1) X(NORMAL, 0) X(BOSS, 1) X(INFINITE, 2) X(TODAY, 3) X(MAX_COUNT, 4)
GAME_DECLARE_ENUM(endStageType, GAME_STAGE_TYPE_LIST)

#define GAME_ATTACHED_POINT_TYPE_LIST(X) X(NONE, -1) X(STANDARD, 0) X(MAX_COUNT, 1)
GAME_DECLARE_ENUM(endAttachedPointType, GAME_ATTACHED_POINT_TYPE_LIST)

#define GAME_WORLD_OPEN_CONDITION_LIST(X) \
    X(WORLD_OPEN_CONDITION_FREE, 0)       \
    X(WORLD_OPEN_TYPE_STAR_ADS, 11)       \
    X(WORLD_OPEN_TYPE_STAR_COIN, 12) X(WORLD_OPEN_TYPE_TIME_ADS, 21) X(WORLD_OPEN_TYPE_TIME_COIN, 22)
GAME_DECLARE_ENUM(endWorldOpenCondition, GAME_WORLD_OPEN_CONDITION_LIST)

}  // namespace game
