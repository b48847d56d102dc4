#pragma once
// Connects the core services to each other before the app root starts: the language table
// behind API's text look-ups, the ads and localisation start-up that Main runs, and the
// core components that templates name. The app calls it once, before Main::Instance().

namespace game {

void ConnectCoreServices();

}  // namespace game
