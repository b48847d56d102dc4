#pragma once
// Connects the scene and menu framework to the code around it before the app root starts: the
// app root's tick and music calls go to the present scene, a language change re-applies every
// open menu's labels, the board's input controller asks the tutorial overlay, the player's board
// and the UI camera, templates may name the click-prevention panel, and the dialog and overlays
// answer the framework's calls (ConnectMenuServices). Called once, after
// ConnectCoreServices and before Main::Instance().

namespace game {

void ConnectSceneServices();

}  // namespace game
