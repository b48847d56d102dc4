#pragma once
// Connects the title, lobby and room scenes to server communication: the scene commands go to
// the command builders, and the reply handlers' scene members of ScreenHooks reach the present
// scene of the class they name. Called once from ConnectSceneServices; both sides are
// class-wide for the whole run.
// Use: ConnectSceneNetServices();

namespace game {

void ConnectSceneNetServices();

}  // namespace game
