#pragma once
// cldCardElement is one card the player owns, as the card list reply describes it: the monster
// kind, its unique index (0 is no card), grade, level and ability, and the turns it needs to
// recharge on the board. A plain value; the player state keeps the list and hands out copies.
// Use: cldCardElement card; if (mine->GetCardInformation(12, card)) ... card.Grade ...

#include "board/model/GameBoardTurnTypes.h"
#include "core/values/EncryptInt.h"

namespace game {

class cldCardElement {
  public:
    // Every field 0.
    cldCardElement() = default;
    // A card made for display (the reward slot); its recharge has not changed in play.
    cldCardElement(int itIndex, int itType, int itGrade, int itUpgrade, int itClass, int itLevel,
                   int itRegenTurn, endCardAbility enAbility, int itAbilityX, int itAbilityY, int itAbilityZ);

    // What the board reads to apply the card.
    [[nodiscard]] BoardCard ToBoardCard() const;

    int Type = 0;
    int Index = 0;
    int Grade = 0;
    int Upgrade = 0;
    int Class = 0;
    int Level = 0;
    EncryptInt RegenTurn = 0;
    // Set when play changed the recharge; the next room command reports it.
    bool RegenTurnChanged = false;
    int RegenMaxTurn = 0;
    float ScoreBonus = 0.0f;  // percent
    endCardAbility Ability = endCardAbility::NONE;
    int Ability_X = 0;
    int Ability_Y = 0;
    int Ability_Z = 0;
};

}  // namespace game
