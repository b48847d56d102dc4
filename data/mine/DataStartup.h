#pragma once
// Connects the player data to the seams the lower subsystems left for it before the app root
// starts: the app root's play-time point, login platform and game-data start-up (the friend
// list emptied with it), the platform query of the notification settings, the tutorial's view
// of the balls and card limit, the product names that labels show, the player's seat for the
// local scorer and the board, the stage table behind the room background, and the host of the
// remote-log flush; and, among the data managers, the player replies' own friend entry and the
// friend-request dialog of the mailbox. The app calls it once, after ConnectCoreServices and
// before Main::Instance().

namespace game {

void ConnectDataServices();
// Undoes every connection (between tests).
void DisconnectDataServices();

}  // namespace game
