#pragma once
// CardEquipChange turns one chosen place (slot, card) into the three-slot equip command: the
// card goes into the slot and out of any other slot it held, and CARD_EQUIPMENT carries all
// three. The choosers stay open until the server's reply has set the slots, so a refused change
// is never shown as done; a choice that changes nothing closes them at once. Class-wide state
// for the whole run (one change in flight; a newer choice replaces it, as the command does).
// Use: CardEquipChange::Request(0, card.Index); ... reply: CardEquipChange::OnReply();

#include <array>
#include <string_view>

namespace game::CardEquipChange {

inline constexpr int kSlotCount = 3;
// The screens a finished choice closes (the detail is closed by the reply itself).
inline constexpr std::array<std::string_view, 5> kClosedMenus = {
    "MenuCardSelection", "MenuCardSelection_Equip", "MenuCardInfo", "MenuCardReward", "MenuCardGacha"};

// The slots after putting the card into the slot; the card leaves any other slot it held.
[[nodiscard]] std::array<int, kSlotCount> SlotsAfter(const std::array<int, kSlotCount>& aitPresent,
                                                     int itSlot, int itCardIndex);
// Sends the change; false (logged) for a place or card that cannot be equipped, and false when it
// changes nothing (the choosers are closed then).
bool Request(int itSlot, int itCardIndex);
[[nodiscard]] bool IsPending();
// The CARD_EQUIPMENT reply has set the slots: the choosers close.
void OnReply();
void ResetForTests();

}  // namespace game::CardEquipChange
