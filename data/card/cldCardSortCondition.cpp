/*
 * Tests a card against the grade limits and the top-level switch; a card passes when it meets each
 * condition in use.
 */
#include "data/card/cldCardSortCondition.h"

namespace game {

bool cldCardSortCondition::IsAvailable(const cldCardElement& clCardElement) const {
    const int grade = clCardElement.Grade;
    if (Max_Grade != NOT_USED && grade > Max_Grade) return false;
    if (Min_Grade != NOT_USED && grade < Min_Grade) return false;
    if (Target_Grade != NOT_USED && grade != Target_Grade) return false;
    // With IsMaxLevel set, a card of level 4 fails and one of level 5 passes.
    return !IsMaxLevel || clCardElement.Level == MAX_LEVEL;
}

bool cldCardSortCondition::IsUsingChecking() const {
    return Max_Grade != NOT_USED || Min_Grade != NOT_USED || Target_Grade != NOT_USED || IsMaxLevel;
}

}  // namespace game
