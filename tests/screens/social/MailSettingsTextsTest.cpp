// Every text key the mailbox, the notice popup, the settings screen and the credits use, from
// their templates and from their code, has a row in both language tables, and every dialog they
// open has a row in the dialog table.

#include <gtest/gtest.h>

#include <set>

#include "core/text/Confirm.h"
#include "tests/screens/TemplateTextKeys.h"
#include "tests/screens/social/SocialFixture.h"

namespace game::social_tests {
namespace {

class MailSettingsTextsTest : public SocialTest {};

TEST_F(MailSettingsTextsTest, EveryKeyHasARowInBothLanguages) {
    std::set<std::string> keys;
    for (const char* name : {"Menu_Message_Management", "Menu_Notice", "Menu_Option", "Menu_Credits"}) {
        ASSERT_TRUE(AddTemplateTextKeys(std::string("Menu/") + name, keys)) << name;
    }
    EXPECT_GT(keys.size(), 25u);
    for (const char* key :
         {"Text_Count_03", "TEXT_OPTION_VERSION", "Text_Language_List_Tag",
          "Text_Message_Receive_Desc_MESSAGE_TYPE_EVENT_INVITE", "Text_Message_Receive_Desc_MESSAGE_TYPE_CS",
          "Text_Message_Receive_Desc_MESSAGE_TYPE_SUBSCRIPTION",
          "Text_Message_Receive_Desc_MESSAGE_TYPE_CARD_PICK_NORMAL",
          "Text_Message_Receive_Desc_MESSAGE_TYPE_CARD_PICK_PREMIUM",
          "Text_Message_Receive_Desc_MESSAGE_TYPE_CARD_PICK_GRADE"})
        keys.insert(key);
    for (endLanguageType language : {endLanguageType::ENG, endLanguageType::KOR}) {
        DepotLocalization::SetLanguageType(language);
        for (const std::string& key : keys) {
            const auto text = DepotLocalization::GetLanguageString(key);
            EXPECT_TRUE(text && !text->empty()) << MemberName(language) << " has no row for " << key;
        }
        for (endConfirmType dialog :
             {endConfirmType::FRIEND_INVITE_REQUEST, endConfirmType::INPUT_COUPON,
              endConfirmType::REQUEST_SECESSION_GAME, endConfirmType::REQUEST_SECESSION_GAME_2,
              endConfirmType::REQUEST_LOGOUT_KAKAO, endConfirmType::REQUEST_LOGOUT_GUEST,
              endConfirmType::COUPON_SUCCESS, endConfirmType::COUPON_USED, endConfirmType::COUPON_ALREADY,
              endConfirmType::COUPON_ERROR})
            EXPECT_NE(Confirm::GetConfirmProperty(dialog), nullptr)
                << MemberName(language) << " " << MemberName(dialog);
    }
}

}  // namespace
}  // namespace game::social_tests
