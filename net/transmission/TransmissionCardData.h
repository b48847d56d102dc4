#pragma once
// What the room commands read of the player's cards. PENDING: the cards are not on main yet.

#include <string>

namespace game {

struct TransmissionCardData {
    [[nodiscard]] static std::string AllCardChangedRegenTurn() { return {}; }
    [[nodiscard]] static int EquipSlotCardIndexRoomPrivate(int /*itSlot*/) { return 0; }
};

}  // namespace game
