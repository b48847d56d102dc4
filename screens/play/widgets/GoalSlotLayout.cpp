#include "screens/play/widgets/GoalSlotLayout.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/UIAnchor.h"
#include "screens/play/widgets/PrefabSlotTarget.h"

namespace game {

int GoalSlotLayout::Lay(const Places& places, const std::vector<cldHurdleElement>& goals,
                        const Offsets& table, std::optional<float> offsetY) {
    for (const auto& place : places)
        if (engine::GameObject* object = place.Get()) object->SetActive(false);
    std::vector<const cldHurdleElement*> shown;
    for (const cldHurdleElement& goal : goals) {
        if (shown.size() == MAX_SLOT) break;
        if (static_cast<endRoomStageHurdle>(goal.TypeHurdle) == endRoomStageHurdle::ROOM_STAGE_HURDLE_NONE)
            continue;
        if (!PrefabSlotTarget::IsSupported(goal)) {
            PrefabSlotTarget::LogUnsupported(goal);
            continue;
        }
        shown.push_back(&goal);
    }
    const int count = static_cast<int>(shown.size());
    for (int i = 0; i < count; ++i) {
        engine::GameObject* place = places[i].Get();
        if (!place) continue;
        if (auto* anchor = place->GetComponent<engine::UIAnchor>()) {
            anchor->SetPixelOffset({table[count - 1][i], offsetY.value_or(anchor->PixelOffset().y)});
            anchor->UpdateAnchor();
        }
        if (auto* slot = place->GetComponentInChildren<PrefabSlotTarget>(true))
            slot->CoordinateTargetLook(*shown[i], false);
        place->SetActive(true);
    }
    return count;
}

}  // namespace game
