#pragma once
// MenuGemChoice is the gem chooser: one button per colour; the chosen gem is bought after a
// confirmation, and the server's reply replays the draw screen's reveal with it. Cloned from
// "Menu_Gem_Choice".
// Use: MenuGemChoice::Show(result);

#include <string_view>

#include "menus/base/Menu.h"

namespace game {

class MenuGemChoice : public Menu {
  public:
    static constexpr std::string_view kClassName = "MenuGemChoice";
    [[nodiscard]] std::string_view ClassName() const override { return kClassName; }

    enum class endButtonType : std::int32_t { NONE = -1, GEM = 0 };

    static MenuGemChoice* Show(Menu* cmOpener);
    // The chosen gem was made: its reveal plays on the draw screen; this and the result close.
    static void OnStartGacha(int itBallType);

    engine::Routine OnClickFunc(engine::GameObject* goCaller) override;
    [[nodiscard]] int ChoicePlayerBallType() const { return choice_; }

  private:
    int choice_ = -1;
};

}  // namespace game
