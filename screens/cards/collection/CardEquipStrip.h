#pragma once
// CardEquipStrip is the strip of the three equip slots that the collection and the equip-slot
// chooser show: each slot is a card tile, locked beyond the bought slots, else filled with the
// slot's card (the room's pre-equip slots while a game room is present) or empty. Owned by its
// screen (a member); it holds handles into the screen's tree and must not outlive the screen.
// Use: strip.Bind(root->Find("_spBG/02. Content/_spEquip"), type); strip.Coordinate(std::nullopt);

#include <array>
#include <optional>

#include "engine/objects/Handle.h"
#include "screens/cards/tiles/PrefabSlotCard.h"

namespace engine {
class GameObject;
}

namespace game {

class CardEquipStrip {
  public:
    static constexpr int SLOT_COUNT = 3;

    // Clones a tile into each mount "_slot_{i}" and names it "Prefab_Slot_Card_{i}".
    void Bind(engine::GameObject* goStrip, PrefabSlotCard::endSlotType enType);
    // Redraws the slots; the unlocked ones take the parameter when given.
    void Coordinate(std::optional<int> itParam);
    // The unlocked slots take the form again.
    void SetUnlockedSlotType(PrefabSlotCard::endSlotType enType);
    [[nodiscard]] PrefabSlotCard* Slot(int itIndex) const;

  private:
    std::array<engine::Handle<PrefabSlotCard>, SLOT_COUNT> Array_Slot_Equip;
};

}  // namespace game
