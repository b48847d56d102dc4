#pragma once
// MenuFriendManagement is the friend ranking screen: every entry of the friend list in ranking
// order (the player's own among them) in a recycled row list, each row a PrefabSlotRanking from
// which a cloud is given, an invitation started or a profile asked for. Every showing refills
// the list from the top; the gift and invitation replies redraw one row through Refresh_Slot.
// Cloned from "Menu_Friend_Management" on first use, like any menu; its rows belong to it.
// Use: Menu::OpenMenu<MenuFriendManagement>(lobby, Scene::GetMenuCameraLayer());

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/Handle.h"
#include "engine/ui/UIScrollView.h"
#include "menus/base/Menu.h"
#include "screens/social/list/RecycledRowList.h"
#include "screens/social/list/RowPlacement.h"

namespace engine {
class GameObject;
class UIPanel;
class UIScrollView;
class UISprite;
}  // namespace engine

namespace game {

class PrefabSlotRanking;

class MenuFriendManagement : public Menu, private RecycledRowList::Rows {
  public:
    static constexpr std::string_view kClassName = "MenuFriendManagement";
    static constexpr int BELOW_ROW_STEP = -200;
    static constexpr int ABOVE_ROW_STEP = 200;

    MenuFriendManagement();
    [[nodiscard]] std::string_view ClassName() const override { return kClassName; }

    void Awake() override;
    void CoordinatePanelDepth() override;
    void OnBeforeVisible() override;

    // Redraws the row at that pool index from the entry it holds.
    void Refresh_Slot(int itSlotIndex);
    void OnClickBuy() {}

    [[nodiscard]] PrefabSlotRanking* Slot(int itSlotIndex) const;
    [[nodiscard]] const RecycledRowList& List() const { return list_; }
    [[nodiscard]] engine::UIScrollView* GetScrollView() const { return ScrollView.Get(); }

    int Data_Slot_Count = -1;
    int Data_Slot_Index_Front = -1;
    int Data_Slot_Index_Last = -1;
    int Data_FriendCount = 0;
    std::array<float, 4> Data_ClipRegion{};
    engine::Handle<engine::GameObject> Object_AddOn;
    engine::Handle<engine::GameObject> Object_None_Friend;
    engine::Handle<engine::GameObject> Object_Default_Container;
    std::vector<engine::Handle<PrefabSlotRanking>> Array_Slot_Ranking;
    engine::Handle<engine::UISprite> Sprite_BG;
    engine::Handle<engine::UIPanel> Panel_Drag;
    engine::Handle<engine::UIScrollView> ScrollView;
    std::map<int, std::string> UserIDCodeList;

  private:
    void FillList();
    // RecycledRowList::Rows
    void PlaceRow(int pool, int data, int target, int step) override;
    [[nodiscard]] bool HasEntry(int data) const override;
    [[nodiscard]] bool IsRowVisible(int pool) const override;
    void SetDottedLine(int pool, bool shown) override;
    void OnRowPlaced() override;

    RecycledRowList list_;
    RowPlacement::ScrollFeed feed_;
};

}  // namespace game
