/*
 * Drives the friend ranking screen with a fixed pool of row objects that are reused as the player
 * scrolls. Awake turns the children of the rank panel into slots and connects the scroll view to
 * list_, which decides which friend each row holds and calls back through PlaceRow, HasEntry,
 * IsRowVisible, SetDottedLine and OnRowPlaced. Pool indexes name row objects and data indexes name
 * places in the friend list; the two must not be mixed. The pool has to be built before FillList
 * runs on a showing.
 */
#include "screens/social/ranking/MenuFriendManagement.h"

#include "core/text/TextFormat.h"
#include "data/friend/Friend.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "screens/social/SocialUi.h"
#include "screens/social/ranking/PrefabSlotRanking.h"

namespace game {

// The list keeps working through this object's Rows functions; a row is hung 200 units from its
// neighbour, negative below it and positive above it.
MenuFriendManagement::MenuFriendManagement() : list_(*this, {BELOW_ROW_STEP, ABOVE_ROW_STEP, true}) {}

void MenuFriendManagement::Awake() {
    Menu::Awake();
    engine::GameObject* root = Owner();
    engine::GameObject* content = root->Find("02. Content");
    engine::GameObject* rank = content ? content->Find("_pnRank") : nullptr;
    Panel_Drag = social::FindHandle<engine::UIPanel>(rank, "");
    ScrollView = social::FindHandle<engine::UIScrollView>(rank, "");
    Object_AddOn = social::FindObject(content, "_obAddOnAnchor");
    Object_Default_Container = social::FindObject(content, "_obDefaultAnchor");
    Object_None_Friend = social::FindObject(content, "_spNoneFriend");
    Sprite_BG = social::FindHandle<engine::UISprite>(root, "00. BG");
    social::Show(Object_None_Friend, false);
    if (engine::UIPanel* panel = Panel_Drag.Get()) {
        const engine::Vec2 center = panel->BaseClipCenter();
        const engine::Vec2 size = panel->BaseClipSize();
        Data_ClipRegion = {center.x, center.y, size.x, size.y};
    }

    // Cleared first so that a second run would not append the same rows again. The pool index
    // equals the child's position under the rank panel, and Slot relies on that match.
    Array_Slot_Ranking.clear();
    const int count = rank ? rank->ChildCount() : 0;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* child = rank->Child(i);
        auto* slot = child->GetComponent<PrefabSlotRanking>();
        if (!slot) slot = child->AddComponent<PrefabSlotRanking>();
        slot->Initialize(i, this);
        // The index is added with two digits: a child named "row" at index 3 becomes "row_03".
        child->SetName(TextFormat::Format("{0}_{1:00}", {child->Name(), i}));
        Array_Slot_Ranking.emplace_back(slot);
    }
    Data_Slot_Count = count;
    // The list must get the same count as Array_Slot_Ranking holds, as its pool indexes are used
    // directly on that array.
    list_.SetPoolSize(count);
    // The list moves its rows first; the public front and back indexes are copies and would lag
    // one step behind if read earlier.
    feed_.Attach(ScrollView.Get(), [this](float offset) {
        list_.OnMove(offset);
        Data_Slot_Index_Front = list_.Front();
        Data_Slot_Index_Last = list_.Back();
    });
}

void MenuFriendManagement::CoordinatePanelDepth() {
    Menu::CoordinatePanelDepth();
    // The scrolling panel has a depth of its own, so it is lifted to one above the menu's whenever
    // that changes.
    if (engine::UIPanel* panel = Panel_Drag.Get()) panel->SetDepth(DataDepth + 1);
}

void MenuFriendManagement::OnBeforeVisible() {
    Menu::OnBeforeVisible();
    FillList();
}

void MenuFriendManagement::FillList() {
    // A list shown again starts from the top, still.
    if (engine::UIScrollView* view = ScrollView.Get()) {
        view->ResetPosition();
        // The feed is rebased after the reset, so that it starts from the top position and not
        // from where the list was left.
        feed_.Rebase(view);
    }
    const Friend* friends = Friend::Existing();
    // Without friend data the count is 0, which empties the list and shows the no-friend object.
    Data_FriendCount = friends ? friends->GetTotalFriendCount() : 0;
    list_.Fill(Data_FriendCount);
    Data_Slot_Index_Front = list_.Front();
    Data_Slot_Index_Last = list_.Back();
    social::Show(Object_None_Friend, Data_FriendCount == 0);
}

// Takes a pool index and ignores one out of range. The row keeps its copy of the entry, but its
// Coordinate asks again for the elapsed gift and invitation times, so the button can change.
void MenuFriendManagement::Refresh_Slot(int itSlotIndex) {
    if (PrefabSlotRanking* slot = Slot(itSlotIndex)) slot->Coordinate();
}

PrefabSlotRanking* MenuFriendManagement::Slot(int itSlotIndex) const {
    if (itSlotIndex < 0 || itSlotIndex >= static_cast<int>(Array_Slot_Ranking.size())) return nullptr;
    return Array_Slot_Ranking[static_cast<std::size_t>(itSlotIndex)].Get();
}

void MenuFriendManagement::PlaceRow(int pool, int data, int target, int step) {
    PrefabSlotRanking* slot = Slot(pool);
    if (!slot) return;
    PrefabSlotRanking* targetSlot = Slot(target);
    // A target outside the pool, such as -1, means there is no row to hang from, and the default
    // container becomes the anchor.
    engine::GameObject* anchor = targetSlot ? targetSlot->Owner() : Object_Default_Container.Get();
    slot->Data_Prev_Slot_Index = list_.Row(pool).PrevIndex;
    slot->Data_Next_Slot_Index = list_.Row(pool).NextIndex;
    // The entry must be stored before Coordinate draws it. When the friend list has none at this
    // index, the slot hides itself and Coordinate then does nothing.
    slot->SetSlotInformation(data, RowPlacement::BackgroundName(pool), anchor, step);
    slot->Coordinate();
}

// An index past the end is recognised by the empty ID of the entry returned for it.
bool MenuFriendManagement::HasEntry(int data) const {
    const Friend* friends = Friend::Existing();
    return friends && data >= 0 && !friends->GetFriendInformationByOrderIndex(data).ID.empty();
}

bool MenuFriendManagement::IsRowVisible(int pool) const {
    PrefabSlotRanking* slot = Slot(pool);
    if (!slot) return false;
    // The slot's flag is a stored value, so it is worked out anew before it is read.
    slot->UpdateVisible();
    return slot->Data_IsVisible;
}

void MenuFriendManagement::SetDottedLine(int pool, bool shown) {
    if (PrefabSlotRanking* slot = Slot(pool)) slot->SetActiveDottedLine(shown);
}

void MenuFriendManagement::OnRowPlaced() {
    // Moved rows change the extent of the content, so the scroll view has to measure it again.
    if (engine::UIScrollView* view = ScrollView.Get()) view->InvalidateBounds();
}

}  // namespace game
