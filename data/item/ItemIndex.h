#pragma once
// endItemIndex numbers everything the player can own or buy, in tens by family: diamonds 100,
// coins 110, clouds 120, boosters 200 to 230, in-game items 300 to 360, functions from 400,
// card products from 500, magic-ball products from 600, upgrades from 700. The server sends and
// expects these numbers, so a value it sends that names no member still travels as the number.
// Use: MemberName(endItemIndex::ITEM_INDEX_REMIX) == "ITEM_INDEX_REMIX"

#include "core/values/EnumMembers.h"

namespace game {

#define GAME_ITEM_INDEX_LIST(X)               \
    X(ITEM_INDEX_UNKNOWN, 0)                  \
    X(ITEM_INDEX_DIAMOND, 100)                \
    X(ITEM_INDEX_COIN, 110)                   \
    X(ITEM_INDEX_CLOUD, 120)                  \
    X(ITEM_INDEX_BONUS_TURN, 200)             \
    X(ITEM_INDEX_WITH_STAR, 210)              \
    X(ITEM_INDEX_VARIOUS_DROP, 220)           \
    X(ITEM_INDEX_EASIER_STAR, 230)            \
    X(ITEM_INDEX_RESTORE, 300)                \
    X(ITEM_INDEX_STAFF, 310)                  \
    X(ITEM_INDEX_REMIX, 320)                  \
    X(ITEM_INDEX_SPRAY, 330)                  \
    X(ITEM_INDEX_STAR_BOOSTER, 340)           \
    X(ITEM_INDEX_BOMB, 350)                   \
    X(ITEM_INDEX_STOP_OBSTACLE, 360)          \
    X(ITEM_INDEX_FUNCTION_TURN_ADD, 400)      \
    X(ITEM_INDEX_FUNCTION_TURN_REVERT, 401)   \
    X(ITEM_INDEX_FUNCTION_SET_MAX_CLOUD, 430) \
    X(ITEM_INDEX_FUNCTION_CONTINUE, 470)
GAME_DECLARE_ENUM(endItemIndex, GAME_ITEM_INDEX_LIST)

}  // namespace game
