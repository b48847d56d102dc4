// Every text key the achievement screen and the attendance book use, from their templates and
// from what their rows build for each achievement of the server's content pack, has a row in both
// language tables, and every icon a pack achievement names is drawn by the screen's atlas.

#include <gtest/gtest.h>

#include <set>

#include "screens/social/achievements/AchievementRowText.h"
#include "screens/social/attendance/AttendanceDays.h"
#include "tests/screens/TemplateTextKeys.h"
#include "tests/screens/social/ProgressFixture.h"

namespace game::social_tests {
namespace {

class ProgressTextsTest : public ProgressTest {};

TEST_F(ProgressTextsTest, EveryKeyAndIconOfThePacksAchievementsExists) {
    std::set<std::string> keys;
    for (const char* name : {"Menu_Achievement", "Menu_Attendance_Book"}) {
        ASSERT_TRUE(AddTemplateTextKeys(std::string("Menu/") + name, keys)) << name;
    }
    EXPECT_GE(keys.size(), 10u);
    keys.insert("TEXT_ACHIEVEMENT_GAUGE_00");
    for (const auto& reward : AttendanceDays::MAP_REWARD_INFORMATION())
        keys.insert(std::string(AttendanceDays::TextKey(reward.TypeIcon)));

    const auto pack = ReadJsonFile(std::string(GAME_RESOURCE_DIR) + "/server/play/achievements.json");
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
