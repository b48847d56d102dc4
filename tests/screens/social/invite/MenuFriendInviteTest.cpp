// The invitation track and popup from the real template: the gauge over the counts that matter
// (none, inside a step, just short of the last goal, the last goal, past it where the count wraps
// round the previous goal, and a count above what the server should send), the popup's tiles and
// texts, INVITE at the limit, for a guest and through the social platform, an empty recipient,
// and the screenshots.

#include <gtest/gtest.h>

#include "screens/social/invite/InviteTrack.h"
#include "screens/social/invite/MenuFriendInvite.h"
#include "screens/social/invite/PrefabInvitePurpose.h"
#include "tests/screens/social/SocialFixture.h"

namespace game::social_tests {
namespace {

TEST(InviteTrackTest, TheGaugeOverTheInvitationCounts) {
    struct Case {
        int count;
        int step, progress, span, remain, bar;
        int reached;  // tiles reached, from the first
        bool finished;
    };
    const Case cases[] = {
        {-1, 0, 0, 10, 10, 0, 0, false},  // before the first status reply
        {0, 0, 0, 10, 10, 0, 0, false},    {9, 0, 9, 10, 1, 450, 0, false},  {10, 1, 0, 10, 10, 0, 1, false},
        {15, 1, 5, 10, 5, 250, 1, false},  {39, 3, 9, 10, 1, 450, 3, false}, {40, 3, 10, 10, 0, 500, 4, true},
        {45, 3, 10, 10, 0, 500, 4, true},  // 45 modulo 30 is past the span: full
        {60, 3, 0, 10, 10, 0, 4, true},    // the count modulo the previous goal wraps round
        {250, 3, 10, 10, 0, 500, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        const InviteTrack::srdGauge g = InviteTrack::Compute(c.count, 4);
        EXPECT_EQ(g.Step, c.step);
        EXPECT_EQ(g.Progress, c.progress);
        EXPECT_EQ(g.Span, c.span);
        EXPECT_EQ(g.Remain, c.remain);
        EXPECT_EQ(g.BarWidth, c.bar);
        EXPECT_EQ(g.IsFinished, c.finished);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(g.Reached[static_cast<std::size_t>(i)], i < c.reached) << i;
    }
}

class MenuFriendInviteTest : public SocialTest {
  protected:
    void SetUp() override {
        SocialTest::SetUp();
        Store(
            {{FriendType::MINE, "me-1", "Me", 3, 5}, {FriendType::NO_ACCEPT_FRIEND, "n-1", "Haneul", 0, 0}});
    }
    static void SetInvites(int count) { Mine::Instance()->Property.InviteCount = count; }
    MenuFriendInvite* Open() {
        MenuFriendInvite* popup =
            MenuFriendInvite::Show(backdrop, MenuFriendInvite::endTypePurpose::PURPOSE_SLOT_4, "n-1", 4);
        RunFrames(1);
        return popup;
    }
    static engine::GameObject* InviteButton(MenuFriendInvite* popup) {
        return popup->Owner()->Find("_spBG/03. Bottom/_btInvite");
    }
};

TEST_F(MenuFriendInviteTest, ThePopupDrawsTheTrackForTheFriend) {
    SetInvites(15);
    MenuFriendInvite* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->GetVisible());
    EXPECT_EQ(popup->Data_Active_Slot_Count, 4);
    EXPECT_EQ(popup->Sprite_BG->Height(), 642);
    for (int i = 0; i < popup->Data_Slot_Count; ++i) {
        SCOPED_TRACE(i);
        PrefabInvitePurpose* tile = popup->Tile(i);
        EXPECT_EQ(Shown(tile->Owner()), i < 4);
        EXPECT_EQ(tile->InviteCount(), InviteTrack::PURPOSE_ELEMENT[static_cast<std::size_t>(i)].CountInvite);
        EXPECT_EQ(tile->Sprite_BG->Width(), InviteTrack::TILE_WIDTH[static_cast<std::size_t>(i % 4)]);
        if (i < 4) {
            EXPECT_EQ(tile->IsComplete(), i == 0);
        }
    }
    EXPECT_EQ(popup->Tile(3)->Sprite_Icon->SpriteName(), "Icon_GIFT");
    EXPECT_EQ(popup->Tile(1)->Sprite_TitleBG->SpriteName(), "Image_Panel_Ribbon_2");
    EXPECT_EQ(popup->Label_Desc->Text(), "Send Haneul an invitation!");
    EXPECT_EQ(popup->Label_GaugeDesc->Text(), "5 more to go! (15/20)");
    EXPECT_TRUE(Shown(popup->Object_GaugeBar.Get()));
    EXPECT_EQ(popup->Sprite_GaugeBar->Width(), 250);
    EXPECT_EQ(popup->Sprite_Icon->SpriteName(), "Icon_DIAMOND");

    // No invitations: the bar hides; every goal reached: the event text.
    popup->SetActive(false, true);
    SetInvites(0);
    Open();
    EXPECT_FALSE(Shown(popup->Object_GaugeBar.Get()));
    EXPECT_EQ(popup->Label_GaugeDesc->Text(), "10 more to go! (0/10)");
    popup->SetActive(false, true);
    SetInvites(40);
    Open();
    EXPECT_TRUE(Shown(popup->Object_GaugeBar.Get()));
    EXPECT_EQ(popup->Sprite_GaugeBar->Width(), 500);
    EXPECT_EQ(popup->Sprite_Icon->SpriteName(), "Icon_GIFT");
    EXPECT_EQ(popup->Label_GaugeDesc->Text(), "All rewards collected! A new event is coming soon.");
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(popup->Tile(i)->IsComplete()) << i;
    // 60 modulo the previous goal is 0: the bar hides under the same text.
    popup->SetActive(false, true);
    SetInvites(60);
    Open();
    EXPECT_FALSE(Shown(popup->Object_GaugeBar.Get()));
    EXPECT_EQ(popup->Label_GaugeDesc->Text(), "All rewards collected! A new event is coming soon.");
}

TEST_F(MenuFriendInviteTest, AnEmptyRecipientOpensNothing) {
    EXPECT_EQ(MenuFriendInvite::Show(backdrop, MenuFriendInvite::endTypePurpose::PURPOSE_SLOT_4, "", 2),
              nullptr);
    auto* popup = Menu::GetMenu<MenuFriendInvite>(9, true);
    EXPECT_TRUE(popup == nullptr || !popup->GetVisible());
}

TEST_F(MenuFriendInviteTest, InviteAtTheLimitForAGuestAndThroughThePlatform) {
    // At the limit the popup stays and says why.
    SetInvites(40);
    MenuFriendInvite* popup = Open();
    ASSERT_TRUE(Click(InviteButton(popup)));
    RunFrames(1);
    ASSERT_TRUE(DialogIs(endConfirmType::CANNOT_INVITE));
    EXPECT_NE(DialogText().find(Main::GetErrorString(1000001)), std::string::npos) << DialogText();
    Answer(MenuConfirm::endButtonType::OK);
    EXPECT_TRUE(popup->GetVisible());

    // A guest has no platform to carry it: the popup only closes.
    SetInvites(12);
    Mine::SetPlatformType(endPlatformType::PLATFORM_TYPE_GUEST);
    popup->SetActive(false, true);
    Open();
    ASSERT_TRUE(Click(InviteButton(popup)));
    RunFrames(1);
    EXPECT_FALSE(popup->GetVisible());
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_TRUE(sent.empty());

    // Through the platform the invitation is its to send; nothing is sent from here.
    Mine::SetPlatformType(endPlatformType::PLATFORM_TYPE_KAKAO);
    Open();
    ASSERT_TRUE(Click(InviteButton(popup)));
    RunFrames(1);
    EXPECT_FALSE(popup->GetVisible());
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_TRUE(sent.empty());
}

TEST_F(MenuFriendInviteTest, ScreenshotsInEnglishAndKorean) {
    if (!StartRenderer()) GTEST_SKIP() << "no SDL offscreen renderer";
    for (const char* language : {"ENG", "KOR"}) {
        SCOPED_TRACE(language);
        if (std::string(language) == "KOR") UseKorean();
        for (int count : {15, 40}) {
            SetInvites(count);
            MenuFriendInvite* popup = Open();
            ExpectReadable(popup->Owner(), language);
            Shoot("friend_invite_" + std::to_string(count) + "_" + language + ".png");
            popup->SetActive(false, true);
        }
    }
}

}  // namespace
}  // namespace game::social_tests
