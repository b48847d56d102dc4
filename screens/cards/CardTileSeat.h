#pragma once
// CardTileSeat puts the one card tile ("Pre_Slot_Card") on a place of the detail or the reveal and
// draws a card on it: an owned card, or a card shown as a reward. The tile is cloned under the
// place the first time and kept there; the place owns it. Without the tile's template the place
// stays empty (logged once by the resource manager).
// Use: CardTileSeat::ShowOwned(place, card, CardTileSeat::TYPE_INFORMATION);

#include "data/card/cldCardElement.h"
#include "screens/cards/making/CardRewardReply.h"

namespace engine {
class GameObject;
}

namespace game::CardTileSeat {

// The tile's forms these screens use (PrefabSlotCard::endSlotType).
inline constexpr int TYPE_REWARD = 6;
inline constexpr int TYPE_INFORMATION = 7;

// The tile on the place, cloned when there is none yet; none without the template.
engine::GameObject* Ensure(engine::GameObject* goPlace);
void ShowOwned(engine::GameObject* goPlace, const cldCardElement& clCard, int itSlotType);
void ShowReward(engine::GameObject* goPlace, const cldPickCardElement& clCard);
// Hides the place's tile, when it has one.
void Clear(engine::GameObject* goPlace);

}  // namespace game::CardTileSeat
