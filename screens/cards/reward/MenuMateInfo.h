#pragma once
// MenuMateInfo is a card screen with a close button and an equip button and nothing behind them:
// a click on EQUIP is logged and gets the base click handling, any other tag is logged as
// unknown. No screen opens it and the menu table has no row for it.
// Use: registered with the menu registry; reached by class name only.

#include <string_view>

#include "menus/base/Menu.h"

namespace game {

class MenuMateInfo : public Menu {
  public:
    static constexpr std::string_view kClassName = "MenuMateInfo";
    [[nodiscard]] std::string_view ClassName() const override { return kClassName; }

    enum class endButtonType : std::int32_t { NONE = -1, CLOSE_MENU = 0, EQUIP = 1 };

    engine::Routine OnClickFunc(engine::GameObject* goCaller) override;
};

}  // namespace game
