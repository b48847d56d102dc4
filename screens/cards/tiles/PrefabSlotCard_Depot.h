#pragma once
// PrefabSlotCard_Depot is one row of card tiles in a depot list. The depot screens recycle a
// few rows over the player's whole sorted and filtered card list; each row works out which
// order positions its tiles show (skipping the cards the filter refuses, searching forward when
// the list grows at its end and backward when it grows at its start) and keeps the links to the
// rows shown before and after it. A component on a row node of its screen's template, whose
// children are tile mounts in display order; owned by that tree.
// Use: row->Initialize(k, PrefabSlotCard::endSlotType::TYPE_DEPOT_OF_MANAGEMENT);
//      row->Coordinate(k, container, true, above, nullptr, condition);

#include <vector>

#include "data/card/CardEnums.h"
#include "data/card/cldCardSortCondition.h"
#include "engine/objects/Component.h"
#include "engine/objects/Handle.h"
#include "screens/cards/tiles/PrefabSlotCard.h"

namespace engine {
class GameObject;
class TemplateFields;
class UIWidget;
}  // namespace engine

namespace game {

class PrefabSlotCard_Depot : public engine::Component {
  public:
    static constexpr const char* kComponentName = "PrefabSlotCard_Depot";
    // Horizontal distance between neighbouring tiles.
    static constexpr float OFFSET_X = 122.5f;

    // "rowStep": the vertical distance to the row it hangs from.
    void ApplyFields(const engine::TemplateFields& fields) override;
    // Binds the row: its tiles (one per child mount, cloned when missing) take the form.
    void Initialize(int itSlotIndex, PrefabSlotCard::endSlotType enType);
    // Places the row as data row itIndex next to the target row; false when that row lies outside
    // the list (the row is then left as it was).
    bool Coordinate(int itIndex, engine::GameObject* goContainer, bool blIsIncrease,
                    PrefabSlotCard_Depot* target, PrefabSlotCard_Depot* beforeTarget,
                    const cldCardSortCondition& clCondition);
    // The order positions of the row's tiles from the first position itFirst (search start itStart).
    void GetOrderIndex(int itFirst, int itStart, std::vector<int>& oaitPositions) const;
    // Recomputes the positions of the present row with its stored neighbours and redraws every
    // tile; gives whether the first position lies inside the list.
    bool OnChange_Card();
    void UpdateSlotInformation();
    void CoordinateAnchor();
    void UpdateVisible();
    void OnChange_Card_Information();

    void SetSlotType(PrefabSlotCard::endSlotType enType);
    [[nodiscard]] int Param() const { return Data_Param; }
    void SetParam(int itParam);
    [[nodiscard]] endCardSortType SortType() const { return Data_SortType; }
    void SetSortType(endCardSortType enType) { Data_SortType = enType; }
    [[nodiscard]] bool IsAscending() const { return Data_IsAscending; }
    void SetIsAscending(bool blAscending) { Data_IsAscending = blAscending; }
    [[nodiscard]] int Index() const { return Data_Index; }
    void SetIndex(int itIndex) { Data_Index = itIndex; }
    [[nodiscard]] int SlotIndex() const { return Data_Slot_Index; }
    [[nodiscard]] int PrevIndex() const { return Data_Prev_Index; }
    void SetPrevIndex(int itIndex) { Data_Prev_Index = itIndex; }
    [[nodiscard]] int NextIndex() const { return Data_Next_Index; }
    void SetNextIndex(int itIndex) { Data_Next_Index = itIndex; }
    [[nodiscard]] bool IsVisible() const { return Data_IsVisible; }
    [[nodiscard]] int Slot_Count() const { return Data_Slot_Count; }
    [[nodiscard]] PrefabSlotCard* Card(int itIndex) const;
    // The vertical distance to the row it hangs from (the size of the template's row step).
    [[nodiscard]] float RowStep() const { return rowStep_; }

    void SetActive(bool blShown);
    [[nodiscard]] bool GetActive() const;

  private:
    // Fills the tiles from the given positions; false when the first position is outside the list.
    bool Place(int itIndex, const std::vector<int>& aitPositions);
    [[nodiscard]] int Limit(const cldCardSortCondition& clCondition) const;

    int Data_Slot_Count = 0;
    int Data_Index = -1;
    int Data_Slot_Index = 0;
    int Data_Prev_Index = -1;
    int Data_Next_Index = -1;
    int Data_Param = 0;
    endCardSortType Data_SortType = endCardSortType::LATEST;
    bool Data_IsAscending = true;
    bool Data_IsVisible = false;
    bool Data_IsIncrease = true;
    float rowStep_ = 155.0f;
    engine::Handle<engine::UIWidget> Widget_Main;
    engine::Handle<engine::GameObject> Data_Container;
    cldCardSortCondition Data_SortCondition;
    engine::Handle<PrefabSlotCard_Depot> Data_TargetSlot;
    engine::Handle<PrefabSlotCard_Depot> Data_BeforeTargetSlot;
    std::vector<engine::Handle<PrefabSlotCard>> Array_Card;
};

}  // namespace game
