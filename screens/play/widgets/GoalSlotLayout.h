#pragma once
// GoalSlotLayout lays a screen's goal places out: every place is hidden first (so no goal of an
// earlier stage stays up), goals without a look are logged and left out, and the goals that are
// shown sit at the offsets of a table indexed by how many are shown, never beyond its rows.
// Used by the start popup and the goal popup; static.
// Use: GoalSlotLayout::Lay(places, goals, MenuQuest::POSITION_TARGET_LIST, 30.0f);

#include <array>
#include <optional>
#include <vector>

#include "board/monster/GameMonsterTypes.h"
#include "engine/objects/Handle.h"

namespace engine {
class GameObject;
}

namespace game {

struct GoalSlotLayout {
    static constexpr int MAX_SLOT = 3;
    using Places = std::array<engine::Handle<engine::GameObject>, MAX_SLOT>;
    using Offsets = float[MAX_SLOT][MAX_SLOT];

    // Shows up to three of the goals in the places, each place's anchor moved to the table's
    // horizontal offset (and to offsetY when given); returns how many are shown.
    static int Lay(const Places& places, const std::vector<cldHurdleElement>& goals, const Offsets& table,
                   std::optional<float> offsetY);
};

}  // namespace game
