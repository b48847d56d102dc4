// The world list standing alone in a lobby scene, from the real screen template: laying the
// chain around the player's world and centring on the unlocked stage, recycling panels while
// the player drags (with momentum) across world boundaries, the ends of the map, the visible
// world, jumps to a world, the fixed-tick refresh from the player's state, the unlock of a
// world, and the scroll position kept while the lobby is away for a game.

#include <algorithm>
#include <string>
#include <vector>

#include "core/platform/API.h"
#include "engine/objects/World.h"
#include "engine/time/Clock.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UILabel.h"
#include "menus/base/MenuInformation.h"
#include "net/transmission/Transmission.h"
#include "screens/world/lobby/MenuLobbyWorld.h"
#include "screens/world/stage/StageProfile.h"
#include "tests/screens/world/WorldMapFixture.h"

namespace game::world_tests {
namespace {

class LobbyWorldListTest : public WorldMapTest {
  protected:
    // The chain links the pool from Front to Last with worlds rising by one, ends open outward.
    void ExpectSoundChain() const {
        const std::vector<int> chain = Chain();
        ASSERT_EQ(static_cast<int>(chain.size()), list->Data_World_Slot_Count);
        for (size_t i = 1; i < chain.size(); ++i) EXPECT_EQ(chain[i], chain[i - 1] + 1) << i;
        EXPECT_EQ(list->GetWorld(list->World_Slot_Index_Front())->Data_Index_Slot_Prev, -1);
        EXPECT_EQ(list->GetWorld(list->World_Slot_Index_Last())->Data_Index_Slot_Next, -1);
        // Shown panels stand bottom to top in world order.
        const std::vector<int> shown = ShownWorldsByHeight();
        EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
        for (int world : shown) {
            EXPECT_GE(world, 1);
            EXPECT_LE(world, Stage::Instance()->LimitWorldIndex());
        }
    }
    [[nodiscard]] static bool OnScreen(const engine::GameObject& object) {
        return std::abs(object.Position().y) < 683 && object.ActiveInHierarchy();
    }
};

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
    // On a screen of the design's shape the markers take their standard offsets.
    EXPECT_EQ(list->Anchor_StartWorldDesc->PixelOffset().y, -340);
    EXPECT_EQ(list->Anchor_LimitWorldOffsetDesc->PixelOffset().y, 260);
}

// The chain starts at the player's world, or at the world of the stage just played; the
// player's stage ends up on the screen.
TEST_F(LobbyWorldListTest, TheChainStartsAtThePlayersWorldOrTheOneJustPlayed) {
    struct Case {
        const char* name;
        int world;
        int stage;
        int played;
        int shownWorld;
    };
    const Case cases[] = {
        {"world 0", 0, 1, -1, 1},
        {"world 1", 1, 7, -1, 1},
        {"world 3", 3, 45, -1, 3},
        {"played in world 2", 4, 62, 25, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage::SetPlayStageIndex(c.played);
        Load(10, c.world, c.stage);
        OpenLobby();
        Lay();
        ExpectSoundChain();
        const std::vector<int> chain = Chain();
        EXPECT_NE(std::find(chain.begin(), chain.end(), c.shownWorld), chain.end());
        EXPECT_EQ(list->GetVisibleWorldStatus().WorldIndex, c.shownWorld);
        if (c.world >= 2 && c.played == -1) {
            // Laid from the player's world upward, then the panels out of view move below it.
            EXPECT_LT(chain.front(), c.world);
            ASSERT_NE(NodeOf(c.stage), nullptr);
            EXPECT_TRUE(OnScreen(*NodeOf(c.stage)->Owner()));
        }
        engine::World::Main().Destroy(lobby->Owner());
        RunFrames(1);
    }
    Stage::SetPlayStageIndex(-1);
}

TEST_F(LobbyWorldListTest, DraggingRecyclesPanelsAcrossWorldsAndStopsAtTheEnds) {
    OpenLaidLobby(10, 1, 1);
    std::vector<int> seen;
    // Flicks toward the higher worlds (the finger moves down the screen); the map glides on.
    for (int flick = 0; flick < 20 && list->GetVisibleWorldStatus().WorldIndex < 10; ++flick) {
        Drag({384, 200}, {0, 900}, 6);
        RunFrames(30);
        ExpectSoundChain();
        seen.push_back(list->GetVisibleWorldStatus().WorldIndex);
    }
    EXPECT_EQ(list->GetVisibleWorldStatus().WorldIndex, 10);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(Chain().back(), 10);
    EXPECT_TRUE(list->Object_LimitWorldDesc->ActiveSelf());
    // Beyond the limit world nothing is laid.
    Drag({384, 200}, {0, 900}, 6);
    RunFrames(30);
    EXPECT_EQ(Chain().back(), 10);

    // And back down to world 1, which stops it the other way.
    for (int flick = 0; flick < 20 && list->GetVisibleWorldStatus().WorldIndex > 1; ++flick) {
        Drag({384, 1100}, {0, -900}, 6);
        RunFrames(30);
        ExpectSoundChain();
    }
    EXPECT_EQ(list->GetVisibleWorldStatus().WorldIndex, 1);
    EXPECT_EQ(Chain().front(), 1);
    EXPECT_TRUE(list->Object_StartWorldDesc->ActiveSelf());
}

TEST_F(LobbyWorldListTest, TheMouseWheelScrollsTheMapAsADragDoes) {
    OpenLaidLobby(6, 1, 1);
    engine::Application& app = engine::Application::Main();
    const auto wheel = [&app](engine::Vec2 at, float dy) {
        app.PushEvent(engine::Wheel{at.x, at.y, 0, dy});
        RunFrames(1);
    };
    // Turned away from the player over a stage node and over the map between the nodes, the
    // higher worlds come down into view, one step at a time and with no glide after it.
    const float start = ScrollY();
    wheel(ScreenPoint(*NodeOf(3)->Owner()), 1);
    EXPECT_FLOAT_EQ(ScrollY(), start - engine::UIScrollView::kWheelStep);
    wheel({700, 300}, 1);
    RunFrames(30);
    EXPECT_FLOAT_EQ(ScrollY(), start - 2 * engine::UIScrollView::kWheelStep);

    // Turned on, the panels are handed on across worlds as in a drag, up to the limit world.
    for (int step = 0; step < 400 && list->GetVisibleWorldStatus().WorldIndex < 6; ++step) {
        wheel({384, 683}, 2);
        ExpectSoundChain();
    }
    EXPECT_EQ(list->GetVisibleWorldStatus().WorldIndex, 6);
    EXPECT_EQ(Chain().back(), 6);
    for (int step = 0; step < 400 && list->GetVisibleWorldStatus().WorldIndex > 1; ++step)
        wheel({384, 683}, -2);
    EXPECT_EQ(list->GetVisibleWorldStatus().WorldIndex, 1);
    EXPECT_EQ(Chain().front(), 1);
}

TEST_F(LobbyWorldListTest, MoveWorldJumpsToAWorldOrToTheHalfOfThePlayersStage) {
    OpenLaidLobby(10, 1, 15);
    list->MoveWorld(6);
    RunFrames(2);
    ExpectSoundChain();
    EXPECT_EQ(list->GetVisibleWorldStatus().WorldIndex, 6);

    // The world in view again: the stage in the upper half of its world shows that half.
    list->MoveWorld(1);
    RunFrames(2);
    ASSERT_EQ(list->GetVisibleWorldStatus().WorldIndex, 1);
    list->MoveWorld(1);
    RunFrames(2);
    const PrefabWorld* panel = list->GetWorld(list->GetWorldSlotIndex(1));
    const auto gap = static_cast<float>(list->GetDistanceBetweenScrollViewAndCamera());
    EXPECT_FLOAT_EQ(ScrollY(), -gap - panel->Owner()->LocalPosition().y);
    mine->Information.Stage = 5;  // the lower half
    list->MoveWorld(1);
    RunFrames(2);
    EXPECT_FLOAT_EQ(ScrollY(), gap - panel->Owner()->LocalPosition().y);
}

TEST_F(LobbyWorldListTest, TheScrollPositionStaysWhileTheLobbyIsAwayForAGame) {
    OpenLaidLobby(10, 2, 27);
    Drag({384, 300}, {0, 400}, 8, 8);
    RunFrames(120);  // the map comes to rest
    const float y = ScrollY();
    const std::vector<int> chain = Chain();
    const int inView = list->GetVisibleWorldStatus().WorldIndex;
    lobby->Owner()->SetActive(false);  // the room is shown
    RunFrames(30);
    lobby->Owner()->SetActive(true);
    RunFrames(5);
    EXPECT_FLOAT_EQ(ScrollY(), y);
    EXPECT_EQ(Chain(), chain);
    EXPECT_EQ(list->GetVisibleWorldStatus().WorldIndex, inView);
}

TEST_F(LobbyWorldListTest, TheFixedTickRefreshesGradesAndStarCounts) {
    OpenLaidLobby(2, 1, 6);
    // A game of stage 4 ended with a better record: the stages around it are graded again.
    Record(3, 2);
    Record(4, 3);
    Record(5, 1);
    mine->Information.NeedUpdateStageIndex = 4;
    RunFrames(2);
    EXPECT_EQ(mine->Information.NeedUpdateStageIndex, -1);
    for (int stage : {3, 4, 5}) {
        const int star = mine->GetClearRecord(stage).Star;
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(NodeOf(stage)->Owner()->Find("_btButton/_obStar" + std::to_string(i))->ActiveSelf(),
                      i == star)
                << stage;
    }
    // New stars: the gate of world 2 counts them.
    mine->Property.Star = 12;
    mine->Information.IsNeedUpdateStarCount = true;
    RunFrames(2);
    EXPECT_FALSE(mine->Information.IsNeedUpdateStarCount);
    const auto* stars = list->GetWorld(list->GetWorldSlotIndex(2))->Open_Star.Get();
    EXPECT_EQ(stars->Text(), "12 / 35");
}

// The gate's board says what opens the world: the stars still wanted, that they are enough, or
// for a timed world the wait left, counting down.
TEST_F(LobbyWorldListTest, TheGateBoardFollowsTheStarsOrCountsTheWaitDown) {
    std::int64_t wall = 1'800'000'000'000;
    engine::Clock::Main().SetWallClock([&wall] { return wall; });
    struct Restore {
        ~Restore() { engine::Clock::Main().SetWallClock({}); }
    } restore;
    OpenLaidLobby(3, 1, 21);  // world 1 cleared, world 2 waits for 35 stars
    PrefabWorld* gate = list->GetWorld(list->GetWorldSlotIndex(2));
    ASSERT_TRUE(gate->IsLockWorld());
    engine::GameObject* board = gate->Owner()->Find("_spLock/_obData");
    const auto text = [board](const char* part) {
        return board->Find(part)->GetComponent<engine::UILabel>()->Text();
    };
    EXPECT_EQ(text("_lbOpenStar"), "0 / 35");
    EXPECT_EQ(text("_lbOpenDesc"), "Collect stars to open this world");
    EXPECT_TRUE(board->Find("_spStarIcon")->ActiveSelf());

    struct Case {
        int Stars;
        const char* Counter;
        const char* Caption;
    };
    // Equal is not enough; one more opens.
    for (const Case& c : {Case{35, "35 / 35", "Collect stars to open this world"},
                          Case{36, "36 / 35", "Enough stars! Open this world now"}}) {
        mine->Property.Star = c.Stars;
        mine->Information.IsNeedUpdateStarCount = true;
        RunFrames(2);
        EXPECT_EQ(text("_lbOpenStar"), c.Counter);
        EXPECT_EQ(text("_lbOpenDesc"), c.Caption);
    }

    // A timed world shows no star counter: the whole day before the player first asks, then
    // the wait left as the gate reply told it, a second less every second.
    mine->WorldList[2].OpenCondition = endWorldOpenCondition::WORLD_OPEN_TYPE_TIME_ADS;
    mine->Information.IsNeedUpdateStarCount = true;
    RunFrames(2);
    EXPECT_EQ(text("_lbOpenStar"), "24:00:00");
    EXPECT_EQ(text("_lbOpenDesc"), "Opens after a 24-hour wait");
    EXPECT_FALSE(board->Find("_spStarIcon")->ActiveSelf());
    mine->ParseWorldLock(JsonNode::Parse("{\"CooperatorID1\":\"\",\"CooperationTime\":\"" +
                                             std::to_string(API::GetServerTime() - 3'600'000) + "\"}",
                                         "ROOM_WORLD_READY"));
    mine->Information.IsNeedUpdateStarCount = true;
    RunFrames(2);
    EXPECT_EQ(text("_lbOpenStar"), "23:00:00");
    wall += 1'000;
    Advance(1.0);
    EXPECT_EQ(text("_lbOpenStar"), "22:59:59");
    DepotLocalization::SetLanguageType(endLanguageType::KOR);
    RunFrames(1);
    EXPECT_EQ(text("_lbOpenDesc"), "24시간을 기다리면 열려요");
}

// A friend waiting at the same gate stands where the board is; the board and its Open button
// are drawn over every marker and take the tap.
TEST_F(LobbyWorldListTest, AFriendsMarkerOnTheGateLeavesTheOpenButtonToTap) {
    std::vector<std::pair<int, bool>> asked;
    WorldMapHooks::Main().Func_COMMAND_CTOS_ROOM_WORLD_READY = [&asked](int world, bool ads) {
        asked.emplace_back(world, ads);
    };
    Load(3, 1, 21);
    Friends({{"ann", 21, 0}});
    OpenLobby();
    Lay();
    PrefabWorld* gate = list->GetWorld(list->GetWorldSlotIndex(2));
    ASSERT_TRUE(gate->Object_HandPoint->ActiveInHierarchy());
    engine::GameObject* marker = Friend::Instance()->Components.MapProfile["ann"].Get();
    ASSERT_NE(marker, nullptr);
    ASSERT_TRUE(marker->ActiveInHierarchy());
    // The marker as it would stand over the button, whatever the node's place on the panel.
    marker->GetComponent<StageProfile>()->SetIsFloating(false);
    marker->SetPosition(gate->Object_HandPoint->Position());
    const int button = gate->Sprite_HandPoint->Depth();
    for (const engine::UIWidget* widget : marker->GetComponentsInChildren<engine::UIWidget>(false))
        EXPECT_LT(widget->Depth(), button) << widget->Owner()->Path();
    Tap(ScreenPoint(*gate->Object_HandPoint.Get()));
    RunFrames(1);
    EXPECT_EQ(asked, (std::vector<std::pair<int, bool>>{{2, false}}));
}

TEST_F(LobbyWorldListTest, TheGateAsksTheServerAndTheOpenedWorldPlaysItsUnlock) {
    std::vector<std::pair<int, bool>> asked;
    WorldMapHooks::Main().Func_COMMAND_CTOS_ROOM_WORLD_READY = [&asked](int world, bool ads) {
        asked.emplace_back(world, ads);
    };
    std::vector<std::string> minimap;
    WorldMapHooks::Main().MinimapDisplayScroll = [&minimap](bool shown) {
        minimap.push_back(shown ? "unfold" : "fold");
    };
    WorldMapHooks::Main().MinimapSetUnlockMinimap = [&minimap](int world) {
        minimap.push_back("open " + std::to_string(world));
    };
    OpenLaidLobby(3, 1, 21);  // world 1 cleared, world 2 waits for its stars
    PrefabWorld* gate = list->GetWorld(list->GetWorldSlotIndex(2));
    ASSERT_TRUE(gate->IsLockWorld());
    ASSERT_TRUE(gate->Object_HandPoint->ActiveInHierarchy());
    ASSERT_TRUE(Click(gate->Object_HandPoint.Get()));
    RunFrames(1);
    EXPECT_EQ(asked, (std::vector<std::pair<int, bool>>{{2, false}}));

    // The server opened it: the lock plays its unlock and goes, the stages become playable.
    mine->Information.World = 2;
    Stage::Instance()->OnUnlockingWorld();
    EXPECT_TRUE(gate->IsAnimationUnlocking());
    EXPECT_FALSE(gate->IsLockWorld());
    Advance(4);
    EXPECT_FALSE(gate->IsAnimationUnlocking());
    EXPECT_FALSE(gate->Object_Lock->ActiveSelf());
    EXPECT_EQ(minimap, (std::vector<std::string>{"fold", "open 2"}));
    // The player-info reply that follows lays the map again: the new world's stages play.
    Lay();
    EXPECT_TRUE(NodeOf(21)->IsActive());
    EXPECT_FALSE(NodeOf(22)->IsActive());

    // Without the command builder the tap is logged, never lost silently.
    WorldMapHooks::Main().Func_COMMAND_CTOS_ROOM_WORLD_READY = nullptr;
    list->OnClick_Unlock(3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "World : 3"));
}

// The lobby scene clones the screen by the template the menu table names and opens it by class
// name: the registry makes the real screen, map included; its commands go to the builders.
TEST_F(LobbyWorldListTest, TheLobbyOpensTheScreenByItsClassName) {
    ConnectWorldScreens();
    using Ready = void (*)(int, bool);
    using Review = void (*)(bool);
    const auto* ready = WorldMapHooks::Main().Func_COMMAND_CTOS_ROOM_WORLD_READY.Target().target<Ready>();
    const auto* review = WorldMapHooks::Main().Func_COMMAND_CTOS_FUNC_REVIEW.Target().target<Review>();
    ASSERT_NE(ready, nullptr);
    ASSERT_NE(review, nullptr);
    EXPECT_EQ(*ready, &Transmission::Func_COMMAND_CTOS_ROOM_WORLD_READY);
    EXPECT_EQ(*review, &Transmission::Func_COMMAND_CTOS_FUNC_REVIEW);
    WorldMapHooks::Reset();

    const cldMenuInformation* row = MenuInformation::Find(Menu::TypeMenuLobbyWorld);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->PrefabName, "Menu_Lobby_World");
    EXPECT_TRUE(row->IsStatic);
    Load(2, 1, 3);
    OpenLobby();
    auto* screen = dynamic_cast<MenuLobbyWorld*>(lobby);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->WorldList(), list);
    EXPECT_EQ(Menu::HighestMenu(), screen);
    Lay();
    EXPECT_EQ(Chain(), (std::vector<int>{1, 2, 3, 4}));
    ASSERT_NE(NodeOf(3), nullptr);
    EXPECT_TRUE(OnScreen(*NodeOf(3)->Owner()));
}

}  // namespace
}  // namespace game::world_tests
