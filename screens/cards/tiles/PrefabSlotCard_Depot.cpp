/*
 * Turns a data row number into filled card tiles on one recycled row. Initialize has to run first,
 * because the tile count it stores is the row width in later calculations. Coordinate then stores
 * the direction, filter and neighbours, GetOrderIndex reads those to pick order positions, Place
 * writes the cards into the tiles, and the last two steps link the row and move it. The order
 * index left on each tile is what a neighbouring row continues its filtered search from.
 */
#include "screens/cards/tiles/PrefabSlotCard_Depot.h"

#include <algorithm>
#include <climits>

#include "data/mine/Mine.h"
#include "engine/objects/GameObject.h"
#include "engine/templates/TemplateFields.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"

namespace game {
namespace {

// The card at an order position when it exists, with whether it passes the filter.
struct PositionCard {
    bool exists = false;
    bool passes = false;
};

// Gives both flags false when there is no card at the position, so callers can tell the end of the
// list from a refused card.
PositionCard At(const Mine& mine, endCardSortType enSort, bool blAscending,
                const cldCardSortCondition& condition, int itPosition) {
    cldCardElement card;
    if (itPosition < 0 || !mine.GetCardInformationByOrder(enSort, itPosition, card, blAscending)) return {};
    return {true, condition.IsAvailable(card)};
}

}  // namespace

void PrefabSlotCard_Depot::ApplyFields(const engine::TemplateFields& fields) {
    // The size alone is kept, so -155 and 155 in a template mean the same; CoordinateAnchor picks
    // the sign from the direction.
    rowStep_ = std::abs(fields.Float("rowStep", rowStep_));
}

void PrefabSlotCard_Depot::Initialize(int itSlotIndex, PrefabSlotCard::endSlotType enType) {
    Data_Slot_Index = itSlotIndex;
    engine::GameObject* root = Owner();
    Widget_Main = engine::Handle<engine::UIWidget>(root->GetComponent<engine::UIWidget>());
    Array_Card.clear();
    Data_Slot_Count = root->ChildCount();
    for (int i = 0; i < Data_Slot_Count; ++i) {
        engine::GameObject* mount = root->Child(i);
        PrefabSlotCard* tile = PrefabSlotCard::CloneInto(mount);
        // Tile 0 sits on the row, each next one OFFSET_X to the right of the one before.
        if (i == 0)
            mount->SetLocalPosition({0, mount->LocalPosition().y, 0});
        else
            mount->SetLocalPosition(
                {root->Child(i - 1)->LocalPosition().x + OFFSET_X, mount->LocalPosition().y, 0});
        // A failed clone still takes its place, which keeps the array index equal to the mount
        // index.
        Array_Card.emplace_back(tile);
        if (!tile) continue;
        tile->SetSlotIndex(i);
        tile->SetSlotType(enType);
    }
}

PrefabSlotCard* PrefabSlotCard_Depot::Card(int itIndex) const {
    if (itIndex < 0 || itIndex >= static_cast<int>(Array_Card.size())) return nullptr;
    return Array_Card[static_cast<std::size_t>(itIndex)].Get();
}

// With a filter the bound is the number of passing cards; without one it is the depot's capacity,
// so empty places past the last card can be shown.
int PrefabSlotCard_Depot::Limit(const cldCardSortCondition& clCondition) const {
    const Mine* mine = Mine::Instance();
    if (!mine) return 0;
    return clCondition.IsUsingChecking() ? mine->GetCountAvailableSortCondition(clCondition)
                                         : mine->CardDepotMax();
}

// Unfiltered, tile i takes itFirst + i: row 2 of four tiles gets 8, 9, 10, 11. Filtered positions
// have gaps, so the row continues from the target row's tiles, and itStart counts only without a
// target.
void PrefabSlotCard_Depot::GetOrderIndex(int itFirst, int itStart, std::vector<int>& oaitPositions) const {
    oaitPositions.assign(static_cast<std::size_t>(Data_Slot_Count), 0);
    for (int i = 0; i < Data_Slot_Count; ++i) oaitPositions[static_cast<std::size_t>(i)] = itFirst + i;
    const Mine* mine = Mine::Instance();
    if (!mine || !Data_SortCondition.IsUsingChecking()) return;
    const int count = mine->CardCount();
    const PrefabSlotCard_Depot* target = Data_TargetSlot.Get();
    const auto at = [&](int p) { return At(*mine, Data_SortType, Data_IsAscending, Data_SortCondition, p); };

    if (Data_IsIncrease) {
        int p = itStart;
        if (target) {
            int largest = -1;
            for (int i = 0; i < target->Slot_Count(); ++i)
                if (const PrefabSlotCard* tile = target->Card(i))
                    largest = std::max(largest, tile->OrderIndex());
            p = largest + 1;
        }
        // Say orders 0 to 4 hold cards and only 1 and 3 pass: three tiles starting at 0 get 1, 3
        // and 5. Position 5 has no card, which ends the search.
        for (int& position : oaitPositions) {
            if (p > count) {
                position = p++;
                continue;
            }
            while (true) {
                const PositionCard card = at(p);
                if (!card.exists || card.passes) break;
                ++p;
            }
            position = p++;
        }
        return;
    }

    int p = itStart;
    if (target) {
        int smallest = INT_MAX;
        for (int i = 0; i < target->Slot_Count(); ++i)
            if (const PrefabSlotCard* tile = target->Card(i); tile && tile->OrderIndex() != -1)
                smallest = std::min(smallest, tile->OrderIndex());
        // With 20 cards and a smallest target position of 9 the search starts at 8; with 25 it
        // starts at 19, the last card. Tiles at -1 were left out above, since they would put the
        // start below zero.
        p = smallest == INT_MAX ? count - 1 : std::min(count - 1, smallest - 1);
    }
    // From the last tile to the first, searching down the order.
    for (int i = Data_Slot_Count - 1; i >= 0; --i) {
        // p keeps falling from tile to tile, so the row still reads in list order: with 2, 5 and 7
        // passing and p at 8, three tiles show 2, 5, 7.
        bool found = false;
        bool ended = false;
        while (p >= 0) {
            const PositionCard card = at(p);
            if (!card.exists) {
                oaitPositions[static_cast<std::size_t>(i)] = -1;
                ended = true;
                break;
            }
            if (card.passes) {
                oaitPositions[static_cast<std::size_t>(i)] = p--;
                found = true;
                break;
            }
            --p;
        }
        if (ended || !found) break;
    }
}

bool PrefabSlotCard_Depot::Coordinate(int itIndex, engine::GameObject* goContainer, bool blIsIncrease,
                                      PrefabSlotCard_Depot* target, PrefabSlotCard_Depot* beforeTarget,
                                      const cldCardSortCondition& clCondition) {
    Data_IsIncrease = blIsIncrease;
    Data_Container = engine::Handle<engine::GameObject>(goContainer);
    Data_SortCondition = clCondition;
    Data_TargetSlot = engine::Handle<PrefabSlotCard_Depot>(target);
    Data_BeforeTargetSlot = engine::Handle<PrefabSlotCard_Depot>(beforeTarget);
    const int first = itIndex * Data_Slot_Count;
    std::vector<int> positions;
    GetOrderIndex(first, first, positions);
    // The test is on the row's first place, so a partly filled last row is accepted: with a limit
    // of 10 and four tiles, row 2 starts at 8 and passes, row 3 starts at 12 and fails.
    if (first < 0 || first >= Limit(clCondition)) return false;
    Place(itIndex, positions);
    UpdateSlotInformation();
    CoordinateAnchor();
    return true;
}

bool PrefabSlotCard_Depot::Place(int itIndex, const std::vector<int>& aitPositions) {
    const Mine* mine = Mine::Instance();
    const int first = itIndex * Data_Slot_Count;
    if (first < 0 || first >= Limit(Data_SortCondition)) return false;
    Data_Index = itIndex;
    const bool filtered = Data_SortCondition.IsUsingChecking();
    for (int i = 0; i < Data_Slot_Count; ++i) {
        PrefabSlotCard* tile = Card(i);
        if (!tile) continue;
        const int position = aitPositions[static_cast<std::size_t>(i)];
        cldCardElement card;
        const bool found = mine && position >= 0 &&
                           mine->GetCardInformationByOrder(Data_SortType, position, card, Data_IsAscending);
        tile->SetSlotIndex(first + i);
        tile->SetOrderIndex(position);
        tile->SetParam(Data_Param);
        tile->Coordinate(found ? std::optional<cldCardElement>(card) : std::nullopt);
        // Unfiltered, an empty place stays active as a tile without a card; under a filter such a
        // tile is hidden.
        tile->SetActive(found || !filtered);
    }
    return true;
}

// Under a filter the target row has to be refreshed before this one, because the search starts
// from the order indexes on its tiles.
bool PrefabSlotCard_Depot::OnChange_Card() {
    const int first = Data_Index * Data_Slot_Count;
    std::vector<int> positions;
    GetOrderIndex(first, first, positions);
    return Place(Data_Index, positions);
}

// Links hold the rows' slot indexes, not data rows, with -1 for no neighbour. Increasing with row
// 2 as target and row 1 as before, row 0 gets previous 2, row 2 gets next 0, and row 1 gets
// previous -1.
void PrefabSlotCard_Depot::UpdateSlotInformation() {
    PrefabSlotCard_Depot* target = Data_TargetSlot.Get();
    PrefabSlotCard_Depot* before = Data_BeforeTargetSlot.Get();
    if (Data_IsIncrease) {
        Data_Prev_Index = target ? target->SlotIndex() : -1;
        if (target) target->SetNextIndex(Data_Slot_Index);
        if (before) before->SetPrevIndex(-1);
        Data_Next_Index = -1;
    } else {
        Data_Next_Index = target ? target->SlotIndex() : -1;
        if (target) target->SetPrevIndex(Data_Slot_Index);
        if (before) before->SetNextIndex(-1);
        Data_Prev_Index = -1;
    }
}

void PrefabSlotCard_Depot::CoordinateAnchor() {
    engine::GameObject* container = Data_Container.Get();
    engine::GameObject* root = Owner();
    if (!container) return;
    engine::GameObject* parent = root->Parent();
    // The container's position is in world space, so it is brought into the parent's space first.
    // With a local y of 300 and a step of 155 the row lands at 145 when increasing and at 455
    // otherwise.
    const engine::Vec3 hang = parent ? parent->WorldToLocal(container->Position()) : container->Position();
    const float offset = Data_IsIncrease ? -rowStep_ : rowStep_;
    root->SetLocalPosition({root->LocalPosition().x, hang.y + offset, root->LocalPosition().z});
}

// An active row without a panel counts as visible; one without a widget does not. IsVisible
// repeats this answer until the next call.
void PrefabSlotCard_Depot::UpdateVisible() {
    const engine::UIWidget* widget = Widget_Main.Get();
    const engine::UIPanel* panel = widget ? widget->Panel() : nullptr;
    Data_IsVisible = widget && Owner()->ActiveInHierarchy() && (!panel || panel->IsVisible(*widget));
}

void PrefabSlotCard_Depot::OnChange_Card_Information() {
    for (int i = 0; i < Data_Slot_Count; ++i)
        if (PrefabSlotCard* tile = Card(i)) tile->OnChange_Card_Information();
}

void PrefabSlotCard_Depot::SetSlotType(PrefabSlotCard::endSlotType enType) {
    for (int i = 0; i < Data_Slot_Count; ++i)
        if (PrefabSlotCard* tile = Card(i)) tile->SetSlotType(enType);
}

void PrefabSlotCard_Depot::SetParam(int itParam) {
    Data_Param = itParam;
    for (int i = 0; i < Data_Slot_Count; ++i)
        if (PrefabSlotCard* tile = Card(i)) tile->SetParam(itParam);
}

void PrefabSlotCard_Depot::SetActive(bool blShown) {
    Owner()->SetActive(blShown);
}

bool PrefabSlotCard_Depot::GetActive() const {
    return Owner()->ActiveSelf();
}

}  // namespace game
