#pragma once
// ConnectWorldScreens registers the world map's components with the template registry (the
// world list, world panels, stage nodes, portrait markers and the lock animation) and fills the
// player data's calls that target them: the portrait markers the friend list places, and the
// unlock of a world the world-open reply starts. Called once at start-up, after the scenes.
// Use: game::ConnectWorldScreens();

namespace game {

void ConnectWorldScreens();

}  // namespace game
