#pragma once
// Registers the card making popup and the reveal and connects the replies that open the reveal
// (CARD_MAKE, ITEM_FREEPICK, CARD_EVOLUTION). Part of the card area's start-up.
// Use: ConnectCardMakingScreens();   (from ConnectCardScreens)

namespace game {

void ConnectCardMakingScreens();

}  // namespace game
