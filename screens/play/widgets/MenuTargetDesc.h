#pragma once
// MenuTargetDesc is the small popup that explains one goal: its icon, its number and the goal's
// sentence. A goal slot opens it over the highest menu; a tap on the dim panel around it, its
// close button or the back key closes it. Cloned from "Menu_Target_Desc" on first use.
// Use: MenuTargetDesc::Show(Menu::HighestMenu(), "Unit_BOARD_UNIT_TYPE_64", "3", text, 1.0f);

#include <string>
#include <string_view>

#include "engine/objects/Handle.h"
#include "menus/base/Menu.h"

namespace engine {
class UISprite;
}

namespace game {

class MenuTargetDesc : public Menu {
  public:
    static constexpr std::string_view kClassName = "MenuTargetDesc";
    [[nodiscard]] std::string_view ClassName() const override { return kClassName; }

    static MenuTargetDesc* Show(Menu* cmOpener, const std::string& stIcon, const std::string& stValue,
                                const std::string& stDesc, float flIconScale);
    // A value that reads as the integer 0 says the goal is done.
    void Coordinate(const std::string& stIcon, const std::string& stValue, const std::string& stDesc,
                    float flIconScale);

    void Awake() override;

    engine::Handle<engine::UISprite> Icon;
};

}  // namespace game
