#pragma once
// The fixture of the world map suites: the packaged resources (the lobby world screen's real
// template with its pool of world panels, the marker template, atlases and texts), the menu
// camera, a present lobby scene, and the map standing alone in it: the lobby world screen's
// menu is the menu framework's test menu under that class, hosting the world list. The player
// data is set from stage and world lists built like the server's (any number of worlds, twenty
// stages each, on the winding path the content packs use) and from a friend list reply.
// Helpers lay the map, drag it with synthetic touches and advance the fake clock.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/platform/Tag.h"
#include "data/friend/Friend.h"
#include "data/json/JsonNode.h"
#include "data/mine/DataHooks.h"
#include "data/mine/Mine.h"
#include "data/stage/Stage.h"
#include "engine/anim/AnimComponents.h"
#include "engine/app/InputEvent.h"
#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "menus/helpers/MenuHooks.h"
#include "net/hooks/ScreenHooks.h"
#include "screens/world/WorldMapHooks.h"
#include "screens/world/WorldScreens.h"
#include "screens/world/map/LobbyWorldList.h"
#include "screens/world/map/PrefabWorld.h"
#include "screens/world/stage/PrefabStage.h"
#include "screens/world/stage/StageProfile.h"
#include "tests/menus/PackagedMenuTest.h"

namespace game::world_tests {

// The node places of one world, as the content packs lay them: x, y from the picture's top-left
// corner (y downward), then the two path dots from the stage before.
inline std::string StagePlace(int itStageInWorld) {
    static const int kPath[20][2] = {{150, 1250}, {300, 1195}, {450, 1140}, {600, 1085}, {450, 1030},
                                     {300, 975},  {150, 920},  {300, 865},  {450, 810},  {600, 755},
                                     {450, 700},  {300, 645},  {150, 590},  {300, 535},  {450, 480},
                                     {600, 425},  {450, 370},  {300, 315},  {150, 260},  {300, 205}};
    const int* at = kPath[itStageInWorld];
    const int* before = kPath[itStageInWorld > 0 ? itStageInWorld - 1 : 0];
    const int dx = at[0] - before[0], dy = at[1] - before[1];
    auto num = [](int v) { return std::to_string(v); };
    const int firstX = itStageInWorld > 0 ? before[0] + dx / 3 : at[0];
    const int firstY = itStageInWorld > 0 ? before[1] + dy / 3 : at[1] + 33;
    const int secondX = itStageInWorld > 0 ? before[0] + 2 * dx / 3 : at[0];
    const int secondY = itStageInWorld > 0 ? before[1] + 2 * dy / 3 : at[1] + 16;
    return num(at[0]) + " " + num(at[1]) + " " + num(firstX) + " " + num(firstY) + " " + num(secondX) + " " +
           num(secondY);
}

// The stage list of that many worlds: every 20th stage a boss, every 7th against the clock.
inline std::string StageListJson(int itWorlds) {
    std::string json = "{";
    for (int w = 1; w <= itWorlds; ++w) {
        for (int s = 0; s < Stage::MAX_STAGE_COUNT; ++s) {
            const int index = (w - 1) * Stage::MAX_STAGE_COUNT + s + 1;
            if (json.size() > 1) json += ",";
            json += "\"" + std::to_string(index) + "\":{\"i\":" + std::to_string(index) +
                    ",\"w\":" + std::to_string(w) + ",\"c\":" + (s == 19 ? "1" : "0") +
                    ",\"tn\":20,\"ti\":60" + ",\"p\":\"" + StagePlace(s) +
                    "\",\"t\":" + (index % 7 == 0 ? "1" : "0") + "}";
        }
    }
    return json + "}";
}

// The world list of that many worlds: picture w, two clouds, 35 stars more per world.
inline std::string WorldListJson(int itWorlds) {
    std::string json = "{\"Version\":\"1\"";
    for (int w = 1; w <= itWorlds; ++w) {
        json +=
            ",\"" + std::to_string(w) + "\":{\"Index\":" + std::to_string(w) +
            ",\"Active\":true,\"OpenCondition\":11,\"OpenParam\":\"\",\"ImageIndex\":" + std::to_string(w) +
            ",\"ImageFlip\":" + (w % 2 == 0 ? "1" : "0") +
            ",\"ImageCloud\":\"1 120 300 240 255|2 520 900 200 200|3 600 1250 220 180\",\"ImageRoom\":" +
            std::to_string(w) +
            ",\"ImageRoomOffset\":0,\"ImageRoomAlpha\":80,\"PassStar\":" + std::to_string(35 * (w - 1)) + "}";
    }
    return json + "}";
}

class WorldMapTest : public menu_tests::PackagedMenuTest {
  protected:
    static constexpr const char* kMine = "me";

    void SetUp() override {
        ResetData();
        menu_tests::PackagedMenuTest::SetUp();
        engine::RegisterAnimComponents();
        ConnectWorldScreens();
        WorldMapHooks::Reset();  // commands go to the suites' recorders, never the transport
        Main::SetSetting("LOGIN_ID", kMine, true);
        Main::SetSetting("USER_ID", kMine, false);
        EnterScene("SceneLobby");
        Scene::SetFadeState(endFadeStateType::FINISH);
        mine = Mine::Instance();
        (void)Stage::Instance();
        (void)Friend::Instance();
    }
    void TearDown() override {
        menu_tests::PackagedMenuTest::TearDown();
        ResetData();
    }
    static void ResetData() {
        Mine::ResetForTests();
        Stage::ResetForTests();
        Friend::ResetForTests();
        DataHooks::ResetForTests();
        WorldMapHooks::Reset();
        ScreenHooks::ResetForTests();
        StageProfile::IsCallFinishedFunc = true;
    }

    // The player's state: worlds and stages as listed, the player at a world and stage.
    void Load(int itWorlds, int itWorld, int itStage) {
        mine->ParseWorldList(JsonNode::Parse(WorldListJson(itWorlds), "ROOM_WORLD_LIST"));
        mine->ParseStageList(JsonNode::Parse(StageListJson(itWorlds), "ROOM_STAGE_LIST"));
        mine->Information.World = itWorld;
        mine->Information.Stage = itStage;
    }
    void Record(int itStage, int itStar) { mine->Information.StageRecord[itStage].Star = itStar; }
    // A friend list reply of game friends: {"id", stage, stars} each.
    struct srdFriendRow {
        std::string ID;
        int Stage;
        int Star;
    };
    void Friends(const std::vector<srdFriendRow>& rows) {
        std::string json = "{";
        for (const srdFriendRow& row : rows) {
            if (json.size() > 1) json += ",";
            json += "\"" + row.ID + "\":{\"Type\":2,\"Stage\":" + std::to_string(row.Stage) +
                    ",\"Star\":" + std::to_string(row.Star) + ",\"Nick\":\"" + row.ID +
                    "\",\"Portrait\":\"\"}";
        }
        Friend::Instance()->OnReceiveFriend(JsonNode::Parse(json + "}", "PLAYER_MY_FRIEND"));
    }

    // The lobby world screen shown on the menu camera, and its world list. The screen is static:
    // the lobby scene clones it with its board, as here.
    LobbyWorldList* OpenLobby() {
        engine::GameObject* screen =
            ResourceManager::Instance()->ClonePrefab("Menu_Lobby_World", menuCamera, false, false);
        EXPECT_NE(screen, nullptr);
        if (screen) screen->SetActive(false);
        lobby = Menu::OpenMenu(Menu::TypeMenuLobbyWorld, nullptr, 9);
        EXPECT_NE(lobby, nullptr);
        list = lobby ? lobby->Owner()->GetComponent<LobbyWorldList>() : nullptr;
        EXPECT_NE(list, nullptr);
        RunFrames(1);
        return list;
    }
    // What a player-info reply raises: the map is laid out on the next fixed ticks.
    void Lay() {
        mine->Information.IsParseWorldInformation = true;
        mine->Information.IsNeedLobbyUpdate = true;
        RunFrames(3);
    }
    LobbyWorldList* OpenLaidLobby(int itWorlds, int itWorld, int itStage) {
        Load(itWorlds, itWorld, itStage);
        OpenLobby();
        Lay();
        return list;
    }

    // The list's scroll position (its local height).
    [[nodiscard]] float ScrollY() const { return list->Panel_World->Owner()->LocalPosition().y; }
    // The panels' worlds in chain order from Front to Last.
    [[nodiscard]] std::vector<int> Chain() const {
        std::vector<int> worlds;
        int slot = list->World_Slot_Index_Front();
        for (int guard = 0; slot != -1 && guard < list->Data_World_Slot_Count; ++guard) {
            const PrefabWorld* panel = list->GetWorld(slot);
            worlds.push_back(panel->Data_Index_World);
            slot = panel->Data_Index_Slot_Next;
        }
        return worlds;
    }
    // The shown worlds, bottom to top, by the panels' places on the map.
    [[nodiscard]] std::vector<int> ShownWorldsByHeight() const {
        std::vector<const PrefabWorld*> shown;
        for (const auto& handle : list->Array_World)
            if (const PrefabWorld* panel = handle.Get(); panel && panel->Owner()->ActiveSelf())
                shown.push_back(panel);
        std::sort(shown.begin(), shown.end(), [](const PrefabWorld* a, const PrefabWorld* b) {
            return a->Owner()->Position().y < b->Owner()->Position().y;
        });
        std::vector<int> worlds;
        for (const PrefabWorld* panel : shown) worlds.push_back(panel->Data_Index_World);
        return worlds;
    }
    // The node on the map showing the stage, or none.
    [[nodiscard]] static PrefabStage* NodeOf(int itStage) {
        engine::GameObject* object = PrefabStage::GetStageObject(itStage);
        return object ? object->GetComponent<PrefabStage>() : nullptr;
    }
    // The centre of an object on the design screen (top-left origin).
    [[nodiscard]] static engine::Vec2 ScreenPoint(const engine::GameObject& object) {
        const engine::Vec3 p = object.Position();
        return {384 + p.x, 683 - p.y};
    }

    // A finger drag on the design screen from a point by a distance (screen y downward), in
    // steps of one frame each, then lifted; `hold` frames keep the finger still before lifting
    // (a held finger lets the map stop; none lets it glide on).
    static void Drag(engine::Vec2 from, engine::Vec2 by, int steps, int hold = 0) {
        engine::Application& app = engine::Application::Main();
        app.PushEvent(engine::TouchBegan{0, from});
        RunFrames(1);
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            app.PushEvent(engine::TouchMoved{0, {from.x + by.x * t, from.y + by.y * t}});
            RunFrames(1);
        }
        RunFrames(hold);
        app.PushEvent(engine::TouchEnded{0, {from.x + by.x, from.y + by.y}});
        RunFrames(1);
    }

    Mine* mine = nullptr;
    Menu* lobby = nullptr;
    LobbyWorldList* list = nullptr;
    engine::LogCapture log{true};
};

}  // namespace game::world_tests
