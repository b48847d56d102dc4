#pragma once
// The info line a screen, popup or add-on panel writes for every click its routine receives:
// who was clicked where, so a log of a session reads as the taps the player made.
// Use: MenuClickLog::Clicked(ClassName(), goCaller);

#include <string_view>

namespace engine {
class GameObject;
}

namespace game {

struct MenuClickLog {
    // "[안내] <screen> 클릭 : <the caller's path>", "(none)" without a caller.
    static void Clicked(std::string_view stScreen, const engine::GameObject* goCaller);
};

}  // namespace game
