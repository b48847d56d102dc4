/*
 * Draws a long card list with a pool of row objects that form a chain from a front to a last slot.
 * Bind collects the rows and widgets and listens to the scroll view and bar; Coordinate lays the
 * chain out from data row 0; OnScroll then takes a row that left the clip at one end and hooks it
 * on at the other. The sort setting lives in the preference store and is copied to the rows, so a
 * new order ends in a new Coordinate. Bind must come first, as it stores the handles and the
 * preference prefix the rest works with.
 */
#include "screens/cards/collection/CardDepotList.h"

#include <algorithm>

#include "data/mine/Mine.h"
#include "engine/objects/GameObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/UIButtonMessage.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollBar.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "menus/base/Menu.h"
#include "screens/cards/collection/MenuCardSelection.h"
#include "screens/cards/tiles/PrefabCardDepotInformation.h"
#include "screens/cards/tiles/PrefabSlotCard_Depot.h"

namespace game {
namespace {

constexpr const char* kList = "_pnList";
constexpr const char* kContainer = "_pnList/_ob_Depot_Default_Container";
constexpr const char* kTotalHeight = "_pnList/_wgTotalHeight";
constexpr const char* kScrollBar = "_pnScrollBar/_spScrollBar_BG";
constexpr std::array<endCardSortType, 4> kSorts = {endCardSortType::KIND, endCardSortType::GRADE,
                                                   endCardSortType::LATEST, endCardSortType::NAME};

}  // namespace

endCardSortType CardDepotList::SortOfButton(std::string_view stButton) {
    if (stButton == "SORT_GRADE") return endCardSortType::GRADE;
    if (stButton == "SORT_OBTAIN") return endCardSortType::LATEST;
    if (stButton == "SORT_CATERORY") return endCardSortType::KIND;
    if (stButton == "SORT_NAME") return endCardSortType::NAME;
    return endCardSortType::NONE;
}

// Rounds up in whole numbers: 9 cards at 4 a row give (9 + 3) / 4 = 3 rows, 8 cards give 11 / 4 =
// 2. A zero or negative argument gives 0, which also avoids a division by zero.
int CardDepotList::RowsFor(int itCount, int itPerRow) {
    if (itCount <= 0 || itPerRow <= 0) return 0;
    return (itCount + itPerRow - 1) / itPerRow;
}

void CardDepotList::Bind(Menu& cmOwner, engine::GameObject* goDepot, engine::GameObject* goHeader,
                         PrefabSlotCard::endSlotType enType, std::string_view stPreferenceClass) {
    // Set before SortType and IsAscending are read below, since both build their keys from it.
    preferenceClass_ = std::string(stPreferenceClass);
    depot_ = engine::Handle<engine::GameObject>(goDepot);
    Array_Slot_Depot.clear();
    if (goDepot) {
        Object_Default_Container_Depot = engine::Handle<engine::GameObject>(goDepot->Find(kContainer));
        if (engine::GameObject* height = goDepot->Find(kTotalHeight))
            Widget_TotalHeight = engine::Handle<engine::UISprite>(height->GetComponent<engine::UISprite>());
        if (engine::GameObject* list = goDepot->Find(kList)) {
            listBase_ = list->LocalPosition().XY();
            lastScrollY_ = listBase_.y;
            view_ = engine::Handle<engine::UIScrollView>(list->GetComponent<engine::UIScrollView>());
            // The order of the children gives each row its slot number, the index that Row, Front
            // and Last use; children without the row component are passed over.
            for (int i = 0; i < list->ChildCount(); ++i)
                if (auto* row = list->Child(i)->GetComponent<PrefabSlotCard_Depot>())
                    Array_Slot_Depot.emplace_back(row);
        }
        if (engine::GameObject* bar = goDepot->Find(kScrollBar))
            bar_ = engine::Handle<engine::UIScrollBar>(bar->GetComponent<engine::UIScrollBar>());
    }
    const endCardSortType sort = SortType();
    const bool ascending = IsAscending();
    for (std::size_t k = 0; k < Array_Slot_Depot.size(); ++k) {
        PrefabSlotCard_Depot* row = Array_Slot_Depot[k].Get();
        row->Initialize(static_cast<int>(k), enType);
        row->SetSortType(sort);
        row->SetIsAscending(ascending);
    }
    if (engine::UIScrollView* view = view_.Get()) {
        // The listener keeps a pointer to this object and each Bind adds another one, so bind once
        // per view and don't move the list afterwards.
        view->onPositionChanged.push_back([this](engine::Vec2 at) {
            const float dy = at.y - lastScrollY_;
            lastScrollY_ = at.y;
            if (dy != 0) OnScroll(dy > 0);
        });
    }
    if (engine::UIScrollBar* bar = bar_.Get()) {
        bar->onChange.push_back([this](float value) {
            const bool up = value > lastBarValue_;
            lastBarValue_ = value;
            OnScroll(up);
        });
    }

    // Needs the rows and the container found above, as it reads the first row's step.
    AnchorToClip();

    Instance_CardDepotInformation = engine::Handle<PrefabCardDepotInformation>(
        goHeader ? goHeader->GetComponent<PrefabCardDepotInformation>() : nullptr);
    for (std::size_t s = 0; s < kSorts.size(); ++s) {
        engine::GameObject* button =
            goHeader ? goHeader->Find("_btSort_" + std::string(MemberName(kSorts[s]))) : nullptr;
        if (!button) continue;
        if (auto* message = button->GetComponent<engine::UIButtonMessage>()) {
            message->target = engine::Handle<engine::GameObject>(cmOwner.Owner());
            message->functionName = "OnClickFunc";
        }
        // Index 0 is the ascending arrow and 1 the descending one, the same order CoordinateArrows
        // and IsArrowShown use. Both stay hidden until Coordinate picks one.
        for (int d = 0; d < 2; ++d) {
            engine::GameObject* arrow = button->Find(d == 0 ? "_sp_ASCENDING" : "_sp_DESCENDING");
            Object_Button_Order[s][static_cast<std::size_t>(d)] = engine::Handle<engine::GameObject>(arrow);
            if (arrow) arrow->SetActive(false);
        }
    }
    if (engine::GameObject* increase = goHeader ? goHeader->Find("_spQuantity/_btIncrease") : nullptr) {
        if (auto* message = increase->GetComponent<engine::UIButtonMessage>()) {
            message->target = engine::Handle<engine::GameObject>(cmOwner.Owner());
            message->functionName = "OnClickFunc";
        }
    }
}

PrefabSlotCard_Depot* CardDepotList::Row(int itIndex) const {
    if (itIndex < 0 || itIndex >= static_cast<int>(Array_Slot_Depot.size())) return nullptr;
    return Array_Slot_Depot[static_cast<std::size_t>(itIndex)].Get();
}

void CardDepotList::Coordinate(const cldCardSortCondition& clCondition, bool blChooser) {
    chooser_ = blChooser;
    Data_CardSortCondition = clCondition;
    if (blChooser) MenuCardSelection::List_SelectCardIndex().clear();
    const Mine* mine = Mine::Instance();
    const int capacity = mine ? mine->CardDepotMax() : 0;
    // An active filter shows just its matches; without one the whole capacity is laid out, so
    // places without a card count too. With 5 cards in a depot of 12, shown is 12 while
    // Data_Card_Count is 5.
    const int shown =
        clCondition.IsUsingChecking() && mine ? mine->GetCountAvailableSortCondition(clCondition) : capacity;
    Data_Card_Count = std::min(mine ? mine->CardCount() : 0, capacity);
    const int rows = static_cast<int>(Array_Slot_Depot.size());
    Data_Slot_Index_Front = 0;
    Data_Slot_Index_Last = rows - 1;
    engine::UIScrollView* view = view_.Get();
    // Moves made here are the layout's own, not the player's scrolling.
    layingOut_ = true;
    if (view) {
        view->ResetPosition();
        if (engine::UIPanel* panel = view->Panel()) {
            // Back to the top: the rows are placed from data row 0 again.
            const engine::Vec3 at = view->Owner()->LocalPosition();
            // The list and its clip offset move by opposite amounts, so the window stays put on
            // screen. With the list scrolled from 0 to 310 and a clip offset of -310, the offset
            // becomes -310 + 310 = 0 and the list returns to 0.
            panel->SetClipOffset(panel->ClipOffset() + engine::Vec2{at.x - listBase_.x, at.y - listBase_.y});
            view->Owner()->SetLocalPosition({listBase_.x, listBase_.y, at.z});
        }
        lastScrollY_ = listBase_.y;
        view->SetEnabled(shown > CARDS_WITHOUT_SCROLL);
    }

    int last = -1;
    const int perRow = Row(0) ? std::max(1, Row(0)->Slot_Count()) : 1;
    for (int k = 0; k < rows; ++k) {
        PrefabSlotCard_Depot* row = Row(k);
        // The index of the former layout must not survive into this one; -1 is the value OnScroll
        // takes for a row without data.
        row->SetIndex(-1);
        PrefabSlotCard_Depot* above = k == 0 ? nullptr : Row(k - 1);
        engine::GameObject* container = above ? above->Owner() : Object_Default_Container_Depot.Get();
        const bool placed = row->Coordinate(k, container, true, above, nullptr, clCondition);
        // A row whose first card lies past the shown count stays hidden: at 4 a row and 9 shown,
        // rows 0 to 2 start at 0, 4 and 8 and can show, while row 3 starts at 12 and can't.
        row->SetActive(placed && k * perRow < shown);
        if (placed) last = k;
    }
    // A row index, so that the bottom row of the chain is a real row.
    Data_Slot_Index_Last = std::max(0, last);

    if (engine::UISprite* height = Widget_TotalHeight.Get())
        height->SetHeight(RowsFor(shown, perRow) * ROW_HEIGHT);
    if (view) {
        view->InvalidateBounds();
        view->UpdateScrollbars();
    }
    CoordinateArrows();

    if (blChooser) {
        // Overrides the switch above: a chooser with 12 places and no filter was just enabled,
        // because 12 is more than 8, and is turned off again here.
        if (capacity == 8 || capacity == 12) {
            if (view) view->SetEnabled(false);
            if (bar_.Get()) bar_->SetBarSize(1);
        }
    } else if (capacity <= CARDS_WITHOUT_SCROLL && bar_.Get()) {
        bar_->SetBarSize(1);
    }
    // Taken while the guard is still up, so that the next bar change is compared with the value
    // this layout left.
    if (bar_.Get()) lastBarValue_ = bar_->Value();
    layingOut_ = false;
    RefreshVisible();
}

std::string CardDepotList::DirectionKey(endCardSortType enType) const {
    return preferenceClass_ + "_" + std::string(MemberName(enType)) + "_IsAscending";
}

// A missing, unreadable or sentinel value falls back to LATEST, so callers never get NONE or the
// count member.
endCardSortType CardDepotList::SortType() const {
    const std::string stored = engine::PreferenceStore::Main().GetString(preferenceClass_ + "_SortType");
    const std::optional<endCardSortType> parsed = ParseMember<endCardSortType>(stored);
    if (!parsed || *parsed == endCardSortType::NONE || *parsed == endCardSortType::MAX_COUNT_CARD_SORT_TYPE)
        return endCardSortType::LATEST;
    return *parsed;
}

// The stored number runs against its key's name: 0 means ascending and 1 descending. A direction
// that was never stored therefore reads as ascending.
bool CardDepotList::IsAscending() const {
    return engine::PreferenceStore::Main().GetInt(DirectionKey(SortType()), 0) == 0;
}

void CardDepotList::StoreDirection(endCardSortType enType, bool blAscending) const {
    engine::PreferenceStore::Main().SetInt(DirectionKey(enType), blAscending ? 0 : 1);
}

void CardDepotList::GiveRowsSort(endCardSortType enType, bool blAscending) {
    for (const auto& handle : Array_Slot_Depot) {
        if (PrefabSlotCard_Depot* row = handle.Get()) {
            row->SetSortType(enType);
            row->SetIsAscending(blAscending);
        }
    }
}

// Pressing the stored order flips it; pressing another resets the old one. From GRADE ascending,
// GRADE again stores 1 for descending; NAME then puts GRADE back to 0 and starts at 0 itself. NONE
// and the count member change nothing.
void CardDepotList::ChooseSort(endCardSortType enType) {
    if (enType == endCardSortType::NONE || enType == endCardSortType::MAX_COUNT_CARD_SORT_TYPE) return;
    const endCardSortType stored = SortType();
    bool ascending = true;
    if (enType == stored) {
        ascending = !IsAscending();
        StoreDirection(enType, ascending);
    } else {
        StoreDirection(stored, true);
        engine::PreferenceStore::Main().SetString(preferenceClass_ + "_SortType", MemberName(enType));
        // The new order starts ascending, so its next press flips from what is shown.
        StoreDirection(enType, true);
    }
    GiveRowsSort(enType, ascending);
    Coordinate(Data_CardSortCondition, chooser_);
}

// ChooseSort flips the direction when the shared order equals the stored one, so the shared
// direction is written after it and the rows are laid out a second time. Were the two steps
// swapped, the flip would win.
void CardDepotList::TakeSharedSetting() {
    ChooseSort(PrefabCardDepotInformation::SortType());
    const bool ascending = PrefabCardDepotInformation::IsAscending();
    StoreDirection(SortType(), ascending);
    GiveRowsSort(SortType(), ascending);
    Coordinate(Data_CardSortCondition, chooser_);
}

void CardDepotList::CoordinateArrows() {
    const endCardSortType sort = SortType();
    const bool ascending = IsAscending();
    // The comparison picks one arrow of the pair: when descending, d = 0 gives true == false and
    // hides, d = 1 gives false == false and shows.
    for (std::size_t s = 0; s < kSorts.size(); ++s)
        for (std::size_t d = 0; d < 2; ++d)
            if (engine::GameObject* arrow = Object_Button_Order[s][d].Get())
                arrow->SetActive(kSorts[s] == sort && (d == 0) == ascending);
}

bool CardDepotList::IsArrowShown(endCardSortType enType, bool blAscending) const {
    for (std::size_t s = 0; s < kSorts.size(); ++s)
        if (kSorts[s] == enType) {
            const engine::GameObject* arrow = Object_Button_Order[s][blAscending ? 0 : 1].Get();
            return arrow && arrow->ActiveSelf();
        }
    return false;
}

void CardDepotList::RefreshVisible() {
    for (const auto& handle : Array_Slot_Depot)
        if (PrefabSlotCard_Depot* row = handle.Get()) row->UpdateVisible();
}

// Moves end rows around the chain until the end row is visible again. With slots 0 to 3 on data
// rows 0 to 3, scrolling up past slot 0 puts it on data row 4, making slot 1 the front and slot 0
// the last; scrolling back puts it on data row 0 and restores front 0 and last 3. The loop lets
// one fast movement pass several rows.
void CardDepotList::OnScroll(bool blUp) {
    if (layingOut_) return;
    RefreshVisible();
    PrefabSlotCard_Depot* top = Row(Data_Slot_Index_Front);
    PrefabSlotCard_Depot* bottom = Row(Data_Slot_Index_Last);
    if (!top || !bottom) return;
    PrefabSlotCard_Depot* candidate = nullptr;
    if (blUp) {
        // The bottom row holds no data row, so there is nothing further down to bring in.
        if (bottom->Index() == -1) return;
        candidate = top;
    } else {
        if (top->Index() == 0) return;
        candidate = bottom;
    }
    while (candidate && !candidate->IsVisible()) {
        top = Row(Data_Slot_Index_Front);
        bottom = Row(Data_Slot_Index_Last);
        if (blUp) {
            PrefabSlotCard_Depot* below = Row(candidate->NextIndex());
            if (!below || candidate == bottom) return;
            // A refused placement ends the movement before front and last change, so the chain
            // keeps its old ends.
            if (!candidate->Coordinate(bottom->Index() + 1, bottom->Owner(), true, bottom, below,
                                       Data_CardSortCondition))
                return;
            candidate->SetActive(true);
            Data_Slot_Index_Front = below->SlotIndex();
            Data_Slot_Index_Last = candidate->SlotIndex();
        } else {
            PrefabSlotCard_Depot* above = Row(candidate->PrevIndex());
            if (!above || candidate == top) return;
            if (!candidate->Coordinate(top->Index() - 1, top->Owner(), false, top, above,
                                       Data_CardSortCondition))
                return;
            candidate->SetActive(true);
            Data_Slot_Index_Front = candidate->SlotIndex();
            Data_Slot_Index_Last = above->SlotIndex();
        }
        if (engine::UIScrollView* view = view_.Get()) view->InvalidateBounds();
        RefreshVisible();
        candidate = Row(blUp ? Data_Slot_Index_Front : Data_Slot_Index_Last);
    }
}

void CardDepotList::SetWindow(int itPanelBG, int itScrollBar, int itClip, float flListY) {
    engine::GameObject* depot = depot_.Get();
    if (!depot) return;
    if (engine::GameObject* bg = depot->Find("_spPanelBG"))
        if (auto* sprite = bg->GetComponent<engine::UISprite>()) sprite->SetHeight(itPanelBG);
    for (const char* path : {"_pnScrollBar/_spScrollBar_BG", "_pnScrollBar/_spScrollBar_BG/_spScrollBar_Bar"})
        if (engine::GameObject* o = depot->Find(path))
            if (auto* sprite = o->GetComponent<engine::UISprite>()) sprite->SetHeight(itScrollBar);
    if (engine::GameObject* list = depot->Find(kList)) {
        if (auto* panel = list->GetComponent<engine::UIPanel>()) {
            panel->SetBaseClipRegion(panel->BaseClipCenter(),
                                     {panel->BaseClipSize().x, static_cast<float>(itClip)});
            // The clip offset goes to zero and the list to its new place together; that place is
            // then kept as the unscrolled base that Coordinate returns to.
            panel->SetClipOffset({0, 0});
        }
        list->SetLocalPosition({list->LocalPosition().x, flListY, 0});
        listBase_ = list->LocalPosition().XY();
        lastScrollY_ = flListY;
    }
    if (engine::GameObject* bar = depot->Find("_pnScrollBar"))
        bar->SetLocalPosition({bar->LocalPosition().x, flListY, 0});
    // Last, because it reads the clip size set above.
    AnchorToClip();
}

void CardDepotList::AnchorToClip() {
    const engine::UIPanel* panel = ListPanel();
    if (!panel) return;
    // With a clip centre of 0 and a height of 310, top is 155. At a step of 155 the container goes
    // to 232.5, so the first row is centred on 77.5 and its upper edge meets 155.
    const float top = panel->BaseClipCenter().y + panel->BaseClipSize().y / 2;
    // The first row hangs one row step below the container, its top on the clip's top.
    const float step = Row(0) ? Row(0)->RowStep() : static_cast<float>(ROW_HEIGHT);
    if (engine::GameObject* container = Object_Default_Container_Depot.Get())
        container->SetLocalPosition({container->LocalPosition().x, top + step / 2, 0});
    if (engine::UISprite* height = Widget_TotalHeight.Get())
        height->Owner()->SetLocalPosition({height->Owner()->LocalPosition().x, top, 0});
}

void CardDepotList::SetSlotType(PrefabSlotCard::endSlotType enType) {
    for (const auto& handle : Array_Slot_Depot)
        if (PrefabSlotCard_Depot* row = handle.Get()) row->SetSlotType(enType);
}

void CardDepotList::SetParam(int itParam) {
    for (const auto& handle : Array_Slot_Depot)
        if (PrefabSlotCard_Depot* row = handle.Get()) row->SetParam(itParam);
}

PrefabCardDepotInformation* CardDepotList::Header() const {
    return Instance_CardDepotInformation.Get();
}

engine::UIScrollView* CardDepotList::ScrollView() const {
    return view_.Get();
}

int CardDepotList::ListHeight() const {
    return Widget_TotalHeight.Get() ? Widget_TotalHeight->Height() : 0;
}

bool CardDepotList::IsScrollEnabled() const {
    return view_.Get() && view_->Enabled();
}

float CardDepotList::BarSize() const {
    return bar_.Get() ? bar_->BarSize() : 1.0f;
}

engine::UIPanel* CardDepotList::ListPanel() const {
    engine::GameObject* depot = depot_.Get();
    engine::GameObject* list = depot ? depot->Find(kList) : nullptr;
    return list ? list->GetComponent<engine::UIPanel>() : nullptr;
}

engine::UIPanel* CardDepotList::ScrollBarPanel() const {
    engine::GameObject* depot = depot_.Get();
    engine::GameObject* panel = depot ? depot->Find("_pnScrollBar") : nullptr;
    return panel ? panel->GetComponent<engine::UIPanel>() : nullptr;
}

}  // namespace game
