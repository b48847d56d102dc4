// The player-status reply, the stamina shown between replies on a fake server clock, the
// nickname and login identity.
#include <gtest/gtest.h>

#include "tests/data/DataFixture.h"

namespace game::test {
namespace {

// Checks the status reply, the stamina shown between replies, and the nickname and identity read
// from the login settings. The stamina tests write raw values with SetStamina, let Calculate run
// CalculateClouds, and compare the printed fields as one Shown value. Time is the fixture's `now`,
// which tests move by hand, plus the server time difference. The printed fields are results of the
// last calculation, so a change of the clock or the raw values shows only after another Calculate.
class PlayerStatusTest : public DataTest {
  protected:
    // `sinceMs` is an age and `unlimitedUntil` a point in time. An age of 0 stores CloudTime 0,
    // which means no regeneration time rather than "just now"; a test that needs an exact
    // CloudTime sets it afterwards.
    void SetStamina(int cloud, int max, std::int64_t sinceMs, int refillMs, std::int64_t unlimitedUntil = 0) {
        Mine::srdProperty& p = mine->Property;
        p.Cloud = cloud;
        p.CloudMax = max;
        p.CloudTime = sinceMs == 0 ? 0 : now - sinceMs;
        p.CloudRefillTime = refillMs;
        p.CloudUnlimitedTime = unlimitedUntil;
    }
    // The defaulted equality lets EXPECT_EQ compare the four values at once, and the stream
    // operator makes a failure print as, for example, "4 300s" or "5 0s max".
    struct Shown {
        int count;
        int seconds;
        bool max;
        bool unlimited;
        friend bool operator==(const Shown&, const Shown&) = default;
        friend std::ostream& operator<<(std::ostream& out, const Shown& s) {
            return out << s.count << " " << s.seconds << "s" << (s.max ? " max" : "")
                       << (s.unlimited ? " unlimited" : "");
        }
    };
    Shown Calculate() {
        mine->CalculateClouds();
        const Mine::srdProperty& p = mine->Property;
        return {static_cast<int>(p.PrintedCloudCount), p.PrintedCloudTime, p.IsPrintedCloudCountMax,
                p.IsUnlimitedCloud};
    }
};

TEST_F(PlayerStatusTest, TheReplyFileFillsEveryCurrencyAroundItsBadMember) {
    RecordHooks();
    Main::SetSetting("LOGIN_NICK", "Hero", true);
    // Starts at 9 so that the 0 expected below can come only from handling the reply.
    mine->Property.UpgradeCloud = 9;

    mine->OnReceivePlayerStatus(LoadReply("player_status.json", "PLAYER_MY_STATUS"));

    const Mine::srdProperty& p = mine->Property;
    EXPECT_EQ(static_cast<int>(p.Diamond), 35);
    EXPECT_EQ(static_cast<int>(p.Coin), 1200);
    EXPECT_EQ(Mine::GetStar(), 41);
    // RedStar is the member that cannot be read: it becomes 0 with a warning, and the members
    // listed after it still arrive.
    EXPECT_EQ(static_cast<int>(p.RedStar), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "PLAYER_MY_STATUS/RedStar"));
    EXPECT_EQ(static_cast<int>(p.UsedStar), 6);
    EXPECT_EQ(static_cast<int>(p.Cloud), 3);
    EXPECT_EQ(p.CloudMax, 5);
    EXPECT_EQ(p.CloudTime, 1699999100000LL);  // a 64-bit time given as text
    EXPECT_EQ(p.CloudUnlimitedTime, 0);
    EXPECT_EQ(static_cast<int>(p.CloudRefillTime), 600000);
    EXPECT_EQ(Mine::GetUpgradeCloud(), 0);
    EXPECT_EQ(static_cast<int>(p.InviteCount), 2);
    EXPECT_EQ(static_cast<int>(p.RebateCount), 1);
    EXPECT_EQ(static_cast<int>(p.TryCount), 7);
    // IsPurchased starts out true before the first status, so false here was set by the reply.
    EXPECT_FALSE(static_cast<bool>(p.IsPurchased));
    EXPECT_EQ(static_cast<int>(p.PurchaseFlag), 4);
    EXPECT_EQ(static_cast<int>(p.Flag), 2);
    EXPECT_FALSE(mine->IsAdsRemovePurchased());
    EXPECT_TRUE(mine->Information.IsNeedUpdateStarCount);
    // The order is part of the check: the scene first, then the friend list, then the
    // achievements. The friend entry gets the 41 stars and -1 for the stage, which this reply does
    // not supply.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"OnUpdatePlayerStatus",
                                        "UpdateFriendInfo 0 user-1 sort stage -1 star 41 nick 'Hero' ''",
                                        "OnChangeAchievement"}));
    EXPECT_TRUE(
        log.Contains("[안내] 플레이어 상태 수신 (Diamond : 35, Coin : 1200, Star : 41, Cloud : 3, CloudTime "
                     "1699999100000)"));

    // The same stars again: no star refresh asked.
    mine->OnReceivePlayerStatus(LoadReply("player_status.json"));
    // Nothing lowers the flag between the two replies, so the second one has to set it back to
    // false itself.
    EXPECT_FALSE(mine->Information.IsNeedUpdateStarCount);
}

TEST_F(PlayerStatusTest, BeforeTheFirstStatusAdsCountAsRemovedAndInvitesAsUnknown) {
    // The starting values are not plain zeros. IsPurchased begins as true, so ads count as removed
    // until a status says otherwise, and -1 marks an invite count or world not yet received.
    EXPECT_TRUE(mine->IsAdsRemovePurchased());
    EXPECT_TRUE(static_cast<bool>(mine->Property.IsPurchased));
    EXPECT_EQ(static_cast<int>(mine->Property.InviteCount), -1);
    EXPECT_EQ(mine->Information.World, -1);
    EXPECT_EQ(mine->SceneInformation.WorldIndex, 1);
    EXPECT_EQ(mine->ArrayCooperatorID[2], "-1");
}

TEST_F(PlayerStatusTest, StaminaShownBetweenReplies) {
    constexpr int R = 600000;
    // The elapsed time is 64 bits wide because the month-long case is 2,678,400,000 ms, more than
    // a 32-bit int holds.
    struct Case {
        const char* name;
        int cloud, max;
        std::int64_t elapsed;  // ms since CloudTime; 0: no CloudTime
        int refill;
        Shown shown;
    };
    // Whole refill lengths since CloudTime add points up to the maximum, and the seconds run to
    // the next point, rounded down. For 2 points and 1,500,000 ms at 600,000 each, two points are
    // added, giving 4, and 300 s remain. A count already above the maximum is kept. Without a
    // CloudTime or a refill length nothing grows and the count is shown as full.
    const Case cases[] = {
        {"full", 5, 5, 1000, R, {5, 0, true, false}},
        {"one short, just spent", 4, 5, 1, R, {4, 599, false, false}},
        {"two points on the way", 2, 5, 1500000, R, {4, 300, false, false}},
        {"regenerated to the top", 2, 5, 6000000, R, {5, 0, true, false}},
        {"above the top after gifts", 7, 5, 1000, R, {7, 0, true, false}},
        {"no regeneration time", 2, 5, 0, R, {2, 0, true, false}},
        {"no refill length", 2, 5, 1000, 0, {2, 0, true, false}},
        {"a month since CloudTime", 0, 5, 31LL * 24 * 3600 * 1000, R, {5, 0, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetStamina(c.cloud, c.max, c.elapsed, c.refill);
        EXPECT_EQ(Calculate(), c.shown);
    }
}

TEST_F(PlayerStatusTest, UnlimitedStaminaShowsTheTopAndItsSecondsLeftWhateverTheCount) {
    // The end lies 90.5 s ahead and shows as 90. The stored count of 1 is ignored and the maximum
    // of 5 is shown.
    SetStamina(1, 5, 1000, 600000, now + 90500);
    EXPECT_EQ(Calculate(), (Shown{5, 90, true, true}));
    // Far in the future it still fits the seconds counter.
    SetStamina(1, 5, 1000, 600000, now + 100LL * 365 * 24 * 3600 * 1000);
    EXPECT_EQ(Calculate().seconds, std::numeric_limits<int>::max());
    // Once it ran out, the ordinary rule again.
    SetStamina(1, 5, 0, 600000, now - 1);
    EXPECT_EQ(Calculate(), (Shown{1, 0, true, false}));
}

TEST_F(PlayerStatusTest, TheRegenerationTickArrivesAcrossAMinute) {
    SetStamina(3, 5, 0, 60000);
    mine->Property.CloudTime = now - 58500;  // one point every minute; 1.5 s to the next
    EXPECT_EQ(Calculate(), (Shown{3, 1, false, false}));
    now += 1000;
    // Half a second is left and rounds down to 0, yet the point has not arrived and the count is
    // not full. Zero seconds alone does not mean full.
    EXPECT_EQ(Calculate(), (Shown{3, 0, false, false}));
    now += 500;  // the minute is full
    // At exactly 60,000 ms the point is counted and the next interval starts with its full 60 s.
    EXPECT_EQ(Calculate(), (Shown{4, 60, false, false}));
    now += 60000;
    EXPECT_EQ(Calculate(), (Shown{5, 0, true, false}));

    // The server clock, not the device clock, counts.
    SetStamina(3, 5, 0, 60000);
    mine->Property.CloudTime = now - 30000;
    // 30 s on the fixture's clock plus a 30 s server difference make one full minute, hence 4
    // points. Without the difference it would still be 3.
    API::SetServerTimeDiff(30000);
    EXPECT_EQ(Calculate(), (Shown{4, 60, false, false}));
}

TEST_F(PlayerStatusTest, NicknamesAreCutToFourteenCells) {
    struct Case {
        std::string login;
        std::string shown;
    };
    // A Latin letter takes one cell and a Korean syllable two, so 14 letters or 7 syllables just
    // fit. The dots are added after the 14 cells and do not count towards them.
    const Case cases[] = {
        {"abcdefghijklmnopqrst", "abcdefghijklmn..."},
        {"abcdefghijklmn", "abcdefghijklmn"},
        {"가나다라마바사아", "가나다라마바사..."},
        {"가나다라마바사", "가나다라마바사"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.login);
        Main::SetSetting("LOGIN_NICK", c.login, true);
        EXPECT_EQ(Mine::GetNick(true), c.shown);
    }
    Main::SetSetting("LOGIN_NICK", "Login", true);
    // A custom nickname wins over the one from the login settings.
    mine->SaveCustomNick("Custom");
    EXPECT_EQ(Mine::GetNick(true), "Custom");
    EXPECT_EQ(mine->LoadCustomNick(), "Custom");
    // Kept per login, and never in plain text.
    EXPECT_NE(engine::PreferenceStore::Main().GetString("Nick:player-1"), "Custom");
    // The custom name belongs to player-1. After the login changes to player-2, which has none,
    // the login nickname shows again.
    Main::SetSetting("LOGIN_ID", "player-2", true);
    EXPECT_EQ(Mine::GetNick(true), "Login");
}

TEST_F(PlayerStatusTest, IdentityComesFromTheLoginSettings) {
    EXPECT_EQ(Mine::GetID(true), "player-1");
    EXPECT_NE(Mine::GetID(false), "player-1");
    EXPECT_TRUE(mine->IsMineID("player-1"));
    // The whole ID has to match; sharing the beginning "player-1" is not enough.
    EXPECT_FALSE(mine->IsMineID("player-10"));
    EXPECT_EQ(Mine::GetPhoneNumber(true), "");

    Main::SetSetting("DEVICE_CLOUD_ID_ANDROID", "cloud-7", false);
    EXPECT_EQ(Mine::GetDeviceCloudID(), "");
    // The cloud ID was saved before this switch, but the getter hands it out only after server
    // push is on.
    Push::Instance()->UseAlarmServerPush(true);
    EXPECT_EQ(Mine::GetDeviceCloudID(), "cloud-7");

    EXPECT_EQ(Mine::GetPlatformType(), endPlatformType::PLATFORM_TYPE_GUEST);
    Mine::SetPlatformType(endPlatformType::PLATFORM_TYPE_KAKAO);
    EXPECT_EQ(Mine::GetPlatformType(), endPlatformType::PLATFORM_TYPE_KAKAO);
}

}  // namespace
}  // namespace game::test
