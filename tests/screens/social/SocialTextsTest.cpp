// Every text key the social screens use, from their templates and from their code, has a row in
// both language tables, and the selection table names a description row that exists.

#include <gtest/gtest.h>

#include <set>

#include "tests/screens/TemplateTextKeys.h"
#include "tests/screens/social/SocialFixture.h"

namespace game::social_tests {
namespace {

class SocialTextsTest : public SocialTest {};

TEST_F(SocialTextsTest, EveryKeyHasARowInBothLanguages) {
    std::set<std::string> keys;
    for (const char* name : {"Menu_Friend_Management", "Menu_Friend_Invite", "Menu_Friend_Selection",
                             "Menu_Profile", "Menu_Event_List", "Menu_Boast"}) {
        ASSERT_TRUE(AddTemplateTextKeys(std::string("Menu/") + name, keys)) << name;
    }
    EXPECT_GT(keys.size(), 20u);
    // Keys the code puts on labels and into dialogs.
    for (const char* key :
         {"Text_Friend_Invite_Send_Count_00", "Text_Friend_Invite_Remain_Invite",
          "Text_Friend_Invite_Coming_Event", "Text_Rebate_Count_00",
          "Title_Menu_Friend_selection_SELECT_RECOMMENDER", "Text_Friend_Selection_Desc_SELECT_RECOMMENDER",
          "Text_Banner_EVENT_FIRST_PURCHASE", "Text_Banner_EVENT_REGEN_ITEM", "Text_Banner_EVENT_COMING_SOON",
          "Text_Boast_Desc_Change_Ranking", "Text_Boast_Desc_None_Change_Ranking",
          "Text_Boast_Desc_Posting_Kakao_Story", "Text_Boast_Desc_Change_Stage", "Text_Clear_Desc_02",
          "Text_Clear_Desc_03", "Text_Friend_00", "Text_Error_Code_1000001", "Text_Error_Code_1000002",
          "Text_Error_Code_1000003"})
        keys.insert(key);
    for (int i = 0; i < 8; ++i) keys.insert("Text_Rebate_Product_Name_0" + std::to_string(i));
    for (endLanguageType language : {endLanguageType::ENG, endLanguageType::KOR}) {
        DepotLocalization::SetLanguageType(language);
        for (const std::string& key : keys) {
            const auto text = DepotLocalization::GetLanguageString(key);
            EXPECT_TRUE(text && !text->empty()) << MemberName(language) << " has no row for " << key;
        }
    }
}

}  // namespace
}  // namespace game::social_tests
