#pragma once
// ConnectWorldScreens registers the lobby world screen with the menu registry (so the lobby
// opens it by class name) and the world map's components with the template registry (the
// world list, world panels, stage nodes, portrait markers and the lock animation), fills the
// player data's calls that target them (the portrait markers the friend list places, the
// unlock of a world the world-open reply starts) and points the map's commands at the command
// builders. Called once at start-up, after the scenes.
// Use: game::ConnectWorldScreens();

namespace game {

void ConnectWorldScreens();

}  // namespace game
