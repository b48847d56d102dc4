// The world-map badges on a small scene graph: a menu camera, the lobby world screen under it,
// and badges cloned from the badge template under the screen. The badge component itself
// belongs to the world map screens; recording hooks stand in for it and keep its moving flag.
#include <gtest/gtest.h>

#include <map>

#include "core/media/ResourceManager.h"
#include "engine/app/Application.h"
#include "engine/objects/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPanel.h"
#include "tests/data/friend/FriendFixture.h"

namespace game::test {
namespace {

// Stands in for the lobby world screen by answering with its class name; it has no behaviour of
// its own.
class LobbyWorldDouble : public Menu {
  public:
    [[nodiscard]] std::string_view ClassName() const override { return Menu::TypeMenuLobbyWorld; }
};

// Builds the scene that badge creation depends on and replaces the badge component with hooks that
// write to `calls`. Placement requests go to the friend list, which finds or clones a badge and
// then drives it through these hooks, so a test reads the order of creation, placement and
// movement from one list.
class FriendProfileTest : public FriendTest {
  protected:
    void SetUp() override {
        FriendTest::SetUp();
        Menu::ResetForTests();
        ResourceManager::ResetForTests();
        // The badge template is loaded from the test data, so the root must be set before the
        // first badge is requested.
        engine::Resources::Instance().SetRoot(GAME_TEST_DATA_DIR "/data/world_map");

        engine::GameObject* camera = engine::GameObject::Create("Camera_Menu");
        camera->SetLayer(9);
        camera->SetTag("CameraObject");
        camera->AddComponent<engine::UICamera>();
        lobby = engine::GameObject::Create("Menu_Lobby_World", camera);
        lobby->SetLayer(9);
        lobby->AddComponent<engine::UIPanel>();
        lobby->AddComponent<LobbyWorldDouble>();
        RecordBadgeHooks();
    }
    // The base fixture is taken down first, then the menus and resources that this fixture set up
    // are reset, so that no screen or loaded template carries over into the next test.
    void TearDown() override {
        FriendTest::TearDown();
        Menu::ResetForTests();
        ResourceManager::ResetForTests();
        engine::Resources::ResetForTests();
    }

    // The hooks take the place of the badge component, so nothing here moves a badge or ends a
    // walk. A new badge starts with its moving flag down, and the flag goes up when the friend
    // list sets it through StageProfileSetIsMovingData. The move hook itself just records the
    // stages.
    void RecordBadgeHooks() {
        DataHooks& hooks = DataHooks::Main();
        hooks.StageProfileInitialize = [this](engine::GameObject* badge, bool mine) {
            calls.push_back(Name(badge) + " Initialize" + (mine ? " mine" : ""));
            moving[badge] = false;
            return true;
        };
        // The suffix " hidden" is added when the badge is inactive at the moment it is placed,
        // which lets a test check visibility along with the position.
        hooks.StageProfileCoordinate = [this](engine::GameObject* badge, const std::string& id, int stage,
                                              bool mine, int overlap) {
            calls.push_back(Name(badge) + " Coordinate " + id + " stage " + std::to_string(stage) +
                            " overlap " + std::to_string(overlap) + (mine ? " mine" : "") +
                            (badge->ActiveSelf() ? "" : " hidden"));
        };
        hooks.StageProfileSetMove_ByVector = [this](engine::GameObject* badge, int from, int to, bool lock) {
            calls.push_back(Name(badge) + " Move " + std::to_string(from) + "->" + std::to_string(to) +
                            (lock ? " locked" : ""));
        };
        hooks.StageProfileIsMovingData = [this](engine::GameObject* badge) { return moving[badge]; };
        hooks.StageProfileSetIsMovingData = [this](engine::GameObject* badge, bool value) {
            moving[badge] = value;
        };
        hooks.StageProfileSetStageIndex = [this](engine::GameObject* badge, int stage) {
            calls.push_back(Name(badge) + " StageIndex " + std::to_string(stage));
        };
    }

    // Badges are named by the order they were first seen in ("badge 1", ...).
    std::string Name(engine::GameObject* badge) {
        // The number is worked out before the insertion, so the first badge gets 0 + 1. For a
        // badge already known, emplace changes nothing and the earlier name is returned. Names
        // outlive calls.clear(), so a reused badge can be told from a new one.
        auto [it, added] = names.emplace(badge, "badge " + std::to_string(names.size() + 1));
        return it->second;
    }
    // Counts direct children that carry the template's name and are not marked destroyed. Badges
    // the friend list has forgotten but not destroyed are still included.
    [[nodiscard]] int BadgesUnderTheLobby() const {
        int count = 0;
        for (int i = 0; i < lobby->ChildCount(); ++i) {
            const engine::GameObject* child = lobby->Child(i);
            if (child->Name() == Friend::PROFILE_PREFAB_NAME && !child->IsDestroyed()) ++count;
        }
        return count;
    }

    // What a stage node does: its friends in list order, the overlap growing per placed badge.
    void PlaceStage(int stage) {
        // The overlap grows when a placement succeeds, so a refused entry such as the player
        // leaves no gap between the badges.
        int overlap = 0;
        // The lookup returns a pointer, and a null one means there is nothing to place on this
        // stage.
        if (const std::vector<std::string>* ids = friends->GetFriendInformationByStageIndex(stage))
            for (const std::string& id : *ids)
                if (friends->CoordinateProfile(id, stage, overlap)) ++overlap;
    }

    engine::GameObject* lobby = nullptr;
    // The moving flag of each badge, which the real component would keep. Reading a badge not yet
    // listed adds it with false.
    std::map<engine::GameObject*, bool> moving;
    std::map<engine::GameObject*, std::string> names;
};

TEST_F(FriendProfileTest, TheOwnBadgeIsMadeOnceAndWalksToTheStageJustUnlocked) {
    friends->CoordinateMineProfile(0, 0, false);
    EXPECT_EQ(calls, (std::vector<std::string>{"badge 1 Initialize mine",
                                               "badge 1 Coordinate player-1 stage 1 "
                                               "overlap 0 mine"}))
        << "no stage yet: the badge stands on stage 1";
    // The stored stage stays 0 although the badge is drawn on stage 1, so the fallback affects the
    // placement and not the player's progress.
    EXPECT_EQ(friends->MineStageIndex, 0);
    EXPECT_EQ(friends->MineID, "player-1");
    ASSERT_NE(friends->GetMineProfilePrefab(), nullptr);
    EXPECT_EQ(friends->GetMineProfilePrefab()->Parent(), lobby);

    calls.clear();
    // With different stages the badge is placed on the first and then sent to the second; the
    // third argument becomes the lock of that move.
    friends->CoordinateMineProfile(5, 6, true);
    EXPECT_EQ(calls, (std::vector<std::string>{"badge 1 Coordinate player-1 stage 5 overlap 0 mine",
                                               "badge 1 Move 5->6 locked"}));
    // A redraw while it walks places it where it set off, on its way to the stage asked for.
    calls.clear();
    // Both arguments say 6, but the moving flag is still up, so the stored stage 5 is used as the
    // starting point and the move is issued again, this time without the lock. Placing it on 6 at
    // once would cut the walk short.
    friends->CoordinateMineProfile(6, 6, false);
    EXPECT_EQ(calls, (std::vector<std::string>{"badge 1 Coordinate player-1 stage 5 overlap 0 mine",
                                               "badge 1 Move 5->6"}));
    EXPECT_EQ(friends->MineStageIndex, 5);

    // At the end of its walk the badge reports the target as both stages.
    moving[friends->GetMineProfilePrefab()] = false;
    calls.clear();
    // The test lowered the flag by hand, as no component is there to finish the walk. The stage
    // passed in now counts again instead of the stored 5, and equal stages give a placement
    // without a move.
    friends->CoordinateMineProfile(6, 6, false);
    // The index is handed on to the player's own badge.
    friends->SetProfileStageIndex(6);
    EXPECT_EQ(calls, (std::vector<std::string>{"badge 1 Coordinate player-1 stage 6 overlap 0 mine",
                                               "badge 1 StageIndex 6"}));
    EXPECT_EQ(BadgesUnderTheLobby(), 1);
}

TEST_F(FriendProfileTest, AStageNodePlacesItsFriendsHiddenAndSkipsThePlayer) {
    // pub-b is stored before pub-a but placed after it, so the stage's list does not follow the
    // order of storing. pub-c stands on stage 4 and must not appear when stage 12 is placed.
    Store({{FriendType::GAME_FRIEND, "pub-b", "B", 12, 3},
           {FriendType::GAME_FRIEND, "pub-a", "A", 12, 3},
           {FriendType::MINE, "player-1", "Me", 12, 3},
           {FriendType::GAME_FRIEND, "pub-c", "C", 4, 3}});
    PlaceStage(12);
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "badge 1 Initialize", "badge 1 Coordinate pub-a stage 12 overlap 0 hidden",
                         "badge 2 Initialize", "badge 2 Coordinate pub-b stage 12 overlap 1 hidden"}));
    // Asking for the player's ID directly is refused as well, and the count below shows that no
    // badge was made for it.
    EXPECT_FALSE(friends->CoordinateProfile("player-1", 12, 0));
    EXPECT_EQ(BadgesUnderTheLobby(), 2);

    // A second pass reuses the badges.
    calls.clear();
    PlaceStage(12);
    // There are no Initialize lines this time: a badge is initialized when it is created, and
    // later passes just place it again.
    EXPECT_EQ(calls, (std::vector<std::string>{"badge 1 Coordinate pub-a stage 12 overlap 0 hidden",
                                               "badge 2 Coordinate pub-b stage 12 overlap 1 hidden"}));
    EXPECT_EQ(BadgesUnderTheLobby(), 2);
}

TEST_F(FriendProfileTest, ADestroyedBadgeIsMadeAgainAndDestroyProfileTakesOnlyTheFriends) {
    friends->CoordinateMineProfile(3, 3, false);
    engine::GameObject* own = friends->GetMineProfilePrefab();
    engine::GameObject* first = friends->GetStageProfile("pub-a");
    ASSERT_NE(first, nullptr);
    // A friend's badge is inactive when it is created, and the request alone does not show it.
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(friends->GetStageProfile("pub-a"), first);
    friends->GetStageProfile("pub-b");

    Friend::DestroyProfile();
    // A frame is run between the destroy call and the count. Of the three badges made above, the
    // player's own is the one left.
    engine::Application::Main().RunFrame(1.0 / 60);
    EXPECT_EQ(friends->GetMineProfilePrefab(), own) << "the own badge stays";
    EXPECT_EQ(BadgesUnderTheLobby(), 1);

    // The old pointer may no longer be valid, so the test does not compare against it. The count
    // rising from 1 to 2 is what proves that a new badge was made.
    engine::GameObject* again = friends->GetStageProfile("pub-a");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(BadgesUnderTheLobby(), 2);
    EXPECT_TRUE(
        log.Contains("if(false == Components.MapProfile.TryGetValue(stID, out csProfile) || null == "
                     "csProfile) { NULL"));
}

TEST_F(FriendProfileTest, ForgettingTheOwnBadgeMakesANewOneOnTheNextPlacement) {
    friends->CoordinateMineProfile(3, 3, false);
    engine::GameObject* own = friends->GetMineProfilePrefab();
    // An empty ID matches no badge, so the player's own must survive this call.
    friends->RemoveProfile("");
    EXPECT_EQ(friends->GetMineProfilePrefab(), own);
    friends->RemoveProfile("player-1");
    EXPECT_EQ(friends->GetMineProfilePrefab(), nullptr);
    // The call must cope with having no own badge, since the previous removal cleared it.
    friends->SetProfileStageIndex(4);  // no badge: nothing to tell

    friends->CoordinateMineProfile(3, 3, false);
    EXPECT_NE(friends->GetMineProfilePrefab(), nullptr);
    friends->Initialize();
    EXPECT_EQ(friends->GetMineProfilePrefab(), nullptr) << "the game's start-up forgets it too";
    // Two badges were made for the player, one before each time it was forgotten. Both are still
    // in the scene, because forgetting drops the reference and leaves the object alone.
    EXPECT_EQ(BadgesUnderTheLobby(), 2) << "forgotten, not destroyed";

    // A friend's badge reports its destruction; the next request makes another.
    engine::GameObject* badge = friends->GetStageProfile("pub-a");
    // The test makes the report itself, as no badge component is there to do it.
    friends->RemoveProfile("pub-a");
    EXPECT_NE(friends->GetStageProfile("pub-a"), badge);
}

TEST_F(FriendProfileTest, WithoutTheLobbyWorldScreenNoBadgeIsMade) {
    // The screen is destroyed, a frame is run and the menus are reset, so that neither the scene
    // nor the menu records still offer a parent for badges.
    engine::World::Main().Destroy(lobby);
    engine::Application::Main().RunFrame(1.0 / 60);
    Menu::ResetForTests();

    // Stages 3 and 4 differ, which would normally start a walk. Without a badge no hook is called,
    // yet the starting stage is still stored, as the checks below show.
    friends->CoordinateMineProfile(3, 4, false);
    EXPECT_EQ(friends->GetMineProfilePrefab(), nullptr);
    EXPECT_EQ(friends->MineStageIndex, 3);
    EXPECT_FALSE(friends->CoordinateProfile("pub-a", 3, 0));
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(log.Contains("public StageProfile GetStageProfile(string stID) { NULL"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Mine : True"));
}

}  // namespace
}  // namespace game::test
