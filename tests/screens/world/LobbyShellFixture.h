#pragma once
// The fixture of the lobby shell suites: the world map fixture with the real lobby world screen,
// the world-open and world rank popups and their templates, commands recorded instead of sent,
// the player's currencies set directly, and helpers that read labels, answer the dialog and
// draw the screen offscreen ($GAME_TEST_SHOTS keeps the pictures when set).

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/UILabel.h"
#include "menus/confirm/MenuConfirm.h"
#include "screens/world/lobby/MenuLobbyWorld.h"
#include "screens/world/minimap/WorldMinimap.h"
#include "screens/world/rank/MenuWorldRankReward.h"
#include "screens/world/unlock/MenuUnlockWorld.h"
#include "tests/screens/world/WorldMapFixture.h"
#include "tests/support/OffscreenShots.h"
#include "tests/support/ReadableLabels.h"

namespace game::world_tests {

class LobbyShellTest : public WorldMapTest, protected OffscreenShots {
  protected:
    void SetUp() override {
        WorldMapTest::SetUp();
        WorldMapHooks& map = WorldMapHooks::Main();
        map.Func_COMMAND_CTOS_ROOM_WORLD_READY = [this](int world, bool ads) {
            sent.push_back("ROOM_WORLD_READY " + std::to_string(world) + (ads ? " ads" : ""));
        };
        map.Func_COMMAND_CTOS_ROOM_WORLD_OPEN = [this] { sent.push_back("ROOM_WORLD_OPEN"); };
        MenuHooks::Main().PurchaseProduct = [this](const std::string& id, int param, const std::string&,
                                                   Menu*) {
            sent.push_back("ITEM_PURCHASE " + id + " " + std::to_string(param));
        };
    }
    void TearDown() override {
        CloseOffscreen();
        WorldMapTest::TearDown();
    }

    MenuLobbyWorld* Shell() const { return dynamic_cast<MenuLobbyWorld*>(lobby); }
    void Wallet(int diamond, int coin, int redStar, int star = 0) {
        mine->Property.Diamond = diamond;
        mine->Property.Coin = coin;
        mine->Property.RedStar = redStar;
        mine->Property.Star = star;
        mine->Property.CloudMax = 5;
        mine->Property.Cloud = 5;
    }

    static std::string LabelText(const engine::GameObject* root, const std::string& path) {
        engine::GameObject* o = root ? root->Find(path) : nullptr;
        auto* label = o ? o->GetComponent<engine::UILabel>() : nullptr;
        return label ? label->Text() : std::string("<none>");
    }
    static bool Shown(const engine::GameObject* root, const std::string& path) {
        const engine::GameObject* o = root ? root->Find(path) : nullptr;
        return o && o->ActiveInHierarchy();
    }
    static MenuConfirm* Dialog() {
        auto* dialog = dynamic_cast<MenuConfirm*>(Menu::RegisteredMenu(MenuConfirm::kClassName));
        return dialog && dialog->GetVisible() ? dialog : nullptr;
    }
    static bool DialogIs(endConfirmType type) {
        MenuConfirm* dialog = Dialog();
        return dialog && dialog->IsCurrentConfirmType(type);
    }
    static void Answer(MenuConfirm::endButtonType button) {
        MenuConfirm* dialog = Dialog();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(Click(dialog->Components.ArrayButton[static_cast<int>(button)].ObjectButton.Get()));
        RunFrames(2);
    }

    // A world-ready reply of the server for a world.
    static JsonNode ReadyReply(int world, const std::string& cooperator, std::int64_t waitStart,
                               std::int64_t now) {
        return JsonNode::Parse(
            "{\"WorldIndex\":" + std::to_string(world) + ",\"CooperatorID1\":\"" + cooperator +
                "\",\"CooperatorID2\":\"\",\"CooperatorID3\":\"\",\"CooperationTime\":\"" +
                std::to_string(waitStart) + "\",\"ServerCurrentTime\":\"" + std::to_string(now) + "\"}",
            "ROOM_WORLD_READY");
    }
    // Worlds 1 to 4 with the open conditions given for worlds 2 to 4 (world 1 is free).
    void Conditions(int c2, int c3, int c4) {
        std::string json = WorldListJson(4);
        const int conditions[] = {c2, c3, c4};
        for (int w = 2; w <= 4; ++w) {
            const std::string key = "\"" + std::to_string(w) + "\":{\"Index\":" + std::to_string(w) +
                                    ",\"Active\":true,\"OpenCondition\":11";
            const std::size_t at = json.find(key);
            ASSERT_NE(at, std::string::npos);
            json.replace(at + key.size() - 2, 2, std::to_string(conditions[w - 2]));
        }
        mine->ParseWorldList(JsonNode::Parse(json, "ROOM_WORLD_LIST"));
    }

    bool StartRenderer() { return OpenOffscreen(); }
    void Shoot(const std::string& file) {
        RunFrames(2);
        EXPECT_TRUE(Shot(file, {0.1f, 0.1f, 0.12f, 1}));
    }
    // A shown label that prints all of its text inside its box at a readable size.
    static void ExpectReadable(const engine::GameObject* object, const std::string& where) {
        ExpectShownTextFits(object, where, {.minimumSize = 16, .height = false});
    }

    std::vector<std::string> sent;
};

}  // namespace game::world_tests
