#pragma once
// Registers the card detail, the upgrade popup and the evolution popup. Part of the card area's
// start-up.
// Use: ConnectCardDetailScreens();   (from ConnectCardScreens)

namespace game {

void ConnectCardDetailScreens();

}  // namespace game
