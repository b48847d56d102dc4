/*
 * Keeps three card tiles in step with the player's equip slots. Bind clones the tiles and holds
 * them by slot number; Coordinate then reads how many slots are bought and gives each tile a state
 * and its card. A mount that yields no tile leaves an empty handle, which the later calls skip. No
 * card is kept here, so Coordinate must run again after a slot or its card changes.
 */
#include "screens/cards/collection/CardEquipStrip.h"

#include <string>

#include "data/mine/Mine.h"
#include "engine/objects/GameObject.h"
#include "scenes/base/Scene.h"

namespace game {

void CardEquipStrip::Bind(engine::GameObject* goStrip, PrefabSlotCard::endSlotType enType) {
    for (int i = 0; i < SLOT_COUNT; ++i) {
        engine::GameObject* mount = goStrip ? goStrip->Find("_slot_" + std::to_string(i)) : nullptr;
        PrefabSlotCard* tile = PrefabSlotCard::CloneInto(mount);
        Array_Slot_Equip[static_cast<std::size_t>(i)] = engine::Handle<PrefabSlotCard>(tile);
        if (!tile) continue;
        tile->Owner()->SetName("Prefab_Slot_Card_" + std::to_string(i));
        tile->SetSlotIndex(i);
        tile->SetSlotType(enType);
    }
}

PrefabSlotCard* CardEquipStrip::Slot(int itIndex) const {
    if (itIndex < 0 || itIndex >= SLOT_COUNT) return nullptr;
    return Array_Slot_Equip[static_cast<std::size_t>(itIndex)].Get();
}

void CardEquipStrip::Coordinate(std::optional<int> itParam) {
    const Mine* mine = Mine::Instance();
    const int bought = mine ? mine->EquipDepotMax() : 0;
    const bool room = Scene::GetPresentSceneType() == endSceneType::ROOM_PRIVATE;
    for (int i = 0; i < SLOT_COUNT; ++i) {
        PrefabSlotCard* tile = Slot(i);
        if (!tile) continue;
        // With 2 slots bought, slots 0 and 1 pass and slot 2 is locked; without player data the
        // count is 0 and all three lock.
        if (i >= bought) {
            tile->SetSlotState(PrefabSlotCard::endSlotState::STATE_LOCK);
            tile->Coordinate(std::nullopt);
            continue;
        }
        cldCardElement card;
        const bool found = mine && (room ? mine->GetEquipSlotCardInformation_RoomPrivate(i, card)
                                         : mine->GetEquipSlotCardInformation(i, card));
        tile->SetSlotState(found ? PrefabSlotCard::endSlotState::STATE_FILL
                                 : PrefabSlotCard::endSlotState::STATE_EMPTY);
        // Given before Coordinate draws the tile; locked tiles don't get here and keep their old
        // parameter.
        if (itParam) tile->SetParam(*itParam);
        tile->Coordinate(found ? std::optional<cldCardElement>(card) : std::nullopt);
    }
}

void CardEquipStrip::SetUnlockedSlotType(PrefabSlotCard::endSlotType enType) {
    const Mine* mine = Mine::Instance();
    const int bought = mine ? mine->EquipDepotMax() : 0;
    // Both bounds count: a locked tile keeps its form, and a bought count above 3 stays within the
    // strip.
    for (int i = 0; i < SLOT_COUNT && i < bought; ++i)
        if (PrefabSlotCard* tile = Slot(i)) tile->SetSlotType(enType);
}

}  // namespace game
