#pragma once
// MenuAchievement is the achievement screen: every achievement in the player's display order in a
// recycled row list of SlotAchievement rows, each with its stars, progress and the claim of its
// next star's reward, and a player panel with the nickname change and the player's own profile.
// Every showing reads the row pool again and fills the list from the top, so progress made while
// it was hidden shows at once; OnChange_Achievement redraws the rows when the data changes.
// Cloned from "Menu_Achievement" on first use, like any menu; its rows belong to it.
// Use: Menu::OpenMenu<MenuAchievement>(lobby, Scene::GetMenuCameraLayer());

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/mine/MineEnums.h"
#include "engine/objects/Handle.h"
#include "engine/ui/UIScrollView.h"
#include "menus/base/Menu.h"
#include "screens/social/list/RecycledRowList.h"
#include "screens/social/list/RowPlacement.h"

namespace engine {
class GameObject;
class UILabel;
class UIPanel;
}  // namespace engine

namespace game {

class SlotAchievement;

class MenuAchievement : public Menu, private RecycledRowList::Rows {
  public:
    static constexpr std::string_view kClassName = "MenuAchievement";
    // A row hangs this far below the row before it, and as far above the row after it.
    static constexpr int BELOW_ROW_STEP = -135;
    static constexpr int ABOVE_ROW_STEP = 135;

    enum class endButtonType : std::int32_t { NONE = -1, CHANGE_NICK_NAME = 0, SHOW_PROFILE = 1 };

    // The commands the screen and its rows send; tests put recording ones in their place.
    struct srdCommands {
        std::function<void(endAchievementType enType, const std::string& stTarget)> RequestReward;
        std::function<void(const std::string& stNick)> ChangeNick;
        std::function<void(const std::string& stID)> RequestPlayerInfo;
    };
    [[nodiscard]] static srdCommands Builders();
    static srdCommands& Commands();

    MenuAchievement();
    [[nodiscard]] std::string_view ClassName() const override { return kClassName; }

    void Awake() override;
    void CoordinatePanelDepth() override;
    void OnBeforeVisible() override;
    engine::Routine OnClickFunc(engine::GameObject* goCaller) override;

    // Every row takes the entry at its place again and redraws.
    void OnChange_Achievement();
    void OnChange_Profile();

    [[nodiscard]] SlotAchievement* Slot(int itSlotIndex) const;
    [[nodiscard]] const RecycledRowList& List() const { return list_; }
    [[nodiscard]] engine::UIScrollView* GetScrollView() const { return ScrollView.Get(); }

    int Data_Slot_Count = -1;
    int Data_Slot_Index_Front = -1;
    int Data_Slot_Index_Last = -1;
    int Data_AchievementCount = 0;
    engine::Handle<engine::GameObject> Object_Default_Container;
    engine::Handle<engine::GameObject> Object_ProfileTexture;
    std::vector<engine::Handle<SlotAchievement>> Array_Slot_Achievement;
    engine::Handle<engine::UIPanel> Panel_List;
    engine::Handle<engine::UIScrollView> ScrollView;
    engine::Handle<engine::UILabel> Label_Nick;
    engine::Handle<engine::UILabel> Label_StarCount_Achievement;

  private:
    void SetupRows();
    void FillList();
    void Coordinate_Profile();
    void CoordinatePlayerPanel();
    ConfirmTypes::endConfirmReturnType OnConfirmChangeNick(bool blAnswer,
                                                           ConfirmTypes::endButtonType enButton);
    // RecycledRowList::Rows
    void PlaceRow(int pool, int data, int target, int step) override;
    [[nodiscard]] bool HasEntry(int data) const override;
    [[nodiscard]] bool IsRowVisible(int pool) const override;
    void SetDottedLine(int /*pool*/, bool /*shown*/) override {}
    void OnRowPlaced() override;

    RecycledRowList list_;
    RowPlacement::ScrollFeed feed_;
    bool feedAttached_ = false;
};

template <>
struct EnumMembers<MenuAchievement::endButtonType> {
    using E = MenuAchievement::endButtonType;
    static constexpr std::pair<E, std::string_view> kList[] = {
        {E::NONE, "NONE"}, {E::CHANGE_NICK_NAME, "CHANGE_NICK_NAME"}, {E::SHOW_PROFILE, "SHOW_PROFILE"}};
};

}  // namespace game
