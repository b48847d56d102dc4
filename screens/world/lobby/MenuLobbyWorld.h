#pragma once
// MenuLobbyWorld is the lobby's world screen: the lobby's static menu, cloned from
// "Menu_Lobby_World" the first time the lobby opens it by class name. The map itself is the
// LobbyWorldList component on the same root object, which binds the template's parts when the
// screen is created and refreshes from the player's state on every fixed tick; this class is
// what the menu framework opens, closes and asks for the highest menu. Lives with its object.
// Use: Menu::OpenMenu(Menu::TypeMenuLobbyWorld, lobbyScene, Scene::GetMenuCameraLayer());

#include <string_view>

#include "menus/base/Menu.h"

namespace game {

class LobbyWorldList;

class MenuLobbyWorld : public Menu {
  public:
    static constexpr std::string_view kClassName = TypeMenuLobbyWorld;

    [[nodiscard]] std::string_view ClassName() const override { return kClassName; }
    // The map on this screen, or none when the template lacks it.
    [[nodiscard]] LobbyWorldList* WorldList() const;
};

}  // namespace game
