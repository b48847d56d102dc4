#pragma once
// cldCardSortCondition is the filter of a card list: a grade range or one grade, and whether
// only cards at the top level pass. A grade of -1 is not used. A plain value the card screens
// own; the player state counts the cards that pass it.
// Use: cldCardSortCondition only5; only5.Target_Grade = 5; mine->GetCountAvailableSortCondition(only5);

#include "data/card/cldCardElement.h"

namespace game {

class cldCardSortCondition {
  public:
    static constexpr int NOT_USED = -1;
    // The level a card must have to pass IsMaxLevel.
    static constexpr int MAX_LEVEL = 5;

    [[nodiscard]] bool IsAvailable(const cldCardElement& clCardElement) const;
    // Whether the filter limits anything.
    [[nodiscard]] bool IsUsingChecking() const;
    // Back to no filter.
    void Reset() { *this = cldCardSortCondition{}; }

    int Max_Grade = NOT_USED;
    int Min_Grade = NOT_USED;
    int Target_Grade = NOT_USED;
    bool IsMaxLevel = false;
};

}  // namespace game
