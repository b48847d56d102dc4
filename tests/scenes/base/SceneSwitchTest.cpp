// Switching scenes: the request's range and flags, the order of the hooks on the clock (overlay
// at 0.4 s, the new object no earlier than 1 s after it), switching in place and by engine-scene
// load, the menus closed on the way, and switches that cannot finish, which must never hold the
// switch mark for good.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/app/Main.h"
#include "engine/log/Log.h"
#include "net/reception/Reception.h"
#include "tests/scenes/SceneTestSupport.h"

namespace game::scene_tests {
namespace {

// The engine time stamped on the first journal entry that starts with `prefix`; -1 when none.
double TimeOf(const std::string& prefix) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The number after the '@' is parsed as the time: an entry ending in @1.25 gives 1.25. Use it
    // for stamped entries only, since std::stod throws on text that is not a number.
    for (const std::string& entry : Journal())
        if (entry.rfind(prefix, 0) == 0) return std::stod(entry.substr(entry.find('@') + 1));
    // Clock times are not negative, so a caller can tell a missing entry by testing for >= 0.
    return -1;
}

// The journal's scene and overlay entries without their stamps.
std::vector<std::string> SceneEntries() {
    std::vector<std::string> entries;
    for (const std::string& entry : Journal()) {
        // Keeps what scenes and the overlay wrote and drops menu entries, so an expected list need
        // not name the menus that open or close on the way.
        if (entry.rfind("Scene", 0) != 0 && entry.rfind("Show", 0) != 0) continue;
        entries.push_back(entry.substr(0, entry.find('@')));
    }
    return entries;
}

// Stands in for the loading overlay with a hook that stamps the time of its call. Tests that need
// no overlay, or one that misbehaves, put their own hook in its place.
class SceneSwitchTest : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The loading overlay switches the loading object on as it opens.
        MenuServices::Main().ShowSceneLoading = [] {
            Journal().push_back(Stamp("ShowSceneLoading"));
            if (Scene* present = Scene::GetPresentScene()) present->ActiveLoadingScene(true);
        };
    }
};

TEST_F(SceneSwitchTest, TheHooksRunInOrderWithTheOverlayAfterAWaitAndTheRoomASecondLater) {
    EnterLobby();
    MakeMenu("MenuGameReady");
    ASSERT_NE(Menu::OpenMenu("MenuGameReady", nullptr, 9), nullptr);
    Journal().clear();
    // The clock has already advanced while the lobby came up, so the times below are taken
    // relative to the request.
    const double start = engine::Clock::Main().Time();

    lobby->ChangeScene(endSceneType::ROOM_PRIVATE, true, Main::NONE);
    // 120 frames are 2 s, enough for the 0.4 s wait plus the 1 s between the overlay and the room.
    RunFrames(120);

    // The order is the contract: the old scene hears OnDeactivating at once but OnDeactivate only
    // after the overlay is up. The room is initialized before it is enabled, and the lobby goes
    // off last, so there is no moment with neither of them on.
    EXPECT_EQ(SceneEntries(), (std::vector<std::string>{
                                  "SceneLobby.OnDeactivating(ROOM_PRIVATE)",
                                  "ShowSceneLoading",
                                  "SceneLoading.OnEnable",
                                  "SceneLobby.OnDeactivate(ROOM_PRIVATE)",
                                  "SceneRoomPrivate.OnInitialzeScene(false)",
                                  "SceneRoomPrivate.OnEnable",
                                  "SceneRoomPrivate.OnStart",
                                  "SceneLobby.OnDisable",
                              }));
    const double overlay = TimeOf("ShowSceneLoading") - start;
    const double activation = TimeOf("SceneRoomPrivate.OnEnable") - start;
    // The small margin absorbs rounding from adding up frame times. The upper bounds allow 0.05 s,
    // three frames, for the step to be noticed.
    EXPECT_GE(overlay, 0.4 - 1e-6);
    EXPECT_LT(overlay, 0.45);
    EXPECT_GE(activation - overlay, 1.0 - 1e-6);
    EXPECT_LT(activation - overlay, 1.05);
    // The lobby's popup closed, the player state took the type before the room came up.
    EXPECT_FALSE(Menu::IsActive("MenuGameReady"));
    // Recorded during the lobby's OnDeactivate. 15 is the room's menu layer and 9 the lobby's, so
    // the player state had already changed by then.
    EXPECT_EQ(lobby->layerAtDeactivate, 15);
    EXPECT_EQ(SceneServices::PlayerSceneType(), endSceneType::ROOM_PRIVATE);
    EXPECT_EQ(Scene::GetPresentScene(), room);
    EXPECT_TRUE(IsOn(loading));
    EXPECT_FALSE(Menu::IsChangedScene());
}

TEST_F(SceneSwitchTest, WithoutTheOverlayTheNewObjectComesUpInTheSameFrame) {
    EnterLobby();
    int overlays = 0;
    MenuServices::Main().ShowSceneLoading = [&] { ++overlays; };

    // No frames are run after this call: without the overlay the whole switch happens inside it,
    // including the release of the switch mark.
    lobby->ChangeScene(endSceneType::ROOM_PRIVATE, false, Main::NONE);

    EXPECT_TRUE(IsOn(room));
    EXPECT_FALSE(IsOn(lobby));
    EXPECT_EQ(overlays, 0);
    EXPECT_EQ(Scene::GetPresentScene(), room);
    EXPECT_TRUE(Scene::IsGameRoom());
    EXPECT_EQ(Scene::GetPresentScene("SceneLobby"), nullptr);
    EXPECT_FALSE(Menu::IsChangedScene());
}

TEST_F(SceneSwitchTest, TypesOutsideTheRangeAndRequestsDuringASwitchAreIgnored) {
    EnterLobby();
    // Serves as a witness. An accepted request with Main::NONE clears this flag, so finding it
    // still set shows that the bad types were turned away before any flag was touched.
    Main::SetFlag(Main::NO_PROCESSED_PACKET_HISTORY);
    for (endSceneType type : {endSceneType::NONE, endSceneType::MAX_COUNT, static_cast<endSceneType>(-3)}) {
        lobby->ChangeScene(type, false, Main::NONE);
        EXPECT_FALSE(Menu::IsChangedScene()) << MemberName(type);
    }
    EXPECT_TRUE(Main::IsSetFlag(Main::NO_PROCESSED_PACKET_HISTORY));

    lobby->ChangeScene(endSceneType::ROOM_PRIVATE, true, Main::NONE);
    ASSERT_TRUE(Menu::IsChangedScene());
    // Arrives during the wait for the overlay. It must be dropped, not queued, so the test scene
    // is still off two seconds later and the room is the one that came up.
    lobby->ChangeScene(endSceneType::TEST, false, Main::NONE);
    RunFrames(120);
    EXPECT_TRUE(IsOn(room));
    EXPECT_FALSE(IsOn(test));
    EXPECT_EQ(SceneServices::PlayerSceneType(), endSceneType::ROOM_PRIVATE);
}

TEST_F(SceneSwitchTest, AnAdditionFlagIsSetAndWithoutOneTheHistoryFlagIsCleared) {
    EnterLobby();
    Main::SetFlag(Main::NO_PROCESSED_PACKET_HISTORY);
    // An addition flag is set on top of the existing ones and spares the history flag; the way
    // back passes NONE, which clears it.
    lobby->ChangeScene(endSceneType::ROOM_PRIVATE, false, Main::REQUESTED_REWARD);
    EXPECT_TRUE(Main::IsSetFlag(Main::REQUESTED_REWARD));
    EXPECT_TRUE(Main::IsSetFlag(Main::NO_PROCESSED_PACKET_HISTORY));

    room->ChangeScene(endSceneType::LOBBY, false, Main::NONE);
    EXPECT_FALSE(Main::IsSetFlag(Main::NO_PROCESSED_PACKET_HISTORY));
    EXPECT_TRUE(IsOn(lobby));
}

TEST_F(SceneSwitchTest, LeavingTheRoomClosesItsMenusOnly) {
    EnterLobby();
    lobby->ChangeScene(endSceneType::ROOM_PRIVATE, false, Main::NONE);
    // All five are opened on the room's layer, 15. MenuOption is the counterexample: it shares
    // layer and camera with the others and still has to survive the switch.
    for (const char* name : {"MenuGameEnd", "MenuPause", "MenuWifi", "MenuShopItem", "MenuOption"}) {
        MakeMenu(name, roomCamera);
        ASSERT_NE(Menu::OpenMenu(name, nullptr, 15), nullptr) << name;
    }

    room->ChangeScene(endSceneType::LOBBY, false, Main::NONE);

    for (const char* name : {"MenuGameEnd", "MenuPause", "MenuWifi", "MenuShopItem"})
        EXPECT_FALSE(Menu::IsActive(name)) << name;
    EXPECT_TRUE(Menu::IsActive("MenuOption"));
    EXPECT_EQ(Scene::GetMenuCameraLayer(), 9);
}

TEST_F(SceneSwitchTest, ASwitchToThePresentTypeRestartsItInPlaceAndEndsTheSwitch) {
    EnterLobby();
    lobby->ChangeScene(endSceneType::ROOM_PRIVATE, false, Main::NONE);
    Journal().clear();
    engine::LogCapture log;

    room->ChangeScene(endSceneType::ROOM_PRIVATE, false, Main::NONE);

    // A restart calls OnInitialzeScene with true and OnRestart where a switch to another object
    // has false and OnEnable. There is no OnDisable, as the object stays on throughout.
    EXPECT_EQ(SceneEntries(),
              (std::vector<std::string>{"SceneRoomPrivate.OnDeactivating(ROOM_PRIVATE)",
                                        "SceneRoomPrivate.OnDeactivate(ROOM_PRIVATE)",
                                        "SceneRoomPrivate.OnInitialzeScene(true)",
                                        "SceneRoomPrivate.OnRestart", "SceneRoomPrivate.OnStart"}));
    EXPECT_TRUE(IsOn(room));
    EXPECT_FALSE(Menu::IsChangedScene());
    // Without this check the released mark could also come from the path that gives up on a stuck
    // switch, which logs an error.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(SceneSwitchTest, SwitchingInPlaceNeverSwitchesTheLoadingObjectOff) {
    EnterLobby();
    lobby->ActiveLoadingScene(true);
    ASSERT_TRUE(IsOn(loading));
    lobby->ChangeScene(endSceneType::ROOM_PRIVATE, false, Main::NONE);
    EXPECT_TRUE(IsOn(loading));
    // Switched on so that DeactiveAllScene has both the launcher and the loading object to pass
    // over. Of the three active objects it turns off just the room; the loading object needs
    // ActiveLoadingScene(false).
    launcher->SetEnabled(true);
    launcher->Owner()->SetActive(true);
    room->DeactiveAllScene();
    EXPECT_TRUE(IsOn(loading));
    EXPECT_TRUE(IsOn(launcher));
    EXPECT_FALSE(IsOn(room));
    room->ActiveLoadingScene(false);
    EXPECT_FALSE(IsOn(loading));
}

TEST_F(SceneSwitchTest, AnotherEngineSceneIsLoadedAndItsSceneComesUp) {
    EnterLobby();
    lobby->ChangeScene(endSceneType::TITLE, false, Main::NONE);
    // Unlike a switch in place, a load is not finished when the call returns, so the mark stays
    // set until the loaded scene's object is up.
    EXPECT_TRUE(Menu::IsChangedScene());
    RunFrames(5);
    EXPECT_EQ(engine::SceneManager::Main().ActiveSceneName(), "200. Title");
    auto* title = Scene::GetPresentScene<FakeScene>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->Name(), "SceneTitle");
    EXPECT_EQ(SceneServices::PlayerSceneType(), endSceneType::TITLE);
    EXPECT_FALSE(Menu::IsChangedScene());
}

TEST_F(SceneSwitchTest, InPlaceActivationInAnotherEngineSceneIsLoggedAndSwitchesNothing) {
    EnterLobby();
    engine::LogCapture log;
    // Starts the in-place step directly. ChangeScene would have loaded the other engine scene
    // instead and never reached this message.
    lobby->StartRoutine(lobby->InitializeSceneObject(endSceneType::TITLE, 0));
    EXPECT_TRUE(log.Contains(
        "[경고] 처리하려는 신이 아님 (CurrentScene : 300. Game, NewScene : 200. Title, NewObject : )"));
    EXPECT_TRUE(IsOn(lobby));
}

// Switches that cannot finish: each is logged and releases the mark, so the next one runs.
struct StuckCase {
    const char* name;
    // Runs once the lobby is up and before the request. It receives the fixture so that it can
    // destroy, move or switch off the objects the switch depends on.
    std::function<void(SceneSwitchTest&)> arrange;
    endSceneType target;
    bool showLoading;
    // How long to wait for the switch to give up: 1 where the failure shows at once, 120 to get
    // past the overlay's wait, and 360, or 6 s, where a loaded scene is given time to bring up an
    // object.
    int frames;
    // The error naming the particular cause; the general message about releasing the switch is
    // expected in addition, for each row.
    const char* log;
};

class StuckSwitchTable : public SceneSwitchTest, public ::testing::WithParamInterface<StuckCase> {};

TEST_P(StuckSwitchTable, IsLoggedAndReleased) {
    const StuckCase& c = GetParam();
    EnterLobby();
    c.arrange(*this);
    engine::LogCapture log;
    // Replies held for the switch, as the launcher and the room-open reply hold them.
    ASSERT_NE(Reception::Instance(), nullptr);
    Main::SetFlag(Main::HOLD_PACKET);

    lobby->ChangeScene(c.target, c.showLoading, Main::NONE);
    RunFrames(c.frames);

    EXPECT_FALSE(Menu::IsChangedScene());
    EXPECT_FALSE(Main::IsSetFlag(Main::HOLD_PACKET)) << c.name << ": the held replies go on";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.log)) << c.name;
    EXPECT_TRUE(log.Contains("[에러] 신 전환이 완료되지 않아 전환 상태를 해제함")) << c.name;
    // The next request is taken.
    engine::GameObject* object = engine::GameObject::Create("SceneAsker");
    auto* asker = object->AddComponent<FakeScene>("SceneAsker", endSceneType::TITLE);
    Journal().clear();
    asker->ChangeScene(endSceneType::ROOM_PRIVATE, false, Main::NONE);
    // A request refused because of a mark still held would write no such entry, and TimeOf would
    // return -1.
    EXPECT_GE(TimeOf("SceneAsker.OnDeactivating"), 0) << c.name;
}

TEST_F(SceneSwitchTest, ASwitchThatBringsNothingUpLeavesTheAskingSceneOn) {
    EnterLobby();
    // With its object destroyed the target type is still valid, so the request is accepted and
    // fails only when there is nothing to switch on. The lobby must not have been turned off
    // before that is known.
    engine::World::Main().Destroy(test->Owner());
    lobby->ChangeScene(endSceneType::TEST, false, Main::NONE);
    EXPECT_TRUE(IsOn(lobby));
    EXPECT_EQ(Scene::GetPresentScene(), lobby);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StuckSwitchTable,
    ::testing::Values(
        StuckCase{"AnEngineSceneThatIsNotThere", [](SceneSwitchTest&) {}, endSceneType::PROLOGUE, false, 1,
                  "등록되지 않은 신 : 201. Prologue"},
        StuckCase{"ASceneObjectThatIsNotInTheScene",
                  [](SceneSwitchTest& t) { engine::World::Main().Destroy(t.test->Owner()); },
                  endSceneType::TEST, false, 1, "켤 신 오브젝트가 없음 : TEST"},
        StuckCase{"ASceneObjectThatCannotComeUp",
                  [](SceneSwitchTest& t) {
                      // The target sits under an inactive parent. Switching the target itself on
                      // then cannot make it active in the scene, which is different from not
                      // finding it.
                      engine::GameObject* holder = engine::GameObject::Create("Holder");
                      holder->SetActive(false);
                      t.test->Owner()->SetParent(holder);
                  },
                  endSceneType::TEST, false, 1, "신 오브젝트가 켜지지 않음 : TEST"},
        StuckCase{"TheAskingSceneSwitchedOffDuringTheWait",
                  [](SceneSwitchTest& t) {
                      // Called when the wait for the overlay ends. It turns off the very scene
                      // whose routine carries the switch, so that routine cannot reach its end and
                      // something else has to release the mark.
                      MenuServices::Main().ShowSceneLoading = [&t] { t.lobby->Owner()->SetActive(false); };
                  },
                  endSceneType::ROOM_PRIVATE, true, 120, "전환 루틴이 중단됨"},
        StuckCase{"ALoadedSceneThatBringsNoSceneObject",
                  [](SceneSwitchTest&) { engine::SceneManager::Main().Register("201. Prologue", [] {}); },
                  endSceneType::PROLOGUE, false, 60 * 6, "불러온 신에서 켜진 신 오브젝트가 없음"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::scene_tests
