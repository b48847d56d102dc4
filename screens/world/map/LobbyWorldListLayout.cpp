// LobbyWorldList: laying the chain of world panels around the player's world and centring the
// map on the unlocked stage, placing one panel, recycling panels at the ends, and jumping to a
// world.

#include <algorithm>

#include "data/friend/Friend.h"
#include "data/mine/Mine.h"
#include "data/stage/Stage.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "screens/world/map/LobbyWorldList.h"
#include "screens/world/map/PrefabWorld.h"
#include "screens/world/stage/PrefabStage.h"

namespace game {
namespace {

// Changes only the y part and keeps the x the anchor already has.
void SetOffsetY(engine::UIAnchor* anchor, float y) {
    if (anchor) anchor->SetPixelOffset({anchor->PixelOffset().x, y});
}

// Swaps the picture of the limit marker; a missing marker, or one without a sprite, is left alone.
void ShowSoon(engine::GameObject* limit) {
    if (auto* sprite = limit ? limit->GetComponent<engine::UISprite>() : nullptr)
        sprite->SetSpriteName(std::string(LobbyWorldList::SOON_SPRITE));
}

}  // namespace

// Full layout: picks the world to start from, lays one panel per slot from there upward, then
// scrolls the list towards the unlocked stage's node. The panels come first because the scroll is
// computed from where that node ends up. Nothing happens without the player data, the stage table
// or the list panel.
void LobbyWorldList::Coordinate_World() {
    const Mine* mine = Mine::Existing();
    const Stage* stage = Stage::Instance();
    engine::UIPanel* listPanel = Panel_World.Get();
    if (mine == nullptr || stage == nullptr || listPanel == nullptr) return;
    engine::GameObject* list = listPanel->Owner();
    const int limit = LimitWorld();

    int world = mine->Information.World;
    // A stage being played decides the world; -1 means none, and the player's own world is used.
    if (const int played = Stage::GetPlayStageIndex(); played != -1)
        world = stage->GetWorldIndexOfStage(played);
    const int start = world >= 2 ? world : 1;

    if (Friend* friends = Friend::Existing()) friends->SetProfileStageIndex(-1);

    const float remainder = ScreenRemainder();
    const float share = remainder / START_WORLD_MULTIPLY_VALUE;
    SetOffsetY(Anchor_StartWorldDesc.Get(), -(share + START_WORLD_STANDARD_OFFSET));
    SetOffsetY(Anchor_LimitWorldOffsetDesc.Get(), share + LAST_WORLD_STANDARD_OFFSET);
    if (engine::UIAnchor* inner = Anchor_LimitWorldOffsetDesc.Get()) inner->UpdateAnchor();

    Stage* table = Stage::Instance();
    // The old unlock value is kept as the "before" value while the panels are laid, since
    // Coordinate_Stages compares the two: with 14 before and 15 now it hands 14 to the nodes as
    // the stage to start from. After the loop both are made equal, so the next layout sees no
    // step.
    table->SetBeforeUnlockStageIndex(table->UnlockStageIndex());
    int unlock = mine->Information.Stage;
    // If the player's stage lies in a world that is still locked, the stage before it counts as
    // the unlocked one.
    if (table->IsLockWorld(table->GetWorldIndexOfStage(unlock))) --unlock;
    table->SetUnlockStageIndex(unlock);

    Data_World_Slot_Index_Front = 0;
    Data_World_Slot_Index_Last = -1;
    for (int i = 0; i < Data_World_Slot_Count; ++i) {
        // With 3 slots and start 4, slots 0, 1, 2 get worlds 4, 5, 6, previous links -1, 0, 1 and
        // next links 1, 2, -1. Target -1 hangs slot 0 on the default container. The order must
        // rise, as each later panel is anchored to the one laid just before it.
        Coordinate_WorldSlot(i, i - 1, start + i, i - 1, i + 1 < Data_World_Slot_Count ? i + 1 : -1, true);
        Data_World_Slot_Index_Last = i;
    }
    table->SetBeforeUnlockStageIndex(table->UnlockStageIndex());

    PrefabWorld* first = GetWorld(0);
    PrefabStage* node = first ? first->GetStagePrefab(table->UnlockStageIndex()) : nullptr;
    // The first panel may not hold the unlocked stage, for example when a stage of another world
    // was played; the map is then not scrolled.
    if (node == nullptr) {
        if (start >= limit) ShowSoon(Object_LimitWorldDesc.Get());
        return;
    }
    node->UpdateAnchor();
    if (!listPanel->Clips()) return;

    // The node's anchor was refreshed above, so this is its present place. Negating it gives the
    // list position that centres the node: a v.y of -400 gives a g of 400. An axis the view does
    // not scroll keeps the list's own value.
    const engine::Vec3 v = list->WorldToLocal(node->Owner()->Position());
    const engine::UIScrollView* view = ScrollView.Get();
    const bool horizontal = view && view->movement != engine::UIScrollView::Movement::Vertical;
    const bool vertical = !view || view->movement != engine::UIScrollView::Movement::Horizontal;
    const float x = horizontal ? -v.x : list->LocalPosition().x;
    const float g = vertical ? -v.y : list->LocalPosition().y;
    const float half = remainder * 0.5f;
    float l = g - DEFAULT_ADDITION_SCROLL_OFFSET;

    // A start above world 1 comes here even with a negative l, so it gets only the upper bound;
    // the lower bound is for world 1.
    if (start > 1 || l > 0) {
        float upper = half + START_WORLD_MAXIMUM_SCROLL_OFFSET;
        if (start >= 2) upper += MID_WORLD_ADDITION_SCROLL_OFFSET;
        upper += list->LocalPosition().y;
        l = std::min(l, upper);
    } else if (l < 0) {
        float lower = LAST_WORLD_MAXIMUM_SCROLL_OFFSET - half;
        if (start < limit) lower += MID_WORLD_ADDITION_SCROLL_OFFSET;
        l = std::max(l, lower);
    }
    // Moves hidden panels from the high end to below the start world, so there is something to
    // scroll back to.
    if (start >= 2) Update_Drag(false);

    // The shift and the bounds may lower the target but cannot raise it past g.
    float m = std::min(g, l);
    if (m == 0) return;
    if (world <= 1) {
        if (PrefabWorld* first_world = GetWorldPrefabByStageIndex(1)) {
            const float y = list->WorldToLocal(first_world->Owner()->Position()).y;
            const auto gap = static_cast<float>(GetDistanceBetweenScrollViewAndCamera());
            // Keeps world 1 from rising past the gap: with m 800, y -200 and gap 500, the sum 600
            // is too high, so m becomes 700.
            if (m + y > gap) m = gap - y;
        }
    }
    if (start >= limit) {
        ShowSoon(Object_LimitWorldDesc.Get());
        if (const engine::GameObject* top = Owner()->Find("02. Top/_spSide_Top"))
            m = std::max(m, top->LocalPosition().y - LAST_WORLD_DRAG_LIMIT);
    }
    Jump({x, m, -v.z});
}

// Lays one slot: stores its world and chain links, then dresses and anchors the panel. The target
// slot must already be in place, because the new panel's position is resolved against it.
void LobbyWorldList::Coordinate_WorldSlot(int itSlotIndex, int itTargetIndex, int itWorldIndex,
                                          int itIndex_Slot_Prev, int itIndex_Slot_Next, bool blIsIncrease) {
    PrefabWorld* panel = GetWorld(itSlotIndex);
    if (panel == nullptr) return;
    const int before = panel->Data_Index_World;
    // Stored before the range test, so a hidden panel beyond either end still keeps its place in
    // the chain and ProcessDrag_World can count on from its world.
    panel->Data_Index_World = itWorldIndex;
    panel->Data_Index_Slot_Prev = itIndex_Slot_Prev;
    panel->Data_Index_Slot_Next = itIndex_Slot_Next;
    if (itWorldIndex <= 0 || itWorldIndex > LimitWorld()) {
        panel->ForgetStages();
        panel->SetActive(false);
        // A start or limit marker on this panel must not stay behind on the map.
        panel->Coordinate_StartWorld(before, Object_StartWorldDesc.Get());
        panel->Coordinate_LimitWorld(before, Object_LimitWorldDesc.Get());
        return;
    }
    engine::GameObject* container = nullptr;
    if (itTargetIndex == -1) {
        container = Object_DefaultContainer_World.Get();
    } else if (PrefabWorld* target = GetWorld(itTargetIndex)) {
        container = target->Owner();
    }
    // The order matters. The panel must be active before Coordinate_Lock, which starts the gate
    // countdown only on an active one; the lock state must be known before Coordinate_Stages hands
    // it to the nodes; and the panel must be anchored before the markers are anchored to it.
    panel->SetActive(true);
    panel->Coordinate_Lock();
    panel->Coordinate_BackGround(Panel_World.Get());
    panel->Coordinate_Stages();
    panel->UpdateAnchor(container, itTargetIndex, blIsIncrease);
    panel->Coordinate_StartWorld(before, Object_StartWorldDesc.Get());
    panel->Coordinate_LimitWorld(before, Object_LimitWorldDesc.Get());
}

void LobbyWorldList::Update_SlotVisible() {
    for (const auto& handle : Array_World)
        if (PrefabWorld* world = handle.Get()) world->UpdateVisible();
}

// Called to keep panels ahead of the scroll. Increasing takes hidden panels from the front and
// lays them after the last; decreasing does the reverse. It stops early when the end to be
// extended already shows the limit world or world 1.
void LobbyWorldList::Update_Drag(bool blIsIncrease, float /*flTest*/) {
    int end = blIsIncrease ? Data_World_Slot_Index_Front : Data_World_Slot_Index_Last;
    if (Data_World_Slot_Count <= 0) return;
    Update_SlotVisible();
    const int limit = LimitWorld();
    if (blIsIncrease) {
        if (const PrefabWorld* last = GetWorld(Data_World_Slot_Index_Last);
            last && last->Data_Index_World == limit)
            return;
    } else {
        if (const PrefabWorld* front = GetWorld(Data_World_Slot_Index_Front);
            front && front->Data_Index_World == 1)
            return;
    }
    if (const PrefabWorld* panel = GetWorld(end); panel == nullptr || panel->IsVisible()) return;
    // Each pass moves one panel and yields the next candidate, so one call moves each slot at most
    // once.
    for (int i = 0; i < Data_World_Slot_Count; ++i) {
        end = ProcessDrag_World(end, blIsIncrease);
        if (end == -1) return;
    }
}

// Moves one end panel to the other end of the chain and returns the slot that is now the end it
// left, or -1 when nothing was moved.
int LobbyWorldList::ProcessDrag_World(int itSlotIndex, bool blIsIncrease) {
    PrefabWorld* panel = GetWorld(itSlotIndex);
    if (panel == nullptr) return -1;
    const int inner = blIsIncrease ? panel->Data_Index_Slot_Next : panel->Data_Index_Slot_Prev;
    const PrefabWorld* neighbour = GetWorld(inner);
    // The neighbour must be hidden too, so one hidden panel stays as a margin beside the visible
    // ones.
    if (panel->IsVisible() || (neighbour && neighbour->IsVisible())) return -1;

    int result = -1;
    if (blIsIncrease) {
        const int next = panel->Data_Index_Slot_Next;
        if (next == -1) return -1;
        const int oldLast = Data_World_Slot_Index_Last;
        PrefabWorld* last = GetWorld(oldLast);
        if (last == nullptr) return -1;
        // Slots 0 to 3 showing worlds 3 to 6: slot 0 leaves the front, slot 1 becomes the front,
        // slot 3 links on to slot 0, and slot 0 is laid as world 7 above slot 3. The checks that
        // can give up come before the first write, so the links are not left half changed.
        Data_World_Slot_Index_Front = next;
        Data_World_Slot_Index_Last = itSlotIndex;
        // The new ends link to nothing outward.
        if (PrefabWorld* front = GetWorld(next)) front->Data_Index_Slot_Prev = -1;
        last->Data_Index_Slot_Next = itSlotIndex;
        Coordinate_WorldSlot(itSlotIndex, oldLast, last->Data_Index_World + 1, oldLast, -1, true);
        result = next;
    } else {
        const int prev = panel->Data_Index_Slot_Prev;
        if (prev == -1) return -1;
        const int oldFront = Data_World_Slot_Index_Front;
        PrefabWorld* front = GetWorld(oldFront);
        if (front == nullptr) return -1;
        // The mirror case: with worlds 3 to 6, slot 3 becomes the front and is laid as world 2
        // below slot 0, and slot 2 becomes the last.
        Data_World_Slot_Index_Front = itSlotIndex;
        Data_World_Slot_Index_Last = prev;
        if (PrefabWorld* last = GetWorld(prev)) last->Data_Index_Slot_Next = -1;
        front->Data_Index_Slot_Prev = itSlotIndex;
        Coordinate_WorldSlot(itSlotIndex, oldFront, front->Data_Index_World - 1, -1, oldFront, false);
        result = prev;
    }
    // The moved panel changes the extent of the content, so the view has to measure it again.
    if (engine::UIScrollView* view = ScrollView.Get()) view->InvalidateBounds();
    return result;
}

// Scrolls to the world if it is the visible one already, otherwise lays the whole chain again from
// it.
void LobbyWorldList::MoveWorld(int worldIndex) {
    const Mine* mine = Mine::Existing();
    engine::UIPanel* listPanel = Panel_World.Get();
    if (listPanel == nullptr) return;
    engine::GameObject* list = listPanel->Owner();
    // The player's stage in the upper half of its world: that half is the one to show.
    const bool upperHalf = mine && worldIndex == mine->Information.World &&
                           mine->Information.Stage % Stage::MAX_STAGE_COUNT >= Stage::MAX_STAGE_COUNT / 2;

    if (GetVisibleWorldStatus().WorldIndex == worldIndex) {
        const PrefabWorld* panel = GetWorld(GetWorldSlotIndex(worldIndex));
        if (panel == nullptr) return;
        const float sign = upperHalf ? -1.0f : 1.0f;
        const engine::Vec3 at = panel->Owner()->LocalPosition();
        // Puts the panel one gap above or below the origin: with gap 500 and panel y 1200 the list
        // goes to -700, or to -1700 for the upper half.
        Jump({at.x, sign * static_cast<float>(GetDistanceBetweenScrollViewAndCamera()) - at.y, 0});
        return;
    }

    Data_World_Slot_Index_Front = 0;
    Data_World_Slot_Index_Last = -1;
    if (Friend* friends = Friend::Existing()) friends->SetProfileStageIndex(-1);
    // Old world numbers are wiped first, so a lookup during the new layout cannot find a panel by
    // the world it used to show.
    for (const auto& handle : Array_World)
        if (PrefabWorld* world = handle.Get()) world->Data_Index_World = -1;
    const int limit = LimitWorld();
    bool limitShown = false;
    for (int i = 0; i < Data_World_Slot_Count; ++i) {
        Coordinate_WorldSlot(i, i - 1, worldIndex + i, i - 1, i + 1 < Data_World_Slot_Count ? i + 1 : -1,
                             true);
        Data_World_Slot_Index_Last = i;
        limitShown = limitShown || worldIndex + i == limit;
    }
    // The panels hide the limit marker only when it is anchored to them, so it is switched off
    // here when the new chain does not reach the limit world.
    if (!limitShown) {
        if (engine::GameObject* marker = Object_LimitWorldDesc.Get()) marker->SetActive(false);
    }
    if (worldIndex >= 2) Update_Drag(false);
    if (upperHalf) return;
    const engine::Vec3 at = list->LocalPosition();
    Jump({at.x, at.y + WORLD_ANCHOR_GAB, 0});
}

}  // namespace game
