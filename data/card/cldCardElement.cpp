/*
 * Builds a card from explicit values and cuts a card down to the few fields the board works with.
 */
#include "data/card/cldCardElement.h"

namespace game {

// RegenTurnChanged, RegenMaxTurn and ScoreBonus have no parameter here and keep their defaults:
// false, 0 and 0.
cldCardElement::cldCardElement(int itIndex, int itType, int itGrade, int itUpgrade, int itClass, int itLevel,
                               int itRegenTurn, endCardAbility enAbility, int itAbilityX, int itAbilityY,
                               int itAbilityZ)
    : Type(itType),
      Index(itIndex),
      Grade(itGrade),
      Upgrade(itUpgrade),
      Class(itClass),
      Level(itLevel),
      RegenTurn(itRegenTurn),
      Ability(enAbility),
      Ability_X(itAbilityX),
      Ability_Y(itAbilityY),
      Ability_Z(itAbilityZ) {}

BoardCard cldCardElement::ToBoardCard() const {
    return BoardCard{.Index = Index, .Ability = Ability, .Ability_X = Ability_X};
}

}  // namespace game
