#pragma once
// MenuGemResult is the magic-ball result popup: the gem shown, its description and the
// follow-up buttons (choose a gem for a price, or go on). Closing it closes the draw screen too.
// Clicks are ignored while a request of its own is pending. Cloned from "Menu_Gem_Result".
// Use: MenuGemResult::Show(gacha, ball, chosen);

#include <string_view>

#include "menus/base/Menu.h"

namespace game {

class MenuGemResult : public Menu {
  public:
    static constexpr std::string_view kClassName = "MenuGemResult";
    [[nodiscard]] std::string_view ClassName() const override { return kClassName; }

    enum class endButtonType : std::int32_t {
        NONE = -1,
        RE_MAKE = 0,
        MAKE_WANT_GEM = 1,
        CONTINUE = 2,
        CONTINUE_BIG = 3,
        MAX_COUNT = 4
    };
    static constexpr std::array<std::string_view, 4> BUTTON_NAMES = {"_bt_RE_MAKE", "_bt_MAKE_WANT_GEM",
                                                                     "_bt_CONTINUE", "_bt_CONTINUE_BIG"};

    static MenuGemResult* Show(Menu* cmOpener, int itBallType, bool blChosen);
    static endProgressState& ProgressState();
    // A new gem was drawn while this popup was up: replay the reveal with it, and close.
    static void OnStartGacha(int itBallType);

    void SetActive(bool blVisible, bool blRefreshFonts) override;
    void SetInactiveOpenedMenu(bool blValue) override { IsInactiveOpenedMenu = blValue; }
    engine::Routine OnClickFunc(engine::GameObject* goCaller) override;
    engine::Routine OnClickClose(engine::GameObject* goCaller) override;

    void Coordinate(int itBallType, bool blChosen);
    [[nodiscard]] int CurrentType() const { return currentType_; }

  private:
    int currentType_ = 0;
    bool IsInactiveOpenedMenu = false;
};

}  // namespace game
