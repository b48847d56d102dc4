#pragma once
// LobbyScreenHooks are the lobby scene's calls into the lobby world screen and the friend
// chooser beyond what every menu answers: the achievement count, the stamina display and the
// chooser for a recommender (the attendance book's repetition is the reply handlers'
// ScreenHooks.MenuLobbyWorld_RepeatActiveMenuAttendanceBook). Those screens fill them when they
// start; a call with nothing connected does nothing. Class-wide; tests call Reset.
// Use: LobbyScreenHooks::Main().MenuLobbyWorld_OnChangeCloud = [](Menu& world) { ... };

#include <functional>
#include <string>

#include "core/app/Hook.h"

namespace game {

class Menu;

struct LobbyScreenHooks : HookTable {
    LobbyScreenHooks() : HookTable("LobbyScreenHooks") {}

    // The friend chooser's kind of selection (its SELECT_RECOMMENDER).
    static constexpr int SELECTION_SELECT_RECOMMENDER = 4;

    HOOK(MenuLobbyWorld_OnChange_Achievement, void(Menu& world));
    // Recomputes and shows the stamina (unlimited time, or count, refill timer and full mark).
    HOOK(MenuLobbyWorld_OnChangeCloud, void(Menu& world));
    // Opens the friend chooser over the opener for a kind of selection.
    HOOK(MenuFriendSelection_Show, void(Menu* opener, int selectionType, const std::string& parameter));

    static LobbyScreenHooks& Main();
    static void Reset() { Main().DisconnectAll(); }
};

}  // namespace game
