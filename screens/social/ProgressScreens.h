#pragma once
// ConnectProgressScreens registers the achievement screen, its rows and the attendance book, and
// lets the achievement screen follow the achievement data while it is shown (after whatever the
// present scene already does with a change). Called from ConnectSocialScreens, once at start-up.
// Use: game::ConnectProgressScreens();

namespace game {

void ConnectProgressScreens();

}  // namespace game
