#pragma once
// Connects the dialog, the loading and connecting overlays, the small popups and the add-on
// panels to the framework: registers their classes (so templates and the menu table find them)
// and fills the framework's dialog and overlay calls with them. Called once by
// ConnectSceneServices, before the app root starts.

namespace game {

void ConnectMenuServices();

}  // namespace game
