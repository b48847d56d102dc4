#pragma once
// ConnectCardScreens registers the shop, reward, roulette and magic-ball screens with the menu
// registry and fills the seams that reach them: the reply handlers' screen hooks, the menu
// helpers' shop and purchase calls and the player data's reward popup. Called once at start-up,
// after the scene framework is connected.
// Use: game::ConnectCardScreens();

namespace game {

void ConnectCardScreens();

}  // namespace game
