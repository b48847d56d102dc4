/*
 * Puts a card on a place in steps that the two show calls share: get the place's tile from
 * CloneInto, switch it on, then give it its form before its card is drawn. Where no tile comes
 * back, a show call stops there and Ensure returns null.
 */
#include "screens/cards/CardTileSeat.h"

#include "engine/objects/GameObject.h"
#include "screens/cards/tiles/PrefabSlotCard.h"

namespace game::CardTileSeat {

engine::GameObject* Ensure(engine::GameObject* goPlace) {
    PrefabSlotCard* tile = PrefabSlotCard::CloneInto(goPlace);
    return tile ? tile->Owner() : nullptr;
}

void ShowOwned(engine::GameObject* goPlace, const cldCardElement& clCard, int itSlotType) {
    PrefabSlotCard* tile = PrefabSlotCard::CloneInto(goPlace);
    if (!tile) return;
    tile->Owner()->SetActive(true);
    tile->SetSlotType(static_cast<PrefabSlotCard::endSlotType>(itSlotType));
    tile->Coordinate(clCard);
}

void ShowReward(engine::GameObject* goPlace, const cldPickCardElement& clCard) {
    PrefabSlotCard* tile = PrefabSlotCard::CloneInto(goPlace);
    if (!tile) return;
    tile->Owner()->SetActive(true);
    tile->SetSlotType(PrefabSlotCard::endSlotType::TYPE_REWARD);
    tile->Coordinate_Reward(clCard.CardIndex, clCard.CardType, clCard.CardGrade, clCard.CardAbility,
                            clCard.CardAbilityX);
}

void Clear(engine::GameObject* goPlace) {
    // Hidden rather than destroyed, so the next show call switches it on again.
    if (goPlace && goPlace->ChildCount() > 0) goPlace->Child(0)->SetActive(false);
}

}  // namespace game::CardTileSeat
