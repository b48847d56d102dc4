#pragma once
// ConnectSocialScreens registers the social screens' menu classes and row components, and fills
// the seams of the lower subsystems that target them: the profile reply, the ranking rows the
// gift and invitation replies redraw, and the menu helpers' own-ID and profile requests. Called
// once at start-up after the scene services.
// Use: game::ConnectSocialScreens();

namespace game {

void ConnectSocialScreens();

}  // namespace game
