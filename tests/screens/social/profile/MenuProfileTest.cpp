// The profile popup from its real template, fed with FRIEND_INFO reply entries: the buttons by
// the player's place in the friend list, the values with their neutral "0", showing the same
// reply twice, the confirm and friend buttons, the reply hook, and the screenshots.

#include <gtest/gtest.h>

#include "screens/social/profile/MenuProfile.h"
#include "tests/screens/social/SocialFixture.h"

namespace game::social_tests {
namespace {

using Btn = MenuProfile::endButtonType;

// The extra fields are pasted in just before the closing brace, so they must start with a comma.
// Nothing is escaped, so an id or nick must not contain a quote or a backslash. The portrait's
// address is made from the id, which keeps it different from the portraits in the stored list.
JsonNode InfoOf(const std::string& id, const std::string& nick, const std::string& extra = "") {
    return JsonNode::Parse(R"({"ID":")" + id + R"(","Nick":")" + nick + R"(","Portrait":"https://pics/)" +
                               id + R"(.png")" + extra + "}",
                           "FRIEND_INFO");
}

// The popup is fed reply entries directly, with no server, and the friend commands it sends are
// read back from the fixture's `sent` list.
class MenuProfileTest : public SocialTest {
  protected:
    // One entry for each kind of friend the popup tells apart. Names and portraits differ from
    // those in the replies, so a test can see which source was used; "s-1" is left out on purpose
    // of the list, to stand for a stranger.
    void StoreFriends() {
        Store({{FriendType::MINE, "me-1", "Me", 12, 30},
               {FriendType::APP_FRIEND, "a-1", "Mina", 20, 41, true, true, "https://list/a-1.png"},
               {FriendType::GAME_FRIEND, "g-1", "Jun", 12, 30, true, true, "https://list/g-1.png"},
               {FriendType::NO_ACCEPT_FRIEND, "n-1", "Haneul", 0, 0}});
    }
    // Walks the button values from 0 up to MAX_COUNT, so the names come in the order of the enum,
    // and expected lists must be written in that order too.
    static std::vector<std::string> ShownButtons(MenuProfile* popup) {
        std::vector<std::string> shown;
        for (int i = 0; i < static_cast<int>(Btn::MAX_COUNT); ++i)
            if (Shown(popup->Button(static_cast<Btn>(i))))
                shown.emplace_back(MemberName(static_cast<Btn>(i)));
        return shown;
    }
};

TEST_F(MenuProfileTest, TheButtonsFollowThePlayersPlaceInTheFriendList) {
    StoreFriends();
    struct Case {
        std::string id, replyNick, shownNick, portrait;
        FriendType type;
        bool mine;
        std::vector<std::string> buttons;
    };
    // For a friend in the list the list's nick wins over the reply's: "a-1" is sent as "Old name"
    // and shown as "Mina". The portrait depends on the kind: the app friend keeps the list's,
    // while the game friend takes the reply's. The stranger has only the reply to go by.
    const Case cases[] = {
        {"me-1", "Me", "Me", "https://pics/me-1.png", FriendType::MINE, true, {"CONFIRM"}},
        {"a-1", "Old name", "Mina", "https://list/a-1.png", FriendType::APP_FRIEND, false, {"CONFIRM"}},
        {"g-1",
         "Old name",
         "Jun",
         "https://pics/g-1.png",
         FriendType::GAME_FRIEND,
         false,
         {"DELETE_FRIEND", "CONFIRM_MINI"}},
        {"s-1", "Stranger", "Stranger", "https://pics/s-1.png", FriendType::NONE, false, {"ADD_FRIEND"}},
        {"n-1", "Haneul", "Haneul", "https://pics/n-1.png", FriendType::NO_ACCEPT_FRIEND, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        MenuProfile* popup = MenuProfile::Show(InfoOf(c.id, c.replyNick));
        ASSERT_NE(popup, nullptr);
        RunFrames(1);
        EXPECT_TRUE(popup->GetVisible());
        EXPECT_EQ(popup->FriendType, c.type);
        EXPECT_EQ(popup->IsMine, c.mine);
        EXPECT_EQ(popup->Components.LableNick->Text(), c.shownNick);
        EXPECT_EQ(popup->PortraitURL, c.portrait);
        EXPECT_EQ(ShownButtons(popup), c.buttons);
        // Hidden after each case, so the next one has to open the popup again for the visibility
        // check to hold.
        popup->SetActive(false, true);
    }
}

TEST_F(MenuProfileTest, TheValuesShowAsSentAndMissingOnesAsZero) {
    // The reply mixes forms: Stage is text, Star a number, StarAchievement an empty text, and
    // trophy "3" is absent. The first two show as sent, the last two as "0".
    MenuProfile* popup = MenuProfile::Show(InfoOf(
        "s-1", "Stranger", R"(,"Stage":"37","Star":88,"StarAchievement":"","Trophy":{"1":4,"2":"2"})"));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Components.LabelStageValue->Text(), "37");
    EXPECT_EQ(popup->Components.LabelStarValue->Text(), "88");
    EXPECT_EQ(popup->Components.LabelAchievement->Text(), "0");
    EXPECT_EQ(popup->Components.ArrayLabelGradeCount[0]->Text(), "4");
    EXPECT_EQ(popup->Components.ArrayLabelGradeCount[1]->Text(), "2");
    EXPECT_EQ(popup->Components.ArrayLabelGradeCount[2]->Text(), "0");
    // A reply for someone else replaces the content in place.
    MenuProfile::Show(JsonNode::Parse(R"({"ID":"t-2"})", "FRIEND_INFO"));
    // The new reply has nothing but an ID, so any value left over from the stranger would show
    // here: the stage must go from "37" to "0".
    EXPECT_EQ(popup->Components.LableNick->Text(), "");
    EXPECT_EQ(popup->Components.LabelStageValue->Text(), "0");
    EXPECT_EQ(popup->Components.ArrayLabelGradeCount[0]->Text(), "0");
}

TEST_F(MenuProfileTest, TheSameReplyOpensOnceUntilThePopupIsHidden) {
    const JsonNode reply = InfoOf("s-1", "Stranger");
    MenuProfile* popup = MenuProfile::Show(reply);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Menu::HighestMenu(), popup);
    // Shown again, nothing is laid out anew.
    popup->Components.LableNick->SetText("untouched");
    // The label was changed by hand, so laying the reply out again would overwrite the word and
    // give itself away.
    MenuProfile::Show(reply);
    EXPECT_EQ(popup->Components.LableNick->Text(), "untouched");
    // Hidden, the popup forgets the reply: the same one opens it again.
    popup->SetActive(false, true);
    // Hiding clears both the kept reply and the ID; with them still set, the same reply would
    // count as already shown.
    EXPECT_FALSE(popup->DataJsonNode.has_value());
    EXPECT_TRUE(popup->ID.empty());
    MenuProfile::Show(reply);
    EXPECT_TRUE(popup->GetVisible());
    EXPECT_EQ(popup->Components.LableNick->Text(), "Stranger");
}

TEST_F(MenuProfileTest, ConfirmClosesAndTheFriendButtonsAskFirst) {
    StoreFriends();
    MenuProfile* popup = MenuProfile::Show(InfoOf("a-1", "Mina"));
    RunFrames(1);
    ASSERT_TRUE(Click(popup->Button(Btn::CONFIRM)));
    RunFrames(1);
    EXPECT_FALSE(popup->GetVisible());

    // The pointer from the first Show is used to the end of the test: the popup is hidden and
    // shown again, not replaced.
    MenuProfile::Show(InfoOf("s-1", "Stranger"));
    RunFrames(1);
    ASSERT_TRUE(Click(popup->Button(Btn::ADD_FRIEND)));
    RunFrames(1);
    ASSERT_TRUE(DialogIs(endConfirmType::FRIEND_INVITE_ASK));
    Answer(MenuConfirm::endButtonType::NO);
    // NO sends nothing and keeps the popup open, so the same button can be clicked again for the
    // YES case.
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(popup->GetVisible());
    ASSERT_TRUE(Click(popup->Button(Btn::ADD_FRIEND)));
    RunFrames(1);
    Answer(MenuConfirm::endButtonType::YES);
    // The whole list is compared, so this also shows that the two clicks led to one command. An
    // entry reads as command, id and nick.
    EXPECT_EQ(sent, std::vector<std::string>{"FRIEND_GAMER_INVITE s-1 Stranger"});
    EXPECT_FALSE(popup->GetVisible());

    MenuProfile::Show(InfoOf("g-1", "Jun"));
    RunFrames(1);
    ASSERT_TRUE(Click(popup->Button(Btn::DELETE_FRIEND)));
    RunFrames(1);
    ASSERT_TRUE(DialogIs(endConfirmType::FRIEND_LEAVE));
    Answer(MenuConfirm::endButtonType::YES);
    // The invite is still first in the list, so only the last entry is looked at.
    EXPECT_EQ(sent.back(), "FRIEND_GAMER_LEAVE g-1 Jun");
    EXPECT_FALSE(popup->GetVisible());
}

TEST_F(MenuProfileTest, TheFriendInfoReplyHookOpensThePopup) {
    // Checked first, because the next line calls the hook and needs one to be set.
    ASSERT_TRUE(ScreenHooks::Main().MenuProfile_Show);
    ScreenHooks::Main().MenuProfile_Show(InfoOf("s-1", "Stranger"));
    auto* popup = Menu::GetMenu<MenuProfile>(9, true);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->GetVisible());
    EXPECT_EQ(popup->ID, "s-1");
}

TEST_F(MenuProfileTest, ScreenshotsInEnglishAndKorean) {
    if (!StartRenderer()) GTEST_SKIP() << "no SDL offscreen renderer";
    StoreFriends();
    const std::string values =
        R"(,"Stage":"37","Star":"88","StarAchievement":"24","Trophy":{"1":"12","2":"7","3":"3"})";
    // English has to come first: UseKorean is called on the second pass and nothing here switches
    // back.
    for (const char* language : {"ENG", "KOR"}) {
        SCOPED_TRACE(language);
        const bool korean = std::string(language) == "KOR";
        if (korean) UseKorean();
        MenuProfile* popup = MenuProfile::Show(InfoOf("g-1", "Jun", values));
        ExpectReadable(popup->Owner(), language);
        Shoot(std::string("profile_game_friend_") + language + ".png");
        // The stranger replaces the game friend in the open popup, so both button layouts are shot
        // without closing it.
        MenuProfile::Show(InfoOf("s-1", korean ? "구름사냥꾼" : "CloudHunter", values));
        ExpectReadable(popup->Owner(), language);
        Shoot(std::string("profile_stranger_") + language + ".png");
        // Closed before the language changes, so the Korean pass opens the popup anew.
        popup->SetActive(false, true);
    }
}

}  // namespace
}  // namespace game::social_tests
