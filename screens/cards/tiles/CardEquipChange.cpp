/*
 * Request checks a chosen slot and card, works out all three slots through SlotsAfter and sends
 * them in one command. The pending flag then stays set until OnReply clears it and closes the
 * choosers.
 */
#include "screens/cards/tiles/CardEquipChange.h"

#include <string>

#include "core/platform/Debug.h"
#include "core/text/TextFormat.h"
#include "data/mine/Mine.h"
#include "menus/base/Menu.h"
#include "net/transmission/Transmission.h"

namespace game::CardEquipChange {
namespace {

bool g_pending = false;

void CloseChoosers() {
    for (std::string_view menu : kClosedMenus) Menu::CloseMenu(menu);
}

}  // namespace

// With slots 4, 7, 9, putting card 7 into slot 0 gives 7, 0, 9, where 0 marks an emptied slot. A
// slot out of range returns the slots unchanged.
std::array<int, kSlotCount> SlotsAfter(const std::array<int, kSlotCount>& aitPresent, int itSlot,
                                       int itCardIndex) {
    std::array<int, kSlotCount> slots = aitPresent;
    if (itSlot < 0 || itSlot >= kSlotCount) return slots;
    for (int& card : slots)
        if (card == itCardIndex) card = 0;
    // Written after the clearing loop, which would otherwise wipe the card just placed.
    slots[static_cast<std::size_t>(itSlot)] = itCardIndex;
    return slots;
}

bool Request(int itSlot, int itCardIndex) {
    const Mine* mine = Mine::Instance();
    cldCardElement card;
    // The player's own slot limit applies as well: with EquipDepotMax at 2, slot 2 is refused.
    if (!mine || itSlot < 0 || itSlot >= kSlotCount || itSlot >= mine->EquipDepotMax() ||
        !mine->GetCardInformation(itCardIndex, card)) {
        Debug::LogWarning(
            TextFormat::Format("[경고] 장착할 수 없는 카드 선택 (Slot {0} Card {1})", {itSlot, itCardIndex}));
        return false;
    }
    std::array<int, kSlotCount> present{};
    for (int i = 0; i < kSlotCount; ++i)
        present[static_cast<std::size_t>(i)] = mine->GetEquipSlotCardIndex(i);
    const std::array<int, kSlotCount> next = SlotsAfter(present, itSlot, itCardIndex);
    if (next == present) {
        CloseChoosers();
        return false;
    }
    // Set before sending, so a reply handled during the call could not be overwritten.
    g_pending = true;
    Transmission::Func_COMMAND_CTOS_CARD_EQUIPMENT(next[0], next[1], next[2]);
    return true;
}

bool IsPending() {
    return g_pending;
}

void OnReply() {
    g_pending = false;
    CloseChoosers();
}

void ResetForTests() {
    g_pending = false;
}

}  // namespace game::CardEquipChange
