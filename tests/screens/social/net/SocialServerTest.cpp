// The friend ranking screen against the local game server on an ephemeral port, through the real
// command builders, transport, reply queue and reply handlers: a new player's bot friends fill the
// list, a gift from a row goes through once, a second one the same day is refused by the server
// and changes nothing here, and a friend's profile read opens the popup with the server's values.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UILabel.h"
#include "screens/social/profile/MenuProfile.h"
#include "screens/social/ranking/MenuFriendManagement.h"
#include "screens/social/ranking/PrefabSlotRanking.h"
#include "tests/screens/social/net/SocialServerFixture.h"

namespace game::social_tests {
namespace {

using Button = PrefabSlotRanking::endButtonType;

// Turns the gift's rest, given in minutes, into the milliseconds of the device's clock.
constexpr std::int64_t kMinuteMs = 60'000;

// Expected values are read from the server's database instead of being written down here, so the
// screen is compared with what the server really holds. The client knows accounts by public id,
// while the tables join on the account's row id, held for the player in `player`.
class SocialServerTest : public SocialServerFixture {
  protected:
    std::int64_t GiftsCounted() {
        return Held("SELECT value FROM counter WHERE name = 'SEND_CLOUD' AND account_id = " +
                    std::to_string(player));
    }
    // Picks the one friendship row between the player and a friend. The text begins with a space,
    // so it can follow a table name directly, as in "SELECT COUNT(*) FROM friend" + Where(id).
    std::string Where(const std::string& publicId) {
        return " WHERE account_id = " + std::to_string(player) +
               " AND friend_id = (SELECT id FROM account WHERE public_id = '" + publicId + "')";
    }

    MenuFriendManagement* OpenRanking() {
        auto* screen = Menu::OpenMenu<MenuFriendManagement>(backdrop, 9);
        RunFrames(1);
        return screen;
    }
    // The shown rows of friends other than the player, top first.
    static std::vector<PrefabSlotRanking*> FriendRows(MenuFriendManagement* screen) {
        std::vector<PrefabSlotRanking*> rows;
        // The pool indices come in display order, so the rows keep that order, and dropping the
        // player's own row leaves the best friend in front.
        for (int pool : screen->List().DisplayOrder())
            if (screen->Slot(pool)->Data_FriendInformation.Type != FriendType::MINE)
                rows.push_back(screen->Slot(pool));
        return rows;
    }
    // Clicks the row's gift, says yes in the dialog and waits for the reply.
    static void SendGift(PrefabSlotRanking* row) {
        ASSERT_TRUE(Click(row->ButtonObject(Button::CLOUD_SEND)));
        RunFrames(1);
        // The kind of dialog is checked before YES is given, so the answer cannot confirm some
        // other question.
        ASSERT_TRUE(DialogIs(endConfirmType::SEND_CLOUD_GAME_FRIEND)) << DialogText();
        Answer(MenuConfirm::endButtonType::YES);
        ASSERT_TRUE(FramesUntil(Idle));
        RunFrames(2);
    }
    // Gives -1 when there is no Mine or no such achievement, which keeps that case apart from a
    // true count of 0.
    static int SentCloudPoints() {
        const Mine* mine = Mine::Existing();
        const auto* element =
            mine ? mine->GetAchievementElement(endAchievementType::SEND_CLOUD, "") : nullptr;
        return element ? static_cast<int>(mine->GetCachedAchievementPoint(*element)) : -1;
    }
};

TEST_F(SocialServerTest, TheRankingListsTheServersBotFriends) {
    MenuFriendManagement* screen = OpenRanking();
    const std::int64_t held =
        Held("SELECT COUNT(*) FROM friend WHERE account_id = " + std::to_string(player));
    // With no friends held, the count comparison below would pass as 0 against 0 and prove
    // nothing.
    ASSERT_GT(held, 0) << "a new player's bots";
    EXPECT_EQ(Friend::Instance()->GetFriendCountByType(FriendType::GAME_FRIEND), held);
    const std::vector<PrefabSlotRanking*> rows = FriendRows(screen);
    ASSERT_FALSE(rows.empty());
    for (PrefabSlotRanking* row : rows) {
        const Friend::srdFriend& entry = row->Data_FriendInformation;
        EXPECT_EQ(entry.Type, FriendType::GAME_FRIEND) << entry.ID;
        EXPECT_EQ(Held("SELECT is_bot FROM account WHERE public_id = '" + entry.ID + "'"), 1) << entry.ID;
        // Exactly one row means the friendship belongs to this player and is not stored twice.
        EXPECT_EQ(Held("SELECT COUNT(*) FROM friend" + Where(entry.ID)), 1) << entry.ID;
        EXPECT_EQ(row->Data_ButtonType, Button::CLOUD_SEND) << entry.ID;
    }
}

TEST_F(SocialServerTest, AGiftGoesThroughOnceADayAndTheRefusedSecondChangesNothing) {
    MenuFriendManagement* screen = OpenRanking();
    const std::vector<PrefabSlotRanking*> rows = FriendRows(screen);
    ASSERT_FALSE(rows.empty());
    PrefabSlotRanking* row = rows.front();
    // The id is copied, because the reply redraws the row and the later checks need the friend
    // that was clicked.
    const std::string id = row->Data_FriendInformation.ID;
    // Taken before the gift, so the later checks ask for one point more whatever the starting
    // count was.
    const int points = SentCloudPoints();
    ASSERT_GE(points, 0) << "the pack counts sent gifts";

    SendGift(row);
    EXPECT_EQ(Held("SELECT last_gift_ms FROM friend" + Where(id)), kServerNow);
    EXPECT_EQ(GiftsCounted(), 1);
    EXPECT_EQ(row->Data_FriendInformation.ID, id) << "the reply redrew the same row";
    EXPECT_EQ(row->Data_ButtonType, Button::CLOUD_SENT);
    // The device's clock has not moved since the gift, so a stored time gives an elapsed time of
    // 0.
    EXPECT_EQ(Friend::GetElapsedCloudGiftTime(id), 0) << "the gift time is stored";
    EXPECT_FALSE(Friend::IsEnableSendCloudMessage(id));
    EXPECT_EQ(SentCloudPoints(), points + 1);
    EXPECT_EQ(Dialog(), nullptr);

    // The device's clock runs a day ahead while the server's day has not changed: the row offers
    // the gift again, and the server, whose day counts, refuses it.
    now += (PrefabSlotRanking::CLOUD_GIFT_REST_MINUTES + 1) * kMinuteMs;
    // The clock now stands one minute past the rest; refreshing the slot redraws the row by the
    // new time.
    screen->Refresh_Slot(row->Data_Slot_Index);
    ASSERT_EQ(row->Data_ButtonType, Button::CLOUD_SEND);
    // A time stored by the second gift would bring this back to 0, as after the first, so an
    // unchanged value shows that none was stored.
    const int elapsed = Friend::GetElapsedCloudGiftTime(id);
    const auto cache = Mine::Existing()->GetAchievementCache();

    SendGift(row);
    // The server's log shows that the gift arrived and was refused; an unchanged row alone would
    // look the same if nothing had been sent.
    EXPECT_NE(ServerLog().find("FRIEND_CLOUD to " + id + " not sent: already sent today"), std::string::npos)
        << ServerLog();
    // The first gift's time still stands, although the device's clock has moved on.
    EXPECT_EQ(Held("SELECT last_gift_ms FROM friend" + Where(id)), kServerNow);
    EXPECT_EQ(GiftsCounted(), 1);
    EXPECT_EQ(row->Data_ButtonType, Button::CLOUD_SEND) << "a refused gift leaves the gift open";
    EXPECT_EQ(Friend::GetElapsedCloudGiftTime(id), elapsed) << "a refused gift stores no time";
    EXPECT_TRUE(Friend::IsEnableSendCloudMessage(id));
    EXPECT_EQ(SentCloudPoints(), points + 1) << "a refused gift is not counted as sent";
    EXPECT_EQ(Mine::Existing()->GetAchievementCache(), cache);
    EXPECT_EQ(Dialog(), nullptr);
}

TEST_F(SocialServerTest, AFriendsProfileReadOpensThePopupWithTheServersValues) {
    MenuFriendManagement* screen = OpenRanking();
    const std::vector<PrefabSlotRanking*> rows = FriendRows(screen);
    ASSERT_FALSE(rows.empty());
    const Friend::srdFriend listed = rows.front()->Data_FriendInformation;  // the best of the bots
    // Selects the friend's own records by account, unlike Where, which selects the player's link
    // to that friend.
    const std::string of =
        " WHERE account_id = (SELECT id FROM account WHERE public_id = '" + listed.ID + "')";
    // SUM over no rows is NULL in SQL; COALESCE makes it 0, so the check below fails plainly for a
    // bot without records.
    const std::int64_t stars = Held("SELECT COALESCE(SUM(best_star), 0) FROM stage_record" + of);
    ASSERT_GT(stars, 0) << "a bot with records, so that no value reads as a default";

    ASSERT_TRUE(Click(rows.front()->ButtonObject(Button::SHOW_PROFILE)));
    // The popup is looked up while the reply may still be under way, so it must exist at once but
    // is only waited on to become visible.
    auto* popup = Menu::GetMenu<MenuProfile>(9, true);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return popup->GetVisible() && Idle(); }));

    EXPECT_EQ(popup->ID, listed.ID);
    EXPECT_FALSE(popup->IsMine);
    EXPECT_EQ(popup->FriendType, FriendType::GAME_FRIEND);
    EXPECT_EQ(popup->Components.LableNick->Text(),
              HeldText("SELECT nick FROM account WHERE public_id = '" + listed.ID + "'"));
    // The stage shown is at least 1: a held 0 is expected as "1", a held 7 as "7".
    EXPECT_EQ(popup->Components.LabelStageValue->Text(),
              std::to_string(std::max<std::int64_t>(1, Held("SELECT stage FROM progress" + of))));
    EXPECT_EQ(popup->Components.LabelStarValue->Text(), std::to_string(stars));
    EXPECT_EQ(popup->Components.LabelStarValue->Text(), std::to_string(listed.Star)) << "as the list shows";
    EXPECT_EQ(popup->Components.LabelAchievement->Text(),
              std::to_string(Held("SELECT COALESCE(SUM(star), 0) FROM achievement" + of)));
    // Each label counts the stages whose best result is exactly that grade, so a stage with 3
    // stars counts under 3 alone. Grade 3 is read from index 2.
    for (int grade = 1; grade <= 3; ++grade)
        EXPECT_EQ(popup->Components.ArrayLabelGradeCount[static_cast<std::size_t>(grade - 1)]->Text(),
                  std::to_string(Held("SELECT COUNT(*) FROM stage_record" + of +
                                      " AND best_star = " + std::to_string(grade))))
            << "grade " << grade;
}

}  // namespace
}  // namespace game::social_tests
