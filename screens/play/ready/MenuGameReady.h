#pragma once
// MenuGameReady is the stage start popup: the stage number with a boss mark, up to three main
// goals, the turn or time limit, and four booster slots to choose before pressing start. Start
// sends the room request that begins the stage from the lobby or restarts it in the game room,
// once per showing (the app flag REQUESTED_GAME_START). The back key and a tap on the dim panel
// close it. Cloned from "Menu_Game_Ready" on first use; its goal places get the goal widget's
// own template.
// Use: MenuGameReady::Show(Menu::HighestMenu(), 12);

#include <any>
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "data/item/ItemIndex.h"
#include "data/stage/cldStageElement.h"
#include "engine/objects/Handle.h"
#include "menus/base/Menu.h"
#include "net/comm/CommTypes.h"

namespace engine {
class GameObject;
class UILabel;
class UISprite;
class UIWidget;
}  // namespace engine

namespace game {

class CommWWWInstance;
struct srdTutorialElement;

class MenuGameReady : public Menu {
  public:
    static constexpr std::string_view kClassName = "MenuGameReady";
    [[nodiscard]] std::string_view ClassName() const override { return kClassName; }

    static constexpr int MAX_COUNT_ITEM_SLOT = 4;
    static constexpr int MAX_COUNT_CLEAR_LABEL = 3;
    // Horizontal offsets of the goal places, by the number of goals shown and the place.
    static constexpr float POSITION_TARGET_LIST[MAX_COUNT_CLEAR_LABEL][MAX_COUNT_CLEAR_LABEL] = {
        {0, 0, 0}, {-100, 100, 0}, {-170, 0, 170}};
    // A booster below its use stage is drawn dark.
    static constexpr float LOCKED_ICON_SHADE = 70.0f / 255.0f;

    enum class endButtonType : std::int32_t { NONE = -1, GAME_START = 0, SELECT_ITEM = 1 };

    struct srdComponents {
        engine::Handle<engine::UIWidget> LevelGroup;
        engine::Handle<engine::GameObject> BossStage;
        engine::Handle<engine::UILabel> LevelText;
        engine::Handle<engine::UILabel> LevelValue;
        std::array<engine::Handle<engine::GameObject>, MAX_COUNT_CLEAR_LABEL> TargetSlot;
        engine::Handle<engine::UISprite> TurnTypeIcon;
        engine::Handle<engine::UISprite> TimeTypeIcon;
        engine::Handle<engine::UILabel> TurnLimit;
        engine::Handle<engine::UILabel> TurnDesc;
    };

    // Opens the popup over the opener and fills it for the stage.
    static MenuGameReady* Show(Menu* cmOpener, int itStageIndex);

    void Coordinate(int itStageIndex);
    // Refills the booster slots; a booster index (just bought) is selected once more.
    void CoordinateItems(endItemIndex enAdded);
    void OnClickItem(int itSlot, endItemIndex enItem);
    [[nodiscard]] std::vector<int> GetSelectedItems() const;
    // Sends the room request once; a second start before the answer does nothing.
    void OnStartGame();
    // The request's failure routine: the start may be pressed again, and the popup closes.
    static engine::Routine OnStartGameFailure(CommWWWInstance& clInstance, const std::any& vaParameter);

    // The booster slot of a slot number (1 to 4), or none.
    [[nodiscard]] engine::GameObject* ItemSlot(int itSlot) const;

    void Awake() override;
    void OnBeforeVisible() override;
    void OnAfterInvisible() override { Menu::OnAfterInvisible(); }
    engine::Routine OnClickFunc(engine::GameObject* goCaller) override;
    // Points the step's booster highlights at the booster slots.
    Menu* CoordinateTutorialForDesc(const srdTutorialElement& srElement) override;

    srdComponents Components;
    int Data_Stage_Index = -1;
    std::optional<cldStageElement> Data_Stage_Element;
    std::vector<endItemIndex> SelectedItems;

  private:
    void CoordinateTitle();
    void CoordinateTargets();
};

template <>
struct EnumMembers<MenuGameReady::endButtonType> {
    using E = MenuGameReady::endButtonType;
    static constexpr std::pair<E, std::string_view> kList[] = {
        {E::NONE, "NONE"}, {E::GAME_START, "GAME_START"}, {E::SELECT_ITEM, "SELECT_ITEM"}};
};

}  // namespace game
