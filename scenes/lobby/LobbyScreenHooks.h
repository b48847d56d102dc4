#pragma once
// LobbyScreenHooks are the lobby scene's calls into the lobby world screen and the friend
// chooser beyond what every menu answers: the achievement count, the stamina display, the
// attendance book's repetition and the chooser for a recommender. Those screens fill them when
// they start; an empty member does nothing. Class-wide; tests call Reset.
// Use: LobbyScreenHooks::Main().MenuLobbyWorld_OnChangeCloud = [](Menu& world) { ... };

#include <functional>
#include <string>

namespace game {

class Menu;

struct LobbyScreenHooks {
    // The friend chooser's kind of selection (its SELECT_RECOMMENDER).
    static constexpr int SELECTION_SELECT_RECOMMENDER = 4;

    std::function<void(Menu& world)> MenuLobbyWorld_OnChange_Achievement;
    // Recomputes and shows the stamina (unlimited time, or count, refill timer and full mark).
    std::function<void(Menu& world)> MenuLobbyWorld_OnChangeCloud;
    // Runs OnActiveMenuAttendanceBook on the screen now and every second until it stops itself.
    std::function<void(Menu& world)> MenuLobbyWorld_RepeatActiveMenuAttendanceBook;
    // Opens the friend chooser over the opener for a kind of selection.
    std::function<void(Menu* opener, int selectionType, const std::string& parameter)>
        MenuFriendSelection_Show;

    static LobbyScreenHooks& Main();
    static void Reset() { Main() = LobbyScreenHooks{}; }
};

}  // namespace game
