#pragma once
// MenuCredits is the credits popup: the team and the tools behind the game, in a list the player
// drags through, opened from the settings screen and closed back to it by its close button, a
// tap on the dim background or the back key. Cloned from "Menu_Credits" on first use and reused.
// Use: Menu::OpenMenu("MenuCredits", settingsScreen, Scene::GetMenuCameraLayer());

#include <cstdint>
#include <string_view>

#include "core/values/EnumMembers.h"
#include "engine/objects/Handle.h"
#include "menus/base/Menu.h"

namespace engine {
class UIPanel;
class UIScrollView;
}  // namespace engine

namespace game {

class MenuCredits : public Menu {
  public:
    static constexpr std::string_view kClassName = "MenuCredits";
    enum class endButtonType : std::int32_t { NONE = -1 };

    [[nodiscard]] std::string_view ClassName() const override { return kClassName; }
    void Awake() override;
    void CoordinatePanelDepth() override;
    engine::Routine OnClickFunc(engine::GameObject* goCaller) override;

    [[nodiscard]] engine::UIScrollView* GetScrollView() const;

  private:
    engine::Handle<engine::UIScrollView> scrollView_;
    engine::Handle<engine::UIPanel> contentPanel_;
};

template <>
struct EnumMembers<MenuCredits::endButtonType> {
    using E = MenuCredits::endButtonType;
    static constexpr std::pair<E, std::string_view> kList[] = {{E::NONE, "NONE"}};
};

}  // namespace game
