#pragma once
// CardDepotList is the depot grid the collection and the card chooser share: the pool of depot
// rows recycled over the sorted and filtered card list as the player scrolls, the list height,
// the scroll view and bar, the header strip and its sort buttons with their arrows, and the
// screen's own sort setting in the preference store ("{class}_SortType" and
// "{class}_{kind}_IsAscending"). Owned by its screen (a member); it holds handles into the
// screen's tree and must not outlive the screen.
// Use: depot.Bind(menu, depotNode, headerNode, type, "MenuCardManagement"); depot.Coordinate(filter, false);

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "data/card/CardEnums.h"
#include "data/card/cldCardSortCondition.h"
#include "engine/objects/Handle.h"
#include "engine/util/Vec.h"
#include "screens/cards/tiles/PrefabSlotCard.h"

namespace engine {
class GameObject;
class UIPanel;
class UIScrollBar;
class UIScrollView;
class UISprite;
}  // namespace engine

namespace game {

class Menu;
class PrefabCardDepotInformation;
class PrefabSlotCard_Depot;

class CardDepotList {
  public:
    // Height of one data row in the list.
    static constexpr int ROW_HEIGHT = 155;
    // Up to this many cards the list fits its window.
    static constexpr int CARDS_WITHOUT_SCROLL = 8;

    // The order a sort button names (SORT_GRADE, SORT_OBTAIN, SORT_CATERORY, SORT_NAME).
    [[nodiscard]] static endCardSortType SortOfButton(std::string_view stButton);
    // Rows needed for the count: a last partial row counts.
    [[nodiscard]] static int RowsFor(int itCount, int itPerRow);

    // Finds the depot ("_pnList" rows, scroll view and bar, list height) and the header with its
    // sort buttons, whose clicks go to the screen; binds every row with the tile form.
    void Bind(Menu& cmOwner, engine::GameObject* goDepot, engine::GameObject* goHeader,
              PrefabSlotCard::endSlotType enType, std::string_view stPreferenceClass);
    // Lays the rows out from the top for the filter; the chooser's rules differ a little.
    void Coordinate(const cldCardSortCondition& clCondition, bool blChooser);
    // A sort button: the same order flips its direction, another starts ascending.
    void ChooseSort(endCardSortType enType);
    // Every showing starts from the depot header's shared setting.
    void TakeSharedSetting();
    // One scroll movement; up moves rows out at the top.
    void OnScroll(bool blUp);

    // Sizes the depot window: its background, the scroll bar, the list's clip height and the
    // list's offset; the first row and the list height hang from the clip's top again.
    void SetWindow(int itPanelBG, int itScrollBar, int itClip, float flListY);
    void SetSlotType(PrefabSlotCard::endSlotType enType);
    void SetParam(int itParam);

    [[nodiscard]] endCardSortType SortType() const;
    [[nodiscard]] bool IsAscending() const;
    [[nodiscard]] const std::vector<engine::Handle<PrefabSlotCard_Depot>>& Rows() const {
        return Array_Slot_Depot;
    }
    [[nodiscard]] PrefabSlotCard_Depot* Row(int itIndex) const;
    [[nodiscard]] int Front() const { return Data_Slot_Index_Front; }
    [[nodiscard]] int Last() const { return Data_Slot_Index_Last; }
    [[nodiscard]] int CardCount() const { return Data_Card_Count; }
    [[nodiscard]] int ListHeight() const;
    [[nodiscard]] bool IsScrollEnabled() const;
    [[nodiscard]] float BarSize() const;
    [[nodiscard]] PrefabCardDepotInformation* Header() const;
    [[nodiscard]] engine::UIScrollView* ScrollView() const;
    [[nodiscard]] engine::UIPanel* ListPanel() const;
    [[nodiscard]] engine::UIPanel* ScrollBarPanel() const;
    [[nodiscard]] engine::GameObject* Root() const { return depot_.Get(); }
    // Whether the arrow of the order and direction shows.
    [[nodiscard]] bool IsArrowShown(endCardSortType enType, bool blAscending) const;

  private:
    [[nodiscard]] std::string DirectionKey(endCardSortType enType) const;
    void StoreDirection(endCardSortType enType, bool blAscending) const;
    void GiveRowsSort(endCardSortType enType, bool blAscending);
    void RefreshVisible();
    void AnchorToClip();
    void CoordinateArrows();

    std::string preferenceClass_;
    bool chooser_ = false;
    bool layingOut_ = false;
    int Data_Card_Count = 0;
    int Data_Slot_Index_Front = -1;
    int Data_Slot_Index_Last = -1;
    float lastScrollY_ = 0;
    // Where the list sits unscrolled; scrolling moves it from there.
    engine::Vec2 listBase_{};
    float lastBarValue_ = 0;
    cldCardSortCondition Data_CardSortCondition;
    std::vector<engine::Handle<PrefabSlotCard_Depot>> Array_Slot_Depot;
    engine::Handle<PrefabCardDepotInformation> Instance_CardDepotInformation;
    engine::Handle<engine::GameObject> depot_;
    engine::Handle<engine::GameObject> Object_Default_Container_Depot;
    std::array<std::array<engine::Handle<engine::GameObject>, 2>, 4> Object_Button_Order;
    engine::Handle<engine::UISprite> Widget_TotalHeight;
    engine::Handle<engine::UIScrollView> view_;
    engine::Handle<engine::UIScrollBar> bar_;
};

}  // namespace game
