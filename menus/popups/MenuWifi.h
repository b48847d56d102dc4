#pragma once
// MenuWifi is the network indicator: a small panel with a connecting or a disconnected icon,
// shown over whatever is on screen without becoming the highest menu or moving the
// click-prevention panel. The scene's network-indicator calls show it and set its state.
// Cloned from "Menu_Wifi" on first use, like any menu.
// Use: Menu::GetMenu<MenuWifi>(9, false)->SetState(true);  ... ->HideWifi();

#include <string_view>

#include "engine/objects/Handle.h"
#include "menus/base/Menu.h"

namespace engine {
class GameObject;
}

namespace game {

class MenuWifi : public Menu {
  public:
    static constexpr std::string_view kClassName = "MenuWifi";

    [[nodiscard]] std::string_view ClassName() const override { return kClassName; }

    // Shows the indicator with the connecting icon, or the disconnected one.
    void SetState(bool blConnecting);
    void HideWifi();

    void Awake() override;
    void OnDisable() override {}
    void OnBeforeVisible() override {}

    engine::Handle<engine::GameObject> BGPanel;
    engine::Handle<engine::GameObject> Connect;
    engine::Handle<engine::GameObject> Disconnect;
};

}  // namespace game
