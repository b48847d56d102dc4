#pragma once
// Connects the title, lobby and room scenes to server communication: the scene commands go to
// the command builders, and the reply handlers' scene members of ScreenHooks reach the present
// scene of the class they name; the transport's network error and retry dialogs, and the
// server messages' dialogs, are the real dialog. Called once from ConnectSceneServices; both sides are
// class-wide for the whole run.
// Use: ConnectSceneNetServices();

namespace game {

void ConnectSceneNetServices();

}  // namespace game
