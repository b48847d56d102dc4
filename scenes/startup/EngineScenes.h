#pragma once
// The engine scenes of the game, registered by the names the scene list gives them: each is
// built from its template with the menu cameras (layers 9, 15 and 19) and its loading overlay;
// "300. Game" also gets the static screens of its lobby and room objects. A screen whose
// template is not packaged is left out with a log line. The app starts at FIRST_SCENE.
// Use: RegisterEngineScenes(); engine::SceneManager::Main().LoadScene(std::string(FIRST_SCENE));

#include <string_view>

namespace game {

// The studio's logo, which leads to the title.
inline constexpr std::string_view FIRST_SCENE = "102. Nevik Logo";

void RegisterEngineScenes();

}  // namespace game
