#pragma once
// GoalSlotLayout lays a screen's goal places out: every place is hidden first (so no goal of an
// earlier stage stays up), then goal i takes place i at the offset of the table's row for the
// stage's count of main goals (never beyond the table's rows); a goal without a look keeps its
// place and shows an empty slot. Used by the start popup and the goal popup; static.
// Use: GoalSlotLayout::Lay(places, goals, monster.MainHurdleCount, MenuQuest::POSITION_TARGET_LIST, 30.0f);

#include <array>
#include <optional>
#include <vector>

#include "board/model/GameMonsterTypes.h"
#include "engine/objects/Handle.h"

namespace engine {
class GameObject;
}

namespace game {

struct GoalSlotLayout {
    static constexpr int MAX_SLOT = 3;
    using Places = std::array<engine::Handle<engine::GameObject>, MAX_SLOT>;
    using Offsets = float[MAX_SLOT][MAX_SLOT];

    // Shows up to three goals in the places, each place's anchor moved to the horizontal offset
    // of row `itMainGoalCount` (and to offsetY when given); returns how many are shown.
    static int Lay(const Places& places, const std::vector<cldHurdleElement>& goals, int itMainGoalCount,
                   const Offsets& table, std::optional<float> offsetY);
};

}  // namespace game
