#pragma once
// ConnectWorldScreens registers the lobby world screen, the world-open popup and the world rank
// popup with the menu registry (so the lobby and the replies open them by class name) and the
// world map's components with the template registry (the world list, world panels, stage nodes,
// portrait markers, the lock animation, the minimap and the rank rows), fills the calls of the
// player data, the lobby scene, the reply handlers and the menu helpers that target them, and
// points the map's and the popup's commands at the command builders. Called once at start-up,
// after the scenes.
// Use: game::ConnectWorldScreens();

namespace game {

void ConnectWorldScreens();

}  // namespace game
