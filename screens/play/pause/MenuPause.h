#pragma once
// MenuPause is the pause popup of the game room, opened by the display's pause button and by
// the back key: the stage number, the music and effect-sound switches, and the buttons to
// restart the stage through its start popup, leave the stage, or quit the app. While it is the
// highest menu a time stage's clock stands still. A tap on the dim panel, its close button or
// the back key closes it. Cloned from "Menu_Pause" on first use.
// Use: MenuPause::Show(Menu::HighestMenu(), Mine::Instance()->SceneInformation.StageIndex);

#include <array>
#include <string_view>

#include "engine/objects/Handle.h"
#include "menus/base/Menu.h"

namespace engine {
class GameObject;
class UILabel;
class UIToggle;
}  // namespace engine

namespace game {

class MenuPause : public Menu {
  public:
    static constexpr std::string_view kClassName = "MenuPause";
    [[nodiscard]] std::string_view ClassName() const override { return kClassName; }

    enum class endButtonType : std::int32_t {
        NONE = -1,
        BGM = 0,
        EFFECT = 1,
        MAX_TOGGLE_BUTTON = 2,
        CLOSE_MENU = 3,
        GAME_END = 4,
        RESTART = 5,
        STOP = 6
    };

    struct srdOptionInfo {
        engine::Handle<engine::UIToggle> Toggle;
    };
    struct srdComponents {
        engine::Handle<engine::GameObject> TransformOption;
        engine::Handle<engine::UILabel> LabelStage;
        std::array<srdOptionInfo, static_cast<int>(endButtonType::MAX_TOGGLE_BUTTON)> Toggles;
    };

    static MenuPause* Show(Menu* cmOpener, int itStageIndex);

    void Awake() override;
    engine::Routine OnClickFunc(engine::GameObject* goCaller) override;
    // Opened by class name with the stage index as its parameter (the room's back key and pause
    // button), the popup lays itself out as Show does.
    void SetOpenParameter(std::any vaParameter) override;

    srdComponents Components;
    int StageIndex = 0;

  private:
    void Lay(int itStageIndex);

    [[nodiscard]] bool ToggleValue(endButtonType enToggle) const;
};

template <>
struct EnumMembers<MenuPause::endButtonType> {
    using E = MenuPause::endButtonType;
    static constexpr std::pair<E, std::string_view> kList[] = {{E::NONE, "NONE"},
                                                               {E::BGM, "BGM"},
                                                               {E::EFFECT, "EFFECT"},
                                                               {E::MAX_TOGGLE_BUTTON, "MAX_TOGGLE_BUTTON"},
                                                               {E::CLOSE_MENU, "CLOSE_MENU"},
                                                               {E::GAME_END, "GAME_END"},
                                                               {E::RESTART, "RESTART"},
                                                               {E::STOP, "STOP"}};
};

}  // namespace game
