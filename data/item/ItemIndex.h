#pragma once
// The item indices of the game: what the player owns, buys, gets in the mail and uses on the
// board, numbered in tens by family (currencies 100s, boosters bought before a game 200s,
// in-game items 300s, functions 400s). Replies, commands and text keys carry them as numbers;
// an index that names no member still travels as its number.
// Use: MemberName(endItemIndex::ITEM_INDEX_STAFF) == "ITEM_INDEX_STAFF";

#include <cstdint>

#include "core/values/EnumMembers.h"

namespace game {

#define GAME_ITEM_INDEX_LIST(X)                                                                  \
    X(ITEM_INDEX_UNKNOWN, 0)                                                                     \
    X(ITEM_INDEX_DIAMOND, 100)                                                                   \
    X(ITEM_INDEX_COIN, 110)                                                                      \
    X(ITEM_INDEX_CLOUD, 120)                                                                     \
    X(ITEM_INDEX_BONUS_TURN, 200) X(ITEM_INDEX_WITH_STAR, 210) X(ITEM_INDEX_VARIOUS_DROP, 220)   \
        X(ITEM_INDEX_EASIER_STAR, 230) X(ITEM_INDEX_RESTORE, 300) X(ITEM_INDEX_STAFF, 310)       \
            X(ITEM_INDEX_REMIX, 320) X(ITEM_INDEX_SPRAY, 330) X(ITEM_INDEX_STAR_BOOSTER, 340)    \
                X(ITEM_INDEX_BOMB, 350) X(ITEM_INDEX_STOP_OBSTACLE, 360)                         \
                    X(ITEM_INDEX_FUNCTION_TURN_ADD, 400) X(ITEM_INDEX_FUNCTION_TURN_REVERT, 401) \
                        X(ITEM_INDEX_FUNCTION_SET_MAX_CLOUD, 430) X(ITEM_INDEX_FUNCTION_CONTINUE, 470)
GAME_DECLARE_ENUM(endItemIndex, GAME_ITEM_INDEX_LIST)

}  // namespace game
