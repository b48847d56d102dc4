#pragma once
// The log lines the play screens share: the object a click routine received, and a tag that
// names no button of the screen.
// Use: PlayScreenLog::Clicked(*this, goCaller);

namespace engine {
class GameObject;
}

namespace game {

class Menu;

struct PlayScreenLog {
    static void Clicked(const Menu& menu, const engine::GameObject* goCaller);
    static void UnknownButton();
};

}  // namespace game
