#pragma once
// The vocabulary of the player's cards: the orders the card screens list them in, and the
// card abilities, which the board declares because it is the board that applies them. Replies
// name an ability by its member name ("TURN_ADD").
// Use: mine->GetCardInformationByOrder(endCardSortType::GRADE, 0, card, false);

#include <cstdint>

#include "board/model/GameBoardTurnTypes.h"
#include "core/values/EnumMembers.h"

namespace game {

#define GAME_CARD_SORT_TYPE_LIST(X) \
    X(NONE, -1) X(KIND, 0) X(GRADE, 1) X(LATEST, 2) X(NAME, 3) X(MAX_COUNT_CARD_SORT_TYPE, 4)
GAME_DECLARE_ENUM(endCardSortType, GAME_CARD_SORT_TYPE_LIST)

// The number of card orders the player state keeps.
inline constexpr int kCardSortTypeCount = static_cast<int>(endCardSortType::MAX_COUNT_CARD_SORT_TYPE);

}  // namespace game
