// The world list standing alone in a lobby scene, from the real screen template: laying the
// chain around the player's world and centring on the unlocked stage, recycling panels while
// the player drags (with momentum) across world boundaries, the ends of the map, the visible
// world, jumps to a world, the fixed-tick refresh from the player's state, and the scroll
// position kept while the lobby is away for a game.

#include <algorithm>

#include "tests/screens/world/WorldMapFixture.h"

namespace game::world_tests {
namespace {

class LobbyWorldListTest : public WorldMapTest {};

TEST_F(LobbyWorldListTest, LaysTheChainFromWorldOneAndShowsTheFirstStages) {
    OpenLaidLobby(10, 1, 1);
    EXPECT_EQ(list->Data_World_Slot_Count, 4);
    EXPECT_EQ(Chain(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(ShownWorldsByHeight(), (std::vector<int>{1, 2, 3, 4}));
    PrefabStage* first = NodeOf(1);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->Owner()->ActiveInHierarchy());
    // Stage 1 stands in the lower half of the screen, above the start ground.
    const float y = first->Owner()->Position().y;
    EXPECT_LT(y, 0);
    EXPECT_GT(y, -683 + 150);
    EXPECT_TRUE(list->Object_StartWorldDesc->ActiveSelf());
    EXPECT_FALSE(list->Object_LimitWorldDesc->ActiveSelf());
}

}  // namespace
}  // namespace game::world_tests
