#pragma once
// The fixture of the achievement screen and the attendance book: the social fixture with the
// screens' own commands recorded in `sent`, and the achievement table and the player's progress
// read from the replies in tests/fixtures/screens/social.

#include <fstream>
#include <sstream>
#include <string>

#include "data/json/JsonNode.h"
#include "data/text/Item.h"
#include "engine/ui/UIInput.h"
#include "screens/social/achievements/MenuAchievement.h"
#include "screens/social/attendance/MenuAttendanceBook.h"
#include "tests/screens/social/SocialFixture.h"

namespace game::social_tests {

class ProgressTest : public SocialTest {
  protected:
    void SetUp() override {
        SocialTest::SetUp();
        MenuAchievement::srdCommands& c = MenuAchievement::Commands();
        c.RequestReward = [this](endAchievementType type, const std::string& target) {
            sent.push_back("ACHIEVEMENT_REWARD " + std::string(MemberName(type)) + " " + target);
        };
        c.ChangeNick = [this](const std::string& nick) { sent.push_back("FUNC_NICK " + nick); };
        c.RequestPlayerInfo = [this](const std::string& id) { sent.push_back("FRIEND_INFO " + id); };
        MenuAttendanceBook::ClaimCommand() = [this](bool extra) {
            sent.push_back(std::string("FUNC_ATTENDANCE_CLAIM ") + (extra ? "1" : "0"));
        };
        Mine::Instance()->Information.Stage = 20;
        Item::Instance()->Initialize();  // the item names, as the app root loads them
    }
    void TearDown() override {
        MenuAchievement::Commands() = MenuAchievement::Builders();
        MenuAttendanceBook::ClaimCommand() = &MenuAttendanceBook::ClaimByTransmission;
        SocialTest::TearDown();
    }

    static JsonNode Fixture(const std::string& file, const std::string& name) {
        std::ifstream in(std::string(GAME_TEST_DATA_DIR) + "/screens/social/" + file);
        std::stringstream text;
        text << in.rdbuf();
        JsonNode node = JsonNode::Parse(text.str(), name);
        EXPECT_TRUE(node.Exists()) << file;
        return node;
    }
    // The fixture's seven achievements with the player's progress on them.
    static void LoadAchievements() {
        Mine* mine = Mine::Instance();
        const JsonNode list = Fixture("achievement_list.json", "ACHIEVEMENT_LIST");
        mine->ParseAchievementList(list);
        mine->ParseTodayAchievementList(list);
        mine->ParseAchievementElement(Fixture("achievement_record.json", "PLAYER_MY_ACHIEVEMENT"));
    }
};

}  // namespace game::social_tests
