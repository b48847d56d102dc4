/*
 * Hides a screen's places, then fills and shows as many as there are goals, up to three. The
 * number of places shown comes from the goal list, while the row of offsets comes from the main
 * goal count.
 */
#include "screens/play/widgets/GoalSlotLayout.h"

#include <algorithm>

#include "engine/objects/GameObject.h"
#include "engine/ui/UIAnchor.h"
#include "screens/play/widgets/PrefabSlotTarget.h"

namespace game {

int GoalSlotLayout::Lay(const Places& places, const std::vector<cldHurdleElement>& goals, int itMainGoalCount,
                        const Offsets& table, std::optional<float> offsetY) {
    for (const auto& place : places)
        if (engine::GameObject* object = place.Get()) object->SetActive(false);
    const int count = std::min(static_cast<int>(goals.size()), MAX_SLOT);
    if (count == 0) return 0;
    // Two goals with a main count of 1 clamp to 2 and use row 1; a count of 5 clamps to 3 and uses
    // row 2. The return above keeps count at 1 or more, so the row cannot be negative.
    const int row = std::clamp(itMainGoalCount, count, MAX_SLOT) - 1;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* place = places[i].Get();
        // A missing place is skipped but still counted in the result.
        if (!place) continue;
        if (auto* anchor = place->GetComponent<engine::UIAnchor>()) {
            // Without offsetY the anchor keeps its present height.
            anchor->SetPixelOffset({table[row][i], offsetY.value_or(anchor->PixelOffset().y)});
            anchor->UpdateAnchor();
        }
        if (auto* slot = place->GetComponentInChildren<PrefabSlotTarget>(true))
            slot->CoordinateTargetLook(goals[static_cast<std::size_t>(i)], false);
        place->SetActive(true);
    }
    return count;
}

}  // namespace game
