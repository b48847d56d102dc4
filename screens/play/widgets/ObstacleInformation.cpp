/*
 * Turns a monster's list of interferences into rows of a panel. Awake collects the row components
 * found under the root and Start chains them under one another. Each change then refills the rows
 * from the top, blanks the rest and shows or hides the panel by the number drawn. MaxSlot, set in
 * Awake, bounds both the rows and the monster indexes that are read.
 */
#include "screens/play/widgets/ObstacleInformation.h"

#include "board/monster/GameMonster.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UIAnchor.h"
#include "screens/play/PlaySeat.h"
#include "screens/play/widgets/SlotObstacleEventGuide.h"

namespace game {

void ObstacleInformation::Awake() {
    engine::GameObject* root = Owner();
    Components.DefaultContainer = engine::Handle<engine::GameObject>(root->Find("_wbDefaultContainer"));
    Components.AnchorMain = engine::Handle<engine::UIAnchor>(root->GetComponent<engine::UIAnchor>());
    for (SlotObstacleEventGuide* slot : root->GetComponentsInChildren<SlotObstacleEventGuide>(true))
        Components.ArrayObstacle.emplace_back(slot);
    MaxSlot = static_cast<int>(Components.ArrayObstacle.size());
}

void ObstacleInformation::Start() {
    // Each row hangs under the icon of the row before it, the first under the panel's place.
    engine::GameObject* container = Components.DefaultContainer.Get();
    for (const auto& handle : Components.ArrayObstacle) {
        SlotObstacleEventGuide* slot = handle.Get();
        // A missing row is passed over and the next one hangs under the last icon found.
        if (!slot) continue;
        slot->SetContainer(container);
        container = slot->DataObjectIcon.Get();
    }
}

void ObstacleInformation::OnChangeObstacleState() {
    OnChangeObstacleState(PlaySeat::Monster());
}

void ObstacleInformation::OnChangeObstacleState(const GameMonster* monster) {
    int drawn = 0;
    // Without a monster the loop does not run, so drawn stays 0 and the panel ends up blank and
    // hidden.
    for (int index = 0; monster && index < MaxSlot; ++index) {
        const std::optional<srdDisturb> disturb = monster->GetDisturbInformation(index);
        if (!disturb || !static_cast<bool>(disturb->Active)) continue;
        // Active entries close up: if index 0 is inactive and index 1 active, index 1 goes into
        // row 0. The number is what is left to fill, so Frequency 5 with Gauge 2 shows 3. Since
        // drawn never passes index, it stays inside the array.
        if (SlotObstacleEventGuide* slot = Components.ArrayObstacle[drawn].Get())
            slot->Coordinate(disturb->Type,
                             static_cast<int>(disturb->Frequency) - static_cast<int>(disturb->Gauge));
        ++drawn;
    }
    // Rows beyond the drawn ones are cleared, or they would keep an interference that has ended.
    for (int index = drawn; index < MaxSlot; ++index)
        if (SlotObstacleEventGuide* slot = Components.ArrayObstacle[index].Get())
            slot->Coordinate(endRoomStageDisturb::ROOM_STAGE_DISTURB_NONE, 0);
    SetActive(drawn > 0);
}

void ObstacleInformation::SetActive(bool blShown) {
    Owner()->SetActive(blShown);
}

engine::GameObject* ObstacleInformation::GetSlotOjbect(int itSlot) const {
    if (itSlot < 0 || itSlot >= MaxSlot) return nullptr;
    SlotObstacleEventGuide* slot = Components.ArrayObstacle[itSlot].Get();
    return slot ? slot->Owner() : nullptr;
}

}  // namespace game
