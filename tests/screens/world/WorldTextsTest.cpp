// Every text key the lobby shell, the minimap and the world popups use, from their templates and
// from their code, has a row in both language tables.

#include <gtest/gtest.h>

#include <set>

#include "tests/screens/TemplateTextKeys.h"
#include "tests/screens/world/LobbyShellFixture.h"

namespace game::world_tests {
namespace {

class WorldTextsTest : public LobbyShellTest {};

TEST_F(WorldTextsTest, EveryKeyHasARowInBothLanguages) {
    std::set<std::string> keys;
    for (const char* name : {"Menu_Lobby_World", "Menu_Unlock_World", "Menu_World_Rank_Reward"}) {
        ASSERT_TRUE(AddTemplateTextKeys(std::string("Menu/World/") + name, keys)) << name;
    }
    EXPECT_GT(keys.size(), 25u);
    // Keys the code puts on labels.
    for (const char* key : {"TEXT_LOBBY_HEART_FULL", "TEXT_LOBBY_BOX_OPEN", "TEXT_WORLD_LOCK_DESC_READY",
                            "TEXT_WORLD_LOCK_DESC_TIME"})
        keys.insert(key);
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
