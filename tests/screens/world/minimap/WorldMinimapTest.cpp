// The minimap of the lobby's top bar on its real template: the window of worlds its tiles show,
// the tiles' pictures, clouds and stage numbers, folding, and a tile click that jumps the map
// behind the fade.

#include <gtest/gtest.h>

#include "core/define/DEFINE_SYSTEM.h"
#include "tests/screens/world/LobbyShellFixture.h"

namespace game::world_tests {
namespace {

class WorldMinimapTest : public LobbyShellTest {
  protected:
    WorldMinimap* OpenMinimap(int worlds, int world, int stage) {
        OpenLaidLobby(worlds, world, stage);
        WorldMinimap* minimap = Shell() ? Shell()->Minimap() : nullptr;
        EXPECT_NE(minimap, nullptr);
        return minimap;
    }
};

TEST_F(WorldMinimapTest, TheWindowStaysBetweenTheFirstAndTheLimitWorld) {
    struct Case {
        int limit;
        int view;
        std::vector<int> worlds;
    };
    const Case cases[] = {
        {20, 7, {5, 6, 7, 8, 9}},       {20, 2, {1, 2, 3, 4, 5}},       {20, 1, {1, 2, 3, 4, 5}},
        {20, 19, {16, 17, 18, 19, 20}}, {20, 20, {16, 17, 18, 19, 20}}, {3, 2, {1, 2, 3}},
    };
    WorldMinimap* minimap = OpenMinimap(3, 1, 4);
    ASSERT_EQ(minimap->MinimapCount, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.limit) + "/" + std::to_string(c.view));
        Stage::Instance()->SetLimitWorldIndex(c.limit);
        EXPECT_EQ(minimap->SetWorldIndexList(c.view), c.worlds);
    }
}

TEST_F(WorldMinimapTest, UnfoldingLaysTheTilesAroundTheWorldInView) {
    WorldMinimap* minimap = OpenMinimap(10, 2, 25);
    ASSERT_FALSE(Shown(minimap->Owner(), "_spScrollOpen"));
    ASSERT_TRUE(Click(minimap->Owner()->Find("_obScrollClose")));
    RunFrames(2);
    ASSERT_TRUE(minimap->IsScrollOpen());
    const int view = list->GetVisibleWorldStatus().WorldIndex;
    EXPECT_EQ(minimap->AnchorWorld(), view);
    EXPECT_EQ(WorldMinimap::TileWorld(minimap->MapObject[0].Get()), view) << "tile 0 holds the world in view";
    for (const int world : minimap->WorldList()) {
        SCOPED_TRACE(world);
        engine::GameObject* tile = minimap->GetMinimapTransformByTag(world);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(LabelText(tile, "_lbStage"), std::to_string(world * 20));
        EXPECT_EQ(Shown(tile, "_spCloud"), world > 2) << "clouds over the locked worlds";
        EXPECT_EQ(tile->Find("_spMap")->GetComponent<engine::UISprite>()->SpriteName(),
                  "Background_World_" + std::to_string(world));
        if (engine::GameObject* below = minimap->GetMinimapTransformByTag(world - 1)) {
            EXPECT_LT(below->Position().y, tile->Position().y) << "lower worlds hang below";
        }
    }
    // A world that opens while the strip shows loses its cloud.
    minimap->SetUnlockMinimap(3);
    EXPECT_FALSE(Shown(minimap->GetMinimapTransformByTag(3), "_spCloud"));

    ASSERT_TRUE(Click(minimap->Owner()->Find("_obScrollClose")));
    EXPECT_FALSE(Shown(minimap->Owner(), "_spScrollOpen"));
}

// The tiles overlap by an eighth; a lower world's tile lies over the foot of the one above, so
// no tile's stage number may sit where a neighbour's picture or cloud covers it.
TEST_F(WorldMinimapTest, NoNeighbourCoversATilesStageNumber) {
    WorldMinimap* minimap = OpenMinimap(10, 2, 25);
    ASSERT_TRUE(Click(minimap->Owner()->Find("_obScrollClose")));
    RunFrames(2);
    ASSERT_TRUE(minimap->IsScrollOpen());
    ASSERT_EQ(minimap->WorldList().size(), 5u);
    for (const int world : minimap->WorldList()) {
        engine::GameObject* tile = minimap->GetMinimapTransformByTag(world);
        ASSERT_NE(tile, nullptr);
        auto* number = tile->Find("_lbStage")->GetComponent<engine::UILabel>();
        const engine::UiBox text =
            engine::UiBox::FromCenter(number->WorldBox().Center(), number->PrintedSize());
        for (const int other : minimap->WorldList()) {
            if (other == world) continue;
            engine::GameObject* neighbour = minimap->GetMinimapTransformByTag(other);
            for (const engine::UISprite* sprite :
                 neighbour->GetComponentsInChildren<engine::UISprite>(false)) {
                if (!sprite->Owner()->ActiveInHierarchy() || sprite->Depth() < number->Depth()) continue;
                EXPECT_FALSE(sprite->WorldBox().Overlaps(text))
                    << "world " << other << " " << sprite->Owner()->Name() << " covers the number of world "
                    << world;
            }
        }
    }
}

TEST_F(WorldMinimapTest, AMapShorterThanTheStripHidesTheSpareTiles) {
    WorldMinimap* minimap = OpenMinimap(2, 1, 4);
    minimap->DisplayScroll(true);
    EXPECT_EQ(minimap->WorldList(), (std::vector<int>{1, 2}));
    int shown = 0;
    for (const auto& tile : minimap->MapObject) {
        shown += tile->ActiveSelf() ? 1 : 0;
        // A spare tile shows no world below 1: it keeps no world and stays hidden.
        if (WorldMinimap::TileWorld(tile.Get()) == 0) {
            EXPECT_FALSE(tile->ActiveSelf()) << tile->Name();
        }
    }
    EXPECT_EQ(shown, 2);
}

TEST_F(WorldMinimapTest, ATileClickJumpsTheMapBehindTheFade) {
    // The lobby holds its fade overlay under the loading camera.
    engine::GameObject* loadingCamera = MakeCamera("Camera_Loading", DEFINE_SYSTEM::LOADING_LAYER);
    ResourceManager::Instance()->ClonePrefab("Menu_Loading", loadingCamera, true, false);
    WorldMinimap* minimap = OpenMinimap(10, 1, 4);
    minimap->DisplayScroll(true);
    engine::GameObject* tile = minimap->GetMinimapTransformByTag(4);
    ASSERT_NE(tile, nullptr);
    ASSERT_TRUE(Click(tile));
    EXPECT_NE(list->GetVisibleWorldStatus().WorldIndex, 4) << "the jump waits for the darkest point";
    Advance(2.0);
    EXPECT_EQ(list->GetVisibleWorldStatus().WorldIndex, 4);
    EXPECT_FALSE(Menu::IsActive("MenuLoading"));
}

}  // namespace
}  // namespace game::world_tests
