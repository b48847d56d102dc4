#pragma once
// ConnectMailSettingsScreens registers the mailbox, the notice popup, the settings screen and the
// credits, and fills the seams that reach them: the mailbox's refill when the post list changes,
// the friend-request dialog the player data asks for, the notice manager's popup and the menus'
// text download. Called once from ConnectSocialScreens.
// Use: game::ConnectMailSettingsScreens();

namespace game {

void ConnectMailSettingsScreens();

}  // namespace game
