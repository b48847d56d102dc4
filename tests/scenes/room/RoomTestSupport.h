#pragma once
// Shared set-up of the room suites: the play screens registered as the game registers them, the
// shared engine scene loaded straight into the single-player room (optionally with a recording
// stand-in of the in-game display in the room's scene, or none), a menu's template taken away
// for one test, a stage started as the stage reply's handler starts it, the goal popup tapped
// away, the board driven to rest, and the effect slots of a kind that are playing.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "board/monster/GameMonster.h"
#include "board/visual/Effect.h"
#include "core/media/ResourceManager.h"
#include "menus/base/MenuInformation.h"
#include "scenes/room/RoomDisplay.h"
#include "scenes/room/SceneRoomPrivate.h"
#include "screens/play/PlayScreenHooks.h"
#include "screens/play/PlayScreens.h"
#include "tests/scenes/SceneFlowSupport.h"

namespace game::scene_tests {

// The in-game display as far as the room and its board call it.
class DisplayDouble : public menu_tests::TestMenu, public RoomDisplay {
  public:
    DisplayDouble() : TestMenu(std::string(Menu::TypeMenuRoomPrivate)) {}

    void Reset() override { Record("Reset"); }
    [[nodiscard]] engine::Vec2 BoardPosition() const override { return {10, -20}; }
    void SetActiveBlind(bool active, endBlindType type, int param, float alpha) override {
        blind = active;
        blindType = active ? type : endBlindType::NONE;
        Record("SetActiveBlind(" + std::string(active ? "true" : "false") + "," +
               std::to_string(static_cast<int>(type)) + "," + std::to_string(param) + "," +
               std::to_string(alpha).substr(0, 3) + ")");
    }
    [[nodiscard]] bool IsActiveBlind() const override { return blind; }
    [[nodiscard]] endBlindType TypeActiveBlind() const override { return blindType; }
    void SetActiveItemDesc(bool active, endItemIndex item) override {
        Record("SetActiveItemDesc(" + std::string(active ? "true" : "false") + "," +
               std::to_string(static_cast<int>(item)) + ")");
    }
    void OnQuestSlotDontPassHurdle(int index) override {
        Record("OnQuestSlotDontPassHurdle(" + std::to_string(index) + ")");
    }
    void OnProcessItemUseEndInTutorial(endItemIndex item) override {
        Record("OnProcessItemUseEndInTutorial(" + std::to_string(static_cast<int>(item)) + ")");
    }
    engine::Routine ProcessUnitUse(std::string units) override {
        Record("ProcessUnitUse(" + units + ")");
        co_return;
    }
    // As the display does on its updates: the stage's steps are checked, which tells the board
    // that the tutorial has had its turn.
    bool UpdateTutorial() override {
        ++tutorialUpdates;
        const GameBoard* board = Mine::Instance()->Board;
        const int stage = board ? board->Goals().StageIndex() : 0;
        CheckTutorial(
            endTutorialConditionType::NONE, stage, board ? static_cast<int>(board->Turn) : 0,
            MenuTutorialCheck::SKIP_IF_SAME_CONDITION | MenuTutorialCheck::UPDATE_LAST_CHECKED_CONDITION);
        return false;
    }
    // The display's class has steps in the table, none of them for this stage.
    void CoordinateTutorialList(int /*stage*/) override { ListTutorialElement.emplace(); }
    void OnInitializeQuest() override { Record("OnInitializeQuest"); }
    void OnInitializeScore(const std::string& starScore, int limit) override {
        Record("OnInitializeScore(" + starScore + "," + std::to_string(limit) + ")");
    }
    void OnUpdateTurn(int turnsLeft, int /*givenTurn*/) override { lastTurnsLeft = turnsLeft; }

    void Record(const std::string& call) { calls.push_back(call); }
    [[nodiscard]] bool Called(const std::string& call) const {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

    std::vector<std::string> calls;
    bool blind = false;
    endBlindType blindType = endBlindType::NONE;
    int tutorialUpdates = 0;
    int lastTurnsLeft = -1;
};

class RoomTest : public SceneFlowTest {
  protected:
    void SetUp() override {
        SceneFlowTest::SetUp();
        // The goal popup, the tutorial overlay and the display are the game's own; a test that
        // wants the recording display puts it in the room's scene before the room looks for it.
        ConnectPlayScreens();
    }
    void TearDown() override {
        for (auto& [row, prefab] : takenTemplates) row->PrefabName = prefab;
        takenTemplates.clear();
        SceneFlowTest::TearDown();
        PlayScreenHooks::Reset();
    }

    // The menu of that class can't be cloned for the rest of the test, as with a lost template.
    void WithoutTemplate(std::string_view className) {
        cldMenuInformation* row = MenuInformation::Find(className);
        ASSERT_NE(row, nullptr) << className;
        takenTemplates.emplace_back(row, row->PrefabName);
        row->PrefabName = "Missing_" + row->PrefabName;
    }

    // The shared engine scene straight into the room, as the launcher does after a room-open.
    SceneRoomPrivate* EnterRoom(bool withDisplay) {
        if (withDisplay) {
            engine::SceneManager::Main().Register("300. Game", [this] {
                ResourceManager* resources = ResourceManager::Instance();
                resources->ClonePrefab("UI_Menu_Cameras", nullptr, false, false);
                engine::GameObject* root = resources->ClonePrefab("Scene_Game", nullptr, false, false);
                engine::GameObject* object =
                    engine::GameObject::Create("Menu_Room_Private", root->Find("SceneRoom/02. Pre UI"));
                object->AddComponent<engine::UIPanel>();
                display = object->AddComponent<DisplayDouble>();
                root->SetActive(true);
            });
        }
        SceneServices::SetPlayerSceneType(endSceneType::ROOM_PRIVATE);
        Load("300. Game");
        RunFrames(1);
        return Present<SceneRoomPrivate>();
    }
    // The room's scene built without the display the engine scene puts in it, as with a lost
    // template.
    SceneRoomPrivate* EnterRoomWithoutDisplay() {
        engine::SceneManager::Main().Register("300. Game", [] {
            ResourceManager* resources = ResourceManager::Instance();
            resources->ClonePrefab("UI_Menu_Cameras", nullptr, false, false);
            resources->ClonePrefab("Scene_Game", nullptr, false, false)->SetActive(true);
        });
        return EnterRoom(false);
    }

    static engine::OrderedJson Stage() {
        std::ifstream file(GAME_TEST_DATA_DIR "/scenes/stage_room.json");
        std::stringstream text;
        text << file.rdbuf();
        return engine::OrderedJson::parse(text.str());
    }

    // What the stage reply's handler does with the room present.
    static void StartStage(SceneRoomPrivate& room, const engine::OrderedJson& stage) {
        Mine* mine = Mine::Instance();
        ASSERT_NE(mine->Seat, nullptr);
        GameBoard& board = mine->Seat->GetBoard();
        const JsonNode entry(stage, "GAME_STAGE");
        mine->AssignPreItems(entry);
        board.ApplyLevelDesign(stage.value("LevelDesign", ""));
        board.OnReceiveBoard(nlohmann::json(stage));
        room.OnReceiveStoryUnit(entry);
        mine->Seat->GetMonster()->OnReceiveStage(stage);
        board.ApplyStartItems();
        room.OnStageClearType(static_cast<endRoomStageClearType>(stage.value("ClearType", 0)));
        room.OnServerGameState(end_COMMAND_STOC_GAME_STATE::ACTION_STOC_GAME_STATE_READY, 0);
        room.OnServerGameState(end_COMMAND_STOC_GAME_STATE::ACTION_STOC_GAME_STATE_START, 0);
    }

    static GameBoard& Board() { return *Mine::Instance()->Board; }

    // Steps until the goal popup has played its closing and gone; whether it went.
    static bool UntilGoalPopupClosed(double limit = 5.0) {
        const double start = Now();
        while (Menu::IsActive(Menu::TypeMenuQuest) && Now() - start < limit) RunFrames(1);
        return !Menu::IsActive(Menu::TypeMenuQuest);
    }
    // What the player does once a game has started: waits for the goal popup and taps it away.
    static bool PassGoalPopup(double limit = 5.0) {
        const double start = Now();
        while (!Menu::IsActive(Menu::TypeMenuQuest) && Now() - start < limit) RunFrames(1);
        if (!Menu::IsActive(Menu::TypeMenuQuest)) return false;
        Tap({384, 683});
        return UntilGoalPopupClosed(limit);
    }

    // Steps until the board rests (IDLE) or the limit passes; whether it rests.
    static bool UntilIdle(double limit = 5.0) {
        const double start = Now();
        while (Board().GetState() != endBoardState::IDLE && Now() - start < limit) RunFrames(1);
        return Board().GetState() == endBoardState::IDLE;
    }

    // The slots of a kind that are playing now.
    static int Playing(endEffectType kind) {
        int count = 0;
        for (Effect* slot : engine::World::Main().FindObjectsOfType<Effect>(true))
            if (slot->Type() == kind && slot->IsPlayingEffect()) ++count;
        return count;
    }

    DisplayDouble* display = nullptr;
    std::vector<std::pair<cldMenuInformation*, std::string>> takenTemplates;
};

}  // namespace game::scene_tests
