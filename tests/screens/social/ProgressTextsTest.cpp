// Every text key the achievement screen and the attendance book use, from their templates and
// from what their rows build for each achievement of the server's content pack, has a row in both
// language tables, and every icon a pack achievement names is drawn by the screen's atlas.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "engine/json/Json.h"
#include "screens/social/achievements/AchievementRowText.h"
#include "screens/social/attendance/AttendanceDays.h"
#include "tests/screens/social/ProgressFixture.h"

namespace game::social_tests {
namespace {

std::optional<engine::OrderedJson> ReadJson(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return engine::Json::Parse(text.str());
}

void CollectKeys(const engine::OrderedJson& node, std::set<std::string>& keys) {
    if (node.is_object()) {
        if (node.contains("type") && node["type"] == "LabelTextKey" && node.contains("key"))
            keys.insert(node["key"].get<std::string>());
        for (const auto& [name, child] : node.items()) CollectKeys(child, keys);
    } else if (node.is_array()) {
        for (const auto& child : node) CollectKeys(child, keys);
    }
}

class ProgressTextsTest : public ProgressTest {};

TEST_F(ProgressTextsTest, EveryKeyAndIconOfThePacksAchievementsExists) {
    std::set<std::string> keys;
    for (const char* name : {"Menu_Achievement", "Menu_Attendance_Book"}) {
        const auto json = ReadJson(std::string(GAME_RESOURCE_DIR) + "/Prefabs/Menu/" + name + ".json");
        ASSERT_TRUE(json.has_value()) << name;
        CollectKeys(*json, keys);
    }
    EXPECT_GE(keys.size(), 10u);
    keys.insert("TEXT_ACHIEVEMENT_GAUGE_00");
    for (const auto& reward : AttendanceDays::MAP_REWARD_INFORMATION())
        keys.insert(std::string(AttendanceDays::TextKey(reward.TypeIcon)));

    const auto pack = ReadJson(std::string(GAME_RESOURCE_DIR) + "/server/play/achievements.json");
    ASSERT_TRUE(pack.has_value());
    std::set<std::string> icons;
    for (const auto& definition : (*pack)["achievements"]) {
        const auto type = ParseMember<endAchievementType>(definition["type"].get<std::string>());
        ASSERT_TRUE(type.has_value()) << definition.dump();
        MineTypes::srdAchievementElement entry;
        entry.Type = *type;
        entry.Target = definition.value("target", std::string());
        const AchievementRowText::srdTitle title = AchievementRowText::TitleOf(entry);
        keys.insert(title.Key);
        // Words that are keys look like keys; numbers and item names are shown as they are.
        if (title.Word.rfind("TEXT_", 0) == 0 || title.Word.rfind("Text_", 0) == 0) keys.insert(title.Word);
        icons.insert(AchievementRowText::IconName(entry));
    }
    for (endLanguageType language : {endLanguageType::ENG, endLanguageType::KOR}) {
        DepotLocalization::SetLanguageType(language);
        for (const std::string& key : keys) {
            const auto text = DepotLocalization::GetLanguageString(key);
            EXPECT_TRUE(text && !text->empty()) << MemberName(language) << " has no row for " << key;
        }
    }
    for (const std::string& icon : icons)
        EXPECT_TRUE(engine::AtlasLibrary::Main().Has("Atlas_Achievement", icon)) << icon;
}

}  // namespace
}  // namespace game::social_tests
