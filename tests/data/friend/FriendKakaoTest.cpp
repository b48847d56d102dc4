// The social platform's result hooks, which nothing in the game calls: the error texts of its
// status codes, the dialogs of its failures, the boast callback and the invitation it reports.
#include <gtest/gtest.h>

#include "core/text/DepotLocalization.h"
#include "core/text/LocalizationPlatform.h"
#include "tests/data/friend/FriendFixture.h"

namespace game::test {
namespace {

// Adds the localization platform to the friend fixture, so that the error texts can be looked up
// by key. The tests call the result hooks on the friend list directly and read the outcome from
// `calls`, where the base fixture records dialogs and commands.
class FriendKakaoTest : public FriendTest {
  protected:
    void SetUp() override {
        FriendTest::SetUp();
        DepotLocalization::ResetForTests();
        API::SetPlatform(&platform);
    }
    void TearDown() override {
        // The platform is a member of this fixture, so the pointer to it has to be withdrawn
        // before the fixture is destroyed.
        API::SetPlatform(nullptr);
        DepotLocalization::ResetForTests();
        FriendTest::TearDown();
    }
    // A missing key gives an empty string instead of failing here, so the status code test also
    // checks that each expected text is not empty; otherwise two missing texts would compare as
    // equal.
    static std::string Text(const char* key) {
        return DepotLocalization::GetLanguageString(key).value_or("");
    }

    LocalizationPlatform platform;
};

TEST_F(FriendKakaoTest, StatusCodesNameTheirErrorTextsAndOthersFallBackToTheGenericOne) {
    struct Case {
        int code;
        std::string text;
    };
    // Codes -17 and -14 share one text. Code 55 has no text of its own and gets the generic
    // sentence with the number filled in.
    for (const Case& c :
         {Case{-32, Text("Text_Error_Code_0000001")}, Case{-31, Text("Text_Error_Code_0000002")},
          Case{-17, Text("Text_Error_Code_0000004")}, Case{-14, Text("Text_Error_Code_0000004")},
          Case{-11, Text("Text_Error_Code_0000003")}, Case{1000002, Text("Text_Error_Code_1000002")},
          Case{55, "An error occurred. (Code 55)"}}) {
        SCOPED_TRACE(c.code);
        EXPECT_FALSE(c.text.empty());
        EXPECT_EQ(Friend::GetKakaoErrorMessage(c.code), c.text);
    }
}

TEST_F(FriendKakaoTest, FailuresOpenTheirDialogsWithTheErrorTextOfTheStatus) {
    friends->OnKakaoInviteMessageError("-32", "refused");
    // A status that is not a number is read as code 0, as the second dialog below shows.
    friends->OnKakaoBoastError("busy", "?");
    friends->OnKakaoRequestThemeComplete();
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "Confirm CANNOT_INVITE '" + Text("Text_Error_Code_0000001") + "'",
                         "Confirm CANNOT_REQUEST 'An error occurred. (Code 0)'", "Confirm REQUEST_SUCCESS"}));
    EXPECT_FALSE(lastAnswer) << "the dialogs are only shown";
    EXPECT_TRUE(log.Contains("[안내] 카카오 초대 메시지 발송 실패 (Status : -32, Message : refused)"));
}

TEST_F(FriendKakaoTest, TheBoastCallbackRunsOnceAndTheReportedInvitationIsSent) {
    int boasts = 0;
    // The first completion uses the callback up, so the second one finds nothing to run and the
    // count stays at 1.
    friends->CallbackKakaoBoastComplete = [&boasts](const std::any&) { ++boasts; };
    friends->OnKakaoBoastComplete();
    friends->OnKakaoBoastComplete();
    EXPECT_EQ(boasts, 1);

    // The pending request holds the friend's ID and the slot, and both are passed on in the invite
    // command once the platform reports success.
    friends->LastRequestionInfo = {"pub-sora", 4};
    friends->OnKakaoInviteMessageComplete();
    EXPECT_EQ(calls, (std::vector<std::string>{"FRIEND_INVITE 'pub-sora' 4"}));

    // A ball is stored first, so that the empty list after the logout proves it was cleared.
    Mine::Instance()->SetBall(endPlayerBallType::PLAYER_BALL_TYPE_RED, 2, 0, 0, 0, 0, 0, 10, 0);
    ASSERT_FALSE(Mine::Instance()->Ball.empty());
    friends->OnKakaoLogoutComplete();  // no scene to switch from here
    EXPECT_TRUE(Mine::Instance()->Ball.empty()) << "the player's magic balls go with the account";
    EXPECT_TRUE(log.Contains("[안내] 카카오 로그아웃 성공"));
}

}  // namespace
}  // namespace game::test
