// The room entries: the room request's achievement points, entering a room with the hold on the
// entries behind it, leaving and restarting, room actions by scene, and world unlocking.
#include <gtest/gtest.h>

#include "engine/prefs/PreferenceStore.h"
#include "net/reception/ReceptionTypes.h"
#include "tests/net/reception/handlers/HandlerFixture.h"

namespace game::handler_tests {
namespace {

using A = endAchievementType;

// The tests read three kinds of result: the journal for calls to scenes and menus, Main's flags
// for the hold on later entries, and Mine and Stage for the player's progress. HOLD_PACKET ties
// the room entries together: entering from the lobby and leaving a room both set it, and queued
// entries wait until it is lifted. Tests that change scene reset Scene before presenting the next
// one.
class RoomHandlersTest : public HandlerTest {};

TEST_F(RoomHandlersTest, ARoomRequestCountsTheCloudsUsedAndOnlyRealPreItems) {
    struct Case {
        const char* preItem;
        // Points expected for using items "210", "230" and "0". The last is zero in each row and
        // catches a blank or a zero being counted as an item.
        int point210, point230, point0;
    };
    // PreItem is a list split at the bars. "0|210||x" gives a zero, 210, a blank and a word, of
    // which only 210 earns a point.
    const Case cases[] = {
        {"210|230", 1, 1, 0},
        {"", 0, 0, 0},  // an empty list names no item
        {"0|210||x", 1, 0, 0},
    };
    int games = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preItem);
        // Set up anew for each row because the points are compared as totals: the 3 clouds of each
        // request would otherwise add up to 6 in the second row.
        Achievements({{A::USE_CLOUD, ""}, {A::USE_ITEM, "210"}, {A::USE_ITEM, "230"}, {A::USE_ITEM, "0"}});
        // Unlike the points, the game count runs on across the rows, so it is read just before
        // each request and must rise by exactly one.
        games = Mine::Instance()->Information.GameCount;
        Dispatch(C::ROOM_REQUEST, {{"UsedCloud", 3}, {"PreItem", c.preItem}});
        EXPECT_EQ(Points(A::USE_CLOUD), 3);
        EXPECT_EQ(Points(A::USE_ITEM, "210"), c.point210);
        EXPECT_EQ(Points(A::USE_ITEM, "230"), c.point230);
        EXPECT_EQ(Points(A::USE_ITEM, "0"), c.point0);
        EXPECT_EQ(Mine::Instance()->Information.GameCount, games + 1);
    }
}

TEST_F(RoomHandlersTest, ARoomOpenedFromTheLobbyHoldsTheStageStartUntilTheRoomIsActive) {
    Present("SceneLobby", endSceneType::LOBBY);
    // Journals the entry instead of starting a stage, which makes the moment it runs visible.
    Reception::Instance()->SetFunction(C::GAME_STAGE,
                                       [this](CommCmdInstance&, const engine::OrderedJson& data) {
                                           journal.push_back("GAME_STAGE " + engine::Json::Dump(data));
                                       });
    // Both entries travel in one reply and keep their order, so ROOM_OPEN sets the hold before
    // GAME_STAGE has its turn.
    Dispatch(engine::OrderedJson{{"ROOM_OPEN", {{"StageIndex", 12}, {"MySeatIndex", 0}, {"UsedCloud", 1}}},
                                 {"GAME_STAGE", {{"StageIndex", 12}}}});
    // The lobby hears of the room before the room scene does. "success" is already reported
    // although GAME_STAGE has not run; the queue count below shows that it waits and is not lost.
    EXPECT_EQ(journal, (std::vector<std::string>{
                           R"(SceneLobby.OnRequestRoom {"StageIndex":12,"MySeatIndex":0,"UsedCloud":1})",
                           R"(SceneRoom.OnRequestRoomOpen {"StageIndex":12,"MySeatIndex":0,"UsedCloud":1})",
                           "success"}));
    EXPECT_TRUE(Main::IsSetFlag(Main::HOLD_PACKET));
    EXPECT_EQ(Mine::Instance()->Room.UsedCloud, 1) << "the player state has its room";
    EXPECT_EQ(Reception::Instance()->GetQueueCount(), 1u);

    journal.clear();
    Scene::ResetForTests();
    Present("SceneRoomPrivate", endSceneType::ROOM_PRIVATE);
    Main::UnsetFlag(Main::HOLD_PACKET);  // as the room's activation does
    // The update runs the waiting entry only because the hold was lifted just before. The journal
    // then has that one line and no second "success", since the caller was answered at the first
    // dispatch.
    Reception::Instance()->OnUpdate();
    EXPECT_EQ(journal, (std::vector<std::string>{R"(GAME_STAGE {"StageIndex":12})"}));
}

TEST_F(RoomHandlersTest, ARoomOpenedInsideTheRoomDoesNotHold) {
    Present("SceneRoomPrivate", endSceneType::ROOM_PRIVATE);
    // With the room already present there is nothing to wait for: the hold stays off and the lobby
    // is not called, but the room scene still gets the request.
    Dispatch(C::ROOM_OPEN, {{"StageIndex", 12}});
    EXPECT_FALSE(Main::IsSetFlag(Main::HOLD_PACKET));
    EXPECT_FALSE(Has(R"(SceneLobby.OnRequestRoom {"StageIndex":12})"));
    EXPECT_TRUE(Has(R"(SceneRoom.OnRequestRoomOpen {"StageIndex":12})"));
}

TEST_F(RoomHandlersTest, LeavingTheRoomHoldsTheRepliesAndStartsTheExitOnlyInARoom) {
    Present("SceneLobby", endSceneType::LOBBY);
    // Outside a room the entry is only logged. A hold set here would keep back later replies with
    // no room exit under way.
    Dispatch(C::ROOM_CLOSE, engine::OrderedJson::object());
    EXPECT_FALSE(Main::IsSetFlag(Main::HOLD_PACKET));
    EXPECT_TRUE(log.Contains("(Command : ROOM_CLOSE, Key : ROOM_CLOSE, Scene : LOBBY, Wanted : SceneRoom)"));
    Scene::ResetForTests();
    Present("SceneRoomPrivate", endSceneType::ROOM_PRIVATE);
    journal.clear();
    Dispatch(C::ROOM_CLOSE, engine::OrderedJson::object());
    EXPECT_TRUE(Main::IsSetFlag(Main::HOLD_PACKET));
    EXPECT_EQ(journal, (std::vector<std::string>{"SceneRoom.OnRequestRoomExit", "success"}));
}

TEST_F(RoomHandlersTest, RoomActionsBySceneAndAction) {
    struct Case {
        const char* scene;
        endSceneType type;
        const char* action;
        std::vector<std::string> expected;
    };
    // "0" is the restart action sent as a number. Asking for a stage shows the start popup in both
    // the room and the lobby, but only the room also sets MenuGameEnd back to state 0. Actions a
    // scene has no use for still succeed.
    const std::vector<Case> cases = {
        {"SceneRoomPrivate",
         endSceneType::ROOM_PRIVATE,
         "ACTION_STOC_ROOM_ACTION_REQUEST_STAGE",
         {"MenuGameReady.Show over MenuGameEnd stage 13", "MenuGameEnd.State=0", "success"}},
        {"SceneRoomPrivate",
         endSceneType::ROOM_PRIVATE,
         "0",
         {"SceneRoom.OnRequestRoomRestart", "MenuGameEnd.State=2", "success"}},
        {"SceneRoomPrivate", endSceneType::ROOM_PRIVATE, "ACTION_STOC_ROOM_ACTION_NEXT_STAGE", {"success"}},
        {"SceneLobby",
         endSceneType::LOBBY,
         "ACTION_STOC_ROOM_ACTION_REQUEST_STAGE",
         {"MenuGameReady.Show over MenuGameEnd stage 13", "success"}},
        {"SceneLobby", endSceneType::LOBBY, "ACTION_STOC_ROOM_ACTION_RESTART", {"success"}},
        {"SceneTitle", endSceneType::TITLE, "ACTION_STOC_ROOM_ACTION_REQUEST_STAGE", {"success"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.action);
        Scene::ResetForTests();
        Present(c.scene, c.type);
        Menu::CloseEverythingExcept({});
        // The result screen is opened over the pause popup, so one row can check both what happens
        // to MenuGameEnd and whether MenuPause is hidden.
        Menu* pause = Open("MenuPause");
        Open("MenuGameEnd", pause);
        journal.clear();
        Dispatch(C::ROOM_ACTION, {{"Action", c.action}, {"Param", 13}});
        EXPECT_EQ(journal, c.expected);
        // Only the restart in the room hides the pause popup; the lobby is sent a restart too and
        // must leave it open.
        const bool restarted = c.type == endSceneType::ROOM_PRIVATE && std::string(c.action) == "0";
        EXPECT_EQ(Menu::IsActive("MenuPause"), !restarted) << "a restart hides the pause popup";
    }
}

TEST_F(RoomHandlersTest, ARoomActionNamingNoActionFailsTheEntryAndDoesNothing) {
    Present("SceneRoomPrivate", endSceneType::ROOM_PRIVATE);
    Dispatch(C::ROOM_ACTION, {{"Action", "ACTION_STOC_ROOM_ACTION_DANCE"}, {"Param", 13}});
    // A missing action must not be read as 0, because 0 is the restart and would throw away the
    // running game.
    Dispatch(C::ROOM_ACTION, {{"Param", 13}});
    EXPECT_EQ(journal, (std::vector<std::string>{"failure", "failure"}));
}

TEST_F(RoomHandlersTest, WorldUnlockingInTheLobby) {
    Present("SceneLobby", endSceneType::LOBBY);
    Open("MenuLobbyWorld");
    Dispatch(C::ROOM_WORLD_READY, {{"WorldIndex", 3}});
    EXPECT_TRUE(Has("MenuUnlockWorld.Show over MenuLobbyWorld"));

    // Opened by the test itself, so that the next entry has a popup to close.
    Open("MenuUnlockWorld");
    Dispatch(C::ROOM_WORLD_OPEN, {{"WorldIndex", 3}, {"StageIndex", 41}});
    EXPECT_FALSE(Menu::IsActive("MenuUnlockWorld"));
    EXPECT_EQ(Stage::Instance()->UnlockStageIndex(), 41);
    EXPECT_EQ(Mine::Instance()->Information.World, 3);

    Scene::ResetForTests();
    Present("SceneRoomPrivate", endSceneType::ROOM_PRIVATE);
    // World 4 differs from the stored 3, so the check below would notice if the room let the entry
    // through.
    Dispatch(C::ROOM_WORLD_OPEN, {{"WorldIndex", 4}, {"StageIndex", 61}});
    EXPECT_EQ(Mine::Instance()->Information.World, 3) << "only the lobby opens worlds";
}

}  // namespace
}  // namespace game::handler_tests
