#pragma once
// Connects the language-dependent data tables (tips, item texts, tutorial steps, goal formats)
// to the localisation manager, so they reload in its order whenever the language table loads.
// Entries the manager holds for other owners are kept. The app calls it once at start-up,
// after the core services are connected.

namespace game {

void ConnectDataTextServices();

}  // namespace game
