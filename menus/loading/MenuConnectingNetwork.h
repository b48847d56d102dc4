#pragma once
// MenuConnectingNetwork is the small popup that says a connection is in progress, with one
// close button. The loading overlay opens it over a reply that keeps the player waiting, and
// the transport may open it for a long wait of its own; the scenes close it when a login
// completes. Cloned from "Menu_Connecting_Network" on first use; the live popup is known
// class-wide until it is destroyed.
// Use: MenuConnectingNetwork::Open(Menu::HighestMenu(), Scene::GetMenuCameraLayer());
//      MenuConnectingNetwork::Close();

#include <string_view>

#include "menus/base/Menu.h"

namespace game {

class MenuConnectingNetwork : public Menu {
  public:
    static constexpr std::string_view kClassName = "MenuConnectingNetwork";
    enum class endButtonType : std::int32_t { NONE = -1, CLOSE = 0 };

    [[nodiscard]] std::string_view ClassName() const override { return kClassName; }

    static MenuConnectingNetwork* Open(Menu* cmOpenByMenu, int itCameraLayer);
    // Switches the live popup off; nothing when there is none.
    static void Close();
    [[nodiscard]] static MenuConnectingNetwork* Instance();
    [[nodiscard]] static bool IsShowing();

    void Awake() override;
    void OnDestroy() override;
    void OnDisable() override;
    engine::Routine OnClickFunc(engine::GameObject* goCaller) override;
};

}  // namespace game
