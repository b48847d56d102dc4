// Every text key the lobby shell, the minimap and the world popups use, from their templates and
// from their code, has a row in both language tables.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "engine/json/Json.h"
#include "tests/screens/world/LobbyShellFixture.h"

namespace game::world_tests {
namespace {

void CollectKeys(const engine::OrderedJson& node, std::set<std::string>& keys) {
    if (node.is_object()) {
        if (node.contains("type") && node["type"] == "LabelTextKey" && node.contains("key"))
            keys.insert(node["key"].get<std::string>());
        for (const auto& [name, child] : node.items()) CollectKeys(child, keys);
    } else if (node.is_array()) {
        for (const auto& child : node) CollectKeys(child, keys);
    }
}

class WorldTextsTest : public LobbyShellTest {};

TEST_F(WorldTextsTest, EveryKeyHasARowInBothLanguages) {
    std::set<std::string> keys;
    for (const char* name : {"Menu_Lobby_World", "Menu_Unlock_World", "Menu_World_Rank_Reward"}) {
        std::ifstream in(std::string(GAME_RESOURCE_DIR) + "/Prefabs/Menu/World/" + name + ".json");
        std::stringstream text;
        text << in.rdbuf();
        const auto json = engine::Json::Parse(text.str());
        ASSERT_TRUE(json.has_value()) << name;
        CollectKeys(*json, keys);
    }
    EXPECT_GT(keys.size(), 25u);
    // Keys the code puts on labels.
    for (const char* key : {"TEXT_LOBBY_HEART_FULL", "TEXT_LOBBY_BOX_OPEN"}) keys.insert(key);
    for (endLanguageType language : {endLanguageType::ENG, endLanguageType::KOR}) {
        DepotLocalization::SetLanguageType(language);
        for (const std::string& key : keys) {
            const auto text = DepotLocalization::GetLanguageString(key);
            EXPECT_TRUE(text && !text->empty()) << MemberName(language) << " has no row for " << key;
        }
    }
}

}  // namespace
}  // namespace game::world_tests
