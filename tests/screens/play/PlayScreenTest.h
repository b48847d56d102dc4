#pragma once
// The fixture of the play screens' suites: the packaged resources and the real dialog and
// overlays (PackagedMenuTest), the play screens registered for real, a player state, a stage
// table written inline, the lobby or a game room as the present scene (the room with a seat, a
// board and a monster the case fills), and a recording double of the commands the screens send.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/monster/GameMonster.h"
#include "board/seat/GameSeat.h"
#include "core/app/Main.h"
#include "data/json/JsonNode.h"
#include "data/mine/Mine.h"
#include "data/stage/Stage.h"
#include "data/text/DataTextStartup.h"
#include "data/text/Hurdle.h"
#include "data/text/Item.h"
#include "data/tutorial/Tutorial.h"
#include "engine/anim/AnimComponents.h"
#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "screens/play/PlayScreenHooks.h"
#include "screens/play/PlayScreens.h"
#include "tests/menus/PackagedMenuTest.h"

namespace game::play_tests {

using menu_tests::NamedScene;

// Every command the play screens asked for, in order.
struct SentRequest {
    std::string command;  // "ROOM_REQUEST", "ROOM_CLOSE"
    int type = -1;
    int stage = 0;
    std::vector<int> preItems;
    CommWWWCallBack onFailure;
};

class PlayScreenTest : public menu_tests::PackagedMenuTest {
  protected:
    void SetUp() override {
        PackagedMenuTest::SetUp();
        PlayScreenHooks::Reset();
        Stage::ResetForTests();
        Mine::ResetForTests();
        Item::ResetForTests();
        Tutorial::ResetForTests();
        Hurdle::ResetForTests();
        engine::RegisterAnimComponents();
        ConnectPlayScreens();
        // The goal and item texts follow the language as in the game.
        ConnectDataTextServices();
        DepotLocalization::Instance()->InitializeLanguageElement();
        mine = Mine::Instance();
        mine->Information.Stage = 30;
        PlayScreenHooks& hooks = PlayScreenHooks::Main();
        hooks.RoomRequest = [this](endRoomRequestType type, int stage, const std::vector<int>& items,
                                   CommWWWCallBack onFailure) {
            sent.push_back({"ROOM_REQUEST", static_cast<int>(type), stage, items, std::move(onFailure)});
        };
        hooks.RoomClose = [this] {
            SentRequest close;
            close.command = "ROOM_CLOSE";
            sent.push_back(std::move(close));
        };
        hooks.RoomCloseWithFailure = [this](CommWWWCallBack onFailure) {
            SentRequest close;
            close.command = "ROOM_CLOSE";
            close.onFailure = std::move(onFailure);
            sent.push_back(std::move(close));
        };
        hooks.ShowShopItem = [this](Menu*, endItemIndex item) { shopItems.push_back(item); };
    }
    void TearDown() override {
        if (mine) {
            mine->Seat = nullptr;
            mine->Board = nullptr;
        }
        PlayScreenHooks::Reset();
        Tutorial::ResetForTests();
        Hurdle::ResetForTests();
        Item::ResetForTests();
        Mine::ResetForTests();
        Stage::ResetForTests();
        PackagedMenuTest::TearDown();
    }

    // A stage table from the stage list's short keys, e.g. {"101": {"i": 101, "tn": 20, "hm1": "..."}}.
    static void LoadStages(std::string_view json) {
        Stage::Instance()->InitializeProperty(JsonNode::Parse(json, "ROOM_STAGE_LIST"));
    }

    // The lobby as the present scene, with a stand-in of the lobby world screen as the highest menu.
    Menu* EnterLobby() {
        Scene* scene = engine::GameObject::Create("SceneLobby")->AddComponent<NamedScene>("SceneLobby");
        scene->SetPresentSceneType(endSceneType::LOBBY);
        SceneServices::SetPlayerSceneType(endSceneType::LOBBY);
        if (!Menu::RegisteredMenu("MenuLobbyWorld")) MakeMenu("MenuLobbyWorld", menuCamera);
        lobby = Menu::OpenMenu("MenuLobbyWorld", nullptr, 9);
        return lobby;
    }
    // A game room as the present scene, with a stand-in of the in-game display as the highest menu
    // and the seat's board and monster attached to the player.
    Menu* EnterRoom() {
        Scene* scene = engine::GameObject::Create("SceneRoom")->AddComponent<NamedScene>("SceneRoom");
        scene->SetPresentSceneType(endSceneType::ROOM_PRIVATE);
        SceneServices::SetPlayerSceneType(endSceneType::ROOM_PRIVATE);
        seat.SetMonster(&monster);
        mine->Seat = &seat;
        mine->Board = &seat.GetBoard();
        if (!Menu::RegisteredMenu("MenuRoomPrivate")) MakeMenu("MenuRoomPrivate", roomCamera);
        room = Menu::OpenMenu("MenuRoomPrivate", nullptr, 15);
        return room;
    }
    // One main goal of the room's monster, as the stage reply sets it.
    srdHurdle& SetMainGoal(int slot, endRoomStageHurdle kind, int value1, int count) {
        srdHurdle& goal = monster.Hurdle[slot];
        goal = srdHurdle{};
        goal.Priority = endRoomStageHurdlePriority::ROOM_STAGE_HURDLE_PRIORITY_MAIN;
        goal.Type = kind;
        goal.Value1 = value1;
        goal.TotalCount = count;
        cldHurdleElement raw;
        raw.TypeHurdle = static_cast<int>(kind);
        raw.Value1 = value1;
        raw.Count = count;
        goal.RawInfo = raw;
        monster.TotalHurdleCount = std::max(monster.TotalHurdleCount, slot + 1);
        ++monster.MainHurdleCount;
        return goal;
    }

    static engine::UILabel* LabelAt(const Menu& menu, std::string_view path) {
        engine::GameObject* object = menu.Owner()->Find(path);
        return object ? object->GetComponent<engine::UILabel>() : nullptr;
    }
    static engine::UISprite* SpriteAt(const Menu& menu, std::string_view path) {
        engine::GameObject* object = menu.Owner()->Find(path);
        return object ? object->GetComponent<engine::UISprite>() : nullptr;
    }
    static bool Shown(const Menu& menu, std::string_view path) {
        engine::GameObject* object = menu.Owner()->Find(path);
        return object && object->ActiveInHierarchy();
    }
    static std::string Text(std::string_view key) {
        return DepotLocalization::GetLanguageString(key).value_or("");
    }

    Mine* mine = nullptr;
    Menu* lobby = nullptr;
    Menu* room = nullptr;
    GameMonster monster;
    GameSeat seat{0, 5, 5};
    std::vector<SentRequest> sent;
    std::vector<endItemIndex> shopItems;
    engine::LogCapture log;
};

}  // namespace game::play_tests
