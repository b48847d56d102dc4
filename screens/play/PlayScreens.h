#pragma once
// ConnectPlayScreens registers the play screens' menu classes and widget components and fills
// the seams of the lower subsystems that open them. Called once at start-up, after the scenes
// are connected.
// Use: game::ConnectSceneServices(); game::ConnectPlayScreens();

namespace game {

void ConnectPlayScreens();

}  // namespace game
