#pragma once
// ConnectCardScreens registers the shop, reward, roulette, magic-ball and card collection screens
// (and the card tile widgets) with the registries and fills the seams that reach them: the reply
// handlers' screen hooks, the menu helpers' shop and purchase calls and the player data's reward
// popup. Called once at start-up,
// after the scene framework is connected.
// Use: game::ConnectCardScreens();

namespace game {

void ConnectCardScreens();

}  // namespace game
